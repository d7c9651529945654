// AcGeScale3d: three scale factors along x, y and z, as a block reference carries them.
#pragma once

#include "host/ge/tolerance.h"

class AcGeMatrix3d;

class AcGeScale3d {
public:
    AcGeScale3d() = default;
    explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const AcGeScale3d kIdentity;  // (1, 1, 1)

    // Factor by factor.
    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d& operator*=(const AcGeScale3d& s) { sx *= s.sx; sy *= s.sy; sz *= s.sz; return *this; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    AcGeScale3d& operator*=(double f) { sx *= f; sy *= f; sz *= f; return *this; }
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
    // 0 is x, 1 is y, anything else z.
    double operator[](unsigned int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
    double& operator[](unsigned int i) { return i == 0 ? sx : i == 1 ? sy : sz; }

    AcGeScale3d& set(double x, double y, double z) { sx = x; sy = y; sz = z; return *this; }
    AcGeScale3d& setToProduct(const AcGeScale3d& a, const AcGeScale3d& b) { return *this = a * b; }
    AcGeScale3d& setToProduct(const AcGeScale3d& a, double f) { return *this = a * f; }
    // The reciprocal factors; a zero factor has no reciprocal and stays zero.
    AcGeScale3d inverse() const;
    AcGeScale3d& invert() { return *this = inverse(); }
    // The scaling matrix about the origin; the argument is overwritten and returned.
    AcGeMatrix3d& getMatrix(AcGeMatrix3d& m) const;
    // Equal factors within the tolerance's equalPoint distance.
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
