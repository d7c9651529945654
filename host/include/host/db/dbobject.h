// AcDbObject, the base of every drawing-database object, and the open functions.
//
// Ownership: an object in a database is owned by its database and deleted with it; you
// open it by id, get a raw pointer and close() it, never delete it (doing so is a fault
// and stops the host). An object not in a database belongs to whoever made it, counts as
// open for write, and is deleted with delete.
//
// Opening follows the many-readers-or-one-writer rule: a second open for write, or an
// open for read while one for write is outstanding, is refused; so is an open for write
// while the object is open for read. At most 256 opens for read can be outstanding.
// Opens for notify are always granted. Each successful open is ended by one close().
#pragma once

#include "host/db/dbdefs.h"
#include "host/db/dbid.h"
#include "host/db/errorstatus.h"
#include "host/rb/adsdef.h"
#include "host/rx/rxobject.h"

namespace host::db {
struct XDataAccess;  // the extended-data store's access to an object's chain
}
class AcDbDwgFiler;

class AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);

    ~AcDbObject() override;

    // Identity; null ids and a null database for an object not in a database.
    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const { return m_ownerId; }
    // Needs the object open for write (or not in a database).
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    AcDbDatabase* database() const;
    AcDbHandle handle() const;
    void getAcDbHandle(AcDbHandle& handle) const { handle = this->handle(); }

    // Open state. An object not in a database is always read and write enabled. (Inline:
    // every accessor of every entity asks.)
    bool isReadEnabled() const { return m_stub == nullptr || m_readers > 0 || m_writer; }
    bool isWriteEnabled() const { return m_stub == nullptr || m_writer; }
    bool isNotifyEnabled() const;
    // True while at least one open (of any mode) is outstanding.
    bool isOpen() const { return isReadEnabled() || isNotifyEnabled(); }
    // Always-on checks: a call that needs the object open stops the host with a message
    // naming the class when it is not.
    void assertReadEnabled() const
    {
        if (!isReadEnabled())
            notReadEnabled();
    }
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) const
    {
        if (!isWriteEnabled())
            notWriteEnabled();
    }
    void assertNotifyEnabled() const;

    // Changes an open for read into an open for write: eWasOpenForWrite when already
    // open for write, eNotOpenForRead when not open, eHadMultipleReaders when more than
    // one reader is outstanding.
    Acad::ErrorStatus upgradeOpen();
    // Changes an open for write into an open for read (eWasOpenForRead when read-open).
    Acad::ErrorStatus downgradeOpen();
    // Ends one outstanding open. An object not in a database answers eNotInDatabase and
    // is left as it is; an object that is not open answers eNotOpenForRead.
    Acad::ErrorStatus close();
    // As close() for an open for read or notify. Undoing the changes of an open for
    // write is not built: the object is closed with its changes, a note is recorded and
    // the answer is eNotImplementedYet.
    Acad::ErrorStatus cancel();

    // erase(true) marks the object erased, erase(false) brings it back (open it with
    // openErased to reach it). Needs the object open for write; eWasErased /
    // eWasNotErased when already in the asked state; eNotInDatabase when not in one.
    Acad::ErrorStatus erase(bool erasing = true);
    bool isErased() const { return m_erased; }
    // True from the add to a database until the object is first closed.
    bool isNewObject() const { return m_isNew; }
    bool isDatabaseResident() const { return m_stub != nullptr; }

    // The id of the object's extension dictionary; null when it has none.
    AcDbObjectId extensionDictionary() const { return m_extDict; }
    // Makes an empty extension dictionary owned by this object. Needs the object in a
    // database and open for write; eAlreadyInDb when it has one already.
    Acad::ErrorStatus createExtensionDictionary();
    // Erases the extension dictionary when it is empty (eContainerNotEmpty otherwise).
    Acad::ErrorStatus releaseExtensionDictionary();

    // Extended data. xData answers a copy of the group of the named registered
    // application (all groups for null), or null when there is none; the caller frees it
    // with acutRelRb. setXData replaces the groups present in the chain (a lone 1001 node
    // removes its group); the object must be open for write.
    virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
    virtual Acad::ErrorStatus setXData(const resbuf* xdata);

    // Writes a short description to the host command line.
    virtual void list() const;

    // Files the object's state out into a filer and back in; filing out and into a new
    // object of the same class copies it (identity, owner and open state excepted).
    // dwgOut needs read, dwgIn write; eNotApplicable for a class that cannot be copied,
    // eInvalidInput when the filer holds another class's state or none.
    virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);

    // Host side: the slot while in a database.
    AcDbStub* stub() const { return m_stub; }

protected:
    AcDbObject();
    // Copies contents (extended data) but never identity, owner or open state.
    AcDbObject(const AcDbObject& other);
    AcDbObject& operator=(const AcDbObject& other);

private:
    [[noreturn]] void notReadEnabled() const;
    [[noreturn]] void notWriteEnabled() const;

    friend struct host::db::XDataAccess;
    friend struct AcDbObjectAccess;

    AcDbStub* m_stub = nullptr;        // the database slot; null when not in a database
    AcDbObjectId m_ownerId;
    AcDbObjectId m_extDict;
    resbuf* m_pXData = nullptr;        // the stored extended data, owned by the object
    int m_readers = 0;                 // outstanding opens for read
    int m_notifiers = 0;               // outstanding opens for notify
    bool m_writer = false;             // an open for write is outstanding
    bool m_erased = false;
    bool m_isNew = false;
};

// Opens the object of id as a T (any database class). On success obj points at it; on
// every failure obj is null. Statuses: eNullObjectId (null id), eUnknownHandle (dead
// id or nothing there), eWasErased (erased and not openErased), eWasOpenForRead /
// eWasOpenForWrite / eAtMaxReaders (conflicts), eNotThatKindOfClass (not a T; the object
// is left closed), or a status injected for the next open.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
class AcDbEntity;
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    obj = nullptr;
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(p, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    T* typed = T::cast(p);
    if (typed == nullptr) {
        p->close();
        return Acad::eNotThatKindOfClass;
    }
    obj = typed;
    return Acad::eOk;
}
