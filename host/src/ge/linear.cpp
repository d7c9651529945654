// Lines, segments and rays: parameters, crossings and relations.
#include "host/ge/linear.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts a parameter to the bounded sides of an interval. An unbounded side lets it pass, so one
// helper serves lines, rays and segments.
double clampToInterval(double t, const AcGeInterval& i)
{
    if (i.isBoundedBelow() && t < i.lowerBound())
        return i.lowerBound();
    if (i.isBoundedAbove() && t > i.upperBound())
        return i.upperBound();
    return t;
}

}  // namespace

// ---- 2D -------------------------------------------------------------------------------

const AcGeLine2d AcGeLine2d::kXAxis(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis);
const AcGeLine2d AcGeLine2d::kYAxis(AcGePoint2d::kOrigin, AcGeVector2d::kYAxis);

// Common setter of lines, rays and segments, which differ in the interval they pass. Normalising
// the direction makes a parameter a distance from m_point, which the length and crossing methods
// rely on.
void AcGeLinearEnt2d::setData(const AcGePoint2d& p, const AcGeVector2d& v, const AcGeInterval& interval)
{
    m_point = p;
    m_dir = v.normal();
    m_interval = interval;
}

// Hands over the carrying line without the interval, so a segment or ray loses its ends.
void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const { line.set(m_point, m_dir); }

// Projects onto the carrying line, then cuts to the extent, which gives the nearest point. On a
// segment from (0,0) to (4,0), the point (6,1) projects to 6 and is cut to 4.
double AcGeLinearEnt2d::paramOf(const AcGePoint2d& p, const AcGeTol&) const
{
    return clampToInterval((p - m_point).dotProduct(m_dir), m_interval);
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, const AcGeTol&) const
{
    return m_dir.isZeroLength() ? 0.0 : std::fabs(toParam - fromParam);
}

// Parameters are distances already, so the length is simply added or subtracted. The result may
// pass the end of a segment.
double AcGeLinearEnt2d::paramAtLength(double datumParam, double len, bool posParamDir,
                                      const AcGeTol&) const
{
    return posParamDir ? datumParam + len : datumParam - len;
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& p,
                                    const AcGeTol& tol) const
{
    const AcGeVector2d& d1 = m_dir;
    const AcGeVector2d& d2 = other.m_dir;
    // For unit directions this is the sine of the angle between the lines, so the vector tolerance
    // bounds how nearly parallel they may be. The division below needs it to be nonzero.
    const double cross = d1.x * d2.y - d1.y * d2.x;
    if (d1.isZeroLength() || d2.isZeroLength() || std::fabs(cross) <= tol.equalVector())
        return false;
    const AcGeVector2d w = other.m_point - m_point;
    // Solves m_point + t*d1 = other.m_point + s*d2. A line from (0,0) along x and one from (3,-2)
    // along y give cross = 1, t = 3 and s = 2, so they meet in (3,0).
    const double t = (w.x * d2.y - w.y * d2.x) / cross;
    const double s = (w.x * d1.y - w.y * d1.x) / cross;
    if (!m_interval.contains(t, tol.equalPoint()) || !other.m_interval.contains(s, tol.equalPoint()))
        return false;
    // The interval test allows a small overshoot, so t is cut back to keep the answer on this
    // entity.
    p = evalPoint(clampToInterval(t, m_interval));
    return true;
}

bool AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const
{
    return m_dir.isParallelTo(other.m_dir, tol);
}

bool AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const
{
    return m_dir.isPerpendicularTo(other.m_dir, tol);
}

// Compares the carrying lines: segments lying apart on one line are colinear.
bool AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& other, const AcGeTol& tol) const
{
    if (!isParallelTo(other, tol))
        return false;
    // The cross product with a unit direction is the perpendicular distance of the other point
    // from this line, so the point tolerance applies.
    const AcGeVector2d w = other.m_point - m_point;
    return std::fabs(w.x * m_dir.y - w.y * m_dir.x) <= tol.equalPoint();
}

AcGeLine2d::AcGeLine2d() { set(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis); }

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& p, const AcGeVector2d& v)
{
    setData(p, v, AcGeInterval());
    return *this;
}

