// CArxDbgRowData: fields by name in a row chain, typed values, chunked texts and bytes.
#include "CArxDbgRowData.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include <companion/QzBaseClass.h>

#include "ArxDbgNodes.h"
#include "qzbase/arxdbg/ArxDbgUtils.h"
#include "qzbase/frame/QzTrack.h"

namespace QzData {

namespace {

constexpr int kChunk = detail::kMaxChunk;  // characters or bytes in one chunk

bool isOpen(const resbuf* rb) { return detail::isControl(rb, L"{"); }
bool isClose(const resbuf* rb) { return detail::isControl(rb, L"}"); }

bool isText(const resbuf* rb) { return host::rb::valueKind(rb->restype) == host::rb::ValueKind::Text; }

}  // namespace

CArxDbgRowData::CArxDbgRowData(const wchar_t* name) : m_list(QZ_TRACK(new ArxDbgRbList))
{
    m_list->addTail(detail::newText(1001, name));
    m_list->addTail(detail::newShort(1070, 1));
}

CArxDbgRowData::CArxDbgRowData(resbuf* chain) : m_list(QZ_TRACK(new ArxDbgRbList(chain))) {}

CArxDbgRowData::~CArxDbgRowData()
{
    QZ_UNTRACK(m_list);
    delete m_list;
}

resbuf* CArxDbgRowData::fieldBegin() const
{
    const resbuf* head = m_list->data();
    const resbuf* version = head ? head->rbnext : nullptr;
    if (!version || version->restype != 1070 || version->resval.rint != 1)
        return nullptr;
    return version->rbnext;
}

bool CArxDbgRowData::setRowName(const wchar_t* name)
{
    resbuf* head = m_list->data();
    if (!head || head->restype != 1001)
        return false;
    ACHAR* copy = name ? acutNewString(name) : nullptr;
    if (name && !copy)
        return false;
    acutDelString(head->resval.rstring);
    head->resval.rstring = copy;
    return true;
}

bool CArxDbgRowData::checkRowList(const resbuf* chain)
{
    return chain && chain->restype == 1001 && chain->resval.rstring && chain->rbnext &&
           chain->rbnext->restype == 1070 && chain->rbnext->resval.rint == 1;
}

resbuf* CArxDbgRowData::findField(const wchar_t* field) const
{
    if (!field)
        return nullptr;
    int depth = 0;
    resbuf* rb = fieldBegin();
    while (rb) {
        if (rb->restype == 1002) {
            if (isOpen(rb))
                ++depth;
            else if (isClose(rb))
                --depth;
            rb = rb->rbnext;
        } else if (rb->restype == 1000 && depth == 0) {
            if (rb->resval.rstring && std::wcscmp(rb->resval.rstring, field) == 0)
                return rb;
            rb = rb->rbnext;  // the value node
            if (!rb)
                return nullptr;
            if (rb->restype != 1002)
                rb = rb->rbnext;  // a single value is stepped over; a group's braces are counted
        } else {
            rb = rb->rbnext;
        }
    }
    return nullptr;
}

resbuf* CArxDbgRowData::findGroupEnd(resbuf* fieldNode) const
{
    int depth = 0;
    for (resbuf* rb = fieldNode ? fieldNode->rbnext : nullptr; rb; rb = rb->rbnext) {
        if (isOpen(rb))
            ++depth;
        else if (isClose(rb))
            --depth;
        if (depth <= 0)
            return rb;
    }
    return nullptr;
}

resbuf* CArxDbgRowData::detachField(const wchar_t* field)
{
    resbuf* name = findField(field);
    resbuf* end = findGroupEnd(name);
    return name && end ? m_list->detach(name, end) : nullptr;
}

bool CArxDbgRowData::removeField(const wchar_t* field)
{
    resbuf* piece = detachField(field);
    acutRelRb(piece);
    return piece != nullptr;
}

void CArxDbgRowData::addFieldName(const wchar_t* field)
{
    m_list->addTail(detail::newText(1000, field));
}

void CArxDbgRowData::appendField(const wchar_t* field, resbuf* value)
{
    if (!value)
        return;
    resbuf* name = detail::newText(1000, field);
    if (!name) {
        acutRelRb(value);
        return;
    }
    name->rbnext = value;
    m_list->addTail(name);
}

bool CArxDbgRowData::getValue(const wchar_t* field, void* value, int width, int code) const
{
    const resbuf* name = findField(field);
    const resbuf* node = name ? name->rbnext : nullptr;
    if (!node || node->restype != code)
        return false;
    std::memcpy(value, &node->resval, std::min<std::size_t>(static_cast<std::size_t>(width), sizeof node->resval));
    return true;
}

void CArxDbgRowData::setValue(const wchar_t* field, const void* value, int width, int code)
{
    const std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(width), sizeof(ads_u_val));
    resbuf* name = findField(field);
    resbuf* node = name ? name->rbnext : nullptr;
    if (name && node && node->restype != code)
        return;  // another kind: the field stays as it is
    if (node) {
        std::memcpy(&node->resval, value, bytes);
        return;
    }
    node = acutNewRb(code);
    if (!node)
        return;
    std::memcpy(&node->resval, value, bytes);
    if (name)
        m_list->addTail(node);  // a name without value is the chain's last node
    else
        appendField(field, node);
}

