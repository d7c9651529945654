// QzPoly geometric queries on lightweight polylines.
#include "qzbase/entity/QzPolyQuery.h"

#include <cmath>

#include <companion/QZBaseOpr.h>
#include <companion/QzBaseClass.h>
#include <companion/QzCADBase.h>

#include "qzbase/entity/QzPoly.h"

#include "../geometry/QzScopedOpen.h"

namespace QzPoly {
namespace {

// Answers questions about a polyline from its vertices and bulges. Point queries turn the point
// into a curve parameter, in which vertex i has the value i, then into a segment index, and
// compute the result from that segment's line or arc. Far-point queries instead walk over the
// vertices and add candidates on the arcs between them, since an arc can reach beyond its ends.
// The overloads that take an id open or copy the polyline and then use the same code.
constexpr double kParamTol = 0.001;      // how far past a segment's end a point still counts
constexpr double kVertexParamTol = 1e-9;  // rounding of a parameter computed on a vertex
constexpr double kTangentMargin = 5.0;    // the base must lie this far outside an arc's circle
constexpr double kNoVertexExtent = -1.0;
constexpr double kQuarterTurn = AcGe::kPi / 2.0;

unsigned int U(int i) { return static_cast<unsigned int>(i); }

int VertexCount(const AcDbPolyline& polyline) { return QzCast::ToInt(polyline.numVerts()); }

// Five vertices give 5 segments when closed and 4 when open. Fewer than two vertices give none,
// even on a closed polyline.
int SegmentCount(const AcDbPolyline& polyline)
{
    const int n = VertexCount(polyline);
    if (n < 2)
        return 0;
    return polyline.isClosed() ? n : n - 1;
}

AcGePoint3d Vertex(const AcDbPolyline& polyline, int i)
{
    // i must lie in 0 to n - 1; if the read fails, the origin is returned.
    AcGePoint3d p;
    polyline.getPointAt(U(i), p);
    return p;
}

double Bulge(const AcDbPolyline& polyline, int i)
{
    // A bulge that cannot be read stays 0.0, so its segment counts as straight.
    double b = 0.0;
    polyline.getBulgeAt(U(i), b);
    return b;
}

bool IsStraight(double bulge) { return qzcommon::CompareDbl(bulge, 0.0) == 0; }

// Segment i as a path segment (end vertex i + 1, or 0 for the closing segment).
CGeBorder Segment(const AcDbPolyline& polyline, int i)
{
    // Callers first make sure that there is a segment, so n is at least 2 and the remainder is
    // defined.
    const int n = VertexCount(polyline);
    return CGeBorder(Vertex(polyline, i), Vertex(polyline, (i + 1) % n), Bulge(polyline, i));
}

// Drops the height, so that directions lie in the XY plane.
AcGeVector3d Plan(const AcGeVector3d& v) { return AcGeVector3d(v.x, v.y, 0.0); }

// Travel points along the polyline from start to end, LeftNormal across it to the left.
enum class Dirc { Travel, LeftNormal };

// The segment that holds parameter t for the direction queries: the first whose end
// parameter is not below t (within slack); the last segment takes what lies beyond.
int SegmentOfParam(const AcDbPolyline& polyline, double t, double slack)
{
    // A parameter on a vertex goes to the segment that ends there: t = 2.0 gives 1. With a slack
    // of 0.001, t = 2.0005 still gives 1, without slack it gives 2. The result is -1 when there
    // are no segments.
    const int segments = SegmentCount(polyline);
    for (int i = 0; i < segments; ++i) {
        if (t <= i + 1 + slack)
            return i;
    }
    return segments - 1;
}

int DircAtPoint(const AcDbPolyline& polyline, const AcGePoint3d& point, AcGeVector3d& direction, Dirc kind)
{
    double t = 0.0;
    // The host finds a parameter only for a point on the curve; for other points the result is 0
    // and direction is left alone.
    if (polyline.getParamAtPoint(point, t) != Acad::eOk)
        return 0;
    const int i = SegmentOfParam(polyline, t, kind == Dirc::Travel ? kParamTol : 0.0);
    if (i < 0)
        return 0;
    const CGeBorder seg = Segment(polyline, i);
    const double bulge = seg.GetBulge();
    if (IsStraight(bulge)) {
        const AcGeVector3d chord = Plan(seg.GetPointEnd() - seg.GetPointBegin());
        // The left normal is the chord turned a quarter counter-clockwise: (3, 0) becomes (0, 3).
        // Neither result is scaled to unit length; the chord's length remains.
        direction = kind == Dirc::Travel ? chord : AcGeVector3d(-chord.y, chord.x, 0.0);
        return 1;
    }
    // The centre of this segment's own arc: the signed bulge names it for both senses.
    AcGePoint3d centre;
    if (!QzGeFun::GetOrigin(seg.GetPointBegin(), seg.GetPointEnd(), bulge, centre))
        return 0;
    // On an arc the result is as long as the distance from the centre to the point, so callers
    // that need a unit vector must normalise it.
    const AcGeVector3d radial(point.x - centre.x, point.y - centre.y, 0.0);
    if (kind == Dirc::Travel) {
        AcGeVector3d v = radial;
        // The tangent is the radius turned a quarter in the sense of the arc. At (5, 0) around the
        // origin, a counter-clockwise arc gives (0, 5) and a clockwise one (0, -5).
        v.rotateBy(kQuarterTurn, bulge > 0 ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis);
        direction = v;
    } else {
        // Left of travel is outward on a clockwise arc, towards the centre on a
        // counter-clockwise one.
        direction = bulge > 0 ? -radial : radial;
    }
    return 1;
}

// Twice the area under the chord plus the circular segment of the bulge, signed (positive
// for a counter-clockwise outline).
double SignedArea(const AcGePoint3dArray& pts, const AcGeDoubleArray& bulges, bool closed)
{
    const int n = pts.length();
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = pts[i];
        const AcGePoint3d& b = pts[(i + 1) % n];
        // The factor 0.5 makes the sum the area itself: the square (0,0), (1,0), (1,1), (0,1) adds
        // 0, 0.5, 0.5 and 0, which is 1.
        area += 0.5 * (a.x * b.y - b.x * a.y);
        // An open outline is closed by a straight chord, so the bulge stored at its last vertex
        // must not count.
        const bool closingOfOpen = !closed && i == n - 1;
        const double bulge = closingOfOpen ? 0.0 : bulges[i];
        if (IsStraight(bulge))
            continue;
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // The bulge is the tangent of a quarter of the sweep. Bulge 1 gives a sweep of pi; with a
        // chord of 2 the radius is 1 and the piece pi / 2, half of the unit disc.
        const double sweep = 4.0 * std::atan(std::fabs(bulge));
        // Keeps coinciding ends and a zero sine away from the division below.
        if (chord <= 0.0 || std::sin(sweep / 2.0) == 0.0)
            continue;
        const double r = chord / (2.0 * std::sin(sweep / 2.0));
        const double piece = 0.5 * r * r * (sweep - std::sin(sweep));
        // A counter-clockwise arc bows out to the right of its chord. That adds area to a
        // counter-clockwise outline and takes it from the size of a clockwise one, whose area is
        // negative.
        area += bulge > 0 ? piece : -piece;
    }
    return area;
}

// The arc of the segment from vertex i, when it is one (open polylines have no closing
// segment, whatever their last bulge says).
bool ArcOfSegment(const AcDbPolyline& polyline, int i, AcGeCircArc2d& arc)
{
    const int n = VertexCount(polyline);
    if (i == n - 1 && !polyline.isClosed())
        return false;
    const double bulge = Bulge(polyline, i);
    if (IsStraight(bulge))
        return false;
    AcGePoint2d a, b;
    if (polyline.getPointAt(U(i), a) != Acad::eOk || polyline.getPointAt(U((i + 1) % n), b) != Acad::eOk)
        return false;
    if (a == b)
        return false;
    // With false the bulge is read as the tangent of a quarter of the angle, the form polylines
    // store, and not as the arc's height over its chord.
    arc.set(a, b, bulge, false);
    return true;
}

}  // namespace

