// CDocLock: holds a write lock on a document for the guard's life.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

class QZBASE_API CDocLock {
public:
    // Locks the document (the host's current document when null) for writing. The
    // document stays the document manager's; it must outlive the guard. A refused lock
    // is kept silently and nothing is unlocked later.
    explicit CDocLock(AcApDocument* pDoc = nullptr);
    // Unlocks the document when the lock was granted.
    ~CDocLock();
    // A copy would release one lock twice and never the other.
    CDocLock(const CDocLock&) = delete;
    CDocLock& operator=(const CDocLock&) = delete;

private:
    AcApDocument* m_pDoc;
    Acad::ErrorStatus m_es;
};

}  // namespace QzCls::cad