bool CArxDbgRowData::getStringValue(const wchar_t* field, CString& text, int code) const
{
    const resbuf* name = findField(field);
    const resbuf* node = name ? name->rbnext : nullptr;
    if (!node || node->restype != code)
        return false;
    text = node->resval.rstring ? node->resval.rstring : L"";
    return true;
}

void CArxDbgRowData::setStringValue(const wchar_t* field, const wchar_t* text, int code)
{
    resbuf* name = findField(field);
    resbuf* node = name ? name->rbnext : nullptr;
    if (name && node) {
        if (node->restype != code)
            return;
        ACHAR* copy = nullptr;
        if (!detail::copyText(text, copy))
            return;
        acutDelString(node->resval.rstring);
        node->resval.rstring = copy;
        return;
    }
    node = detail::newText(code, text);
    if (name)
        m_list->addTail(node);
    else
        appendField(field, node);
}

bool CArxDbgRowData::getInteger(const wchar_t* field, int& value) const
{
    short v = 0;
    if (!getValue(field, &v, sizeof v, 1070))
        return false;
    value = v;
    return true;
}

void CArxDbgRowData::setInteger(const wchar_t* field, int value)
{
    const short v = static_cast<short>(value);
    setValue(field, &v, sizeof v, 1070);
}

bool CArxDbgRowData::getLong(const wchar_t* field, int& value) const
{
    LONG v = 0;
    if (!getValue(field, &v, sizeof v, 1071))
        return false;
    value = v;
    return true;
}

void CArxDbgRowData::setLong(const wchar_t* field, int value)
{
    const LONG v = value;
    setValue(field, &v, sizeof v, 1071);
}

bool CArxDbgRowData::getReal(const wchar_t* field, double& value) const { return getValue(field, &value, sizeof value, 1040); }
void CArxDbgRowData::setReal(const wchar_t* field, double value) { setValue(field, &value, sizeof value, 1040); }
bool CArxDbgRowData::getDistance(const wchar_t* field, double& value) const { return getValue(field, &value, sizeof value, 1041); }
void CArxDbgRowData::setDistance(const wchar_t* field, double value) { setValue(field, &value, sizeof value, 1041); }
bool CArxDbgRowData::getScale(const wchar_t* field, double& value) const { return getValue(field, &value, sizeof value, 1042); }
void CArxDbgRowData::setScale(const wchar_t* field, double value) { setValue(field, &value, sizeof value, 1042); }
bool CArxDbgRowData::getLayer(const wchar_t* field, CString& name) const { return getStringValue(field, name, 1003); }
void CArxDbgRowData::setLayer(const wchar_t* field, const wchar_t* name) { setStringValue(field, name, 1003); }

bool CArxDbgRowData::getHandle(const wchar_t* field, AcDbHandle& handle) const
{
    CString text;
    if (!getStringValue(field, text, 1005))
        return false;
    handle = text.GetString();
    return true;
}

void CArxDbgRowData::setHandle(const wchar_t* field, const AcDbHandle& handle)
{
    setStringValue(field, detail::HandleText(handle).text, 1005);
}

bool CArxDbgRowData::getPointValue(const wchar_t* field, double (&xyz)[3], int code) const
{
    return getValue(field, xyz, sizeof xyz, code);
}

void CArxDbgRowData::setPointValue(const wchar_t* field, double x, double y, double z, int code)
{
    const double xyz[3] = {x, y, z};
    setValue(field, xyz, sizeof xyz, code);
}

#define QZ_ROW_POINT_(Get, Set, Code)                                              \
    bool CArxDbgRowData::Get(const wchar_t* field, AcGePoint3d& p) const           \
    {                                                                              \
        double xyz[3];                                                             \
        if (!getPointValue(field, xyz, Code))                                      \
            return false;                                                          \
        p.set(xyz[0], xyz[1], xyz[2]);                                             \
        return true;                                                               \
    }                                                                              \
    void CArxDbgRowData::Set(const wchar_t* field, const AcGePoint3d& p)           \
    {                                                                              \
        setPointValue(field, p.x, p.y, p.z, Code);                                 \
    }
QZ_ROW_POINT_(getPoint, setPoint, 1010)
QZ_ROW_POINT_(getPosition, setPosition, 1011)
QZ_ROW_POINT_(getDisplacement, setDisplacement, 1012)
#undef QZ_ROW_POINT_

bool CArxDbgRowData::getDirection(const wchar_t* field, AcGeVector3d& v) const
{
    double xyz[3];
    if (!getPointValue(field, xyz, 1013))
        return false;
    v.set(xyz[0], xyz[1], xyz[2]);
    return true;
}

