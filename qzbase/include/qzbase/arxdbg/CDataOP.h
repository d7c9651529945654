// Data records by data sort: QZData_Im::CDataOP collects typed values under numeric tags
// and keeps them on drawing objects as the tagged extended data of the registered
// application named after the data sort (object ids stored as their handles and
// resolved again on reading); QZData_Im::CQzData, a facade that carries a data sort and
// a database but stores nothing; and the free functions IsThat and GetDataSort.
//
// Malformed or missing tags are reported on the command line by the record
// (ArxDbgAppXdata.h). Statuses: kQzDataFailed (20050) or the host's (QzDataStatus.h).
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/ArxDbgAppXdata.h"
#include "qzbase/arxdbg/QzDataStatus.h"
#include "qzbase/frame/QzExport.h"

namespace QZData_Im {

class QZBASE_API CDataOP {
public:
    // A record for dataSort registered in db (the working database when db is null).
    // An empty data sort gives a record without application node, which cannot be
    // written or read.
    CDataOP(const CString& dataSort, AcDbDatabase* db);
    ~CDataOP();
    CDataOP(const CDataOP&) = delete;
    CDataOP& operator=(const CDataOP&) = delete;

    // Names the record again (a new application node; the values stay) and registers
    // the name in db (the working database when null), which becomes the record's
    // database. 0 for an empty name (nothing changes); else 1 when db's
    // registered-application table opened.
    int SetDataSort(const CString& dataSort, AcDbDatabase* db);
    // Prints "\n release版无调用次数信息!" on the command line.
    static void OutPutSetCountNum();

    // Reads answer true when the tag holds a value of the kind (value unchanged
    // otherwise); writes replace the tag's value or add it at the end.
    bool GetInt(int tag, int& value, bool warn = false) const;  // 1070, 16 bits
    bool SetInt(int tag, int value);
    bool GetDouble(int tag, double& value, bool warn = false) const;  // 1040
    bool SetDouble(int tag, double value);
    bool GetStr(int tag, CString& value, bool warn = false) const;  // 1000
    bool SetStr(int tag, const CString& value);
    bool GetPt3d(int tag, AcGePoint3d& value, bool warn = false) const;  // 1010
    bool SetPt3d(int tag, const AcGePoint3d& value);
    bool GetHandle(int tag, AcDbHandle& value, bool warn = false) const;  // 1005
    bool SetHandle(int tag, const AcDbHandle& value);
    // Through the object's handle, resolved in the record's database; false (nothing
    // written) for an id without handle; a handle that does not resolve reads false and,
    // with warn, prints "\n handle无法转换成id!".
    bool GetObjId(int tag, AcDbObjectId& value, bool warn = false) const;
    bool SetObjId(int tag, const AcDbObjectId& value);
    bool remove(int tag);

    // Arrays are list items (one node per element). A read empties the array first and
    // answers true when at least one element was read; warn is not used. A write always
    // answers true (an empty array stores an empty list). Ids that have no handle, or
    // handles that do not resolve, are left out.
    bool GetIntArray(int tag, AcArray<int>& values, bool warn = false) const;
    bool SetIntArray(int tag, const AcArray<int>& values);  // the low 16 bits of each
    bool GetDoubleArray(int tag, AcArray<double>& values, bool warn = false) const;
    bool SetDoubleArray(int tag, const AcArray<double>& values);
    bool GetHandleArr(int tag, AcArray<AcDbHandle>& values, bool warn = false) const;
    bool SetHandleArr(int tag, const AcArray<AcDbHandle>& values);
    bool GetObjIdArr(int tag, AcDbObjectIdArray& values) const;
    bool SetObjIdArr(int tag, const AcDbObjectIdArray& values);

    // Writes the record as the object's extended data of the data sort: 20050 for an
    // invalid id, a null object or a record without application node; else the host's
    // status. The object pointer form takes an object the caller has open for write.
    Acad::ErrorStatus SetDataToObj(const AcDbObjectId& id);
    Acad::ErrorStatus SetDataToObj(AcDbObject* obj);
    // Writes to each object in order and stops at the first that fails: true when every
    // write succeeded; false for an empty array or a failed write.
    bool SetDataToObjArr(const AcDbObjectIdArray& ids);
    // Replaces the values by the object's data of the data sort: 1 when the record then
    // holds values; 0 when it holds none, for an invalid id, an object that does not open
    // (the values then stay) or a record without application node.
    int GetDataFromObj(const AcDbObjectId& id);
    int GetDataFromObj(const AcDbObject* obj);

private:
    int SetDataBasePtr(AcDbDatabase* db);
    bool HasAppNode() const { return m_record && m_record->getAppName(); }

    QzData::ArxDbgAppXdata* m_record;  // owned and tracked
    AcDbDatabase* m_db;                // not owned
};

class QZBASE_API CQzData {
public:
    CQzData(const CString& dataSort, AcDbDatabase* db) : m_dataSort(dataSort), m_db(db) {}
    CQzData(const CQzData&) = default;
    CQzData& operator=(const CQzData&) = default;
    ~CQzData() = default;

    const CString GetDataSortName() const { return m_dataSort; }
    AcDbDatabase* GetDb() const { return m_db; }
    // Leaves the stored database unchanged.
    void SetDb(AcDbDatabase* db);

    // The storage operations store, read and delete nothing: all answer 20050.
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, const CDataOP& data);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, CDataOP& data);
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, int tag, const AcDbHandle& value);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, int tag, AcDbHandle& value);
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, int tag, const AcGePoint3d& value);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, int tag, AcGePoint3d& value);
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, int tag, int value);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, int tag, int& value);
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, int tag, double value);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, int tag, double& value);
    Acad::ErrorStatus SetTo(const AcDbObjectId& id, int tag, const CString& value);
    Acad::ErrorStatus GetFrom(const AcDbObjectId& id, int tag, CString& value);
    Acad::ErrorStatus Del(const AcDbObjectId& id, int tag);
    Acad::ErrorStatus Del(AcDbObjectId id);

private:
    CString m_dataSort;
    AcDbDatabase* m_db;  // not owned
};

// 1 when the object carries extended data of the application dataSort; else 0.
QZBASE_API int IsThat(const AcDbObjectId& id, const CString& dataSort);
// 0; the text is not changed.
QZBASE_API int GetDataSort(const AcDbObjectId& id, CString& dataSort);

}  // namespace QZData_Im
