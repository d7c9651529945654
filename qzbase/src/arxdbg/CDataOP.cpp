// CDataOP, CQzData and the data-sort functions: typed values by tag kept as the tagged
// extended data of a data sort.
#include "qzbase/arxdbg/CDataOP.h"

#include "qzbase/arxdbg/QzDatFun.h"
#include "qzbase/editor/QzViewHandle.h"
#include "qzbase/frame/QzTrack.h"

namespace QZData_Im {

using QzData::ArxDbgXdataList;
using QzData::ArxDbgXdataListIterator;
using QzData::kQzDataFailed;

CDataOP::CDataOP(const CString& dataSort, AcDbDatabase* db)
    : m_record(QZ_TRACK(new QzData::ArxDbgAppXdata)),
      m_db(db ? db : acdbHostApplicationServices()->workingDatabase())
{
    SetDataSort(dataSort, m_db);
}

CDataOP::~CDataOP()
{
    QZ_UNTRACK(m_record);
    delete m_record;
}

int CDataOP::SetDataSort(const CString& dataSort, AcDbDatabase* db)
{
    try {
        if (dataSort.IsEmpty())
            return 0;
        if (!db)
            db = acdbHostApplicationServices()->workingDatabase();
        const int result = m_record->SetAppName(dataSort, db);
        SetDataBasePtr(db);
        return result;
    } catch (...) {
        acutPrintf(L"\n FILE:CDataOP SetDataSort");
        return 0;
    }
}

int CDataOP::SetDataBasePtr(AcDbDatabase* db)
{
    m_db = db;
    return 1;
}

void CDataOP::OutPutSetCountNum() { acutPrintf(L"\n release版无调用次数信息!"); }

bool CDataOP::GetInt(int tag, int& value, bool warn) const { return m_record && m_record->getInteger(tag, value, warn); }
bool CDataOP::GetDouble(int tag, double& value, bool warn) const { return m_record && m_record->getReal(tag, value, warn); }
bool CDataOP::GetStr(int tag, CString& value, bool warn) const { return m_record && m_record->getString(tag, value, warn); }
bool CDataOP::GetPt3d(int tag, AcGePoint3d& value, bool warn) const { return m_record && m_record->getPoint(tag, value, warn); }
bool CDataOP::GetHandle(int tag, AcDbHandle& value, bool warn) const { return m_record && m_record->getHandle(tag, value, warn); }

#define QZ_DATAOP_SET_(Method, Type, RecordSet)  \
    bool CDataOP::Method(int tag, Type value)    \
    {                                            \
        if (!m_record)                           \
            return false;                        \
        m_record->RecordSet(tag, value);         \
        return true;                             \
    }
QZ_DATAOP_SET_(SetInt, int, setInteger)
QZ_DATAOP_SET_(SetDouble, double, setReal)
QZ_DATAOP_SET_(SetStr, const CString&, setString)
QZ_DATAOP_SET_(SetPt3d, const AcGePoint3d&, setPoint)
QZ_DATAOP_SET_(SetHandle, const AcDbHandle&, setHandle)
#undef QZ_DATAOP_SET_

bool CDataOP::remove(int tag) { return m_record && m_record->remove(tag); }

bool CDataOP::SetObjId(int tag, const AcDbObjectId& value)
{
    AcDbHandle handle;
    return QzFun::cad::Id2Handle(value, handle) == 1 && SetHandle(tag, handle);
}

bool CDataOP::GetObjId(int tag, AcDbObjectId& value, bool warn) const
{
    AcDbHandle handle;
    if (!GetHandle(tag, handle, warn))
        return false;
    AcDbObjectId id;
    if (m_db && m_db->getAcDbObjectId(id, false, handle) == Acad::eOk) {
        value = id;
        return true;
    }
    if (warn)
        acutPrintf(L"\n handle无法转换成id!");
    return false;
}

// ---- arrays ---------------------------------------------------------------------------

namespace {

// Reads the run of like values of a list with one getter, appending each.
template <class T, class V, class Get>
bool readList(const QzData::ArxDbgAppXdata* record, int tag, AcArray<T>& values, Get get)
{
    values.removeAll();
    ArxDbgXdataList list;
    if (!record || !record->getList(tag, list))
        return false;
    ArxDbgXdataListIterator it(list);
    V value{};
    while ((it.*get)(value))
        values.append(static_cast<T>(value));
    return values.length() > 0;
}

}  // namespace

bool CDataOP::GetIntArray(int tag, AcArray<int>& values, bool) const
{
    return readList<int, int>(m_record, tag, values, &ArxDbgXdataListIterator::getInteger);
}

bool CDataOP::GetDoubleArray(int tag, AcArray<double>& values, bool) const
{
    return readList<double, double>(m_record, tag, values, &ArxDbgXdataListIterator::getReal);
}

bool CDataOP::GetHandleArr(int tag, AcArray<AcDbHandle>& values, bool) const
{
    return readList<AcDbHandle, AcDbHandle>(m_record, tag, values, &ArxDbgXdataListIterator::getHandle);
}

bool CDataOP::GetObjIdArr(int tag, AcDbObjectIdArray& values) const
{
    values.removeAll();
    AcArray<AcDbHandle> handles;
    GetHandleArr(tag, handles);
    for (int i = 0; i < handles.length(); ++i) {
        AcDbObjectId id;
        if (m_db && m_db->getAcDbObjectId(id, false, handles[i]) == Acad::eOk)
            values.append(id);
    }
    return values.length() > 0;
}

bool CDataOP::SetIntArray(int tag, const AcArray<int>& values)
{
    if (!m_record)
        return false;
    ArxDbgXdataList list;
    for (int i = 0; i < values.length(); ++i)
        list.appendInteger(values[i]);
    m_record->setList(tag, list);
    return true;
}

bool CDataOP::SetDoubleArray(int tag, const AcArray<double>& values)
{
    if (!m_record)
        return false;
    ArxDbgXdataList list;
    for (int i = 0; i < values.length(); ++i)
        list.appendReal(values[i]);
    m_record->setList(tag, list);
    return true;
}

bool CDataOP::SetHandleArr(int tag, const AcArray<AcDbHandle>& values)
{
    if (!m_record)
        return false;
    ArxDbgXdataList list;
    for (int i = 0; i < values.length(); ++i)
        list.appendHandle(values[i]);
    m_record->setList(tag, list);
    return true;
}

bool CDataOP::SetObjIdArr(int tag, const AcDbObjectIdArray& values)
{
    AcArray<AcDbHandle> handles;
    for (int i = 0; i < values.length(); ++i) {
        AcDbHandle handle;
        if (QzFun::cad::Id2Handle(values[i], handle) == 1)
            handles.append(handle);
    }
    return SetHandleArr(tag, handles);
}

// ---- objects --------------------------------------------------------------------------

Acad::ErrorStatus CDataOP::SetDataToObj(const AcDbObjectId& id)
{
    try {
        if (!id.isValid() || !HasAppNode())
            return kQzDataFailed;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        es = m_record->setXdata(obj);
        obj->close();
        return es;
    } catch (...) {
        acutPrintf(L"\n FILE:CDataOP SetDataToObj(id)");
        return kQzDataFailed;
    }
}

Acad::ErrorStatus CDataOP::SetDataToObj(AcDbObject* obj)
{
    try {
        if (!obj || !HasAppNode())
            return kQzDataFailed;
        return m_record->setXdata(obj);
    } catch (...) {
        acutPrintf(L"\n FILE:CDataOP SetDataToObj(obj)");
        return kQzDataFailed;
    }
}

bool CDataOP::SetDataToObjArr(const AcDbObjectIdArray& ids)
{
    if (ids.isEmpty())
        return false;
    for (int i = 0; i < ids.length(); ++i)
        if (SetDataToObj(ids[i]) != Acad::eOk)
            return false;
    return true;
}

int CDataOP::GetDataFromObj(const AcDbObjectId& id)
{
    try {
        if (!id.isValid() || !HasAppNode())
            return 0;
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
            return 0;
        m_record->getXdata(obj);
        obj->close();
        return m_record->isEmpty() ? 0 : 1;
    } catch (...) {
        acutPrintf(L"\n FILE:CDataOP GetDataFromObj(id)");
        return 0;
    }
}

int CDataOP::GetDataFromObj(const AcDbObject* obj)
{
    try {
        if (!obj || !HasAppNode())
            return 0;
        m_record->getXdata(obj);
        return m_record->isEmpty() ? 0 : 1;
    } catch (...) {
        acutPrintf(L"CDataOP::GetDataFromObj error!\r\n");
        return 0;
    }
}

// ---- CQzData --------------------------------------------------------------------------

void CQzData::SetDb(AcDbDatabase*) {}

Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, const CDataOP&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, CDataOP&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, int, const AcDbHandle&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, int, AcDbHandle&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, int, const AcGePoint3d&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, int, AcGePoint3d&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, int, int) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, int, int&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, int, double) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, int, double&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::SetTo(const AcDbObjectId&, int, const CString&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::GetFrom(const AcDbObjectId&, int, CString&) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::Del(const AcDbObjectId&, int) { return kQzDataFailed; }
Acad::ErrorStatus CQzData::Del(AcDbObjectId) { return kQzDataFailed; }

// ---- free functions -----------------------------------------------------------------------

int IsThat(const AcDbObjectId& id, const CString& dataSort)
{
    try {
        resbuf* chain = nullptr;
        const int found = QzFun::dat::GetXdata(id, dataSort, chain) == 1 && chain ? 1 : 0;
        acutRelRb(chain);
        return found;
    } catch (...) {
        acutPrintf(L"\n FILE:CDataOP IsThat");
        return 0;
    }
}

int GetDataSort(const AcDbObjectId&, CString&) { return 0; }

}  // namespace QZData_Im
