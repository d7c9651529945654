// Plan intersections of entities, crossing-parity tests and clipping at a polygon of
// host 2D arcs and line segments.
#include "qzbase/geometry/CGeUtil2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qzbase/frame/QzTrack.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Work-list entries nearer than this along the curve are one crossing.
constexpr double kSameDistance = 1.1920928955078125e-7;

const AcGeCircArc2d* AsArc(const AcGeCurve2d* c)
{
    return c && c->isKindOf(AcGe::kCircArc2d) ? static_cast<const AcGeCircArc2d*>(c) : nullptr;
}

const AcGeLineSeg2d* AsSeg(const AcGeCurve2d* c)
{
    return c && c->isKindOf(AcGe::kLineSeg2d) ? static_cast<const AcGeLineSeg2d*>(c) : nullptr;
}

double PlanAngle(const AcGePoint2d& from, const AcGePoint2d& to)
{
    const ads_point a = {from.x, from.y, 0.0};
    const ads_point b = {to.x, to.y, 0.0};
    return acutAngle(a, b);
}

// The frame of a ray: its origin and unit direction; the ray is v = 0, u > 0.
struct RayFrame {
    AcGePoint2d origin;
    AcGeVector2d dir;
    double u(const AcGePoint2d& p) const { return (p - origin).dotProduct(dir); }
    double v(const AcGePoint2d& p) const { return dir.x * (p.y - origin.y) - dir.y * (p.x - origin.x); }
};

// 1 when the stretch from a to b, monotone across the ray's line, crosses the ray.
// A point on the line counts as below it (half-open rule), so a vertex shared by two
// edges and a curve only touching the line are counted correctly.
int CrossesBetween(double va, double vb, double uAtLine)
{
    return ((va > 0.0) != (vb > 0.0)) && uAtLine > 0.0 ? 1 : 0;
}

int SegmentCrossings(const RayFrame& ray, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const double va = ray.v(a), vb = ray.v(b);
    if ((va > 0.0) == (vb > 0.0))
        return 0;
    const double ua = ray.u(a), ub = ray.u(b);
    return CrossesBetween(va, vb, ua + (ub - ua) * (va / (va - vb)));
}

// The arc's stretches between its extreme points across the ray's line, each monotone,
// tested one by one.
int ArcCrossings(const RayFrame& ray, const AcGeCircArc2d& arc)
{
    const double r = arc.radius();
    if (!(r > 0.0))
        return 0;
    const AcGePoint2d centre = arc.center();
    const double cu = ray.u(centre), cv = ray.v(centre);
    // The arc as a counter-clockwise sweep from angle a0, angles taken in the ray's frame.
    const AcGePoint2d from = arc.isClockWise() ? arc.endPoint() : arc.startPoint();
    const AcGePoint2d to = arc.isClockWise() ? arc.startPoint() : arc.endPoint();
    const double a0 = std::atan2(ray.v(from) - cv, ray.u(from) - cu);
    const double sweep = arc.endAng() - arc.startAng();
    std::vector<double> cuts{a0};
    double k = std::ceil((a0 - kPi / 2.0) / kPi);
    for (double cut = kPi / 2.0 + k * kPi; cut < a0 + sweep; cut += kPi)
        if (cut > a0)
            cuts.push_back(cut);
    cuts.push_back(a0 + sweep);
    int n = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The arc's own end points are taken as they are, so that they agree with the
        // edges that meet them.
        const double va = i == 0 ? ray.v(from) : cv + r * std::sin(cuts[i]);
        const double vb = i + 2 == cuts.size() ? ray.v(to) : cv + r * std::sin(cuts[i + 1]);
        if ((va > 0.0) == (vb > 0.0))
            continue;
        const double mid = 0.5 * (cuts[i] + cuts[i + 1]);
        const double half = std::sqrt(std::max(0.0, r * r - cv * cv));
        n += CrossesBetween(va, vb, std::cos(mid) >= 0.0 ? cu + half : cu - half);
    }
    return n;
}

