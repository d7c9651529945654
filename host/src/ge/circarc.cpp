// Circular arcs: construction from points and bulges, parameters, intersections, tangents.
#include "host/ge/circarc.h"

#include <algorithm>
#include <cmath>

#include "host/ge/plane.h"

namespace {

constexpr double kTwoPi = AcGe::kTwoPi;

// Brings an angle into the range from 0 up to but not including one turn. paramOf and the
// three-point set rely on that half-open range to tell the start of a sweep from its end.
double wrapTwoPi(double a)
{
    a = std::fmod(a, kTwoPi);
    // fmod keeps the sign of its argument, so -1 stays -1 here and needs a turn added to become
    // about 5.283.
    if (a < 0.0)
        a += kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly kTwoPi when the turn is added, which
    // would break the half-open range, so it becomes 0.
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

// Normalises a pair of arc angles: the end is raised by whole turns until it is not below
// the start, and a sweep beyond one turn is cut to one turn.
void normaliseAngles(double& start, double& end)
{
    // Start 10 and end 1 differ by 9, or 1.43 turns. The ceiling gives 2 turns, the end becomes
    // about 13.566 and the sweep about 3.566. Equal angles are left alone and give an empty sweep.
    if (end < start)
        end += kTwoPi * std::ceil((start - end) / kTwoPi);
    if (end - start > kTwoPi)
        end = start + kTwoPi;
}

// Parameters t along the unbounded line p + t*d (d unit) where it meets the circle
// (centre c, radius r); a tangent line gives one parameter. Answers the count.
int lineCircleParams(const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& c, double r,
                     double tol, double t[2])
{
    // Because d is a unit vector, the dot product is the signed distance along the line to the
    // foot of the perpendicular from c. A longer d would scale both this and the half chord
    // wrongly.
    const double t0 = (c - p).dotProduct(d);
    const AcGePoint2d foot = p + d * t0;
    const double h = foot.distanceTo(c);
    if (h > r + tol)
        return 0;
    // Within tolerance of the radius the line counts as touching, and the foot stands for both
    // crossings. Without this, a near tangent would give two almost equal points.
    if (std::fabs(h - r) <= tol) {
        t[0] = t0;
        return 1;
    }
    // Half the chord, by Pythagoras: r = 5 and h = 3 give 4, so the crossings lie 4 before and 4
    // after the foot. The smaller parameter goes first.
    const double half = std::sqrt(std::max(0.0, r * r - h * h));
    t[0] = t0 - half;
    t[1] = t0 + half;
    return 2;
}

// Keeps the candidates that lie on both curves, at most two, in order of the arc's parameter.
template <class Arc, class Point, class Other>
int keepOnBoth(const Arc& arc, const Other& other, Point* cand, int count, const AcGeTol& tol,
               Point& p1, Point& p2)
{
    // Results gather in locals and reach p1 and p2 at the end, so an output for which no point was
    // found keeps the caller's value.
    Point kept[2];
    double params[2];
    int n = 0;
    for (int i = 0; i < count && n < 2; ++i) {
        double param = 0.0;
        // The candidates come from full circles and unbounded lines. These two tests apply the
        // real sweep and the real interval, and the first also fills param for the ordering below.
        if (!arc.isOn(cand[i], param, tol) || !other.isOn(cand[i], tol))
            continue;
        // Two candidates closer than the point tolerance are one meeting point, so the second is
        // dropped and the count stays at 1.
        if (n == 1 && kept[0].distanceTo(cand[i]) <= tol.equalPoint())
            continue;
        kept[n] = cand[i];
        params[n] = param;
        ++n;
    }
    // Candidates arrive in the order of the line or of the construction, so they are put in the
    // order in which the arc itself is travelled. Only the points need swapping, as params is not
    // read again.
    if (n == 2 && params[1] < params[0])
        std::swap(kept[0], kept[1]);
    if (n > 0)
        p1 = kept[0];
    if (n > 1)
        p2 = kept[1];
    return n;
}

}  // namespace

// ---- AcGeCircArc2d --------------------------------------------------------------------

AcGeCircArc2d::AcGeCircArc2d() = default;

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius) { set(center, radius); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle,
                             double endAngle, const AcGeVector2d& refVec, bool isClockWise)
{
    set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& point, const AcGePoint2d& end)
{
    set(start, point, end);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, bool bulgeFlag)
{
    set(start, end, bulge, bulgeFlag);
}