// ---- segment index and side --------------------------------------------------------------

int GetPtIndexStrict(const AcDbPolyline& polyline, AcGePoint3d point)
{
    double t = 0.0;
    if (polyline.getParamAtPoint(point, t) != Acad::eOk)
        return -1;
    const int n = VertexCount(polyline);
    for (int i = 0; i < n; ++i) {
        if (t <= i + kVertexParamTol)
            return i > 0 ? i - 1 : 0;
    }
    // Reached on the closing segment, whose parameters lie beyond the last vertex: with 4
    // vertices, t = 3.5 gives 3.
    return n - 1;
}

int GetPtIndex(const AcDbPolyline& polyline, AcGePoint3d point, AcGePoint3d& closest)
{
    // Moving the point onto the curve first lets the parameter lookup accept points beside the
    // polyline. The false keeps the search on the curve itself, without extending it.
    if (polyline.getClosestPointTo(point, closest, false) != Acad::eOk)
        return -1;
    return GetPtIndexStrict(polyline, closest);
}

int GetPtIndex(AcDbObjectId id, AcGePoint3d point, AcGePoint3d& closest)
{
    AcDbPolyline local;
    AssignPoly(id, local);
    // An id that does not open as a polyline leaves the local copy without vertices and so ends
    // here too.
    if (local.numVerts() < 2)
        return -1;
    return GetPtIndex(local, point, closest);
}