// The number of boundary crossings of the ray from origin along dir (a unit vector).
int CountCrossings(const AcArray<AcGeCurve2d*>& polygon, const AcGePoint2d& origin, const AcGeVector2d& dir)
{
    const RayFrame ray{origin, dir};
    int n = 0;
    for (int i = 0; i < polygon.length(); ++i) {
        if (const AcGeCircArc2d* arc = AsArc(polygon[i]))
            n += ArcCrossings(ray, *arc);
        else if (const AcGeLineSeg2d* seg = AsSeg(polygon[i]))
            n += SegmentCrossings(ray, seg->startPoint(), seg->endPoint());
    }
    return n;
}

// The piece of the arc from p to q along its own travel.
AcGeCircArc2d* ArcPiece(const AcGeCircArc2d& arc, const AcGePoint2d& p, const AcGePoint2d& q)
{
    if (!arc.isClockWise() && arc.refVec().isCodirectionalTo(AcGeVector2d::kXAxis))
        return new AcGeCircArc2d(arc.center(), arc.radius(), PlanAngle(arc.center(), p),
                                 PlanAngle(arc.center(), q));
    return new AcGeCircArc2d(arc.center(), arc.radius(), arc.paramOf(p), arc.paramOf(q), arc.refVec(),
                             arc.isClockWise());
}

}  // namespace

int CGeUtil2d::DBObjIntersectWith(AcDbObject* a, AcDbObject* b, int& count, AcGePoint2d& p1,
                                  AcGePoint2d& p2, const AcGeTol& tol)
{
    // The plan arc of an arc entity: counter-clockwise in plan, so an arc seen from
    // below (normal -z) runs from its end point to its start point.
    auto planArc = [](const AcDbArc* arc) {
        const AcGePoint3d c = arc->center();
        const AcGePoint2d c2(c.x, c.y);
        const AcGeVector3d n = arc->normal();
        if (n.z < 0.0 && std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12) {
            AcGePoint3d s, e;
            arc->getStartPoint(s);
            arc->getEndPoint(e);
            return AcGeCircArc2d(c2, arc->radius(), PlanAngle(c2, AcGePoint2d(e.x, e.y)),
                                 PlanAngle(c2, AcGePoint2d(s.x, s.y)));
        }
        return AcGeCircArc2d(c2, arc->radius(), arc->startAngle(), arc->endAngle());
    };
    auto planSeg = [](const AcDbLine* line) {
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        return AcGeLineSeg2d(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y));
    };
    // An entity is a line or an arc, never both: an arc is asked for only when it is not
    // a line.
    const AcDbLine* lineA = AcDbLine::cast(a);
    const AcDbLine* lineB = AcDbLine::cast(b);
    const AcDbArc* arcA = lineA ? nullptr : AcDbArc::cast(a);
    const AcDbArc* arcB = lineB ? nullptr : AcDbArc::cast(b);
    if (arcA && lineB) {
        planArc(arcA).intersectWith(planSeg(lineB), count, p1, p2, tol);
        return 1;
    }
    if (lineA && arcB) {
        planArc(arcB).intersectWith(planSeg(lineA), count, p1, p2, tol);
        return 1;
    }
    if (arcA && arcB) {
        planArc(arcA).intersectWith(planArc(arcB), count, p1, p2, tol);
        return 1;
    }
    if (lineA && lineB) {
        count = planSeg(lineA).intersectWith(planSeg(lineB), p1, tol) ? 1 : 0;
        return 1;
    }
    return 0;
}

int CGeUtil2d::IsPointInPolygon(AcArray<AcGeCurve2d*>& polygon, AcGePoint2d point)
{
    return CountCrossings(polygon, point, AcGeVector2d::kXAxis) % 2 == 0 ? 1 : 0;
}

int CGeUtil2d::IsSegLineInPolygon(AcArray<AcGeCurve2d*>& polygon, AcGeCurve2d& curve)
{
    AcGePoint2d s, e;
    if (const AcGeCircArc2d* arc = AsArc(&curve)) {
        s = arc->startPoint();
        e = arc->endPoint();
    } else if (const AcGeLineSeg2d* seg = AsSeg(&curve)) {
        s = seg->startPoint();
        e = seg->endPoint();
    } else {
        return 0;
    }
    AcGeVector2d dir = s - e;
    dir = dir.length() > 0.0 ? dir.normal() : AcGeVector2d::kXAxis;
    return CountCrossings(polygon, e, dir) % 2 == 0 ? 1 : 0;
}

