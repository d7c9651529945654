// AcGeVector2d and AcGeVector3d: plain value vectors of the host's geometry library.
//
// Angles are radians. Comparisons take an AcGeTol (default: the global tolerance);
// isParallelTo and the like compare directions, isEqualTo compares coordinates.
#pragma once

#include <cmath>

#include "host/ge/tolerance.h"

class AcGeMatrix2d;
class AcGeMatrix3d;
class AcGePlane;

class AcGeVector2d {
public:
    AcGeVector2d() = default;
    AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity;  // (0, 0)
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    double length() const { return std::sqrt(x * x + y * y); }
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The angle from the x axis, in [0, 2*pi).
    double angle() const;
    // The unsigned angle to v, in [0, pi].
    double angleTo(const AcGeVector2d& v) const;
    // A unit vector in the same direction; a zero vector stays zero.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const { return AcGeVector2d(*this).normalize(tol); }
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol)
    {
        const double len = length();
        if (len <= tol.equalVector()) {
            x = y = 0.0;
            return *this;
        }
        x /= len;
        y /= len;
        return *this;
    }
    AcGeVector2d& negate() { x = -x; y = -y; return *this; }
    AcGeVector2d& rotateBy(double angle);
    AcGeVector2d& transformBy(const AcGeMatrix2d& m);
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const
    {
        const double t = tol.equalVector();
        return t >= 0.0 && lengthSqrd() <= t * t;  // length() <= t, without the root
    }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    double x = 0.0;
    double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

class AcGeVector3d {
public:
    AcGeVector3d() = default;
    AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGeVector3d kIdentity;  // (0, 0, 0)
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // The unsigned angle to v, in [0, pi].
    double angleTo(const AcGeVector3d& v) const;
    // The angle to v turning counter-clockwise about reference, in [0, 2*pi).
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
    // The angle of the vector projected on the plane, in [0, 2*pi).
    double angleOnPlane(const AcGePlane& plane) const;
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const { return AcGeVector3d(*this).normalize(tol); }
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol)
    {
        const double len = length();
        if (len <= tol.equalVector()) {
            x = y = z = 0.0;
            return *this;
        }
        x /= len;
        y /= len;
        z /= len;
        return *this;
    }
    AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
    // A vector perpendicular to this one (the arbitrary-axis rule's x direction for z).
    AcGeVector3d perpVector() const;
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    AcGeVector3d& transformBy(const AcGeMatrix3d& m);
    AcGeVector3d& setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v);
    AcGeVector2d convert2d() const { return {x, y}; }
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const
    {
        const double t = tol.equalVector();
        return t >= 0.0 && lengthSqrd() <= t * t;  // length() <= t, without the root
    }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
