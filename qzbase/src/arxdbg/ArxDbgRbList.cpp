// ArxDbgRbList: head and tail of one owned resbuf chain.
#include "qzbase/arxdbg/ArxDbgRbList.h"

#include "qzbase/arxdbg/ArxDbgUtils.h"
#include "qzbase/frame/QzTrack.h"

#include "ArxDbgNodes.h"

namespace QzData {

ArxDbgRbList::ArxDbgRbList() : m_head(nullptr), m_tail(nullptr) {}

ArxDbgRbList::ArxDbgRbList(resbuf* adoptedChain)
    : m_head(adoptedChain), m_tail(TailOfResbufChain(adoptedChain))
{
}

ArxDbgRbList::ArxDbgRbList(const ArxDbgRbList& other)
    : m_head(DuplicateResbufChain(other.m_head)), m_tail(TailOfResbufChain(m_head))
{
}

ArxDbgRbList::~ArxDbgRbList()
{
    if (m_head)
        acutRelRb(m_head);
}

ArxDbgRbList& ArxDbgRbList::operator=(const ArxDbgRbList& other)
{
    if (m_head != other.m_head) {
        removeAll();
        m_head = DuplicateResbufChain(other.m_head);
        m_tail = TailOfResbufChain(m_head);
    }
    return *this;
}

int ArxDbgRbList::length() const
{
    int n = 0;
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext)
        ++n;
    return n;
}

void ArxDbgRbList::addHead(resbuf* node)
{
    if (!node)
        return;
    resbuf* end = TailOfResbufChain(node);
    if (!m_head) {
        m_head = node;
        m_tail = end;
        return;
    }
    end->rbnext = m_head;
    m_head = node;
}

void ArxDbgRbList::addTail(resbuf* node)
{
    if (!node)
        return;
    if (!m_head)
        m_head = node;
    else
        m_tail->rbnext = node;
    m_tail = TailOfResbufChain(node);
}

void ArxDbgRbList::append(ArxDbgRbList& other)
{
    // Appending a list to itself would link the tail back to the head.
    if (&other == this || other.isEmpty())
        return;
    if (!m_head)
        m_head = other.m_head;
    else
        m_tail->rbnext = other.m_head;
    m_tail = other.m_tail;
    other.m_head = other.m_tail = nullptr;
}

void ArxDbgRbList::adoptData(resbuf* chain)
{
    removeAll();
    m_head = chain;
    m_tail = TailOfResbufChain(chain);
}

resbuf* ArxDbgRbList::orphanData()
{
    resbuf* chain = m_head;
    m_head = m_tail = nullptr;
    return chain;
}

resbuf* ArxDbgRbList::detach(resbuf* node)
{
    return detach(node, node);
}

resbuf* ArxDbgRbList::detach(resbuf* first, resbuf* last)
{
    if (!m_head || !first || !last)
        return nullptr;
    resbuf* before = nullptr;
    if (first != m_head) {
        before = m_head;
        while (before && before->rbnext != first)
            before = before->rbnext;
        if (!before)
            return nullptr;
    }
    // last must lie at or after first, or the unlink would cut the chain elsewhere.
    const resbuf* rb = first;
    while (rb && rb != last)
        rb = rb->rbnext;
    if (!rb)
        return nullptr;

    resbuf* after = last->rbnext;
    if (before)
        before->rbnext = after;
    else
        m_head = after;
    if (last == m_tail)
        m_tail = before;
    last->rbnext = nullptr;
    if (!m_head)
        m_tail = nullptr;
    return first;
}

void ArxDbgRbList::remove(resbuf* node)
{
    if (resbuf* rb = detach(node))
        acutRelRb(rb);
}

void ArxDbgRbList::removeAll()
{
    if (m_head)
        acutRelRb(m_head);
    m_head = m_tail = nullptr;
}

ArxDbgRbList* ArxDbgRbList::clone() const
{
    if (!m_head)
        return nullptr;
    ArxDbgRbList* copy = QZ_TRACK(new ArxDbgRbList);
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext)
        copy->addTail(cloneRb(rb));
    return copy;
}

resbuf* ArxDbgRbList::cloneRb(const resbuf* node)
{
    if (!node)
        return nullptr;
    resbuf* copy = acutNewRb(node->restype);
    if (!copy)
        return nullptr;
    copy->resval = node->resval;
    copy->rbnext = nullptr;
    // The copy gets its own texts and byte runs: acutRelRb frees them by the same rule.
    bool ok = true;
    switch (host::rb::valueKind(node->restype)) {
    case host::rb::ValueKind::Text: ok = detail::copyText(node->resval.rstring, copy->resval.rstring); break;
    case host::rb::ValueKind::Binary: ok = detail::copyBinary(node->resval.rbinary, copy->resval.rbinary); break;
    default: break;
    }
    if (!ok) {
        acutRelRb(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace QzData
