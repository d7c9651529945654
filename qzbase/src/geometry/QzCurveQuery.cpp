// Curve queries by object id and the host curves built from entities.
#include "qzbase/geometry/QzCurveQuery.h"

#include <cmath>

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzBulge.h"
#include "qzbase/geometry/QzGeoBase.h"
#include "QzScopedOpen.h"

namespace QzFun::geo {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// How near a point must be to a curve's end to count as that end.
constexpr double kEndTol = 1e-6;

// An entity of class T opened for read for the length of a scope.
template <class T>
class ReadOpen : public QzFun::detail::QzScopedOpen<T> {
public:
    // The open can fail, on a bad id for instance, so callers test the object before using it.
    explicit ReadOpen(const AcDbObjectId& id) : QzFun::detail::QzScopedOpen<T>(id, AcDb::kForRead) {}
};

// The sweep from start to end counter-clockwise in the arc's plane, in [0, 2*pi).
double ArcSweep(double startAngle, double endAngle)
{
    // From 3*pi/2 to pi/2 the difference is -pi and becomes pi; equal angles give 0.
    double sweep = endAngle - startAngle;
    if (startAngle > endAngle)
        sweep += kTwoPi;
    return sweep;
}

// Deletes a host curve made by a G3d factory.
void ReleaseTracked(AcGeEntity3d* curve)
{
    if (!curve)
        return;
    // Untracked first, while the pointer still names a live object; this undoes the QZ_TRACK of
    // the factory.
    QZ_UNTRACK(curve);
    delete curve;
}

}  // namespace

// ---- lengths, areas, end points -------------------------------------------------------

int GetLenth(const AcDbObjectId& id, double& length)
{
    length = 0.0;
    ReadOpen<AcDbCurve> curve(id);
    if (!curve)
        return 0;
    return GetLenth(curve.get(), length);
}

int GetLenth(const AcDbCurve* curve, double& length)
{
    length = 0.0;
    if (!curve)
        return 0;
    try {
        // There are three ways to a length: a polyline is summed segment by segment, an arc is
        // radius times sweep, and other curves take the distance between their end parameters.
        if (const AcDbPolyline* pline = AcDbPolyline::cast(curve)) {
            const unsigned int n = pline->numVerts();
            double total = 0.0;
            // A vertex's bulge shapes the segment leaving it, so the bulge is read at from; for
            // the closing segment that is vertex n - 1. piece starts at 0, so a segment that
            // cannot be measured adds nothing.
            auto addSegment = [&](unsigned int from, unsigned int to) {
                AcGePoint2d a, b;
                double bulge = 0.0, piece = 0.0;
                pline->getPointAt(from, a);
                pline->getPointAt(to, b);
                pline->getBulgeAt(from, bulge);
                GetLenth(a, b, bulge, piece);
                total += piece;
            };
            // Written as i + 1 < n because n is unsigned: for an empty polyline n - 1 would wrap
            // to a huge count.
            for (unsigned int i = 0; i + 1 < n; ++i)
                addSegment(i, i + 1);
            if (pline->isClosed() && n > 1)
                addSegment(n - 1, 0);
            length = total;
            return 1;
        }
        if (const AcDbArc* arc = AcDbArc::cast(curve)) {
            // The angles are measured in the arc's own plane whichever way its normal
            // points, so the sweep between them is the arc's own.
            length = arc->radius() * ArcSweep(arc->startAngle(), arc->endAngle());
            return 1;
        }
        AcGePoint3d start, end;
        // Curves that report no start or end point are turned away before their parameters are
        // used.
        if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
            return 0;
        double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
        if (curve->getStartParam(startParam) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
            curve->getDistAtParam(startParam, startDist) != Acad::eOk ||
            curve->getDistAtParam(endParam, endDist) != Acad::eOk)
            return 0;
        length = endDist - startDist;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetLenth(AcDbCurve)");
        length = 0.0;
        return 0;
    }
}

