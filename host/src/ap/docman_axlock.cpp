// AcAxDocLock: the scoped document lock.
#include "host/ap/axlock.h"

// Holds a kWrite lock on a document for the lifetime of the object, and with kCurDocSwitch also
// makes that document current for as long.
AcAxDocLock::AcAxDocLock()
{
    lock(acDocManager->curDocument(), kNormal);
}

AcAxDocLock::AcAxDocLock(const AcDbObjectId& objectId, DocLockType lockType)
{
    lock(acDocManager->document(objectId.database()), lockType);
}

AcAxDocLock::AcAxDocLock(AcDbDatabase* pDatabase, DocLockType lockType)
{
    lock(acDocManager->document(pDatabase), lockType);
}

void AcAxDocLock::lock(AcApDocument* doc, DocLockType lockType)
{
    if (doc == nullptr)
        return;
    AcApDocument* before = acDocManager->curDocument();
    if (lockType == kCurDocSwitch && before != doc) {
        m_status = acDocManager->setCurDocument(doc);
        if (m_status != Acad::eOk)
            return;
        m_restore = before;
    }
    m_status = acDocManager->lockDocument(doc, AcAp::kWrite);
    // Set only on success, so the destructor does not release a lock that this object failed to
    // take.
    if (m_status == Acad::eOk)
        m_doc = doc;
    else if (m_restore != nullptr) {
        acDocManager->setCurDocument(m_restore);
        m_restore = nullptr;
    }
}

AcAxDocLock::~AcAxDocLock()
{
    // Undoes lock() in reverse: first the lock, then the switch of document.
    if (m_doc != nullptr)
        acDocManager->unlockDocument(m_doc);
    if (m_restore != nullptr)
        acDocManager->setCurDocument(m_restore);
}
