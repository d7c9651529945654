// The shared behaviour of 2D and 3D curves: closest points, on-curve tests, end points.
#include "host/ge/curve.h"

// Rests on paramOf answering the parameter of the nearest point within the curve's extent, as the
// arcs and linear entities do by cutting to their ends.
AcGePoint2d AcGeCurve2d::closestPointTo(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return evalPoint(paramOf(p, tol));
}

double AcGeCurve2d::distanceTo(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return closestPointTo(p, tol).distanceTo(p);
}

bool AcGeCurve2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return distanceTo(p, tol) <= tol.equalPoint();
}

// Also reports where on the curve the point lies. param is written on success alone, so a failed
// test leaves the caller's value.
bool AcGeCurve2d::isOn(const AcGePoint2d& p, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(p, tol);
    if (evalPoint(t).distanceTo(p) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

// A curve unbounded below, such as a full line, has no start; the answer is then false and p is
// untouched.
bool AcGeCurve2d::hasStartPoint(AcGePoint2d& p) const
{
    AcGeInterval i;
    getInterval(i);
    if (!i.isBoundedBelow())
        return false;
    p = evalPoint(i.lowerBound());
    return true;
}

// A ray has a start but no end, so the two ends are asked for separately.
bool AcGeCurve2d::hasEndPoint(AcGePoint2d& p) const
{
    AcGeInterval i;
    getInterval(i);
    if (!i.isBoundedAbove())
        return false;
    p = evalPoint(i.upperBound());
    return true;
}

AcGePoint3d AcGeCurve3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return evalPoint(paramOf(p, tol));
}

// Measures in space, so a point above an arc's plane has its height counted.
double AcGeCurve3d::distanceTo(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return closestPointTo(p, tol).distanceTo(p);
}

bool AcGeCurve3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return distanceTo(p, tol) <= tol.equalPoint();
}

// The point accepted may be off the curve by up to the tolerance; param belongs to the curve point
// nearest to it.
bool AcGeCurve3d::isOn(const AcGePoint3d& p, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(p, tol);
    if (evalPoint(t).distanceTo(p) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

bool AcGeCurve3d::hasStartPoint(AcGePoint3d& p) const
{
    AcGeInterval i;
    getInterval(i);
    if (!i.isBoundedBelow())
        return false;
    p = evalPoint(i.lowerBound());
    return true;
}

bool AcGeCurve3d::hasEndPoint(AcGePoint3d& p) const
{
    AcGeInterval i;
    getInterval(i);
    if (!i.isBoundedAbove())
        return false;
    p = evalPoint(i.upperBound());
    return true;
}
