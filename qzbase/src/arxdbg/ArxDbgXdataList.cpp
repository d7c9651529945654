// ArxDbgXdataList and its typed iterator.
#include "qzbase/arxdbg/ArxDbgXdataList.h"

#include "qzbase/arxdbg/ArxDbgSymbolTable.h"

#include "ArxDbgNodes.h"

namespace QzData {

namespace {

using namespace detail;

bool layerExists(const wchar_t* name)
{
    return SymbolTableHasRecord(AcDbLayerTableRecord::desc(), name,
                                acdbHostApplicationServices()->workingDatabase());
}

}  // namespace

// ---- ArxDbgXdataList ------------------------------------------------------------------

ArxDbgXdataList::~ArxDbgXdataList() = default;

void ArxDbgXdataList::appendInteger(int value) { appendNode(newShort(1070, value)); }
void ArxDbgXdataList::appendLong(LONG value) { appendNode(newLong(1071, value)); }

void ArxDbgXdataList::appendReal(double value) { appendNode(newReal(1040, value)); }
void ArxDbgXdataList::appendDistance(double value) { appendNode(newReal(1041, value)); }
void ArxDbgXdataList::appendScale(double value) { appendNode(newReal(1042, value)); }
void ArxDbgXdataList::appendString(const wchar_t* text) { appendNode(newText(1000, text)); }

void ArxDbgXdataList::appendLayer(const wchar_t* name)
{
    if (!layerExists(name)) {
        acutPrintf(L"\nERROR: could not append layer %s in Xdata", name ? name : L"");
        return;
    }
    appendNode(newText(1003, name));
}

void ArxDbgXdataList::appendHandle(const AcDbHandle& handle)
{
    appendNode(newText(1005, HandleText(handle).text));
}

void ArxDbgXdataList::appendPoint(const AcGePoint3d& p) { appendNode(newPoint(1010, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendPosition(const AcGePoint3d& p) { appendNode(newPoint(1011, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendDisplacement(const AcGePoint3d& p) { appendNode(newPoint(1012, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendDirection(const AcGeVector3d& v) { appendNode(newPoint(1013, v.x, v.y, v.z)); }

void ArxDbgXdataList::appendBinaryChunk(const void* bytes, int length)
{
    appendNode(newChunk(bytes, length));
}

// ---- ArxDbgXdataListIterator ----------------------------------------------------------

ArxDbgXdataListIterator::ArxDbgXdataListIterator(ArxDbgXdataList& list)
    : m_start(list.data()), m_current(list.data())
{
}

ArxDbgXdataListIterator::~ArxDbgXdataListIterator() = default;

bool ArxDbgXdataListIterator::getInteger(int& value)
{
    if (!at(1070))
        return false;
    value = m_current->resval.rint;
    step();
    return true;
}

bool ArxDbgXdataListIterator::getLong(LONG& value)
{
    if (!at(1071))
        return false;
    value = m_current->resval.rlong;
    step();
    return true;
}

bool ArxDbgXdataListIterator::getHandle(AcDbHandle& handle)
{
    if (!at(1005))
        return false;
    handle = AcDbHandle(m_current->resval.rstring ? m_current->resval.rstring : L"");
    step();
    return true;
}

bool ArxDbgXdataListIterator::getDirection(AcGeVector3d& v)
{
    if (!at(1013))
        return false;
    v.set(m_current->resval.rpoint[X], m_current->resval.rpoint[Y], m_current->resval.rpoint[Z]);
    step();
    return true;
}

bool ArxDbgXdataListIterator::getBinaryChunk(void*& bytes, int& length)
{
    if (!at(1004))
        return false;
    bytes = m_current->resval.rbinary.buf;
    length = m_current->resval.rbinary.clen;
    step();
    return true;
}

bool ArxDbgXdataListIterator::setInteger(int value)
{
    if (!at(1070))
        return false;
    m_current->resval.rint = static_cast<short>(value);
    step();
    return true;
}

bool ArxDbgXdataListIterator::setLong(LONG value)
{
    if (!at(1071))
        return false;
    m_current->resval.rlong = value;
    step();
    return true;
}

bool ArxDbgXdataListIterator::setLayer(const wchar_t* name)
{
    if (!layerExists(name)) {
        acutPrintf(L"\nERROR: could not set layer %s in Xdata", name ? name : L"");
        return false;
    }
    return setGenericString(name, 1003);
}

bool ArxDbgXdataListIterator::setHandle(const AcDbHandle& handle)
{
    return setGenericString(HandleText(handle).text, 1005);
}

bool ArxDbgXdataListIterator::setDirection(const AcGeVector3d& v)
{
    return setGenericPoint(AcGePoint3d(v.x, v.y, v.z), 1013);
}

bool ArxDbgXdataListIterator::setBinaryChunk(const void* bytes, int length)
{
    if (!at(1004))
        return false;
    char* copy = copyChunk(bytes, length);
    if (!copy)
        return false;
    std::free(m_current->resval.rbinary.buf);
    m_current->resval.rbinary.clen = static_cast<short>(length);
    m_current->resval.rbinary.buf = copy;
    step();
    return true;
}

bool ArxDbgXdataListIterator::getGenericReal(double& value, int code)
{
    if (!at(code))
        return false;
    value = m_current->resval.rreal;
    step();
    return true;
}

bool ArxDbgXdataListIterator::getGenericString(CString& text, int code)
{
    if (!at(code))
        return false;
    text = m_current->resval.rstring ? m_current->resval.rstring : L"";
    step();
    return true;
}

bool ArxDbgXdataListIterator::getGenericPoint(AcGePoint3d& p, int code)
{
    if (!at(code))
        return false;
    p.set(m_current->resval.rpoint[X], m_current->resval.rpoint[Y], m_current->resval.rpoint[Z]);
    step();
    return true;
}

bool ArxDbgXdataListIterator::setGenericReal(double value, int code)
{
    if (!at(code))
        return false;
    m_current->resval.rreal = value;
    step();
    return true;
}

bool ArxDbgXdataListIterator::setGenericString(const wchar_t* text, int code)
{
    if (!at(code))
        return false;
    ACHAR* copy = text ? acutNewString(text) : nullptr;
    if (text && !copy)
        return false;
    acutDelString(m_current->resval.rstring);
    m_current->resval.rstring = copy;
    step();
    return true;
}

bool ArxDbgXdataListIterator::setGenericPoint(const AcGePoint3d& p, int code)
{
    if (!at(code))
        return false;
    m_current->resval.rpoint[X] = p.x;
    m_current->resval.rpoint[Y] = p.y;
    m_current->resval.rpoint[Z] = p.z;
    step();
    return true;
}

}  // namespace QzData