// A full circle is an arc from 0 to one turn. The reference vector and the direction come from the
// default arguments of the longer overload.
AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius)
{
    return set(center, radius, 0.0, kTwoPi);
}

// Parameters are angles in radians measured from m_ref in the direction of travel, so with
// isClockWise set a growing parameter turns clockwise. The radius is stored as given, and a value
// of zero or less makes the other methods treat the arc as degenerate.
AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const AcGeVector2d& refVec, bool isClockWise)
{
    m_center = center;
    m_radius = radius;
    // m_ref has to be a unit vector because evalPoint scales it by the radius. A zero vector has
    // no direction, so the x axis takes its place.
    m_ref = refVec.isZeroLength() ? AcGeVector2d::kXAxis : refVec.normal();
    m_clockwise = isClockWise;
    return setAngles(startAngle, endAngle);
}

// Finds the circle through three points and chooses the direction so that travel from start to end
// passes through point. The start gets parameter 0.
AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& start, const AcGePoint2d& point, const AcGePoint2d& end)
{
    const AcGeVector2d a = point - start;
    const AcGeVector2d b = end - start;
    // Twice the signed area of the triangle: positive when the points turn counter-clockwise,
    // negative when clockwise, and near zero when they are collinear or coincide.
    const double cross = a.x * b.y - a.y * b.x;
    const double scale = std::max({a.lengthSqrd(), b.lengthSqrd(), 1e-300});
    // The test is relative to the squared side lengths, so it judges shape and not size. Points
    // without a usable circle give radius 0 at the middle of the chord, the degenerate state that
    // the other methods check for.
    if (std::fabs(cross) <= 1e-14 * scale) {
        m_center = start + b * 0.5;
        m_radius = 0.0;
        m_ref = AcGeVector2d::kXAxis;
        m_clockwise = false;
        m_start = m_end = 0.0;
        return *this;
    }
    // Circumcentre relative to start.
    const double aa = a.lengthSqrd(), bb = b.lengthSqrd();
    // For (0,0), (1,1), (2,0): aa = 2, bb = 4 and cross = -2, so the offset is (1, 0). The radius
    // is then 1 and the negative cross makes the arc clockwise.
    const AcGeVector2d off((b.y * aa - a.y * bb) / (2.0 * cross), (a.x * bb - b.x * aa) / (2.0 * cross));
    m_center = start + off;
    m_radius = off.length();
    m_ref = (start - m_center).normal();
    m_clockwise = cross < 0.0;
    const AcGeVector2d ve = end - m_center;
    // Signed counter-clockwise angle from the start direction to the end direction. It is negated
    // for a clockwise arc, since the stored sweep is positive in either direction.
    const double turn = std::atan2(m_ref.x * ve.y - m_ref.y * ve.x, m_ref.dotProduct(ve));
    m_start = 0.0;
    m_end = wrapTwoPi(m_clockwise ? -turn : turn);
    // A sweep that wraps to 0 would describe a single point, so it is read as a whole turn.
    if (m_end == 0.0)
        m_end = kTwoPi;
    return *this;
}

