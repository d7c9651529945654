// Arcs by centre or by bulge, chains of arcs, the line-or-arc choice, point entities,
// rectangles and polylines from vertices and bulges.
#include "qzbase/entity/QzEntArc.h"

#include <cmath>

#include <companion/QzCADBase.h>

#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace {

// Below this a bulge is straight.
constexpr double kStraightBulge = 1e-6;

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return QzGeo::Dis2Pt(QzFun::geo::Pt3d_Pt2d(a), QzFun::geo::Pt3d_Pt2d(b));
}

// True when a and b lie at the same plan distance from the centre, within |tol| (strict).
bool IsEqualDist(const AcGePoint3d& centre, const AcGePoint3d& a, const AcGePoint3d& b, double tol)
{
    return std::fabs(PlanDistance(centre, a) - PlanDistance(centre, b)) < std::fabs(tol);
}

// The arc about the centre from start to end, counter-clockwise, registered with the
// tracker; null when the points are not at one plan distance from the centre or lie on
// it. Radii are measured in plan, as the arc lies in the centre's plane.
AcDbArc* ArcByCentre(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end)
{
    const double tol = QzFun::geo::CalTol();
    const double radius = PlanDistance(centre, start);
    if (!IsEqualDist(centre, start, end, tol) || radius < tol)
        return nullptr;
    double startAngle = 0.0, endAngle = 0.0;
    if (!QzFun::geo::CalAngle(centre, start, startAngle) || !QzFun::geo::CalAngle(centre, end, endAngle))
        return nullptr;
    return QZ_TRACK(new AcDbArc(centre, radius, startAngle, endAngle));
}

// The counter-clockwise arc at z = 0 from start to end with the bulge, registered with
// the tracker; null for a straight bulge or end points that coincide in plan.
AcDbArc* ArcByBulge(const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
{
    if (!(std::fabs(bulge) >= kStraightBulge) || PlanDistance(start, end) < QzFun::geo::CalTol())
        return nullptr;
    // A clockwise arc from start to end is the counter-clockwise arc from end to start.
    const AcGePoint3d& a = bulge < 0.0 ? end : start;
    const AcGePoint3d& b = bulge < 0.0 ? start : end;
    const AcGeCircArc2d plan(QzFun::geo::Pt3d_Pt2d(a), QzFun::geo::Pt3d_Pt2d(b), std::fabs(bulge), false);
    const AcGePoint3d centre(plan.center().x, plan.center().y, 0.0);
    double startAngle = 0.0, endAngle = 0.0;
    if (!QzFun::geo::CalAngle(centre, a, startAngle) || !QzFun::geo::CalAngle(centre, b, endAngle))
        return nullptr;
    return QZ_TRACK(new AcDbArc(centre, plan.radius(), startAngle, endAngle));
}

// Deletes an entity that is still the caller's and registered with the tracker.
void Discard(AcDbEntity* entity)
{
    if (!entity)
        return;
    QZ_UNTRACK(entity);
    delete entity;
}

// The rectangle's corners at z = 0 from bottom-left counter-clockwise; false when the
// corners coincide in plan.
bool RectangleCorners(const AcGePoint3d& corner, const AcGePoint3d& opposite, AcGePoint3d corners[4])
{
    if (PlanDistance(corner, opposite) < QzFun::geo::CalTol())
        return false;
    AcGePoint3d lo, hi;
    QzFun::geo::GetMinAndMaxPt(corner, opposite, lo, hi);
    corners[0].set(lo.x, lo.y, 0.0);
    corners[1].set(hi.x, lo.y, 0.0);
    corners[2].set(hi.x, hi.y, 0.0);
    corners[3].set(lo.x, hi.y, 0.0);
    return true;
}

}  // namespace

