// Editor utilities: the pauses on a point or an entity, and the GUtility placement
// helpers.
#include "qzbase/editor/QzEdUtil.h"

#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzEntQueryTransform.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "../geometry/QzScopedOpen.h"

namespace QzFun::oth {
namespace {

// A point prompt from the base (null: no rubber band) on the prompt, or on the default
// text when it is empty; the answer is dropped.
void PauseOnPoint(const double* base, const CString& prompt)
{
    const CString text = prompt.IsEmpty() ? CString(L"\n 回车继续...") : prompt;
    ads_point answer = {0, 0, 0};
    acedGetPoint(base, text.GetString(), answer);
}

// True when the id opens for read as a curve. An exception is reported on the command
// line and counts as no curve.
bool IsCurve(const AcDbObjectId& id)
{
    try {
        QzFun::detail::QzScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
        return entity && entity->isKindOf(AcDbCurve::desc());
    } catch (...) {
        acutPrintf(L"\n FILE:QzEdUtil GoToEnt IsCurve");
        return false;
    }
}

// The pause's base point for the entity: a curve's start point, else the minimum corner
// of its extents. False when it has neither.
bool BasePointOf(const AcDbObjectId& id, AcGePoint3d& base)
{
    AcGePoint3d start, end;
    if (IsCurve(id) && QzFun::geo::GetEndPt(id, start, end) == 1) {
        base = start;
        return true;
    }
    AcDbExtents extents;
    if (QzFun::geo::GetExtentOfEnt(id, extents) == 1) {
        base = extents.minPoint();
        return true;
    }
    return false;
}

}  // namespace

void Stop(const CString& prompt)
{
    const CString text = prompt.IsEmpty() ? CString(L"\n 任意键继续..") : L"\n" + prompt;
    ACHAR answer[kMaxInputLength] = {0};
    acedGetKword(text.GetString(), answer, kMaxInputLength);
}

void GoToPt(const AcGePoint3d& point, const CString& prompt)
{
    const ads_point base = {point.x, point.y, point.z};
    PauseOnPoint(base, prompt);
}

void GoToEnt(const AcDbObjectId& id, int colour, const CString& prompt)
{
    unsigned short previous = 0;
    const bool recoloured =
        QzFun::ent::ChangeEntColor(id, static_cast<unsigned short>(colour), previous) == 1;
    QzFun::ent::HighLight(id);

    AcGePoint3d base;
    if (BasePointOf(id, base)) {
        const ads_point pt = {base.x, base.y, base.z};
        PauseOnPoint(pt, prompt);
    } else {
        PauseOnPoint(nullptr, prompt);
    }

    QzFun::ent::UnHighLight(id);
    if (recoloured)
        QzFun::ent::ChangeEntColor(id, previous);
}

}  // namespace QzFun::oth

namespace GUtility {

CRect AlignLowerRight(const CRect& dialog, const CRect& target)
{
    return CRect(target.right - dialog.Width(), target.bottom - dialog.Height(), target.right,
                 target.bottom);
}

void DlgSetInitPos(CWnd* dialog)
{
    if (!dialog)
        return;
    QzAcutPrintfErrMsg(L"\n GUtility::DlgSetInitPos: the host offers no frame window to place the dialog against");
}

void convertArc2Arc(AcGeCircArc2d* planArc, AcDbArc* arc)
{
    if (!planArc || !arc)
        return;
    const AcGePoint2d c = planArc->center();
    const AcGePoint2d s = planArc->startPoint();
    const AcGePoint2d e = planArc->endPoint();
    const ads_point centre = {c.x, c.y, 0.0};
    const ads_point startPt = {s.x, s.y, 0.0};
    const ads_point endPt = {e.x, e.y, 0.0};
    double startAngle = acutAngle(centre, startPt);
    double endAngle = acutAngle(centre, endPt);
    if (planArc->isClockWise()) {
        const double t = startAngle;
        startAngle = endAngle;
        endAngle = t;
    }
    arc->setCenter(AcGePoint3d(c.x, c.y, 0.0));
    arc->setRadius(planArc->radius());
    arc->setStartAngle(startAngle);
    arc->setEndAngle(endAngle);
}

}  // namespace GUtility
