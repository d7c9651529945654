// Plane geometry shared by the curve entities: the arbitrary-axis frame of a normal,
// angles, arcs and bulge segments.
#pragma once

#include <cmath>
#include <vector>

#include "host/ge/matrix.h"
#include "host/ge/point.h"

namespace host::db::geom {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Below this a bulge is straight and a length is zero.
constexpr double kZero = 1e-12;

// The plane system of a normal by the arbitrary-axis rule.
struct Frame {
    AcGeVector3d x, y, z;
    explicit Frame(const AcGeVector3d& normal)
    {
        z = normal.normal();
        if (z.isZeroLength())
            z = AcGeVector3d::kZAxis;
        x = z.perpVector();
        y = z.crossProduct(x);
    }
    AcGeVector3d dir(double angle) const { return x * std::cos(angle) + y * std::sin(angle); }
    // The angle of v projected on the plane, in [0, 2*pi).
    double angleOf(const AcGeVector3d& v) const;
};

// The angle brought into [0, 2*pi).
double normAngle(double a);
// The swept angle from start to end counter-clockwise, in (0, 2*pi].
double sweep(double start, double end);
// True when a lies on the counter-clockwise sweep from start over total (tolerance tol).
bool onSweep(double a, double start, double total, double tol = 1e-12);

// A tolerance that grows with the size of the geometry.
inline double tolFor(double size) { return 1e-8 * (1.0 + std::fabs(size)); }

// Splits a parameter into a segment index and the fraction inside it; false when out.
inline bool splitParam(double param, unsigned int segs, unsigned int& i, double& f)
{
    const double tol = 1e-10;
    if (!std::isfinite(param) || param < -tol || param > segs + tol)
        return false;
    param = std::fmin(std::fmax(param, 0.0), static_cast<double>(segs));
    if (segs == 0) {
        i = 0;
        f = 0.0;
        return true;
    }
    i = static_cast<unsigned int>(std::floor(param));
    if (i >= segs)
        i = segs - 1;
    f = param - i;
    return true;
}

// One segment of a polyline in its plane coordinates: straight, or an arc from a bulge.
struct Seg2 {
    AcGePoint2d p0, p1;
    double bulge = 0.0;
    bool isArc() const { return std::fabs(bulge) > kZero; }
    // Arc data (only for an arc): centre, radius, start angle and signed swept angle.
    AcGePoint2d center() const;
    double radius() const;
    double startAngle() const;
    double sweptAngle() const { return 4.0 * std::atan(bulge); }
    double length() const;
    // The point at the fraction f (0 to 1) of the way, by length.
    AcGePoint2d pointAt(double f) const;
    // The derivative of the point with respect to f.
    AcGeVector2d derivAt(double f) const;
    AcGeVector2d secondDerivAt(double f) const;
    // The fraction of the nearest point of the segment, and that point.
    double closest(const AcGePoint2d& p, AcGePoint2d& onSeg) const;
    // The signed area between the arc and its chord (positive for a positive bulge).
    double bulgeArea() const;
};

}  // namespace host::db::geom

namespace host::db::geom {
// The cut parameters strictly inside (start, end), sorted, repeats dropped; false when
// one lies outside [start, end] (beyond the tolerance).
bool cutParams(const double* params, int count, double start, double end, std::vector<double>& cuts);
}  // namespace host::db::geom
