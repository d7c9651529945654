// Tests, directions and bulges by object id.
#include "qzbase/geometry/QzGeoById.h"

#include <cmath>

#include <companion/QzCADBase.h>

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzPoly.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzBulge.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"
#include "QzScopedOpen.h"

namespace QzFun::geo {
namespace {

using QzFun::detail::QzScopedOpen;

// Two directions count as perpendicular within 5 degrees.
constexpr double kRightAngleTol = 0.08726646259971647;
// How near a point must be to an arc's circle to lie on it.
constexpr double kOnCircleTol = 1e-6;
// The margin of the upper half-plane test of GetLineAngle.
constexpr double kHalfPlaneTol = 1e-6;

// The path bulge of the arc from its start point to its end point: its own sweep, the
// sign by the side its normal points to.
double PathBulge(const AcDbArc& arc)
{
    const double bulge = std::tan(qzcommon::GetRationalAngle(arc.endAngle() - arc.startAngle()) / 4.0);
    return arc.normal().z < 0.0 ? -bulge : bulge;
}

// The start point, end point and path bulge of the arc entity; 0 for an id that is no arc.
int ArcPath(const AcDbObjectId& id, AcGePoint3d& start, AcGePoint3d& end, double& bulge)
{
    QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
    if (!arc || arc->getStartPoint(start) != Acad::eOk || arc->getEndPoint(end) != Acad::eOk)
        return 0;
    bulge = PathBulge(*arc.get());
    return 1;
}

// The plan direction of travel of the arc at the point, not normalised: the normal
// crossed with the radius vector, which is the radius turned +90 degrees for an upward
// arc and -90 degrees for a downward one.
AcGeVector2d ArcTravel(const AcDbArc& arc, const AcGePoint3d& point)
{
    const AcGeVector3d radius = point - arc.center();
    const AcGeVector3d normal = arc.normal();
    if (normal.x == 0.0 && normal.y == 0.0) {
        const AcGeVector2d plan(radius.x, radius.y);
        return normal.z < 0.0 ? AcGeVector2d(plan.y, -plan.x) : AcGeVector2d(-plan.y, plan.x);
    }
    const AcGeVector3d travel = normal.normal().crossProduct(radius);
    return AcGeVector2d(travel.x, travel.y);
}

// The host angle of a direction; 0 for a zero vector, which has none.
int AngleOf(const AcGeVector2d& v, double& angle)
{
    if (v.x == 0.0 && v.y == 0.0)
        return 0;
    angle = v.angle();
    return 1;
}

// 1 when the id opens as an entity of AcDbPolyline or a class derived from it.
int IsPolyline(const AcDbObjectId& id, int /*unused*/ = 0)
{
    try {
        QzScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
        return entity && entity->isKindOf(AcDbPolyline::desc()) ? 1 : 0;
    } catch (...) {
        acutPrintf(L"\n FILE:QzGeoById IsPolyline");
        return 0;
    }
}

}  // namespace

// ---- tests ----------------------------------------------------------------------------------

int IsOnLine(const AcGePoint3d& point, const AcDbObjectId& id, int infinite)
{
    try {
        AcGePoint3d start, end;
        if (!GetCurvePt(id, start, 0) || !GetCurvePt(id, end, 1))
            return 0;
        return IsOnLine(point, start, end, infinite);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById IsOnLine");
        return 0;
    }
}

int IsOnArc(const AcGePoint3d& point, const AcDbObjectId& id)
{
    try {
        AcGePoint3d start, end;
        double bulge = 0.0;
        if (!ArcPath(id, start, end, bulge))
            return 0;
        return IsOnArc(point, start, end, bulge);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById IsOnArc");
        return 0;
    }
}

int IsOnCurve(const AcGePoint3d& point, const AcDbObjectId& id)
{
    try {
        AcDbExtents box;
        if (!GetExtentOfEnt(id, box) || !IsInRect(point, box))
            return 0;
        if (QzFun::ent::IsLine(id))
            return IsOnLine(point, id, 0);
        if (QzFun::ent::IsArc(id))
            return IsOnArc(point, id);
        if (IsPolyline(id)) {
            QzScopedOpen<AcDbPolyline> pline(id, AcDb::kForRead);
            double param = 0.0;
            return pline && pline->getParamAtPoint(point, param) == Acad::eOk ? 1 : 0;
        }
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById IsOnCurve");
        return 0;
    }
}

int IsMyEndPt(const AcDbObjectId& id, const AcGePoint3d& point)
{
    try {
        QZE::EPointType_T type = QZE::ePointNone;
        if (!QzFun::ent::GetPtOfCurve(point, id, type))
            return 0;
        return type == QZE::ePointStart || type == QZE::ePointEnd ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById IsMyEndPt");
        return 0;
    }
}

int LineZjLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, const AcGePoint3d& p4)
{
    try {
        return qzcommon::IsPerpendicular(C_Pt2Verctor(p1, p2), C_Pt2Verctor(p3, p4), kRightAngleTol) ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById LineZjLine");
        return 0;
    }
}

