// Plan arithmetic of bulge arcs: centre, middle, distance and winding angle.
#include "bulgearc.h"

#include <algorithm>
#include <cmath>

#include "host/ge/tolerance.h"

namespace companion::detail {

namespace {
double cross(const AcGeVector2d& u, const AcGeVector2d& v) { return u.x * v.y - u.y * v.x; }
double dot(const AcGeVector2d& u, const AcGeVector2d& v) { return u.x * v.x + u.y * v.y; }
double len(const AcGeVector2d& v) { return std::hypot(v.x, v.y); }

double pointSegmentDistance(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const AcGeVector2d d = b - a;
    const double dd = dot(d, d);
    double t = dd > 0.0 ? dot(p - a, d) / dd : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return len(p - (a + d * t));
}
}  // namespace

bool bulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, AcGePoint2d& centre, double& radius)
{
    if (isStraightBulge(bulge))
        return false;
    const AcGeVector2d d = b - a;
    const double chord = len(d);
    if (!(chord > 0.0) || !std::isfinite(chord) || !std::isfinite(bulge))
        return false;
    // The centre lies on the chord's perpendicular bisector, (1 - b²)/(4b) chord lengths
    // along the left normal (-dy, dx).
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    centre = AcGePoint2d(0.5 * (a.x + b.x) - d.y * k, 0.5 * (a.y + b.y) + d.x * k);
    radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    return true;
}

double angleFrom(const AcGePoint2d& centre, const AcGePoint2d& p)
{
    double angle = std::atan2(p.y - centre.y, p.x - centre.x);
    if (angle < 0.0)
        angle += AcGe::kTwoPi;
    return angle >= AcGe::kTwoPi ? 0.0 : angle;
}

AcGePoint2d segmentMiddle(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    const AcGePoint2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
    if (isStraightBulge(bulge))
        return mid;
    // The sagitta is (chord / 2)·|b|, on the right of the chord for b > 0.
    const AcGeVector2d d = b - a;
    return AcGePoint2d(mid.x + 0.5 * bulge * d.y, mid.y - 0.5 * bulge * d.x);
}

double segmentDistance(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    AcGePoint2d c;
    double r = 0.0;
    if (!bulgeArc(a, b, bulge, c, r))
        return pointSegmentDistance(p, a, b);
    // Within the arc's angular span the nearest point is radial; otherwise an end point.
    // The span runs counter-clockwise from a (b > 0) or from b (b < 0).
    const double toCentre = len(p - c);
    if (toCentre == 0.0)
        return r;
    const double start = angleFrom(c, bulge > 0 ? a : b);
    const double sweep = 4.0 * std::atan(std::fabs(bulge));
    double rel = angleFrom(c, p) - start;
    if (rel < 0.0)
        rel += AcGe::kTwoPi;
    if (rel <= sweep)
        return std::fabs(toCentre - r);
    return std::min(len(p - a), len(p - b));
}

double segmentWinding(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    const AcGeVector2d u = a - p;
    const AcGeVector2d v = b - p;
    const double chordAngle = std::atan2(cross(u, v), dot(u, v));
    AcGePoint2d c;
    double r = 0.0;
    if (!bulgeArc(a, b, bulge, c, r))
        return chordAngle;
    const double side = cross(b - a, p - a);  // > 0: p left of the chord
    if (len(p - c) >= r)
        return chordAngle;
    // Inside the circle: the chord splits it; an arc with b > 0 lies right of its chord.
    if (side == 0.0)
        return bulge > 0 ? AcGe::kPi : -AcGe::kPi;  // on the chord, between its ends
    const bool onArcSide = bulge > 0 ? side < 0.0 : side > 0.0;
    if (!onArcSide)
        return chordAngle;
    return chordAngle + (bulge > 0 ? AcGe::kTwoPi : -AcGe::kTwoPi);
}

}  // namespace companion::detail
