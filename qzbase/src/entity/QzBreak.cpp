// Curve breaking and end-point editing of lines, arcs and circles.
#include "qzbase/entity/QzBreak.h"

#include <cmath>
#include <map>

#include <companion/QzBaseClass.h>

#include "../geometry/QzScopedOpen.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzEdUtil.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"
#include "qzbase/geometry/QzGeoById.h"

namespace {

using QzFun::detail::QzScopedOpen;

// Below this a radius, or the distance of a point from a centre, is no length.
constexpr double kMinLength = 1e-6;

const wchar_t* const kUnsupportedKind = L"\n 发现未支持的类型,曲线打断失败!";
const wchar_t* const kArcPieceFailed = L"\n 计算错误!弧线绘制不成功!";
const wchar_t* const kBadEndType = L"\n 错误参数!";

// True when the normal points straight up or down (its plan part within the global
// tolerance), so that the curve is a plan circle or arc.
bool IsPlanNormal(const AcGeVector3d& normal)
{
    const double tol = AcGeContext::gTol.equalVector();
    return std::fabs(normal.x) <= tol && std::fabs(normal.y) <= tol && normal.z != 0.0;
}

// True when the point is a break point candidate of the curve: within 1.0 of neither end.
bool IsAwayFromEnds(const AcGePoint3d& point, const AcDbObjectId& curve)
{
    QZE::EPointType_T type = QZE::ePointNone;
    return !QzFun::ent::GetPtOfCurve(point, curve, type) && type == QZE::ePointNone;
}

// Orders the points by their distance from the base point into out (emptied first); a
// point at the same distance as an earlier one is dropped. 0 for fewer than 2 points.
int SortPtArrByDist(const AcGePoint3d& base, const AcArray<AcGePoint3d>& points, AcArray<AcGePoint3d>& out)
{
    if (points.length() < 2)
        return 0;
    out.setLogicalLength(0);
    std::map<double, AcGePoint3d> byDistance;
    for (int i = 0; i < points.length(); ++i)
        byDistance.emplace(base.distanceTo(points[i]), points[i]);
    for (const auto& entry : byDistance)
        out.append(entry.second);
    return 1;
}

// Orders the points by the curve's parameter at each into out (emptied first); a point
// without a parameter, or at the parameter of an earlier one, is dropped. 1 when at
// least one point is left.
int SortPtArrOnCurve(const AcDbObjectId& curveId, const AcArray<AcGePoint3d>& points, AcArray<AcGePoint3d>& out)
{
    if (!curveId.isValid() || points.isEmpty())
        return 0;
    out.setLogicalLength(0);
    std::map<double, AcGePoint3d> byParam;
    {
        QzScopedOpen<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (!curve)
            return 0;
        for (int i = 0; i < points.length(); ++i) {
            double param = 0.0;
            if (curve->getParamAtPoint(points[i], param) == Acad::eOk)
                byParam.emplace(param, points[i]);
        }
    }
    for (const auto& entry : byParam)
        out.append(entry.second);
    return out.isEmpty() ? 0 : 1;
}

// Erases the pieces of a break that could not be completed.
void Undo(const AcArray<AcDbObjectId>& pieces)
{
    for (int i = 0; i < pieces.length(); ++i)
        QzFun::ent::Erase(pieces[i], true);
}

// The point of the line from start to end at the point's plan position: the fraction
// along the plan line applied to the 3D line, so a sloped line is met at its own height
// there. The line's plan length must not be 0.
AcGePoint3d OntoLine(const AcGePoint3d& p, const AcGePoint3d& start, const AcGePoint3d& end)
{
    const AcGeVector3d d = end - start;
    const double planLength2 = d.x * d.x + d.y * d.y;
    const double t = ((p.x - start.x) * d.x + (p.y - start.y) * d.y) / planLength2;
    return start + d * t;
}

// The angle (radians, [0, 2*pi)) of the point's direction from the arc's centre in the
// arc's own plane; false for a point within 1e-6 of the centre.
bool AngleInArcPlane(const AcDbArc& arc, const AcGePoint3d& point, double& angle)
{
    const AcGePoint3d centre = arc.center();
    double planAngle = 0.0;
    if (!QzFun::geo::CalAngle(centre, point, planAngle))
        return false;
    const AcGeVector3d local = AcGeMatrix3d::worldToPlane(arc.normal()) * (point - centre);
    if (std::hypot(local.x, local.y) < kMinLength)
        return false;
    angle = qzcommon::GetRationalAngle(std::atan2(local.y, local.x));
    return true;
}

// The arc's centre, radius and whether it runs clockwise in plan; false when it does not
// open or is tilted.
bool ReadPlanArc(const AcDbObjectId& id, AcGePoint3d& centre, double& radius, bool& clockwise)
{
    QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
    if (!arc || !IsPlanNormal(arc->normal()))
        return false;
    centre = arc->center();
    radius = arc->radius();
    clockwise = arc->normal().z < 0.0;
    return true;
}

// Collects the other's start and end points that lie on the curve. False when the other
// has no end points.
bool CollectEndsOnCurve(const AcDbObjectId& other, const AcDbObjectId& curve, AcGePoint3dArray& points)
{
    AcGePoint3d start, end;
    if (!QzFun::geo::GetEndPt(other, start, end))
        return false;
    if (QzFun::geo::IsOnCurve(start, curve))
        points.append(start);
    if (QzFun::geo::IsOnCurve(end, curve))
        points.append(end);
    return true;
}

}  // namespace