int LineZjLine(const AcDbObjectId& first, const AcDbObjectId& second)
{
    try {
        if (!first.isValid() || !second.isValid())
            return 0;
        AcGePoint3d s1, e1, s2, e2;
        if (!GetEndPt(first, s1, e1) || !GetEndPt(second, s2, e2))
            return 0;
        return LineZjLine(s1, e1, s2, e2);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById LineZjLine(id)");
        return 0;
    }
}

int ArcZjLine(const AcDbObjectId& arc, const AcDbObjectId& line)
{
    try {
        AcGePoint3d centre, start, end;
        if (!GetArcCenter(arc, centre) || !GetEndPt(line, start, end))
            return 0;
        if (start.isEqualTo(end))
            return 0;  // a point has no direction to meet the arc with
        return IsOnLine(centre, start, end, 1);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById ArcZjLine");
        return 0;
    }
}

// ---- arc location and offset ------------------------------------------------------------------

int GetPtLocationInArc(const AcGePoint3d& point, const AcDbObjectId& id, QZE::EPtLocation_T& location)
{
    try {
        location = QZE::ePtLocationUnknown;
        QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
        if (!arc)
            return 0;
        const double gap = point.distanceTo(arc->center()) - arc->radius();
        if (std::fabs(gap) < kOnCircleTol)
            location = QZE::ePtLocationOn;
        else if (gap < kOnCircleTol)
            location = QZE::ePtLocationInside;
        else
            location = QZE::ePtLocationOutside;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetPtLocationInArc");
        return 0;
    }
}