int GetLenth(const AcGeCurve3d& curve, double& length)
{
    try {
        AcGePoint3d start, end;
        // An unbounded curve has no end points and is refused, so both bounds of the interval are
        // usable below.
        if (!curve.hasStartPoint(start) || !curve.hasEndPoint(end))
            return 0;
        AcGeInterval interval;
        curve.getInterval(interval);
        length = curve.length(interval.lowerBound(), interval.upperBound());
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetLenth(AcGeCurve3d)");
        return 0;
    }
}

int GetArea(const AcDbObjectId& id, double& area)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        // Goes through a local so that area is unchanged on failure.
        double value = 0.0;
        if (curve->getArea(value) != Acad::eOk)
            return 0;
        area = value;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetArea");
        return 0;
    }
}

int GetEndPt(const AcDbObjectId& id, AcGePoint3d& start, AcGePoint3d& end)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        // Both points are read before either is passed out, so the caller gets a matching pair or
        // nothing new.
        AcGePoint3d s, e;
        if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk)
            return 0;
        start = s;
        end = e;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetEndPt");
        return 0;
    }
}

int GetCurvePt(const AcDbObjectId& id, AcGePoint3d& point, int selector)
{
    try {
        // 0 selects the start and 1 the end; other values are reported and refused before the
        // curve is opened.
        if (selector != 0 && selector != 1) {
            QzAcutPrintfErrMsg(L"\n 参数错误!nStartOrEnd,只接受0和1");
            return 0;
        }
        return GetPointOfCurve(id, selector == 0 ? QZE::ePointStart : QZE::ePointEnd, point);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetCurvePt");
        return 0;
    }
}

int GetPointOfCurve(const AcDbObjectId& id, QZE::EPointType_T type, AcGePoint3d& point)
{
    try {
        if (type != QZE::ePointStart && type != QZE::ePointEnd) {
            QzFun::oth::QzAcutPrintf(L"发现未知类型:GetPointOfCurve");
            return 0;
        }
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        AcGePoint3d p;
        const Acad::ErrorStatus es = type == QZE::ePointStart ? curve->getStartPoint(p) : curve->getEndPoint(p);
        if (es != Acad::eOk)
            return 0;
        point = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPointOfCurve");
        return 0;
    }
}

int GetMidPtOfLine(const AcDbObjectId& id, AcGePoint3d& mid)
{
    AcGePoint3d start, end;
    // The id may name a curve of another kind; the result is then the middle of the chord, not of
    // the curve.
    if (!GetEndPt(id, start, end))
        return 0;
    return GetMidPtOfLine(start, end, mid);
}

// ---- points, parameters and distances on a curve ---------------------------------------

int GetPtOfParam(const AcDbObjectId& id, double param, AcGePoint3d& point)
{
    try {
        // Negative parameters are refused before the entity is opened.
        if (param < 0.0)
            return 0;
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        AcGePoint3d p;
        if (curve->getPointAtParam(param, p) != Acad::eOk)
            return 0;
        point = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtOfParam");
        return 0;
    }
}

int GetParamOfCurve(const AcDbObjectId& id, const AcGePoint3d& point, double& param)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        double value = 0.0;
        // The host answers for points on the curve; when the call fails, param is left as it was.
        if (curve->getParamAtPoint(point, value) != Acad::eOk)
            return 0;
        param = value;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetParamOfCurve");
        return 0;
    }
}

int GetDisOfPt(const AcDbObjectId& id, const AcGePoint3d& point, double& dist)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        double value = 0.0;
        // The distance runs along the curve from its start.
        if (curve->getDistAtPoint(point, value) != Acad::eOk)
            return 0;
        dist = value;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetDisOfPt");
        return 0;
    }
}

