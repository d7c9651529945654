// The arc and circle drag previews and their process-wide sampler memory.
#include "qzbase/drawing/QzJig.h"

#include <cmath>

#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/entity/QzLayer.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzBulge.h"

namespace QzCls::geo {
namespace {

// What the samplers saw last, shared by every jig of the kind for the life of the
// process: one point per arc stage, one circle radius.
struct SamplerMemory {
    AcGePoint3d arcLast[2];
    double circleRadius = -1.0;
};

SamplerMemory& Memory()
{
    static SamplerMemory s;
    return s;
}

const wchar_t* const kArcPrompt = L"\n输入中间一个点: ";
const wchar_t* const kCirclePrompt = L"\n请拾取一点(确定半径): ";
// Controls of both samplers: no zero, no negative answer, 3D points kept.
constexpr int kControls = AcEdJig::kNoZeroResponseAccepted | AcEdJig::kNoNegativeResponseAccepted |
                          AcEdJig::kAccept3dCoordinates;

AcGePoint2d Plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

}  // namespace

// ---- arc ---------------------------------------------------------------------------------

CQzArcJig::CQzArcJig(const AcGePoint3d& start) : m_ptStart(start) {}

CQzArcJig::~CQzArcJig()
{
    if (m_pArc) {
        QZ_UNTRACK(m_pArc);
        delete m_pArc;
        m_pArc = nullptr;
    }
}

AcEdJig::DragStatus CQzArcJig::doIt()
{
    if (!m_pArc)
        m_pArc = QZ_TRACK(new AcDbArc);
    m_bHasArc = false;
    setDispPrompt(kArcPrompt);
    m_nStage = 0;
    DragStatus status = drag();
    if (status != kCancel) {
        m_nStage = 1;
        status = drag();
    }
    if (status == kCancel) {
        // A cancelled drag keeps nothing: no arc is left with the jig or the tracker.
        QZ_UNTRACK(m_pArc);
        delete m_pArc;
        m_pArc = nullptr;
        m_bHasArc = false;
        return status;
    }
    // The last sample may have matched the shared memory and skipped update: the arc
    // follows the points picked whatever the samples said.
    update();
    return status;
}

AcEdJig::DragStatus CQzArcJig::sampler()
{
    setUserInputControls(UserInputControls(kControls));
    if (m_nStage != 0 && m_nStage != 1)
        return kNull;
    AcGePoint3d& pt = m_nStage == 0 ? m_ptMid : m_ptEnd;
    const DragStatus status = m_nStage == 0 ? acquirePoint(pt, m_ptStart) : acquirePoint(pt);
    if (status != kNormal)
        return status;
    // The jig keeps every point acquired; the shared memory only decides whether the
    // preview must be drawn again.
    AcGePoint3d& last = Memory().arcLast[m_nStage];
    if (pt.isEqualTo(last))
        return kNoChange;
    last = pt;
    return status;
}

Adesk::Boolean CQzArcJig::update()
{
    if (m_nStage != 1 || !m_pArc)
        return true;
    const AcGeCircArc2d circ(Plan(m_ptStart), Plan(m_ptMid), Plan(m_ptEnd));
    if (!(circ.radius() > 0.0)) {
        // Collinear points, or the middle on an end: no arc through them. The preview
        // keeps what it showed and the jig gives no bulge.
        m_bHasArc = false;
        return true;
    }
    const AcGePoint2d c = circ.center();
    const ads_point centre = {c.x, c.y, 0.0};
    const ads_point start = {m_ptStart.x, m_ptStart.y, 0.0};
    const ads_point end = {m_ptEnd.x, m_ptEnd.y, 0.0};
    const double a1 = acutAngle(centre, start);
    const double a2 = acutAngle(centre, end);
    m_pArc->setCenter(AcGePoint3d(c.x, c.y, 0.0));
    m_pArc->setRadius(circ.radius());
    // The host's arc runs counter-clockwise: a clockwise path starts at the user's end.
    if (circ.isClockWise()) {
        m_pArc->setStartAngle(a2);
        m_pArc->setEndAngle(a1);
    } else {
        m_pArc->setStartAngle(a1);
        m_pArc->setEndAngle(a2);
    }
    m_bHasArc = true;
    return true;
}

AcDbEntity* CQzArcJig::entity() const
{
    return m_pArc;
}

AcGePoint3d& CQzArcJig::GetLastPT()
{
    return m_ptEnd;
}

int CQzArcJig::GetBugle(double& bulge)
{
    bulge = 0.0;
    try {
        if (!m_pArc || !m_bHasArc)
            return 0;
        double b = 0.0;
        const int rc = QzFun::geo::GetArcBugle(m_pArc, b);
        if (rc != 1)
            return rc;
        // The sign follows the turn of start -> middle -> end in plan.
        const AcGeCircArc2d circ(Plan(m_ptStart), Plan(m_ptMid), Plan(m_ptEnd));
        bulge = circ.isClockWise() ? -b : b;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzJig GetBugle");
        bulge = 0.0;
        return 0;
    }
}

void CQzArcJig::SetLayName(CString name)
{
    m_strLayName = name;
}

AcDbObjectId CQzArcJig::GetObjID()
{
    if (!m_pArc)
        return m_id;
    AcDbArc* arc = m_pArc;
    m_pArc = nullptr;  // the database's after the append, deleted after a failure
    m_bHasArc = false;
    if (!QzFun::ent::AddToDb(arc, m_id))
        return m_id;
    if (!m_strLayName.IsEmpty()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, m_id, AcDb::kForWrite) == Acad::eOk && ent) {
            AcCmColor colour;
            colour.setColorIndex(7);
            QzLayer::SetLayer(ent, m_strLayName, colour);
            ent->close();
        }
    }
    return m_id;
}

// ---- circle ------------------------------------------------------------------------------

CQzCircleJig::CQzCircleJig(const AcGePoint3d& centre) : m_ptCenter(centre), m_strPrompt(kCirclePrompt) {}

CQzCircleJig::~CQzCircleJig() = default;

int CQzCircleJig::SetPickRadiusPromp(const CString& prompt)
{
    if (prompt.IsEmpty())
        return 0;
    m_strPrompt = prompt;
    return 1;
}

AcEdJig::DragStatus CQzCircleJig::doIt()
{
    m_pCircle = QZ_TRACK(new AcDbCircle);
    setDispPrompt(m_strPrompt.GetString());
    const DragStatus status = drag();
    if (status == kCancel) {
        QZ_UNTRACK(m_pCircle);
        delete m_pCircle;
        m_pCircle = nullptr;
        return status;
    }
    // The radius picked, even when its sample matched the shared memory.
    update();
    AcDbCircle* circle = m_pCircle;
    m_pCircle = nullptr;
    QzFun::ent::AddToDb(circle, m_id);
    return status;
}

AcEdJig::DragStatus CQzCircleJig::sampler()
{
    setUserInputControls(UserInputControls(kControls));
    const DragStatus status = acquireDist(m_dRadius, m_ptCenter);
    if (status != kNormal)
        return status;
    double& last = Memory().circleRadius;
    if (m_dRadius == last)
        return kNoChange;
    last = m_dRadius;
    return status;
}

Adesk::Boolean CQzCircleJig::update()
{
    if (m_pCircle) {
        m_pCircle->setCenter(m_ptCenter);
        m_pCircle->setRadius(m_dRadius);
    }
    return true;
}

AcDbEntity* CQzCircleJig::entity() const
{
    return m_pCircle;
}

AcDbObjectId CQzCircleJig::GetObjID()
{
    return m_id;
}

}  // namespace QzCls::geo