int CGeUtil2d::IsSegLineInPolygon(const AcGePoint2dArray&, const AcGeCurve2d&)
{
    return 0;
}

int CGeUtil2d::CurveIntersectWith(AcGeCurve2d&, AcGeCurve2d&, int&, AcGePoint2d&, AcGePoint2d&, const AcGeTol&)
{
    return 1;
}

void CGeUtil2d::intersectWith(AcGeCurve2d& c1, AcGeCurve2d& c2, int& count, AcGePoint2d& p1, AcGePoint2d& p2)
{
    count = 0;
    const AcGeCircArc2d* arc1 = AsArc(&c1);
    const AcGeCircArc2d* arc2 = AsArc(&c2);
    const AcGeLineSeg2d* seg1 = AsSeg(&c1);
    const AcGeLineSeg2d* seg2 = AsSeg(&c2);
    if (arc1 && arc2)
        arc1->intersectWith(*arc2, count, p1, p2);
    else if (arc1 && seg2)
        arc1->intersectWith(*seg2, count, p1, p2);
    else if (seg1 && arc2)
        arc2->intersectWith(*seg1, count, p1, p2);
    else if (seg1 && seg2)
        count = seg1->intersectWith(*seg2, p1) ? 1 : 0;
}

int CGeUtil2d::ClipCurve(AcArray<AcGeCurve2d*>& polygon, AcGeCurve2d& curve, AcArray<AcGeCurve2d*>& pieces)
{
    const AcGeCircArc2d* arc = AsArc(&curve);
    const AcGeLineSeg2d* seg = AsSeg(&curve);
    if (!arc && !seg)
        return 0;

    AcGeInterval interval;
    curve.getInterval(interval);
    const double startParam = interval.lowerBound();
    const AcGePoint2d start = curve.evalPoint(startParam);
    auto distanceOf = [&](const AcGePoint2d& p) { return curve.length(startParam, curve.paramOf(p)); };

    std::vector<ClipPoint> work;
    for (int i = 0; i < polygon.length(); ++i) {
        if (!AsArc(polygon[i]) && !AsSeg(polygon[i]))
            continue;
        int n = 0;
        AcGePoint2d p1, p2;
        intersectWith(*polygon[i], curve, n, p1, p2);
        if (n >= 1)
            work.push_back({p1.x, p1.y, distanceOf(p1)});
        if (n >= 2)
            work.push_back({p2.x, p2.y, distanceOf(p2)});
    }
    if (work.empty())
        return 0;
    const AcGePoint2d end = curve.evalPoint(interval.upperBound());
    work.push_back({start.x, start.y, 0.0});
    work.push_back({end.x, end.y, curve.length(startParam, interval.upperBound())});

    std::sort(work.begin(), work.end(), ClipPointLess());
    std::vector<ClipPoint> kept;
    double last = -1.0;
    for (const ClipPoint& entry : work) {
        if (std::fabs(entry.distance - last) < kSameDistance)
            continue;
        kept.push_back(entry);
        last = entry.distance;
    }

    // Each stretch between successive entries is kept when its middle lies inside; this
    // holds also where the curve only touches the boundary or starts on it.
    for (size_t k = 1; k < kept.size(); ++k) {
        const AcGePoint2d p(kept[k - 1].x, kept[k - 1].y), q(kept[k].x, kept[k].y);
        const double midDistance = 0.5 * (kept[k - 1].distance + kept[k].distance);
        const AcGePoint2d middle = curve.evalPoint(curve.paramAtLength(startParam, midDistance));
        if (IsPointInPolygon(polygon, middle) != 0)
            continue;
        AcGeCurve2d* piece = arc ? static_cast<AcGeCurve2d*>(ArcPiece(*arc, p, q))
                                 : static_cast<AcGeCurve2d*>(new AcGeLineSeg2d(p, q));
        pieces.append(QZ_TRACK(piece));
    }
    return 1;
}