int GetPointOfCurve(const AcDbObjectId& id, const AcGePoint3d& endPoint, double distance, AcGePoint3d& point)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        // The sign is dropped, since the distance runs inwards from whichever end endPoint names.
        distance = std::fabs(distance);
        AcGePoint3d start, end;
        if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
            return 0;
        double fromStart = 0.0;
        // The start is tried first, so on a closed curve, where both ends coincide, the distance
        // counts from the start.
        if (endPoint.distanceTo(start) < kEndTol) {
            fromStart = distance;
        } else if (endPoint.distanceTo(end) < kEndTol) {
            double length = 0.0;
            if (!GetLenth(curve.get(), length))
                return 0;
            // With a length of 10 and a distance of 3 from the end this gives 7; a distance of 12
            // gives -2, off the curve, and is refused.
            fromStart = length - distance;
            if (fromStart < 0.0)
                return 0;
        } else {
            return 0;
        }
        AcGePoint3d p;
        if (curve->getPointAtDist(fromStart, p) != Acad::eOk)
            return 0;
        point = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPointOfCurve(distance)");
        return 0;
    }
}

int GetPtByDisToFixPt(const AcDbObjectId& id, const AcGePoint3d& fixedPoint, double distance, AcGePoint3d& point)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        double base = 0.0;
        // When the fixed point has no distance on the curve, the count begins at the curve's
        // start. The sign of distance matters here: from base 4, -1 leads to 3.
        if (curve->getDistAtPoint(fixedPoint, base) != Acad::eOk)
            base = 0.0;
        AcGePoint3d p;
        if (curve->getPointAtDist(base + distance, p) != Acad::eOk)
            return 0;
        point = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtByDisToFixPt");
        return 0;
    }
}

int GetNearPtOnCurve(const AcDbObjectId& id, const AcGePoint3d& point, AcGePoint3d& nearest, int extend)
{
    try {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve)
            return 0;
        AcGePoint3d p;
        // Nearness is judged along the z axis, that is in plan, so a height difference does not
        // influence the choice. A non-zero extend lets the result lie beyond the curve's ends.
        if (curve->getClosestPointTo(point, AcGeVector3d::kZAxis, p, extend != 0) != Acad::eOk)
            return 0;
        nearest = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetNearPtOnCurve");
        return 0;
    }
}

int GetClosePt(const AcDbObjectId& id, const AcGePoint3d& point, AcGePoint3d& nearest)
{
    try {
        // Lines and arcs are supported through the factory, whose result must be released here. A
        // line comes back unbounded, so nearest may lie past the ends of the entity, and nearness
        // is measured in space.
        AcGeCurve3d* curve = G3d::CreateCurve3d(id);
        if (!curve)
            return 0;
        nearest = curve->closestPointTo(point);
        ReleaseTracked(curve);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetClosePt");
        return 0;
    }
}

int GetPtByDisOnLine(const AcDbObjectId& id, const AcGePoint3d& p, double distance, AcGePoint3d& point)
{
    try {
        AcGePoint3d start, end;
        if (!GetEndPt(id, start, end))
            return 0;
        AcGePoint3d other;
        // p has to be one of the two ends; the other end then fixes the direction.
        if (p.distanceTo(start) < kEndTol)
            other = end;
        else if (p.distanceTo(end) < kEndTol)
            other = start;
        else
            return 0;
        if (std::fabs(distance) < kEndTol) {
            point = p;
            return 1;
        }
        // A positive distance moves away from the line and a negative one moves into it, which is
        // why the vector is turned round. For a line from (0, 0) to (10, 0) and p at its start, 2
        // gives (-2, 0) and -2 gives (2, 0). The zero z keeps the height of p.
        AcGeVector3d along(other.x - p.x, other.y - p.y, 0.0);
        if (distance > kEndTol)
            along.negate();
        along.normalize();
        along *= std::fabs(distance);
        point = p + along;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtByDisOnLine");
        return 0;
    }
}