// Builds the arc from its chord and a bulge, the tangent of a quarter of the sweep. With bulgeFlag
// set, the bulge argument is the height of the arc over the chord instead. A positive value turns
// counter-clockwise from start to end.
AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                                  bool bulgeFlag)
{
    const AcGeVector2d chord = end - start;
    const double c = chord.length();
    // A height over the chord h corresponds to tan(sweep / 4) = 2h / c.
    const double b = bulgeFlag ? (c > 0.0 ? 2.0 * bulge / c : 0.0) : bulge;
    // A chord without length or an arc that is practically flat has no finite centre to compute,
    // and the formulas below divide by c and b. Such input gives the same radius 0 state as
    // collinear points. The chord is measured against the global tolerance, as no tolerance is
    // passed in.
    if (c <= AcGeContext::gTol.equalPoint() || std::fabs(b) <= 1e-12 || !std::isfinite(b)) {
        m_center = start + chord * 0.5;
        m_radius = 0.0;
        m_ref = AcGeVector2d::kXAxis;
        m_clockwise = false;
        m_start = m_end = 0.0;
        return *this;
    }
    const AcGeVector2d left(-chord.y / c, chord.x / c);
    // The centre lies on the perpendicular through the middle of the chord. With c = 2 and b = 0.5
    // it is 0.75 to the left and the radius is 1.25. At b = 1 the offset is 0, a half circle, and
    // beyond that the centre changes sides.
    m_center = start + chord * 0.5 + left * ((c / 2.0) * (1.0 - b * b) / (2.0 * b));
    m_radius = c * (1.0 + b * b) / (4.0 * std::fabs(b));
    m_ref = (start - m_center).normal();
    m_clockwise = b < 0.0;
    m_start = 0.0;
    // Undoes the tangent of a quarter sweep: |b| = 1 gives 4 * pi/4 = pi. The sign of b already
    // lives in m_clockwise, so the sweep stays positive.
    m_end = 4.0 * std::atan(std::fabs(b));
    return *this;
}

// Keeps the rule paramOf depends on: m_start is not above m_end, and they differ by at most one
// turn. The start itself is not wrapped and may be negative or beyond one turn.
AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAngle, double endAngle)
{
    normaliseAngles(startAngle, endAngle);
    m_start = startAngle;
    m_end = endAngle;
    return *this;
}

