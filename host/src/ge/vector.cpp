// AcGeVector2d and AcGeVector3d: lengths, angles, directions and transforms.
#include "host/ge/vector.h"

#include <algorithm>
#include <cmath>

#include "host/ge/matrix.h"

// Measures angles, tests directions and turns vectors in two and three dimensions, and defines the
// shared tolerance and axis constants. The parallel and perpendicular tests divide by both
// lengths, so the tolerance bounds a sine or cosine and not a size; the codirectional tests add a
// sign check. Full-turn angles pass through wrapTwoPi, while the plain angle between two vectors
// stays within [0, pi].
AcGeTol AcGeContext::gTol(1e-10, 1e-12);

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

namespace {

// Folds an angle into [0, 2*pi).
double wrapTwoPi(double a)
{
    // fmod keeps the sign of its input, so a negative angle needs one more turn added.
    a = std::fmod(a, AcGe::kTwoPi);
    if (a < 0.0)
        a += AcGe::kTwoPi;
    // A tiny negative value such as -1e-20 plus 2*pi rounds to 2*pi itself, which would break the
    // half-open range.
    if (a >= AcGe::kTwoPi)
        a = 0.0;
    return a;
}

// The sine of the angle between two non-zero vectors, from the cross-product length.
template <class V>
bool directionsParallel(double crossLen, const V& a, const V& b, const AcGeTol& tol)
{
    const double la = a.length();
    const double lb = b.length();
    // A vector this short has no usable direction, so it is neither parallel nor perpendicular to
    // anything; the test also keeps the division below from hitting zero.
    if (la <= tol.equalVector() || lb <= tol.equalVector())
        return false;
    return crossLen / (la * lb) <= tol.equalVector();
}

template <class V>
bool directionsPerpendicular(const V& a, const V& b, const AcGeTol& tol)
{
    const double la = a.length();
    const double lb = b.length();
    if (la <= tol.equalVector() || lb <= tol.equalVector())
        return false;
    // The dot product over both lengths is the cosine of the angle, and fabs accepts a deviation
    // to either side of a right angle.
    return std::fabs(a.dotProduct(b)) / (la * lb) <= tol.equalVector();
}

}  // namespace

// ---- AcGeVector2d ---------------------------------------------------------------------


double AcGeVector2d::angle() const
{
    // Also catches negative zeros, for which atan2 could return pi.
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return wrapTwoPi(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const
{
    const double cross = x * v.y - y * v.x;
    // fabs drops the turning sense: from (1,0) to (0,-1) is pi/2, not 3*pi/2. atan2 needs only the
    // ratio, so neither vector has to be unit length.
    return std::atan2(std::fabs(cross), dotProduct(v));
}


AcGeVector2d& AcGeVector2d::rotateBy(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    // Both results are computed before x is overwritten, since ny still needs the old x.
    const double nx = c * x - s * y;
    const double ny = s * x + c * y;
    x = nx;
    y = ny;
    return *this;
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& m)
{
    return *this = m * *this;
}


bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return directionsParallel(std::fabs(x * v.y - y * v.x), *this, v, tol);
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    // Parallel alone also accepts opposite vectors; the positive dot product rules them out.
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return directionsPerpendicular(*this, v, tol);
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

// ---- AcGeVector3d ---------------------------------------------------------------------


double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
    // Unlike acos of a normalised dot product, this stays accurate near 0 and pi and cannot leave
    // the function's domain through rounding.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const
{
    const double a = angleTo(v);
    // The reference picks the side from which the turn is seen. From X to -Y the cross product is
    // -Z, so with reference Z the pi/2 becomes 3*pi/2.
    if (crossProduct(v).dotProduct(reference) < 0.0)
        return wrapTwoPi(AcGe::kTwoPi - a);
    return wrapTwoPi(a);
}


AcGeVector3d AcGeVector3d::perpVector() const
{
    const AcGeVector3d n = normal();
    if (n.isZeroLength())
        return kIdentity;
    const double limit = 1.0 / 64.0;
    // Z x n shrinks towards zero as n nears the Z axis, so such normals use Y instead. n = (0,0,1)
    // gives X, and n = (1,0,0) gives Y. Changing the limit would turn the axes that AcGePlane::set
    // derives from a normal.
    const AcGeVector3d& w = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis : kZAxis;
    return w.crossProduct(n).normal();
}

AcGeVector3d& AcGeVector3d::rotateBy(double a, const AcGeVector3d& axis)
{
    const AcGeVector3d k = axis.normal();
    if (k.isZeroLength())
        return *this;
    // This is Rodrigues' rotation formula, which holds only for a unit axis, hence k and not axis.
    // A zero axis has already returned with the vector unchanged.
    const double c = std::cos(a), s = std::sin(a);
    const AcGeVector3d v = *this;
    *this = v * c + k.crossProduct(v) * s + k * (k.dotProduct(v) * (1.0 - c));
    return *this;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    return *this = m * v;
}


bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return directionsParallel(crossProduct(v).length(), *this, v, tol);
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return directionsPerpendicular(*this, v, tol);
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}