int GetPtByDisOnArc(const AcDbObjectId& id, const AcGePoint3d& p, double distance, AcGePoint3d& point)
{
    try {
        AcGeCircArc3d arc;
        // As on a line, positive means outwards: the walk then follows the rest of the circle,
        // whose arc shares both ends with this one. For radius 10 from 0 to pi/2, p at (10, 0) and
        // distance 5*pi, the other arc is 15*pi long and ends at p, so the point lies 10*pi from
        // its start, at (0, -10).
        if (distance > kEndTol) {
            if (!GetOtherArcOfSameCircle(id, arc))
                return 0;
        } else {
            AcGeCircArc3d* own = G3d::CreateCirArc3d(id);
            if (!own)
                return 0;
            // Copied by value so that the factory's arc can be released before the result is
            // worked out.
            arc = *own;
            ReleaseTracked(own);
        }
        // The distance goes in without its sign, as the choice of arc already expresses it; one
        // below 1e-6 gives 0 there.
        return GetPtDisEndPt(arc, p, std::fabs(distance), point);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtByDisOnArc");
        return 0;
    }
}

int GetPtDisEndPt(const AcGeCurve3d& curve, const AcGePoint3d& p, double distance, AcGePoint3d& point)
{
    try {
        distance = std::fabs(distance);
        if (distance < kEndTol)
            return 0;
        AcGePoint3d start, end;
        if (!curve.hasStartPoint(start) || !curve.hasEndPoint(end))
            return 0;
        // Distances count from the start, so one given from the end is turned into its remainder:
        // length 10 and distance 3 give 7.
        double fromStart = distance;
        if (p.distanceTo(start) >= kEndTol) {
            if (p.distanceTo(end) >= kEndTol)
                return 0;
            double length = 0.0;
            if (!GetLenth(curve, length))
                return 0;
            fromStart = length - distance;
        }
        AcGeInterval interval;
        curve.getInterval(interval);
        // True walks towards larger parameters, starting at the lower bound, which is the curve's
        // start.
        const double param = curve.paramAtLength(interval.lowerBound(), fromStart, true);
        point = curve.evalPoint(param);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtDisEndPt");
        return 0;
    }
}

// ---- arcs and circles --------------------------------------------------------------------

int GetCircleParam(const AcDbObjectId& id, double& radius, AcGePoint3d& centre)
{
    ReadOpen<AcDbCircle> circle(id);
    if (!circle)
        return 0;
    radius = circle->radius();
    centre = circle->center();
    return 1;
}

int GetArcCenter(const AcDbObjectId& id, AcGePoint3d& centre)
{
    try {
        ReadOpen<AcDbArc> arc(id);
        if (!arc)
            return 0;
        centre = arc->center();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetArcCenter");
        return 0;
    }
}

int GetArcRadius(const AcDbObjectId& id, double& radius)
{
    // Cleared first, so a failure leaves 0 rather than the old value.
    radius = 0.0;
    try {
        ReadOpen<AcDbArc> arc(id);
        if (!arc)
            return 0;
        radius = arc->radius();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetArcRadius");
        return 0;
    }
}

int GetArcInfo(AcDbObjectId& id, AcGePoint3d& centre, double& radius, double& startAngle, double& endAngle)
{
    ReadOpen<AcDbEntity> entity(id);
    if (!entity)
        return 0;
    // Opened as a plain entity and then cast, so another kind of entity ends here with the outputs
    // unchanged.
    const AcDbArc* arc = AcDbArc::cast(entity.get());
    if (!arc)
        return 0;
    centre = arc->center();
    radius = arc->radius();
    startAngle = arc->startAngle();
    endAngle = arc->endAngle();
    return 1;
}

int GetOtherArcOfSameCircle(const AcDbObjectId& id, AcGeCircArc3d& arc)
{
    try {
        ReadOpen<AcDbArc> entity(id);
        if (!entity)
            return 0;
        // Passing the end angle as the start and the start angle as the end gives the rest of the
        // circle: an arc from 0 to pi/2 yields one from pi/2 round to 0, sweeping 3*pi/2.
        const AcGeVector3d normal = entity->normal();
        // The x axis of the arc's own plane, from which its angles are measured.
        arc.set(entity->center(), normal, normal.perpVector(), entity->radius(), entity->endAngle(),
                entity->startAngle());
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetOtherArcOfSameCircle");
        return 0;
    }
}