void CArxDbgRowData::setDirection(const wchar_t* field, const AcGeVector3d& v)
{
    setPointValue(field, v.x, v.y, v.z, 1013);
}

bool CArxDbgRowData::getString(const wchar_t* field, CString& text) const
{
    const resbuf* name = findField(field);
    const resbuf* node = name ? name->rbnext : nullptr;
    if (!node)
        return false;
    if (node->restype == 1000) {
        text = node->resval.rstring ? node->resval.rstring : L"";
        return true;
    }
    return node->restype == 1002 && getBlob(field, text);
}

void CArxDbgRowData::setString(const wchar_t* field, const wchar_t* text)
{
    if (!text)
        return;
    const int length = static_cast<int>(std::wcslen(text));
    if (length > kChunk) {
        setBlob(field, text, length);
        return;
    }
    resbuf* name = findField(field);
    resbuf* node = name ? name->rbnext : nullptr;
    if (node && isOpen(node)) {
        removeField(field);
        appendField(field, detail::newText(1000, text));
        return;
    }
    setStringValue(field, text, 1000);
}

bool CArxDbgRowData::getGroup(const wchar_t* field, ArxDbgXdataList& list) const
{
    list.removeAll();
    resbuf* name = findField(field);
    resbuf* open = name ? name->rbnext : nullptr;
    resbuf* close = findGroupEnd(name);
    if (!isOpen(open) || !isClose(close))
        return false;
    ArxDbgRbList copy(DuplicateResbufRange(open, close));
    copy.removeHead();  // the brace copies
    if (isClose(copy.last()))
        copy.removeTail();
    list.adoptResbufChain(copy.orphanData());
    return true;
}

void CArxDbgRowData::setGroup(const wchar_t* field, const ArxDbgXdataList& list)
{
    removeField(field);
    ArxDbgRbList piece;
    piece.addTail(detail::newText(1000, field));
    piece.addTail(detail::newText(1002, L"{"));
    piece.addTail(DuplicateResbufChain(list.data()));
    piece.addTail(detail::newText(1002, L"}"));
    m_list->addTail(piece.orphanData());
}

bool CArxDbgRowData::detachGroup(const wchar_t* field, ArxDbgXdataList& list)
{
    ArxDbgRbList piece(detachField(field));
    if (piece.isEmpty())
        return false;
    const resbuf* open = piece.data()->rbnext;
    if (!isOpen(open) || !isClose(piece.last())) {
        return false;  // the field is gone all the same
    }
    piece.removeHead();  // the name
    piece.removeHead();  // "{"
    piece.removeTail();  // "}"
    list.adoptResbufChain(piece.orphanData());
    return true;
}

bool CArxDbgRowData::getBlob(const wchar_t* field, CString& text) const
{
    ArxDbgXdataList chunks;
    if (!getGroup(field, chunks) || !chunks.data())
        return false;
    CStringBuilder joined;
    for (const resbuf* rb = chunks.data(); rb; rb = rb->rbnext) {
        if (!isText(rb))
            return false;  // a text read through a pointer of another kind is no text
        joined.Append(rb->resval.rstring, 4096);
    }
    joined.GetString(text);
    return true;
}

void CArxDbgRowData::setBlob(const wchar_t* field, const wchar_t* text, int length)
{
    ArxDbgXdataList chunks;
    if (!text)
        length = 0;
    std::wstring part;
    for (int at = 0; at < length; at += kChunk) {
        part.assign(text + at, static_cast<std::size_t>(std::min(kChunk, length - at)));
        chunks.appendString(part.c_str());
    }
    setGroup(field, chunks);
}

bool CArxDbgRowData::getBinary(const wchar_t* field, void*& data, int& size) const
{
    data = nullptr;
    size = 0;
    ArxDbgXdataList chunks;
    if (!getGroup(field, chunks) || !chunks.data())
        return false;
    int total = 0;
    for (const resbuf* rb = chunks.data(); rb; rb = rb->rbnext) {
        const ads_binary& bin = rb->resval.rbinary;
        if (rb->restype != 1004 || bin.clen < 0 || (bin.clen > 0 && !bin.buf))
            return false;  // bytes are only read from sound binary chunks
        total += bin.clen;
    }
    if (total == 0)
        return false;
    char* bytes = new char[static_cast<std::size_t>(total)];
    int at = 0;
    for (const resbuf* rb = chunks.data(); rb; rb = rb->rbnext) {
        std::memcpy(bytes + at, rb->resval.rbinary.buf, static_cast<std::size_t>(rb->resval.rbinary.clen));
        at += rb->resval.rbinary.clen;
    }
    data = bytes;
    size = total;
    return true;
}

void CArxDbgRowData::setBinary(const wchar_t* field, const void* data, int size)
{
    if (!data || size < 1)
        return;
    ArxDbgXdataList chunks;
    const char* bytes = static_cast<const char*>(data);
    for (int at = 0; at < size; at += kChunk)
        chunks.appendBinaryChunk(bytes + at, std::min(kChunk, size - at));
    setGroup(field, chunks);
}

}  // namespace QzData