int IsPtAtLeft(const AcDbPolyline& polyline, AcGePoint3d point)
{
    AcGePoint3d closest;
    int i = GetPtIndex(polyline, point, closest);
    const int segments = SegmentCount(polyline);
    // Without a segment to measure against, the answer is 1, the same as for a point on the left.
    if (i < 0 || segments == 0)
        return 1;
    // On an open polyline, index n - 1 is no segment; Segment would wrap it round to the first
    // vertex.
    if (i >= segments)
        i = segments - 1;
    return Segment(polyline, i).IsLeft(point) ? 1 : 0;
}

int GetPolyVertIndex(AcDbObjectId id, AcGePoint3d point, int& index)
{
    QzFun::detail::QzScopedOpen<AcDbPolyline> polyline(id, AcDb::kForRead);
    if (!polyline)
        return 0;
    const int n = VertexCount(*polyline.get());
    // When several vertices match, the lowest index wins. Without a match index keeps its value.
    for (int i = 0; i < n; ++i) {
        if (qzcommon::Compare(Vertex(*polyline.get(), i), point) == 1) {
            index = i;
            return 1;
        }
    }
    return 0;
}

// ---- directions at a point -------------------------------------------------------------

int GetPointDircOnPoly(const AcDbPolyline& polyline, AcGePoint3d point, AcGeVector3d& direction)
{
    return DircAtPoint(polyline, point, direction, Dirc::Travel);
}

int GetPointPerpDircOnPoly(const AcDbPolyline& polyline, AcGePoint3d point, AcGeVector3d& direction)
{
    return DircAtPoint(polyline, point, direction, Dirc::LeftNormal);
}

int GetPolyDirc(const AcDbPolyline& polyline, AcGeVector3d& direction)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    // SignedArea reads a bulge for each point, so both arrays must have the same length.
    if (!QzPoly::GetPlPtAndBugle(&polyline, pts, bulges) || pts.length() < 2 || bulges.length() != pts.length())
        return 0;
    const double area = SignedArea(pts, bulges, polyline.isClosed());
    // An area of exactly zero, as from a line of two vertices, gives the same downward direction
    // as a clockwise outline.
    direction = area > 0.0 ? AcGeVector3d(0.0, 0.0, 1.0) : AcGeVector3d(0.0, 0.0, -1.0);
    return 1;
}

int GetPolyDirc(const AcDbObjectId& id, AcGeVector3d& direction)
{
    QzFun::detail::QzScopedOpen<AcDbPolyline> polyline(id, AcDb::kForRead);
    if (!polyline)
        return 0;
    return GetPolyDirc(*polyline.get(), direction);
}

// ---- far points ------------------------------------------------------------------------

