// Plane geometry shared by the curve entities.
#include <algorithm>

#include "curvegeom.h"

#include <algorithm>

namespace host::db::geom {

// Computes angles on a circle and the geometry of polyline segments, straight or bulged. Angles
// are first brought into one turn by normAngle, which sweep and onSweep build on. The arc methods
// of Seg2 derive centre, radius and angles from the end points and bulge at each call, and those
// divide by the bulge, so isArc() must be tested first.
double Frame::angleOf(const AcGeVector3d& v) const { return normAngle(std::atan2(v.dotProduct(y), v.dotProduct(x))); }

double normAngle(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    // A tiny negative angle plus a full turn can round to exactly 2*pi, which is outside the
    // range.
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

double sweep(double start, double end)
{
    double s = normAngle(end) - normAngle(start);
    // Equal ends mean a full turn, not an empty one. From 270 to 90 degrees, -180 becomes 180.
    if (s <= 0.0)
        s += kTwoPi;
    return s;
}

bool onSweep(double a, double start, double total, double tol)
{
    double d = normAngle(a - start);
    // An angle just before the start wraps to nearly 2*pi; taken back a turn it is slightly
    // negative and the tolerance can accept it.
    if (d > kTwoPi - tol)
        d -= kTwoPi;
    return d >= -tol && d <= total + tol;
}

AcGePoint2d Seg2::center() const
{
    const AcGeVector2d chord = p1 - p0;
    const AcGePoint2d mid(p0.x + chord.x / 2.0, p0.y + chord.y / 2.0);
    // Distance from the chord's midpoint to the centre, signed to the left of the chord.
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    // This vector is as long as the chord, so k counts in chord lengths: bulge 1 gives 0 (a half
    // circle), bulge 0.5 gives 0.375.
    const AcGeVector2d left(-chord.y, chord.x);
    return mid + left * k;
}

double Seg2::radius() const
{
    const double c = (p1 - p0).length();
    return c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
}

double Seg2::startAngle() const
{
    const AcGeVector2d v = p0 - center();
    return std::atan2(v.y, v.x);
}

double Seg2::length() const
{
    if (!isArc())
        return (p1 - p0).length();
    return std::fabs(sweptAngle()) * radius();
}

AcGePoint2d Seg2::pointAt(double f) const
{
    if (!isArc())
        return p0 + (p1 - p0) * f;
    // The ends are returned exactly, free of rounding, and f is held to the arc. A straight
    // segment extends beyond its ends instead.
    if (f <= 0.0)
        return p0;
    if (f >= 1.0)
        return p1;
    const AcGePoint2d c = center();
    const double r = radius(), a = startAngle() + f * sweptAngle();
    return AcGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a));
}

AcGeVector2d Seg2::derivAt(double f) const
{
    if (!isArc())
        return p1 - p0;
    const double r = radius(), t = sweptAngle(), a = startAngle() + f * t;
    return AcGeVector2d(-std::sin(a), std::cos(a)) * (r * t);
}

AcGeVector2d Seg2::secondDerivAt(double f) const
{
    if (!isArc())
        return AcGeVector2d(0.0, 0.0);
    const double r = radius(), t = sweptAngle(), a = startAngle() + f * t;
    return AcGeVector2d(-std::cos(a), -std::sin(a)) * (r * t * t);
}

double Seg2::closest(const AcGePoint2d& p, AcGePoint2d& onSeg) const
{
    if (!isArc()) {
        const AcGeVector2d d = p1 - p0;
        const double l2 = d.lengthSqrd();
        double f = l2 > 0.0 ? (p - p0).dotProduct(d) / l2 : 0.0;
        f = std::clamp(f, 0.0, 1.0);
        onSeg = p0 + d * f;
        return f;
    }
    const AcGePoint2d c = center();
    const double t = sweptAngle(), a0 = startAngle();
    const AcGeVector2d v = p - c;
    if (v.length() > 0.0) {
        // The angle of p measured from the start in the arc's own direction of travel.
        double d = std::atan2(v.y, v.x) - a0;
        if (t < 0.0)
            d = -d;
        d = normAngle(d);
        if (d <= std::fabs(t)) {
            const double f = d / std::fabs(t);
            onSeg = pointAt(f);
            return f;
        }
    }
    // Reached when p lies outside the sweep or on the centre: the nearer end wins, p0 on a tie.
    if (p.distanceTo(p0) <= p.distanceTo(p1)) {
        onSeg = p0;
        return 0.0;
    }
    onSeg = p1;
    return 1.0;
}

double Seg2::bulgeArea() const
{
    if (!isArc())
        return 0.0;
    const double r = radius(), t = sweptAngle();
    return 0.5 * r * r * (t - std::sin(t));
}

}  // namespace host::db::geom

namespace host::db::geom {

bool cutParams(const double* params, int count, double start, double end, std::vector<double>& cuts)
{
    const double tol = 1e-10 * (1.0 + std::fabs(end - start));
    cuts.clear();
    for (int i = 0; i < count; ++i) {
        const double p = params[i];
        // On a refusal cuts may already hold some values.
        if (!std::isfinite(p) || p < start - tol || p > end + tol)
            return false;
        // A cut at either end would leave an empty piece, so it is accepted but dropped.
        if (p > start + tol && p < end - tol)
            cuts.push_back(p);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return std::fabs(a - b) <= tol; }),
               cuts.end());
    return true;
}

}  // namespace host::db::geom