namespace QzFun::ent {

// ---- breaking -------------------------------------------------------------------------------

int BreakCurverByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& curve, AcArray<AcDbObjectId>& ids)
{
    try {
        if (points.isEmpty() || !curve.isValid())
            return 0;
        ids.setLogicalLength(0);
        if (IsArc(curve))
            return BreakArcByPtArr(points, curve, ids);
        if (IsLine(curve))
            return BreakLineByPtArr(points, curve, ids);
        QzAcutPrintfErrMsg(kUnsupportedKind);
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak BreakCurverByPtArr");
        return 0;
    }
}

int BreakLineByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& line, AcArray<AcDbObjectId>& ids)
{
    try {
        if (points.isEmpty() || !line.isValid())
            return 0;
        ids.setLogicalLength(0);
        AcGePoint3d start, end;
        if (!QzFun::geo::GetCurvePt(line, start, 0) || !QzFun::geo::GetCurvePt(line, end, 1))
            return 0;
        // A vertical line has no plan extent along which a plan position could place a
        // break point.
        if (std::hypot(end.x - start.x, end.y - start.y) < kMinLength)
            return 0;
        AcArray<AcGePoint3d> breaks;
        for (int i = 0; i < points.length(); ++i) {
            if (!IsAwayFromEnds(points[i], line) || !QzFun::geo::IsOnLine(points[i], line, 0))
                continue;
            // On a steep line a point away from the ends in space can still lie over an
            // end in plan; the break point itself must be away from the ends, or it would
            // leave a piece of no length.
            const AcGePoint3d onLine = OntoLine(points[i], start, end);
            if (IsAwayFromEnds(onLine, line))
                breaks.append(onLine);
        }
        if (breaks.isEmpty())
            return 0;
        breaks.append(end);
        AcArray<AcGePoint3d> ordered;
        if (!SortPtArrByDist(start, breaks, ordered) || ordered.length() < 2)
            return 0;
        // The new pieces first, so that a failure leaves the line as it was.
        AcArray<AcDbObjectId> pieces;
        if (!CreateLineArr(ordered, pieces) || pieces.length() != ordered.length() - 1) {
            Undo(pieces);
            return 0;
        }
        if (!ModLine(line, end, ordered[0])) {
            Undo(pieces);
            return 0;
        }
        ids.append(line);
        ids.append(pieces);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak BreakLineByPtArr");
        return 0;
    }
}

int BreakArcByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& arc, AcArray<AcDbObjectId>& ids)
{
    try {
        if (points.isEmpty() || !arc.isValid())
            return 0;
        ids.setLogicalLength(0);
        AcGePoint3d centre;
        double radius = 0.0;
        bool clockwise = false;
        AcGePoint3d start, end;
        if (!ReadPlanArc(arc, centre, radius, clockwise) || !QzFun::geo::GetCurvePt(arc, start, 0) ||
            !QzFun::geo::GetCurvePt(arc, end, 1))
            return 0;
        AcArray<AcGePoint3d> breaks;
        for (int i = 0; i < points.length(); ++i) {
            double angle = 0.0;
            if (!IsAwayFromEnds(points[i], arc) || !QzFun::geo::IsOnArc(points[i], arc) ||
                !QzFun::geo::CalAngle(centre, points[i], angle))
                continue;
            // Exactly on the circle, so that every piece has the arc's radius.
            breaks.append(AcGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
                                      centre.z));
        }
        if (breaks.isEmpty())
            return 0;
        breaks.append(end);
        AcArray<AcGePoint3d> ordered;
        if (!SortPtArrOnCurve(arc, breaks, ordered) || ordered.length() < 2)
            return 0;
        // Pieces are made counter-clockwise in plan: a clockwise arc's pieces run from
        // each later point back to the earlier one, and are listed back in curve order.
        if (clockwise)
            ordered.reverse();
        AcArray<AcDbObjectId> pieces;
        const int made = CreateArcArr(centre, ordered, pieces);
        if (clockwise) {
            ordered.reverse();
            pieces.reverse();
        }
        if (!made || pieces.length() != ordered.length() - 1) {
            Undo(pieces);
            QzAcutPrintfErrMsg(kArcPieceFailed);
            return 0;
        }
        if (!ModArc(arc, ordered[0], QZE::ePointEnd)) {
            Undo(pieces);
            return 0;
        }
        ids.append(arc);
        ids.append(pieces);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak BreakArcByPtArr");
        return 0;
    }
}

int BreakLineOrArcByOther(const AcDbObjectId& curve, const AcArray<AcDbObjectId>& others, AcArray<AcDbObjectId>& ids)
{
    try {
        if (others.isEmpty() || !curve.isValid())
            return 0;
        AcGePoint3dArray points;
        const bool curveIsArc = IsArc(curve) == 1;
        for (int i = 0; i < others.length(); ++i) {
            const AcDbObjectId& other = others[i];
            if (other == curve)
                continue;
            if (QzFun::geo::GetIntersectPts(other, curve, points, AcDb::kOnBothOperands)) {
                if (curveIsArc && IsArc(other))
                    CollectEndsOnCurve(other, curve, points);
            } else {
                CollectEndsOnCurve(other, curve, points);
            }
        }
        QzFun::oth::UniqueArr(points);
        return BreakCurverByPtArr(points, curve, ids);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak BreakLineOrArcByOther");
        return 0;
    }
}

int BreakLineOrArcByOther(const AcDbObjectId& first, const AcDbObjectId& second, AcArray<AcDbObjectId>& ids)
{
    try {
        if (!first.isValid() || !second.isValid() || first == second)
            return 0;
        AcGePoint3dArray points;
        if (!QzFun::geo::GetIntersectPts(first, second, points, AcDb::kOnBothOperands))
            return 0;
        return BreakCurverByPtArr(points, second, ids);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak BreakLineOrArcByOther");
        return 0;
    }
}

// ---- end points -----------------------------------------------------------------------------

int ModLine(const AcDbObjectId& line, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd)
{
    try {
        if (!line.isValid())
            return 0;
        QZE::EPointType_T type = QZE::ePointNone;
        if (!GetPointTypeOfLine(oldEnd, line, type))
            return 0;
        return ModLine(line, newEnd, type);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModLine");
        return 0;
    }
}

int ModLine(const AcDbObjectId& line, const AcGePoint3d& point, QZE::EPointType_T type)
{
    try {
        if (!line.isValid() || (type != QZE::ePointStart && type != QZE::ePointEnd))
            return 0;
        QzScopedOpen<AcDbLine> entity(line, AcDb::kForWrite);
        if (!entity)
            return 0;
        const Acad::ErrorStatus es =
            type == QZE::ePointStart ? entity->setStartPoint(point) : entity->setEndPoint(point);
        return es == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModLine");
        return 0;
    }
}

int ModArc(const AcDbObjectId& arc, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd)
{
    try {
        if (!arc.isValid())
            return 0;
        QZE::EPointType_T type = QZE::ePointNone;
        if (!GetPtOfCurve(oldEnd, arc, type))
            return 0;
        return ModArc(arc, newEnd, type);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModArc");
        return 0;
    }
}

int ModArc(const AcDbObjectId& arc, const AcGePoint3d& point, QZE::EPointType_T type)
{
    try {
        if (!arc.isValid())
            return 0;
        QzScopedOpen<AcDbArc> entity(arc, AcDb::kForWrite);
        if (!entity)
            return 0;
        double angle = 0.0;
        if (!AngleInArcPlane(*entity.get(), point, angle))
            return 0;
        Acad::ErrorStatus es = Acad::eOk;
        if (type == QZE::ePointEnd) {
            es = entity->setEndAngle(angle);
        } else if (type == QZE::ePointStart) {
            es = entity->setStartAngle(angle);
        } else {
            QzAcutPrintfErrMsg(kBadEndType);
            return 0;
        }
        return es == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModArc");
        return 0;
    }
}

