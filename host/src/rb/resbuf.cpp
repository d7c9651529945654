// Resbuf nodes, chains and their texts: allocation, release, building and the live
// counts the simulation reads.
//
// Nodes are calloc'd blocks; the texts and byte runs that nodes own are plain malloc
// blocks, so that a chain built partly by the host and partly by a caller that used
// the plain heap is released by acutRelRb alike.
#include "host/rb/resbuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unordered_set>

#include "host/rb/groupcode.h"
#include "host/rb/xdata.h"
#include "host/sim/rb.h"
#include "host/sim/sim.h"

namespace {

// Everything the host allocated and has not freed, save what the host's own storage
// holds (a held block leaves these sets), so live counts show only what callers own.
struct Live {
    // Addresses of nodes made by acutNewRb; newHeldRb does not enter its nodes here.
    std::unordered_set<const void*> nodes;
    // Addresses of texts made by acutNewString.
    std::unordered_set<const void*> strings;
    // Addresses of the byte runs copied in takeValue and copyChain.
    std::unordered_set<const void*> chunks;
};

Live& live()
{
    // Built on first use, so the sets exist even if a node is made during static initialisation
    // elsewhere.
    static Live s;
    return s;
}

// Frees a text or byte run; when the host made it, it leaves the counts.
void freeBlock(std::unordered_set<const void*>& made, void* block)
{
    if (!block)
        return;
    // Erasing an address that is not in the set does nothing, so held blocks and blocks from the
    // plain heap can take the same path.
    made.erase(block);
    std::free(block);
}

void freeValue(resbuf* rb)
{
    // restype alone decides which union member is read as an owned pointer. Changing it on a
    // filled node can leak the old value or free something that is not a pointer.
    switch (host::rb::valueKind(rb->restype)) {
    case host::rb::ValueKind::Text:
        freeBlock(live().strings, rb->resval.rstring);
        rb->resval.rstring = nullptr;
        break;
    case host::rb::ValueKind::Binary:
        freeBlock(live().chunks, rb->resval.rbinary.buf);
        rb->resval.rbinary.buf = nullptr;
        break;
    default:
        break;
    }
}

// Fills the node from the next variadic argument by the node's value kind; false when
// the type takes no value or is not one the builder knows.
bool takeValue(resbuf* rb, int type, va_list& args)
{
    using K = host::rb::ValueKind;
    switch (host::rb::valueKind(type)) {
    case K::Text: {
        const ACHAR* text = va_arg(args, const ACHAR*);
        // A null text is accepted and leaves rstring null; only a failed copy makes the node fail.
        if (text && !(rb->resval.rstring = acutNewString(text)))
            return false;
        return true;
    }
    case K::Point: {
        const ads_real* p = va_arg(args, const ads_real*);
        if (!p)
            return false;
        rb->resval.rpoint[X] = p[X];
        rb->resval.rpoint[Y] = p[Y];
        // An RTPOINT argument may be a two-element array, so p[Z] must not be read for it.
        rb->resval.rpoint[Z] = type == RTPOINT ? 0.0 : p[Z];
        return true;
    }
    case K::Real: rb->resval.rreal = va_arg(args, double); return true;
    // A short is promoted to int when passed through the ellipsis, so it has to be fetched as int
    // and then narrowed.
    case K::Short: rb->resval.rint = static_cast<short>(va_arg(args, int)); return true;
    case K::Long: rb->resval.rlong = static_cast<LONG>(va_arg(args, int)); return true;
    // The argument must really be 64 bits wide; a plain int literal here would be undefined
    // behaviour.
    case K::Int64: rb->resval.mnInt64 = va_arg(args, long long); return true;
    case K::Name: {
        const std::int64_t* name = va_arg(args, const std::int64_t*);
        if (!name)
            return false;
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
        return true;
    }
    case K::Binary: {
        const ads_binary* bin = va_arg(args, const ads_binary*);
        // An empty run is valid and keeps a null buffer, but a positive length without a buffer is
        // refused before memcpy could read from it.
        if (!bin || bin->clen < 0 || (bin->clen > 0 && !bin->buf))
            return false;
        rb->resval.rbinary.clen = bin->clen;
        if (bin->clen > 0) {
            char* copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(bin->clen)));
            if (!copy)
                return false;
            std::memcpy(copy, bin->buf, static_cast<std::size_t>(bin->clen));
            // Recorded as soon as it is filled, so the count rises with the copy and falls again
            // in freeBlock.
            live().chunks.insert(copy);
            rb->resval.rbinary.buf = copy;
        }
        return true;
    }
    case K::None:
        // Markers that stand alone carry no value; anything else is a bad list.
        return type == RTLB || type == RTLE || type == RTDOTE || type == RTNIL || type == RTT ||
               type == RTVOID || type == -3;
    }
    return false;
}

}  // namespace

resbuf* acutNewRb(int type)
{
    int status = 0;
    // Lets a simulated allocation failure take the same null return as a real one.
    if (host::sim::takeFault(host::sim::Fault::Alloc, status))
        return nullptr;
    // The zeroed block matters: rbnext ends the chain, and null value pointers let a node be
    // released before its value has been set.
    resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (!rb)
        return nullptr;
    rb->restype = static_cast<short>(type);
    live().nodes.insert(rb);
    return rb;
}

int acutRelRb(resbuf* chain)
{
    while (chain) {
        // The link and the value must be read before the node is freed. A null chain skips the
        // loop and still returns RTNORM.
        resbuf* next = chain->rbnext;
        freeValue(chain);
        live().nodes.erase(chain);
        std::free(chain);
        chain = next;
    }
    return RTNORM;
}