// The distance between the points is not kept, only the direction from p1 to p2. Equal points
// leave no direction.
AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2) { return set(p1, p2 - p1); }

AcGeLineSeg2d::AcGeLineSeg2d() { set(AcGePoint2d::kOrigin, AcGePoint2d(1.0, 0.0)); }

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2)
{
    m_end = p2;
    // The upper bound is the segment's length, matching the unit direction, so parameter 0 is p1
    // and the last parameter is p2.
    setData(p1, p2 - p1, AcGeInterval(0.0, p1.distanceTo(p2)));
    return *this;
}

AcGeRay2d::AcGeRay2d() { set(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis); }

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& p, const AcGeVector2d& v)
{
    // Bounded below at 0 and open above: the ray begins at p and has no end.
    setData(p, v, AcGeInterval(true, 0.0));
    return *this;
}

// ---- 3D -------------------------------------------------------------------------------

const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis);
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);

void AcGeLinearEnt3d::setData(const AcGePoint3d& p, const AcGeVector3d& v, const AcGeInterval& interval)
{
    m_point = p;
    m_dir = v.normal();
    m_interval = interval;
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const { line.set(m_point, m_dir); }

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& p, const AcGeTol&) const
{
    return clampToInterval((p - m_point).dotProduct(m_dir), m_interval);
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, const AcGeTol&) const
{
    return m_dir.isZeroLength() ? 0.0 : std::fabs(toParam - fromParam);
}

double AcGeLinearEnt3d::paramAtLength(double datumParam, double len, bool posParamDir,
                                      const AcGeTol&) const
{
    return posParamDir ? datumParam + len : datumParam - len;
}

// Two lines in space usually pass each other, so the nearest points of the carrying lines are
// found first and count as a crossing when they lie within tolerance.
bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& p,
                                    const AcGeTol& tol) const
{
    const AcGeVector3d& d1 = m_dir;
    const AcGeVector3d& d2 = other.m_dir;
    const AcGeVector3d n = d1.crossProduct(d2);
    // The squared sine of the angle for unit directions, hence the square root before the
    // comparison with the tolerance.
    const double nn = n.lengthSqrd();
    if (d1.isZeroLength() || d2.isZeroLength() || std::sqrt(nn) <= tol.equalVector())
        return false;
    // Closest points of the two carrying lines.
    const AcGeVector3d w = other.m_point - m_point;
    const double t = w.crossProduct(d2).dotProduct(n) / nn;
    const double s = w.crossProduct(d1).dotProduct(n) / nn;
    const AcGePoint3d a = evalPoint(t);
    const AcGePoint3d b = other.evalPoint(s);
    // Rejects skew lines. The x axis and a line along y through (0,0,1) give t = 0 and s = 0, but
    // the nearest points are 1 apart.
    if (a.distanceTo(b) > tol.equalPoint())
        return false;
    if (!m_interval.contains(t, tol.equalPoint()) || !other.m_interval.contains(s, tol.equalPoint()))
        return false;
    p = evalPoint(clampToInterval(t, m_interval));
    return true;
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    return m_dir.isParallelTo(other.m_dir, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    return m_dir.isPerpendicularTo(other.m_dir, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const
{
    if (!isParallelTo(other, tol))
        return false;
    // Same perpendicular distance as in 2D, here as the length of a vector. It relies on m_dir
    // being a unit vector.
    return (other.m_point - m_point).crossProduct(m_dir).length() <= tol.equalPoint();
}

AcGeLine3d::AcGeLine3d() { set(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis); }

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& p, const AcGeVector3d& v)
{
    setData(p, v, AcGeInterval());
    return *this;
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }

AcGeLineSeg3d::AcGeLineSeg3d() { set(AcGePoint3d::kOrigin, AcGePoint3d(1.0, 0.0, 0.0)); }

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    m_end = p2;
    // The interval is taken from the points themselves, because the stored direction no longer
    // carries the length.
    setData(p1, p2 - p1, AcGeInterval(0.0, p1.distanceTo(p2)));
    return *this;
}

AcGeRay3d::AcGeRay3d() { set(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis); }

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& p, const AcGeVector3d& v)
{
    setData(p, v, AcGeInterval(true, 0.0));
    return *this;
}
