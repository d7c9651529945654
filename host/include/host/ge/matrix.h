// AcGeMatrix2d and AcGeMatrix3d: affine transformations in homogeneous form.
//
// entry[row][col]; points are columns, so m * p applies m to p and a * b applies b
// first. Angles are radians, counter-clockwise about the axis.
#pragma once

#include "host/ge/point.h"

class AcGeLine3d;
class AcGeLine2d;
class AcGePlane;

class AcGeMatrix2d {
public:
    AcGeMatrix2d();
    static const AcGeMatrix2d kIdentity;

    AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
    AcGeMatrix2d& operator*=(const AcGeMatrix2d& m) { return *this = *this * m; }
    bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m); }
    bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeMatrix2d& setToIdentity();
    AcGeMatrix2d& setToTranslation(const AcGeVector2d& v);
    AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    AcGeMatrix2d& setToScaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    AcGeMatrix2d& setToMirroring(const AcGePoint2d& p);
    AcGeMatrix2d& setToMirroring(const AcGeLine2d& line);
    // The inverse; a singular matrix comes back unchanged (test isSingular first).
    AcGeMatrix2d inverse() const;
    AcGeMatrix2d& invert() { return *this = inverse(); }
    double det() const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

    static AcGeMatrix2d translation(const AcGeVector2d& v);
    static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d scaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d mirroring(const AcGePoint2d& p);
    static AcGeMatrix2d mirroring(const AcGeLine2d& line);

    double entry[3][3];
};

class AcGeMatrix3d {
public:
    AcGeMatrix3d();
    static const AcGeMatrix3d kIdentity;

    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
    bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    double operator()(int row, int col) const { return entry[row][col]; }
    double& operator()(int row, int col) { return entry[row][col]; }

    AcGeMatrix3d& setToIdentity();
    AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToMirroring(const AcGePoint3d& p);
    AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
    AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
    // Maps world coordinates to those of the system (origin, x, y, z): the inverse of
    // alignCoordSys from world to that system.
    AcGeMatrix3d& setToWorldToAlignedCoordSys(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                              const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
    // Maps the world system onto (origin, x, y, z): a point with coordinates c in that
    // system goes to origin + c.x*x + c.y*y + c.z*z.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                 const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                     const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                     const AcGeVector3d& toY, const AcGeVector3d& toZ);
    // Maps world coordinates to the plane system of a normal (arbitrary-axis rule, origin
    // at the world origin), and back. A zero normal gives the identity.
    AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
    AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                        AcGeVector3d& zAxis) const;
    AcGePoint3d getTranslation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

    // The inverse; a singular matrix comes back unchanged (test isSingular first).
    AcGeMatrix3d inverse() const;
    AcGeMatrix3d& invert() { return *this = inverse(); }
    AcGeMatrix3d transpose() const;
    double det() const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    // True when the matrix is a rotation and reflection with one common scale.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The largest length of the three transformed unit axes.
    double scale() const;

    static AcGeMatrix3d translation(const AcGeVector3d& v);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePoint3d& p);
    static AcGeMatrix3d mirroring(const AcGeLine3d& line);
    static AcGeMatrix3d mirroring(const AcGePlane& plane);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                      const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                      const AcGeVector3d& toY, const AcGeVector3d& toZ);

    double entry[4][4];
};

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);
AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p);
AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v);