resbuf* acutBuildList(int type, ...)
{
    va_list args;
    va_start(args, type);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool ok = true;
    // Arguments alternate type and value until a type of 0 or RTNONE, so a node of type 0 cannot
    // be built here. A list that starts with the terminator returns null, just as a failure does.
    while (type != 0 && type != RTNONE) {
        resbuf* rb = acutNewRb(type);
        if (!rb) {
            ok = false;
            break;
        }
        // The node is linked before its value is taken, so a failure in takeValue releases it
        // along with the rest.
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
        // args goes by reference, so the reads inside takeValue advance this list and the next
        // va_arg finds the following type.
        if (!takeValue(rb, type, args)) {
            ok = false;
            break;
        }
        type = va_arg(args, int);
    }
    va_end(args);
    if (!ok) {
        // A failed build gives back no partial chain; everything linked so far is released, and
        // head may still be null.
        acutRelRb(head);
        return nullptr;
    }
    return head;
}

ACHAR* acutNewString(const ACHAR* text)
{
    if (!text)
        return nullptr;
    // The extra element carries the terminator through the copy.
    std::size_t n = std::wcslen(text) + 1;
    ACHAR* copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
    if (!copy)
        return nullptr;
    std::wmemcpy(copy, text, n);
    live().strings.insert(copy);
    return copy;
}

void acutDelString(ACHAR*& text)
{
    freeBlock(live().strings, text);
    // The caller's pointer is cleared through the reference, so a second call on it does nothing.
    text = nullptr;
}

int acdbXdSize(const resbuf* chain)
{
    using K = host::rb::ValueKind;
    int size = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // Every node costs two bytes before its value. A 1001 node followed by the text "ABC"
        // takes 4 + (2 + 2 + 6) = 14 bytes, and a null chain takes 0.
        size += 2;
        if (rb->restype == 1001) {
            size += 2;  // stored as a reference to the registered application
            continue;
        }
        switch (host::rb::valueKind(rb->restype)) {
        // Two bytes plus two per character, without the terminator; a null text counts as an empty
        // one.
        case K::Text: size += 2 + 2 * (rb->resval.rstring ? static_cast<int>(std::wcslen(rb->resval.rstring)) : 0); break;
        case K::Binary: size += 1 + (rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0); break;
        case K::Point: size += 24; break;
        case K::Real: size += 8; break;
        case K::Short: size += 2; break;
        case K::Long: size += 4; break;
        case K::Int64: case K::Name: size += 8; break;
        case K::None: break;
        }
    }
    return size;
}

namespace host::rb {

resbuf* copyChain(const resbuf* chain)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        resbuf* copy = acutNewRb(rb->restype);
        if (!copy) {
            acutRelRb(head);
            return nullptr;
        }
        // Copies the whole union, so for texts and byte runs the copy briefly shares the source's
        // pointer.
        copy->resval = rb->resval;
        (tail ? tail->rbnext : head) = copy;
        tail = copy;
        bool ok = true;
        switch (valueKind(rb->restype)) {
        case ValueKind::Text:
            copy->resval.rstring = nullptr;
            if (rb->resval.rstring)
                ok = (copy->resval.rstring = acutNewString(rb->resval.rstring)) != nullptr;
            break;
        case ValueKind::Binary: {
            const ads_binary& from = rb->resval.rbinary;
            // The shared pointer is dropped before anything can fail; otherwise releasing the copy
            // would free the source's buffer.
            copy->resval.rbinary.clen = 0;
            copy->resval.rbinary.buf = nullptr;
            if (from.clen > 0 && from.buf) {
                char* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(from.clen)));
                ok = bytes != nullptr;
                if (ok) {
                    std::memcpy(bytes, from.buf, static_cast<std::size_t>(from.clen));
                    live().chunks.insert(bytes);
                    // The length is set only together with a buffer, so a source with a length but
                    // no bytes is copied as an empty run.
                    copy->resval.rbinary.clen = from.clen;
                    copy->resval.rbinary.buf = bytes;
                }
            }
            break;
        }
        default:
            break;
        }
        if (!ok) {
            acutRelRb(head);
            return nullptr;
        }
    }
    // Null stands for an empty source as well as for a failed copy, so a caller that must tell
    // them apart has to check chain first.
    return head;
}

resbuf* newHeldRb(int type)
{
    // Held nodes skip the live sets but still answer to the simulated allocation fault.
    int status = 0;
    if (host::sim::takeFault(host::sim::Fault::Alloc, status))
        return nullptr;
    resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb)
        rb->restype = static_cast<short>(type);
    return rb;
}

ACHAR* newHeldString(const ACHAR* text)
{
    if (!text)
        return nullptr;
    std::size_t n = std::wcslen(text) + 1;
    ACHAR* copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
    // The copy stays out of the live strings; freeing it later through acutRelRb still works,
    // because the erase finds nothing.
    if (copy)
        std::wmemcpy(copy, text, n);
    return copy;
}

void holdChain(const resbuf* chain)
{
    Live& l = live();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // Only the bookkeeping changes: no memory is freed or moved, and the chain stays usable.
        // Holding a chain twice is harmless, since the second erase finds nothing.
        l.nodes.erase(rb);
        switch (valueKind(rb->restype)) {
        case ValueKind::Text: l.strings.erase(rb->resval.rstring); break;
        case ValueKind::Binary: l.chunks.erase(rb->resval.rbinary.buf); break;
        default: break;
        }
    }
}

}  // namespace host::rb

namespace host::sim {

RbCounts rbLive()
{
    RbCounts c;
    // The counts are a snapshot of the set sizes, and later allocations do not alter a returned
    // value.
    c.nodes = static_cast<long>(live().nodes.size());
    c.strings = static_cast<long>(live().strings.size());
    c.chunks = static_cast<long>(live().chunks.size());
    return c;
}

}  // namespace host::sim