int GetNewParamOfArc(const AcDbObjectId& id, double distance, QZE::EPtLocation_T location, double& radius)
{
    try {
        if (location == QZE::ePtLocationUnknown)
            return 0;
        radius = 0.0;
        double r = 0.0;
        if (!GetArcRadius(id, r))
            return 0;
        const double d = std::fabs(distance);
        if (location == QZE::ePtLocationOutside) {
            radius = r + d;
        } else if (location == QZE::ePtLocationInside) {
            if (!(r > d))
                return 0;
            radius = r - d;
        } else {
            radius = r;
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetNewParamOfArc");
        return 0;
    }
}

int CalNewRadiusWhenOffSetArc(const AcDbObjectId& id, double distance, const AcGePoint3d& picked, double& radius)
{
    try {
        QZE::EPtLocation_T location = QZE::ePtLocationUnknown;
        if (!GetPtLocationInArc(picked, id, location))
            return 0;
        return GetNewParamOfArc(id, distance, location, radius);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById CalNewRadiusWhenOffSetArc");
        return 0;
    }
}

int CalNewPtWhenOffSetArc(const AcDbObjectId& id, double distance, const AcGePoint3d& picked,
                          const AcGePoint3d& point, AcGePoint3d& out)
{
    AcGeCircArc3d* arc = nullptr;
    try {
        arc = G3d::CreateCirArc3d(id);
        if (!arc)
            return 0;
        int result = 0;
        double radius = 0.0;
        if (CalNewRadiusWhenOffSetArc(id, distance, picked, radius)) {
            arc->setRadius(radius);
            const AcGeRay3d ray(arc->center(), point);
            int count = 0;
            AcGePoint3d first, second;
            arc->intersectWith(ray, count, first, second);
            if (count == 1) {
                out = first;
                result = 1;
            }
        }
        QZ_UNTRACK(arc);
        delete arc;
        return result;
    } catch (...) {
        if (arc) {
            QZ_UNTRACK(arc);
            delete arc;
        }
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById CalNewPtWhenOffSetArc");
        return 0;
    }
}

// ---- directions and angles ---------------------------------------------------------------------

int GetDirectOfLine(const AcDbObjectId& id, QZE::EDirect_T direct, AcGeVector2d& direction)
{
    try {
        QzScopedOpen<AcDbLine> line(id, AcDb::kForRead);
        if (!line)
            return 0;
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        if (direct == QZE::eDirectForward)
            direction = C_Pt2Verctor(start, end);
        else if (direct == QZE::eDirectBackward)
            direction = C_Pt2Verctor(end, start);
        else
            return 0;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetDirectOfLine");
        return 0;
    }
}

int GetDirectOfArc(const AcDbObjectId& id, const AcGePoint3d& point, QZE::EDirect_T direct, AcGeVector2d& direction)
{
    try {
        if (direct != QZE::eDirectForward && direct != QZE::eDirectBackward)
            return 0;
        QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
        if (!arc)
            return 0;
        const AcGeVector2d travel = ArcTravel(*arc.get(), point);
        direction = direct == QZE::eDirectForward ? travel : -travel;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetDirectOfArc");
        return 0;
    }
}

int GetAngle(const AcGePoint3d& point, const AcDbObjectId& id, double& angle)
{
    try {
        angle = 0.0;
        QZE::EPointType_T type = QZE::ePointNone;
        if (!QzFun::ent::GetPtOfCurve(point, id, type))
            return 0;
        if (type != QZE::ePointStart && type != QZE::ePointEnd)
            return 0;
        const QZE::EDirect_T direct = type == QZE::ePointStart ? QZE::eDirectForward : QZE::eDirectBackward;
        AcGeVector2d v;
        if (QzFun::ent::IsLine(id)) {
            if (!GetDirectOfLine(id, direct, v))
                return 0;
        } else if (QzFun::ent::IsArc(id)) {
            // The tangent at the end itself: the point may lie up to 1.0 away from it.
            AcGePoint3d end;
            if (!GetCurvePt(id, end, type == QZE::ePointStart ? 0 : 1) || !GetDirectOfArc(id, end, direct, v))
                return 0;
        } else {
            return 0;
        }
        return AngleOf(v, angle);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetAngle");
        angle = 0.0;
        return 0;
    }
}

int CalTangentOfArc(const AcDbObjectId& id, const AcGePoint3d& point, double& angle)
{
    try {
        angle = 0.0;
        AcGeVector2d v;
        if (!GetDirectOfArc(id, point, QZE::eDirectBackward, v))
            return 0;
        return AngleOf(v, angle);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById CalTangentOfArc");
        angle = 0.0;
        return 0;
    }
}

int GetLineAngle(const AcDbObjectId& id, double& angle, int flag)
{
    try {
        AcGePoint3d start, end;
        if (!GetEndPt(id, start, end))
            return 0;
        const AcGeVector2d v = C_Pt2Verctor(start, end);
        if (v.x == 0.0 && v.y == 0.0)
            return 0;
        const double a1 = (-v).angle(), a2 = v.angle();
        double chosen = 0.0;
        if (a1 > 0.0 && a1 < AcGe::kPi + kHalfPlaneTol)
            chosen = a1;
        else if (a2 > 0.0 && a2 < AcGe::kPi + kHalfPlaneTol)
            chosen = a2;
        else
            return 0;
        if (flag == 0 && chosen > AcGe::kPi - kHalfPlaneTol)
            chosen = 0.0;
        angle = chosen;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetLineAngle");
        return 0;
    }
}

// ---- bulges and paths ------------------------------------------------------------------------

double GetBulge(AcDbObjectId id)
{
    QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
    return arc ? PathBulge(*arc.get()) : 0.0;
}

int GetCurPtAndBulge(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    try {
        AcGePoint3d start, end;
        double bulge = 0.0;
        if (QzFun::ent::IsLine(id)) {
            if (!GetEndPt(id, start, end))
                return 0;
        } else if (QzFun::ent::IsArc(id)) {
            if (!ArcPath(id, start, end, bulge))
                return 0;
        } else if (IsPolyline(id)) {
            return QzPoly::GetPlPtAndBugle(id, points, bulges);
        } else {
            QzFun::oth::QzAcutPrintf(L"错误!发现未知类型!");
            return 0;
        }
        points.append(start);
        points.append(end);
        bulges.append(bulge);
        bulges.append(0.0);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetCurPtAndBulge");
        return 0;
    }
}

int GetMidPtOfArc(const AcDbObjectId& id, AcGePoint3d& mid)
{
    AcGePoint3d start, end;
    double bulge = 0.0;
    if (!ArcPath(id, start, end, bulge))
        return 0;
    // The points form takes the arc counter-clockwise: a clockwise one from its end.
    return bulge < 0.0 ? GetMidPtOfArc(end, start, -bulge, mid) : GetMidPtOfArc(start, end, bulge, mid);
}

int GetDividPtArrOfArc(const AcDbObjectId& id, int n, AcGePoint3dArray& points)
{
    try {
        AcGePoint3d start, end;
        double bulge = 0.0;
        if (!ArcPath(id, start, end, bulge))
            return 0;
        // Replaced like every count replaces it, a count below 1 included (which fails).
        points.setLogicalLength(0);
        return n < 1 ? 0 : GetDividPtArrOfPlSeg(start, end, bulge, n, points);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoById GetDividPtArrOfArc");
        return 0;
    }
}

}  // namespace QzFun::geo