int GetOtherArcLenthOfSameCircle(const AcDbObjectId& id, double& length)
{
    try {
        AcGeCircArc3d arc;
        if (!GetOtherArcOfSameCircle(id, arc))
            return 0;
        // For radius 10 and an arc of a quarter turn this is 15*pi, about 47.1.
        return GetLenth(arc, length);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetOtherArcLenthOfSameCircle");
        return 0;
    }
}

// ---- host curves -----------------------------------------------------------------------------

AcGeLine3d* G3d::CreateLine3d(const AcDbObjectId& id)
{
    // The ends may come from curves other than lines, as the type is tested in CreateCurve3d and
    // not here. AcGeLine3d is unbounded, so the result has no end points of its own and
    // GetPtDisEndPt refuses it.
    AcGePoint3d start, end;
    {
        ReadOpen<AcDbCurve> curve(id);
        if (!curve || curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
            return nullptr;
    }
    // Ownership passes to the caller, who untracks and deletes the line, as ReleaseTracked does.
    return QZ_TRACK(new AcGeLine3d(start, end));
}

AcGeCircArc3d* G3d::CreateCirArc3d(const AcDbObjectId& id)
{
    // A wrong type is reported before the open; an arc that then cannot be opened gives null
    // without this message.
    if (!QzFun::ent::IsArc(id)) {
        QzAcutPrintfErrMsg(L"\n CreateCirArc3d()不支持的类型!");
        return nullptr;
    }
    ReadOpen<AcDbArc> arc(id);
    if (!arc)
        return nullptr;
    const AcGeVector3d normal = arc->normal();
    // The reference vector is the x axis of the arc's own plane: (1, 0, 0) for the
    // normal +z, and the one the arc's angles are measured from for any other normal.
    return QZ_TRACK(new AcGeCircArc3d(arc->center(), normal, normal.perpVector(), arc->radius(),
                                      arc->startAngle(), arc->endAngle()));
}

AcGeCurve3d* G3d::CreateCurve3d(const AcDbObjectId& id)
{
    // Lines and arcs are the kinds with a factory; others are reported and give null, which
    // callers must expect.
    if (QzFun::ent::IsLine(id))
        return CreateLine3d(id);
    if (QzFun::ent::IsArc(id))
        return CreateCirArc3d(id);
    QzAcutPrintfErrMsg(L"\n 不支持的类型!");
    return nullptr;
}

// ---- intersections, extents and the view ---------------------------------------------------

int GetIntersectPts(const AcDbEntity* first, const AcDbEntity* second, AcGePoint3dArray& points,
                    AcDb::Intersect mode)
{
    try {
        if (!first || !second)
            return 0;
        // Separate boxes rule out a meeting of the entities as drawn. The other modes extend an
        // operand, so a crossing may lie outside its box and the shortcut would lose it. When a
        // box is not available, the full intersection runs.
        if (mode == AcDb::kOnBothOperands) {
            AcDbExtents a, b;
            if (first->getGeomExtents(a) == Acad::eOk && second->getGeomExtents(b) == Acad::eOk &&
                IsExclude(a, b, kEndTol))
                return 0;
        }
        // points may hold earlier results, so success is judged by growth: from 2 entries to 3
        // gives 1, still 2 gives 0.
        const int before = points.length();
        if (first->intersectWith(second, mode, points) != Acad::eOk)
            return 0;
        return points.length() > before ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetIntersectPts(AcDbEntity)");
        return 0;
    }
}

int GetIntersectPts(const AcDbObjectId& first, const AcDbObjectId& second, AcGePoint3dArray& points,
                    AcDb::Intersect mode)
{
    try {
        if (!first.isValid() || !second.isValid())
            return 0;
        // Both stay open until the overload returns, since it works on the raw pointers.
        ReadOpen<AcDbEntity> a(first);
        if (!a)
            return 0;
        ReadOpen<AcDbEntity> b(second);
        if (!b)
            return 0;
        return GetIntersectPts(a.get(), b.get(), points, mode);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetIntersectPts");
        return 0;
    }
}

int GetPtsAndType(const AcDbObjectId& first, const AcDbObjectId& second, AcGePoint3dArray&, AcDb::Intersect&)
{
    try {
        if (!first.isValid() || !second.isValid())
            return 0;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetPtsAndType");
        return 0;
    }
}

int GetExtentOfEnt(const AcDbObjectId& id, AcDbExtents& extents)
{
    try {
        ReadOpen<AcDbEntity> entity(id);
        if (!entity)
            return 0;
        AcDbExtents box;
        if (entity->getGeomExtents(box) != Acad::eOk)
            return 0;
        extents = box;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetExtentOfEnt");
        return 0;
    }
}

int GetExtenOfEntArr(const AcDbObjectIdArray& ids, AcDbExtents& extents)
{
    try {
        if (ids.isEmpty())
            return 0;
        for (int i = 0; i < ids.length(); ++i) {
            AcDbExtents box;
            if (!GetExtentOfEnt(ids[i], box)) {
                QzAcutPrintfErrMsg(L"\n 求某个实体包络出错!");
                return 0;
            }
            // The box grows from what the caller passes in, so earlier contents of extents count
            // as well. One entity without a box fails the whole call, with those before it already
            // added.
            extents.addExt(box);
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery GetExtenOfEntArr");
        return 0;
    }
}

int IsInRect(const AcDbObjectId& id, AcDbExtents box)
{
    try {
        AcDbExtents extents;
        if (!GetExtentOfEnt(id, extents))
            return 0;
        // The sides of both boxes are parallel to the axes, so having the two extreme corners
        // inside puts the whole entity inside.
        return IsInRect(extents.minPoint(), box) && IsInRect(extents.maxPoint(), box) ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery IsInRect");
        return 0;
    }
}

int IsInRect(const AcDbObjectId& id, const AcGePoint3d& corner1, const AcGePoint3d& corner2)
{
    try {
        AcDbExtents box;
        GetExtentBy2Pt(corner1, corner2, box);
        return IsInRect(id, box);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery IsInRect(points)");
        return 0;
    }
}

int IsInScreem(const AcDbObjectId& id)
{
    try {
        // An erased entity is not on screen, though its id can still be valid.
        if (!id.isValid() || id.isErased())
            return 0;
        AcGePoint3d lowerLeft, upperRight;
        QzFun::cad::GetScreemPt(lowerLeft, upperRight);
        AcDbExtents extents;
        GetExtentOfEnt(id, extents);
        // Both corners must be in view, so an entity that is partly visible gives 0.
        return IsInRect(extents.minPoint(), lowerLeft, upperRight) &&
                       IsInRect(extents.maxPoint(), lowerLeft, upperRight)
                   ? 1
                   : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery IsInScreem");
        return 0;
    }
}

int IsInScreem(const AcDbObjectIdArray& ids)
{
    try {
        if (ids.isEmpty())
            return 0;
        AcGePoint3d lowerLeft, upperRight;
        QzFun::cad::GetScreemPt(lowerLeft, upperRight);
        AcDbExtents extents;
        if (!GetExtenOfEntArr(ids, extents))
            return 1;
        // One box around the whole group is tested, so a single entity reaching out of view gives
        // 0.
        return IsInRect(extents.minPoint(), lowerLeft, upperRight) &&
                       IsInRect(extents.maxPoint(), lowerLeft, upperRight)
                   ? 1
                   : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveQuery IsInScreem(array)");
        return 0;
    }
}

}  // namespace QzFun::geo
