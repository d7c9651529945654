// CDocLock: the scoped document lock.
#include "qzbase/editor/QzEdGuardDocLock.h"

namespace QzCls::cad {

CDocLock::CDocLock(AcApDocument* pDoc) : m_pDoc(pDoc != nullptr ? pDoc : acDocManager->curDocument())
{
    m_es = acDocManager->lockDocument(m_pDoc, AcAp::kWrite, nullptr, nullptr, true);
}

CDocLock::~CDocLock()
{
    if (m_pDoc != nullptr && m_es == Acad::eOk)
        acDocManager->unlockDocument(m_pDoc);
}

}  // namespace QzCls::cad
