// AcGePlane: an infinite plane given by an origin and two in-plane axes; the normal is
// their cross product, normalised. Plane coordinates (AcGePoint3d(plane, p2d),
// convert2d) are taken along those axes.
#pragma once

#include "host/ge/linear.h"

class AcGePlane : public AcGeEntity3d {
public:
    AcGePlane();  // the xy plane
    // Through origin with the normal; the axes follow the arbitrary-axis rule.
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }
    // Through three points: the origin is the middle one, the axes run to the other two.
    AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV)
    {
        set(pntU, org, pntV);
    }
    AcGePlane(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
    {
        set(org, uAxis, vAxis);
    }
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGe::EntityId type() const override { return AcGe::kPlane; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kPlane || id == AcGe::kPlanarEnt || AcGeEntity3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGePlane(*this); }

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
    AcGePlane& set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    // The unit normal; zero when the defining axes or points are degenerate.
    AcGeVector3d normal() const { return m_normal; }
    AcGePoint3d pointOnPlane() const { return m_origin; }
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
    // a*x + b*y + c*z + d = 0 with (a, b, c) the unit normal.
    void getCoefficients(double& a, double& b, double& c, double& d) const;

    // Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& p) const;
    double distanceTo(const AcGePoint3d& p) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

    // The point where the line, ray or segment crosses the plane; false (p untouched)
    // when it runs parallel to the plane or its bounds stop short of it.
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& p,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The line where two planes meet; false (line untouched) for parallel planes.
    bool intersectWith(const AcGePlane& plane, AcGeLine3d& line,
                       const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_u{1.0, 0.0, 0.0};
    AcGeVector3d m_v{0.0, 1.0, 0.0};
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
};
