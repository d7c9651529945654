// Storage containers: places in a drawing where callers keep resbuf chains under text
// keys. CConArxDbgXrecond keeps each chain as an xrecord named after the key in one
// object's extension dictionary, CConArxDbgXData as the object's extended data of the
// application named after the key, CConArxDbgNamedDict as an xrecord named after the
// key in a sub-dictionary of the database's named-objects dictionary.
//
// Chains: setData copies the caller's chain into the database and leaves it with the
// caller; getData hands out a new chain that the caller releases with acutRelRb (null:
// nothing stored); on failure getData leaves *data as it was. Results: eOk, the host's
// status where a host call failed, kQzDataFailed (20050) for an invalid id, a null
// chain, a container that cannot write or a caught exception, and kQzDataNoEntry (335)
// when the xrecord container finds no extension dictionary or no entry (QzDataStatus.h).
// The containers keep no copy: every operation goes to the database at once.
#pragma once

#include <memory>

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/QzDataStatus.h"
#include "qzbase/frame/QzExport.h"

namespace QzData {

class QZBASE_API CConArxDbg {
public:
    CConArxDbg() = default;
    explicit CConArxDbg(const AcDbObjectId& id) : m_id(id) {}
    CConArxDbg(const CConArxDbg&) = default;
    CConArxDbg& operator=(const CConArxDbg&) = default;
    virtual ~CConArxDbg();

    void set(const AcDbObjectId& id) { m_id = id; }

    // Stores a copy of data under key; an earlier chain under key is replaced whole.
    virtual Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const = 0;
    // *data = a copy of the chain stored under key.
    virtual Acad::ErrorStatus getData(const wchar_t* key, resbuf** data) const = 0;
    // Erases the chains stored under the keys, in list order.
    virtual Acad::ErrorStatus eraseData(const CStringArray& keys) const = 0;
    // Erases the chain stored under key.
    virtual Acad::ErrorStatus eraseData(const wchar_t* key) const = 0;

protected:
    AcDbObjectId m_id;  // the object that carries the data; null unless given
};

// Xrecords in the extension dictionary of one object. A container made from an object
// pointer reads through that object (which the caller holds open and keeps; the
// container never opens, closes or deletes it) and answers 20050 to every write and
// erase, which work through the id.
class QZBASE_API CConArxDbgXrecond : public CConArxDbg {
public:
    CConArxDbgXrecond() = default;
    explicit CConArxDbgXrecond(const AcDbObjectId& id) : CConArxDbg(id) {}
    explicit CConArxDbgXrecond(AcDbObject* obj) : m_obj(obj) {}
    CConArxDbgXrecond(const CConArxDbgXrecond&) = default;
    CConArxDbgXrecond& operator=(const CConArxDbgXrecond&) = default;
    ~CConArxDbgXrecond() override;

    // The extension dictionary and the xrecord are made when missing; eOk, or the
    // host's status (an entry of another class under key is left alone).
    Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const override;
    // 335 when there is no extension dictionary or no entry under key.
    Acad::ErrorStatus getData(const wchar_t* key, resbuf** data) const override;
    // The status of the last removal made, eOk when none; an object without an
    // extension dictionary is given an empty one and answers eOk.
    Acad::ErrorStatus eraseData(const CStringArray& keys) const override;
    Acad::ErrorStatus eraseData(const wchar_t* key) const override;

private:
    Acad::ErrorStatus eraseKeys(const wchar_t* const* keys, int count) const;
    AcDbObject* m_obj = nullptr;  // not owned
};

// Extended data of one object, one application per key. setData registers the
// application named key in the working database when the object has no data of it yet
// ("Can't register XDATA for %s." on the command line and 20050 when that fails); the
// chain must begin with the 1001 node of key, as the host requires of extended data.
class QZBASE_API CConArxDbgXData : public CConArxDbg {
public:
    CConArxDbgXData() = default;
    explicit CConArxDbgXData(const AcDbObjectId& id) : CConArxDbg(id) {}
    explicit CConArxDbgXData(AcDbObject* obj) : m_obj(obj) {}
    CConArxDbgXData(const CConArxDbgXData&) = default;
    CConArxDbgXData& operator=(const CConArxDbgXData&) = default;
    ~CConArxDbgXData() override;

    // The host's status of setXData.
    Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const override;
    // *data = the extended data of application key, null when there is none; eOk.
    Acad::ErrorStatus getData(const wchar_t* key, resbuf** data) const override;
    // eraseData(key) for each key; the last status, 20050 for an empty list.
    Acad::ErrorStatus eraseData(const CStringArray& keys) const override;
    // Stores the lone 1001 node of key, which removes that application's data.
    Acad::ErrorStatus eraseData(const wchar_t* key) const override;

private:
    AcDbObject* m_obj = nullptr;  // not owned
};

// Xrecords in the sub-dictionary dictName of the named-objects dictionary. The
// container opens the named-objects dictionary for write when it is made and closes it
// when the last of its copies is destroyed, so it is meant to live for one piece of
// work: meanwhile no other code can open that dictionary for write. Without the
// dictionary (default made, or the open failed) every data operation answers 20050.
class QZBASE_API CConArxDbgNamedDict : public CConArxDbg {
public:
    CConArxDbgNamedDict() = default;
    // On failure "无法取得命名字典!" goes to the command log, the name stays empty.
    CConArxDbgNamedDict(AcDbDatabase* db, CString dictName);
    CConArxDbgNamedDict(const CConArxDbgNamedDict&) = default;
    CConArxDbgNamedDict& operator=(const CConArxDbgNamedDict&) = default;
    ~CConArxDbgNamedDict() override;

    // The sub-dictionary and the xrecord are made when missing; eOk or the host's status.
    Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const override;
    // The host's look-up status when the sub-dictionary or the entry is missing.
    Acad::ErrorStatus getData(const wchar_t* key, resbuf** data) const override;
    // Remove the keys present from the sub-dictionary: eOk, or the status of a failed
    // open of the sub-dictionary or of a failed removal.
    Acad::ErrorStatus eraseData(const CStringArray& keys) const override;
    Acad::ErrorStatus eraseData(const wchar_t* key) const override;

private:
    Acad::ErrorStatus eraseKeys(const wchar_t* const* keys, int count) const;
    CString m_dictName;
    // The named-objects dictionary, open for write; shared by the copies and closed
    // once, with the last of them. Null when none is held.
    std::shared_ptr<AcDbDictionary> m_nod;
};

}  // namespace QzData