int ModArc(const AcDbObjectId& arc, double radius)
{
    try {
        if (!arc.isValid())
            return 0;
        const double r = std::fabs(radius);
        if (!(r >= kMinLength) || !std::isfinite(r))
            return 0;
        QzScopedOpen<AcDbArc> entity(arc, AcDb::kForWrite);
        if (!entity)
            return 0;
        return entity->setRadius(r) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModArc");
        return 0;
    }
}

int ModCurveEndPt(const AcDbObjectId& curve, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd)
{
    try {
        if (IsLine(curve))
            return ModLine(curve, oldEnd, newEnd);
        if (IsArc(curve))
            return ModArc(curve, oldEnd, newEnd);
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ModCurveEndPt");
        return 0;
    }
}

// ---- circles --------------------------------------------------------------------------------

int ChangeCircleTo2Arc(const AcDbObjectId& circle, AcArray<AcDbObjectId>& ids)
{
    try {
        ids.setLogicalLength(0);
        if (!circle.isValid())
            return 0;
        AcGePoint3d c;
        double r = 0.0;
        {
            QzScopedOpen<AcDbCircle> entity(circle, AcDb::kForRead);
            if (!entity || !IsPlanNormal(entity->normal()))
                return 0;
            c = entity->center();
            r = entity->radius();
        }
        const AcGePoint3d left(c.x - r, c.y, c.z);
        const AcGePoint3d right(c.x + r, c.y, c.z);
        AcDbObjectId lower, upper;
        if (!CreateArc(c, left, right, lower))
            return 0;
        if (!CreateArc(c, right, left, upper)) {
            Erase(lower, true);
            return 0;
        }
        if (!Erase(circle, true)) {
            Erase(lower, true);
            Erase(upper, true);
            return 0;
        }
        ids.append(lower);
        ids.append(upper);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBreak ChangeCircleTo2Arc");
        return 0;
    }
}

// ---- queries on an open curve -----------------------------------------------------------------

int GetPointAtParam(const AcDbCurve* curve, double param, AcGePoint3d& point)
{
    if (!curve)
        return 0;
    double startParam = 0.0, endParam = 0.0;
    AcGePoint3d p;
    if (curve->getStartParam(startParam) == Acad::eOk && qzcommon::CompareDbl(param, startParam) == 0 &&
        curve->getStartPoint(p) == Acad::eOk) {
        point = p;
        return 1;
    }
    if (curve->getEndParam(endParam) == Acad::eOk && qzcommon::CompareDbl(param, endParam) == 0 &&
        curve->getEndPoint(p) == Acad::eOk) {
        point = p;
        return 1;
    }
    if (curve->getPointAtParam(param, p) != Acad::eOk)
        return 0;
    point = p;
    return 1;
}

int GetParamAtPoint(const AcDbCurve* curve, const AcGePoint3d& point, double& param)
{
    if (!curve)
        return 0;
    AcGePoint3d p;
    double t = 0.0;
    if (curve->getStartPoint(p) == Acad::eOk && qzcommon::Compare(p, point) == 1 &&
        curve->getStartParam(t) == Acad::eOk) {
        param = t;
        return 1;
    }
    if (curve->getEndPoint(p) == Acad::eOk && qzcommon::Compare(p, point) == 1 &&
        curve->getEndParam(t) == Acad::eOk) {
        param = t;
        return 1;
    }
    if (curve->getParamAtPoint(point, t) != Acad::eOk)
        return 0;
    param = t;
    return 1;
}

CGeBorder GetBorderFrom(const AcDbLine& line)
{
    AcGePoint3d start, end;
    line.getStartPoint(start);
    line.getEndPoint(end);
    return CGeBorder(start, end, 0.0);
}

CGeBorder GetBorderFrom(const AcDbArc& arc)
{
    AcGePoint3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    const double sweep = qzcommon::GetRationalAngle(arc.endAngle() - arc.startAngle());
    const double bulge = std::tan(sweep / 4.0);
    return CGeBorder(start, end, arc.normal().z < 0.0 ? -bulge : bulge);
}

}  // namespace QzFun::ent