// The angles are kept, so a new reference vector turns the whole arc about its centre. A zero
// vector changes nothing.
AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& v)
{
    if (!v.isZeroLength())
        m_ref = v.normal();
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setToComplement()
{
    // Both new values are read before either field is written. An arc from 0 to pi/2 becomes one
    // from pi/2 to 2*pi, so the order of the angles is kept and the two sweeps add up to one turn.
    const double s = m_end, e = m_start + kTwoPi;
    m_start = s;
    m_end = e;
    return *this;
}

// Tests against the full disc and ignores the sweep. Points within tolerance of the circle itself
// do not count as inside.
bool AcGeCircArc2d::isInside(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return p.distanceTo(m_center) < m_radius - tol.equalPoint();
}

// Turns a copy of m_ref by the parameter, negated for clockwise arcs. The parameter is not limited
// to the sweep, so values past the ends give points on the rest of the circle.
AcGePoint2d AcGeCircArc2d::evalPoint(double param) const
{
    AcGeVector2d d = m_ref;
    d.rotateBy(m_clockwise ? -param : param);
    return m_center + d * m_radius;
}

// Answers the parameter of the nearest point of the arc, which is what closestPointTo and isOn in
// the base class build on. At the centre all points are equally near, and the start is chosen.
double AcGeCircArc2d::paramOf(const AcGePoint2d& p, const AcGeTol&) const
{
    const AcGeVector2d v = p - m_center;
    if (m_radius <= 0.0 || v.isZeroLength())
        return m_start;
    double a = std::atan2(m_ref.x * v.y - m_ref.y * v.x, m_ref.dotProduct(v));
    if (m_clockwise)
        a = -a;
    // Moves the angle into the turn that begins at m_start, so one comparison with m_end decides
    // whether it is in the sweep. On an arc from 0 to pi/2, an angle of -0.1 becomes about 6.183
    // and falls outside.
    const double t = m_start + wrapTwoPi(a - m_start);
    if (t <= m_end)
        return t;
    // Outside the sweep: the nearer end.
    return p.distanceTo(evalPoint(m_start)) <= p.distanceTo(evalPoint(m_end)) ? m_start : m_end;
}

double AcGeCircArc2d::length(double fromParam, double toParam, const AcGeTol&) const
{
    return m_radius * std::fabs(toParam - fromParam);
}

// The inverse of length: an angle is arc length over radius. The result is not cut to the sweep,
// and a degenerate arc answers the datum to avoid dividing by zero.
double AcGeCircArc2d::paramAtLength(double datumParam, double len, bool posParamDir, const AcGeTol&) const
{
    if (m_radius <= 0.0)
        return datumParam;
    return posParamDir ? datumParam + len / m_radius : datumParam - len / m_radius;
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const
{
    return m_radius > 0.0 && m_end - m_start >= kTwoPi - tol.equalVector();
}

// Crosses the unbounded line with the full circle, then lets keepOnBoth apply the sweep and the
// extent of the line. On a miss n is 0 and the points are untouched.
bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& n, AcGePoint2d& p1,
                                  AcGePoint2d& p2, const AcGeTol& tol) const
{
    n = 0;
    if (m_radius <= 0.0 || line.direction().isZeroLength())
        return false;
    double t[2];
    const int count = lineCircleParams(line.pointOnLine(), line.direction(), m_center, m_radius,
                                       tol.equalPoint(), t);
    AcGePoint2d cand[2];
    for (int i = 0; i < count; ++i)
        cand[i] = line.pointOnLine() + line.direction() * t[i];
    n = keepOnBoth(*this, line, cand, count, tol, p1, p2);
    return n > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1,
                                  AcGePoint2d& p2, const AcGeTol& tol) const
{
    n = 0;
    const double r1 = m_radius, r2 = arc.m_radius;
    const AcGeVector2d u = arc.m_center - m_center;
    const double d = u.length();
    const double eps = tol.equalPoint();
    if (r1 <= 0.0 || r2 <= 0.0 || d <= eps)
        return false;  // degenerate or concentric: no isolated points
    // Too far apart, or one circle wholly within the other. Either way a missed contact smaller
    // than the tolerance still goes on to the touching case.
    if (d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps)
        return false;
    const AcGeVector2d e = u / d;
    // Signed distance from this centre to the chord shared by the circles, measured towards the
    // other centre. Radii 5 and 5 at distance 6 give a = 3 and half chord 4. It turns negative
    // when the chord lies on the far side: r1 = 1, r2 = 3, d = 2 give a = -1.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    AcGePoint2d cand[2];
    int count;
    if (h2 <= 0.0 || std::sqrt(h2) <= eps) {
        // Touching circles: the point on the first circle towards (or away from) the other.
        cand[0] = m_center + e * (a >= 0.0 ? r1 : -r1);
        count = 1;
    } else {
        const double h = std::sqrt(h2);
        const AcGePoint2d base = m_center + e * a;
        const AcGeVector2d perp(-e.y, e.x);
        cand[0] = base - perp * h;
        cand[1] = base + perp * h;
        count = 2;
    }
    n = keepOnBoth(*this, arc, cand, count, tol, p1, p2);
    return n > 0;
}

bool AcGeCircArc2d::tangent(const AcGePoint2d& p, AcGeLine2d& line, const AcGeTol& tol) const
{
    double param = 0.0;
    if (m_radius <= 0.0 || !isOn(p, param, tol))
        return false;
    // p may be off the circle by up to the tolerance, so the radial direction comes from the point
    // on the arc while the line still passes through p.
    const AcGeVector2d radial = evalPoint(param) - m_center;
    // A quarter turn of the radius, to the right for clockwise and to the left otherwise, so the
    // tangent points the way the parameter grows.
    const AcGeVector2d travel = m_clockwise ? AcGeVector2d(radial.y, -radial.x)
                                            : AcGeVector2d(-radial.y, radial.x);
    line.set(p, travel);
    return true;
}

// ---- AcGeCircArc3d --------------------------------------------------------------------

AcGeCircArc3d::AcGeCircArc3d() = default;

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
{
    set(center, normal, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal,
                             const AcGeVector3d& refVec, double radius, double startAngle,
                             double endAngle)
{
    set(center, normal, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end)
{
    set(start, point, end);
}

// The caller gives no reference direction, so parameter 0 falls wherever perpVector of the normal
// points.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
{
    const AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    return set(center, n, n.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle)
{
    m_center = center;
    m_radius = radius;
    setAxes(normal, refVec);
    return setAngles(startAngle, endAngle);
}

// The 3D form has no clockwise flag: the direction is carried by the normal, about which travel is
// counter-clockwise.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end)
{
    const AcGeVector3d a = start - end, b = point - end;
    const AcGeVector3d axb = a.crossProduct(b);
    const double scale = std::max({a.lengthSqrd(), b.lengthSqrd(), 1e-300});
    // The cross product's length is twice the triangle's area, compared relative to the sides as
    // in 2D. Without a plane there is no normal to derive, so fixed axes and radius 0 are stored.
    if (axb.length() <= 1e-14 * scale) {
        m_center = start + (end - start) * 0.5;
        m_radius = 0.0;
        m_normal = AcGeVector3d::kZAxis;
        m_ref = AcGeVector3d::kXAxis;
        m_start = m_end = 0.0;
        return *this;
    }
    // Circumcentre of the triangle, relative to end.
    const AcGeVector3d off = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) /
                             (2.0 * axb.lengthSqrd());
    m_center = end + off;
    m_radius = (start - m_center).length();
    // Travelling start -> point -> end turns counter-clockwise about this normal.
    m_normal = (point - start).crossProduct(end - start).normal();
    m_ref = (start - m_center).normal();
    m_start = 0.0;
    m_end = m_ref.angleTo(end - m_center, m_normal);
    if (m_end == 0.0)
        m_end = kTwoPi;
    return *this;
}

void AcGeCircArc3d::getPlane(AcGePlane& plane) const
{
    // Uses the same centre and axes as toLocal, so plane coordinates and local coordinates agree.
    plane.set(m_center, m_ref, m_normal.crossProduct(m_ref));
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec)
{
    m_normal = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    // Removes the part of refVec along the normal, so m_ref lies in the arc's plane. Normal
    // (0,0,2) with refVec (3,0,4) leaves (3,0,0). Nothing is left when refVec is zero or parallel
    // to the normal, and perpVector steps in. The unit normal has to be set first.
    AcGeVector3d r = refVec - m_normal * m_normal.dotProduct(refVec);
    m_ref = r.isZeroLength() ? m_normal.perpVector() : r.normal();
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle)
{
    normaliseAngles(startAngle, endAngle);
    m_start = startAngle;
    m_end = endAngle;
    return *this;
}

// Gives the arc in its own plane, with the local x axis standing for m_ref, so parameters found on
// the 2D arc hold for this one unchanged.
AcGeCircArc2d AcGeCircArc3d::local() const
{
    AcGeCircArc2d a(AcGePoint2d::kOrigin, m_radius, 0.0, kTwoPi);
    a.setAngles(m_start, m_end);
    return a;
}

// Drops the distance from the plane, so a point off the plane is projected onto it. fromLocal
// recovers the original only for points in the plane.
AcGePoint2d AcGeCircArc3d::toLocal(const AcGePoint3d& p) const
{
    const AcGeVector3d v = p - m_center;
    return {v.dotProduct(m_ref), v.dotProduct(m_normal.crossProduct(m_ref))};
}

AcGePoint3d AcGeCircArc3d::fromLocal(const AcGePoint2d& p) const
{
    return m_center + m_ref * p.x + m_normal.crossProduct(m_ref) * p.y;
}

bool AcGeCircArc3d::isInside(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return std::fabs((p - m_center).dotProduct(m_normal)) <= tol.equalPoint() &&
           p.distanceTo(m_center) < m_radius - tol.equalPoint();
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const
{
    return fromLocal({m_radius * std::cos(param), m_radius * std::sin(param)});
}

// Projecting first is valid because the nearest point of a circle depends on the in-plane position
// alone. A point on the axis projects to the centre and gets m_start.
double AcGeCircArc3d::paramOf(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return local().paramOf(toLocal(p), tol);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return evalPoint(paramOf(p, tol));
}

double AcGeCircArc3d::length(double fromParam, double toParam, const AcGeTol&) const
{
    return m_radius * std::fabs(toParam - fromParam);
}

double AcGeCircArc3d::paramAtLength(double datumParam, double len, bool posParamDir, const AcGeTol&) const
{
    if (m_radius <= 0.0)
        return datumParam;
    return posParamDir ? datumParam + len / m_radius : datumParam - len / m_radius;
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const
{
    return m_radius > 0.0 && m_end - m_start >= kTwoPi - tol.equalVector();
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& n, AcGePoint3d& p1,
                                  AcGePoint3d& p2, const AcGeTol& tol) const
{
    n = 0;
    const AcGeVector3d d = line.direction();
    if (m_radius <= 0.0 || d.isZeroLength())
        return false;
    AcGePoint3d cand[2];
    int count = 0;
    // With both vectors of unit length this is the sine of the angle between line and plane, which
    // is why it is compared with the vector tolerance.
    const double dn = d.dotProduct(m_normal);
    if (std::fabs(dn) <= tol.equalVector()) {
        // The line runs parallel to the arc's plane: meet the circle inside the plane.
        if (std::fabs((line.pointOnLine() - m_center).dotProduct(m_normal)) > tol.equalPoint())
            return false;
        const AcGePoint2d p0 = toLocal(line.pointOnLine());
        // The projected direction may be slightly shorter than 1, so it is normalised before
        // lineCircleParams, which needs a unit vector.
        const AcGeVector2d d2(d.dotProduct(m_ref), d.dotProduct(m_normal.crossProduct(m_ref)));
        double t[2];
        count = lineCircleParams(p0, d2.normal(), AcGePoint2d::kOrigin, m_radius, tol.equalPoint(), t);
        for (int i = 0; i < count; ++i)
            cand[i] = line.pointOnLine() + d * t[i];
    } else {
        // The line pierces the plane once, and the point need not be on the circle; keepOnBoth
        // decides that. A line from (3,4,10) along (0,0,-1) meets the xy plane at t = 10, in
        // (3,4,0), which a circle of radius 5 about the origin accepts.
        const double t = (m_center - line.pointOnLine()).dotProduct(m_normal) / dn;
        cand[0] = line.pointOnLine() + d * t;
        count = 1;
    }
    n = keepOnBoth(*this, line, cand, count, tol, p1, p2);
    return n > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& n, AcGePoint3d& p1,
                                  AcGePoint3d& p2, const AcGeTol& tol) const
{
    n = 0;
    if (m_radius <= 0.0 || arc.m_radius <= 0.0)
        return false;
    AcGePoint3d cand[2];
    int count = 0;
    // Parallel normals mean either the same plane or planes that never meet. The offset between
    // the centres along the normal tells them apart.
    if (m_normal.isParallelTo(arc.m_normal, tol)) {
        if (std::fabs((arc.m_center - m_center).dotProduct(m_normal)) > tol.equalPoint())
            return false;
        // Same plane: intersect the two full circles in this arc's plane.
        const AcGeCircArc2d a(AcGePoint2d::kOrigin, m_radius);
        const AcGeCircArc2d b(toLocal(arc.m_center), arc.m_radius);
        AcGePoint2d q1, q2;
        a.intersectWith(b, count, q1, q2, tol);
        if (count > 0)
            cand[0] = fromLocal(q1);
        if (count > 1)
            cand[1] = fromLocal(q2);
    } else {
        AcGePlane mine, other;
        getPlane(mine);
        arc.getPlane(other);
        AcGeLine3d meet;
        if (!mine.intersectWith(other, meet, tol))
            return false;
        // The full circle is met with the common line of the planes; both sweeps are applied once,
        // at the end, by keepOnBoth. That also puts the points in the order of this arc.
        const AcGeCircArc3d circle(m_center, m_normal, m_ref, m_radius, 0.0, kTwoPi);
        AcGePoint3d q1, q2;
        circle.intersectWith(meet, count, q1, q2, tol);
        if (count > 0)
            cand[0] = q1;
        if (count > 1)
            cand[1] = q2;
    }
    n = keepOnBoth(*this, arc, cand, count, tol, p1, p2);
    return n > 0;
}

bool AcGeCircArc3d::tangent(const AcGePoint3d& p, AcGeLine3d& line, const AcGeTol& tol) const
{
    double param = 0.0;
    if (m_radius <= 0.0 || !isOn(p, param, tol))
        return false;
    // Normal times radius gives the direction of growing parameter, as travel is counter-clockwise
    // about the normal.
    line.set(p, m_normal.crossProduct(evalPoint(param) - m_center));
    return true;
}
