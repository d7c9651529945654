// The zoom guards and the zoom-to-entities singleton.
#include "qzbase/editor/QzEdGuardZoom.h"

#include "qzbase/editor/QzView.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace QzCls::cad {

// ---- CZoomE ------------------------------------------------------------------------------

int CZoomE::s_nCount = 0;

CZoomE::CZoomE()
{
    if (s_nCount == 0) {
        QzFun::cad::ZoomCmdE();
        s_nCount = 1;
    }
}

CZoomE::~CZoomE()
{
    if (s_nCount == 1) {
        QzFun::cad::ZoomCmdP();
        s_nCount = 0;
    }
}

// ---- CZoom -------------------------------------------------------------------------------

CZoom::CZoom(const AcDbObjectIdArray& ids, bool bForce) : m_nZoomed(0), m_bForce(bForce)
{
    AcGePoint3d ptMin, ptMax;
    ZoomTo(GetZoomPt(ids, ptMin, ptMax), ptMin, ptMax);
}

CZoom::CZoom(const AcDbObjectId& id, bool bForce) : m_nZoomed(0), m_bForce(bForce)
{
    AcDbObjectIdArray ids;
    ids.append(id);
    AcGePoint3d ptMin, ptMax;
    ZoomTo(GetZoomPt(ids, ptMin, ptMax), ptMin, ptMax);
}

CZoom::CZoom(const AcGePoint3dArray& points, bool bForce) : m_nZoomed(0), m_bForce(bForce)
{
    AcGePoint3d ptMin, ptMax;
    ZoomTo(GetZoomPt(points, ptMin, ptMax), ptMin, ptMax);
}

void CZoom::ZoomTo(int haveBox, const AcGePoint3d& ptMin, const AcGePoint3d& ptMax)
{
    if (haveBox == 1)
        m_nZoomed = QzFun::cad::ZoomBy2Pt(ptMin, ptMax, m_bForce);
}

CZoom::~CZoom()
{
    if (m_nZoomed == 1)
        QzFun::cad::ZoomCmdP();
}

int CZoom::GetZoomPt(const AcDbObjectIdArray& ids, AcGePoint3d& ptMin, AcGePoint3d& ptMax)
{
    try {
        AcDbExtents box;
        if (QzFun::geo::GetExtenOfEntArr(ids, box) != 1)
            return 0;
        const AcGeVector3d margin(30.0, 30.0, 0.0);
        ptMin = box.minPoint() - margin;
        ptMax = box.maxPoint() + margin;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardZoom GetZoomPt(ids)");
        return 0;
    }
}

int CZoom::GetZoomPt(const AcGePoint3dArray& points, AcGePoint3d& ptMin, AcGePoint3d& ptMax)
{
    try {
        if (points.length() < 2)
            return 0;
        AcDbExtents box;
        QzFun::geo::GetExtentByPtArr(points, box);
        ptMin = box.minPoint();
        ptMax = box.maxPoint();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardZoom GetZoomPt(points)");
        return 0;
    }
}

// ---- CZoomEByEnt -------------------------------------------------------------------------

CZoomEByEnt* CZoomEByEnt::s_pZoomEByEnt = nullptr;

CZoomEByEnt::CZoomEByEnt() : m_pZoomE(nullptr) {}

CZoomEByEnt::~CZoomEByEnt()
{
    if (m_pZoomE != nullptr) {
        QZ_UNTRACK(m_pZoomE);
        delete m_pZoomE;
        m_pZoomE = nullptr;
    }
}

CZoomEByEnt* CZoomEByEnt::Instance()
{
    if (s_pZoomEByEnt == nullptr)
        s_pZoomEByEnt = QZ_TRACK(new CZoomEByEnt);
    return s_pZoomEByEnt;
}

void CZoomEByEnt::Release()
{
    if (s_pZoomEByEnt == nullptr)
        return;
    // Host commands run only inside a command; outside one the pending extents zoom is
    // dropped instead of undone, so its destructor runs no ZOOM.
    AcApDocument* doc = acDocManager->curDocument();
    const bool inCommand = doc != nullptr && !doc->isQuiescent() && !acDocManager->isApplicationContext();
    if (!inCommand && s_pZoomEByEnt->m_pZoomE != nullptr)
        CZoomE::s_nCount = 0;
    QZ_UNTRACK(s_pZoomEByEnt);
    delete s_pZoomEByEnt;
    s_pZoomEByEnt = nullptr;
}

int CZoomEByEnt::ShowUnlessInView(int inView)
{
    if (inView != 0 || m_pZoomE != nullptr)
        return 1;
    m_pZoomE = QZ_TRACK(new CZoomE);
    return 1;
}

int CZoomEByEnt::ShowMe(const AcDbObjectIdArray& ids)
{
    try {
        return ShowUnlessInView(m_pZoomE != nullptr ? 1 : QzFun::geo::IsInScreem(ids));
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardZoom ShowMe(ids)");
        return 0;
    }
}

int CZoomEByEnt::ShowMe(const AcDbObjectId& id)
{
    try {
        return ShowUnlessInView(m_pZoomE != nullptr ? 1 : QzFun::geo::IsInScreem(id));
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardZoom ShowMe(id)");
        return 0;
    }
}

}  // namespace QzCls::cad