double GetFarPoint(const AcDbPolyline& polyline, AcGeVector2d direction, AcGePoint2d& farPoint)
{
    const double dirLength = direction.length();
    // The extent is the signed distance from the origin along direction: (3, 4) with direction (0,
    // 2) gives 8 / 2 = 4. A zero direction makes all extents 0, so the first vertex read is kept.
    auto extent = [&](const AcGePoint2d& p) {
        return dirLength > 0.0 ? (p.x * direction.x + p.y * direction.y) / dirLength : 0.0;
    };
    bool any = false;
    double best = kNoVertexExtent;
    auto consider = [&](const AcGePoint2d& p) {
        const double e = extent(p);
        // any is needed because real extents can lie below the starting value of best: a polyline
        // whose extents are all near -5 would otherwise find no point.
        if (!any || e > best) {
            any = true;
            best = e;
            farPoint = p;
        }
    };
    const int n = VertexCount(polyline);
    for (int i = 0; i < n; ++i) {
        AcGePoint2d vertex;
        if (polyline.getPointAt(U(i), vertex) != Acad::eOk)
            continue;
        consider(vertex);
        AcGeCircArc2d arc;
        // A circle reaches farthest where the ray from its centre along direction leaves it, and
        // the hit counts only if the arc covers that place. For the half circle from (1, 0) to
        // (-1, 0) with bulge 1 and direction (0, 1), the vertices give 0 and the ray gives 1.
        if (dirLength > 0.0 && ArcOfSegment(polyline, i, arc)) {
            int count = 0;
            AcGePoint2d p1, p2;
            if (arc.intersectWith(AcGeRay2d(arc.center(), direction), count, p1, p2) && count > 0)
                consider(p1);
        }
    }
    return any ? best : kNoVertexExtent;
}

void GetFarPointForArc(const AcDbPolyline& polyline, const AcGePoint3d& base, AcGePoint3d& first,
                       AcGePoint3d& second)
{
    // first ends up as the candidate with the greatest angle seen from base, second as the one
    // with the least. The first candidate sets both. If no vertex can be read, both keep the
    // caller's values.
    bool started = false;
    double greatest = 0.0;
    double least = 0.0;
    auto consider = [&](const AcGePoint2d& p) {
        const double dx = p.x - base.x;
        const double dy = p.y - base.y;
        const double a = (dx == 0.0 && dy == 0.0) ? 0.0 : qzcommon::GetRationalAngle(std::atan2(dy, dx));
        const AcGePoint3d flat(p.x, p.y, 0.0);
        if (!started) {
            started = true;
            first = second = flat;
            greatest = least = a;
            return;
        }
        if (qzcommon::CompareDbl(greatest, a) == -1) {
            first = flat;
            greatest = a;
        }
        if (qzcommon::CompareDbl(least, a) == 1) {
            second = flat;
            least = a;
        }
    };
    const AcGePoint2d base2d(base.x, base.y);
    const int n = VertexCount(polyline);
    for (int i = 0; i < n; ++i) {
        AcGePoint2d vertex;
        if (polyline.getPointAt(U(i), vertex) != Acad::eOk)
            continue;
        consider(vertex);
        AcGeCircArc2d arc;
        if (!ArcOfSegment(polyline, i, arc))
            continue;
        const double r = arc.radius();
        const double d = base2d.distanceTo(arc.center());
        // With a radius of 10 the base must be more than 15 from the centre. This also keeps the
        // value under the square root positive.
        if (qzcommon::CompareDbl(d, r + kTangentMargin) != 1)
            continue;
        // The points where lines from the base touch the arc lie on this circle.
        const AcGeCircArc2d reach(base2d, std::sqrt(d * d - r * r));
        // A base 13 from the centre of an arc of radius 5 gives a reach of 12, the length of the
        // tangent. The reach is cut with the arc and not its whole circle, so one or both touching
        // points may be absent.
        int count = 0;
        AcGePoint2d p1, p2;
        if (!arc.intersectWith(reach, count, p1, p2))
            continue;
        if (count == 2) {
            consider(p2);
            consider(p1);
        } else if (count == 1) {
            consider(p1);
        }
    }
}

}  // namespace QzPoly
