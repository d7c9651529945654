// AcAxDocLock: the host's scoped document lock, taken on the document of an object, a
// database or the current document, and released when the guard goes.
#pragma once

#include "host/ap/docman.h"

class AcAxDocLock {
public:
    enum DocLockType {
        kNormal = false,       // lock the document where it is
        kCurDocSwitch = true,  // also make it the current document while locked
    };

    // Locks the current document (kWrite).
    AcAxDocLock();
    // Locks the document of the object's database.
    explicit AcAxDocLock(const AcDbObjectId& objectId, DocLockType lockType = kNormal);
    // Locks the document that holds the database.
    explicit AcAxDocLock(AcDbDatabase* pDatabase, DocLockType lockType = kNormal);
    // Unlocks when the lock was taken; brings the previous current document back after
    // a kCurDocSwitch.
    ~AcAxDocLock();
    AcAxDocLock(const AcAxDocLock&) = delete;
    AcAxDocLock& operator=(const AcAxDocLock&) = delete;

    // eOk while locked; eNoDocument when no document holds the database (or there is no
    // current document), else the lock's status.
    Acad::ErrorStatus lockStatus() const { return m_status; }

private:
    void lock(AcApDocument* doc, DocLockType lockType);

    AcApDocument* m_doc = nullptr;
    AcApDocument* m_restore = nullptr;  // the current document before a kCurDocSwitch
    Acad::ErrorStatus m_status = Acad::eNoDocument;
};