namespace QzFun::ent {

int CreateArcArr(const AcGePoint3d& centre, const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids)
{
    try {
        if (points.length() < 2)
            return 0;
        ids.setLogicalLength(0);
        for (int i = 0; i + 1 < points.length(); ++i) {
            AcDbObjectId id;
            if (CreateArc(centre, points[i], points[i + 1], id))
                ids.append(id);
        }
        return ids.isEmpty() ? 0 : 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateArcArr 31/12/2026 1:40");
        return 0;
    }
}

int CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id)
{
    try {
        AcDbArc* arc = ArcByCentre(centre, start, end);
        return arc ? AddToDb(arc, id) : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateArc 31/12/2026 1:41");
        return 0;
    }
}

AcDbArc* CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end)
{
    AcDbArc* arc = nullptr;
    try {
        arc = ArcByCentre(centre, start, end);
        return arc;
    } catch (...) {
        Discard(arc);
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateArc 31/12/2026 1:42");
        return nullptr;
    }
}

int CreateArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    try {
        AcDbArc* arc = ArcByBulge(start, end, bulge);
        return arc ? AddToDb(arc, id) : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateArc 31/12/2026 1:43");
        return 0;
    }
}

int CreateArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbArc*& arc)
{
    arc = nullptr;
    try {
        arc = ArcByBulge(start, end, bulge);
        return arc ? 1 : 0;
    } catch (...) {
        Discard(arc);
        arc = nullptr;
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateArc 31/12/2026 1:44");
        return 0;
    }
}

int CreateLineOrArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbObjectId& id)
{
    try {
        if (std::fabs(bulge) < kStraightBulge)
            return CreateLine(start, end, id);
        return CreateArc(start, end, bulge, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateLineOrArc 31/12/2026 1:45");
        return 0;
    }
}

int CreatePointEnt(const AcGePoint3d& point, int colourIndex, int mode, AcDbObjectId& id)
{
    try {
        if (QzFun::cad::setSysVar(L"pdmode", mode) != Acad::eOk)
            return 0;
        AcDbPoint* entity = QZ_TRACK(new AcDbPoint(point));
        entity->setColorIndex(static_cast<Adesk::UInt16>(colourIndex), true);
        return AddToDb(entity, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreatePointEnt 31/12/2026 1:46");
        return 0;
    }
}

int CreateRecBy2Pt(const AcGePoint3d& corner, const AcGePoint3d& opposite, AcArray<AcDbObjectId>& ids)
{
    try {
        AcGePoint3d c[4];
        if (!RectangleCorners(corner, opposite, c))
            return 0;
        const AcArray<AcGePoint3d> points{c[2], c[3], c[0], c[1], c[2]};
        const int rc = CreateLineArr(points, ids);
        return ids.length() == 4 ? rc : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateRecBy2Pt 31/12/2026 1:47");
        return 0;
    }
}

int CreateRecBy2Pt(const AcGePoint3d& corner, const AcGePoint3d& opposite, AcDbObjectId& id)
{
    try {
        AcGePoint3d c[4];
        if (!RectangleCorners(corner, opposite, c))
            return 0;
        const AcGePoint3dArray vertices{c[0], c[1], c[2], c[3]};
        const AcGeDoubleArray bulges{0.0, 0.0, 0.0, 0.0};
        return QzPoly::CreatePoly(vertices, bulges, 1, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntArc CreateRecBy2Pt 31/12/2026 1:48");
        return 0;
    }
}

}  // namespace QzFun::ent

namespace QzPoly {

int CreatePoly(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, int closed, AcDbObjectId& id)
{
    AcDbPolyline* polyline = QZ_TRACK(new AcDbPolyline());
    AcDbObjectId made;
    if (CreatePoly(vertices, bulges, closed, polyline) && CGUtilDb::append(polyline, made)) {
        id = made;
        return 1;
    }
    // An append that failed part way may have left the polyline in the database (and
    // closed it there); only one that never got there is ours to delete.
    if (polyline->objectId().isNull())
        Discard(polyline);
    return 0;
}

}  // namespace QzPoly
