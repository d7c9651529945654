// AcGePlane, and the point, vector and matrix operations that take a plane or a line.
#include "host/ge/plane.h"

#include <cmath>

// Models a plane as an origin, two in-plane axes and a normal, and builds distances,
// intersections, projections and mirror matrices on those four values. The signed distance is the
// base measure: closest points, the on-plane test and orthogonal projection reduce to it.
// Conversions between 2D and 3D read the axes through getCoordSystem, so their length and skew
// affect the coordinates. The set methods normalise the normal, and the distance formulas rely on
// that.
const AcGePlane AcGePlane::kXYPlane;
// The axes are passed in cyclic order, so that Y x Z points along +X here and Z x X along +Y
// below.
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);

AcGePlane::AcGePlane() = default;

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    m_origin = origin;
    // The normal is fixed first because both axes derive from it; v = n x u then makes u x v point
    // back along n. For a normal of (0,0,2) this stores n = (0,0,1), u = (1,0,0) and v = (0,1,0).
    m_normal = normal.normal();
    m_u = m_normal.perpVector();
    m_v = m_normal.crossProduct(m_u);
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV)
{
    // The differences are not normalised, so the distances from org to pntU and pntV become the
    // units of the plane's 2D coordinates.
    return set(org, pntU - org, pntV - org);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    m_origin = org;
    // The axes are kept as given, neither scaled nor squared up; only the normal becomes a unit
    // vector. Code that reads m_u and m_v must not assume they are orthonormal.
    m_u = uAxis;
    m_v = vAxis;
    m_normal = uAxis.crossProduct(vAxis).normal();
    return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const
{
    origin = m_origin;
    axis1 = m_u;
    axis2 = m_v;
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = m_normal.x;
    b = m_normal.y;
    c = m_normal.z;
    // With this sign, a*x + b*y + c*z + d equals signedDistanceTo. For normal (0,0,1) and origin
    // (0,0,5), d is -5 and a point at z = 7 gives 2.
    d = -m_normal.dotProduct(m_origin.asVector());
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& p) const { return (p - m_origin).dotProduct(m_normal); }

double AcGePlane::distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& p) const
{
    // The signed distance makes one formula serve both sides: a point behind the plane has a
    // negative distance and moves forward along the normal.
    return p - m_normal * signedDistanceTo(p);
}

bool AcGePlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

bool AcGePlane::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    // A line that lies in the plane also passes, since only directions are compared.
    return line.direction().isPerpendicularTo(m_normal, tol);
}

bool AcGePlane::isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol) const
{
    // Once the normals are parallel, one point of the other plane settles the question. Opposite
    // normals count as coplanar because isParallelTo ignores the sense.
    return m_normal.isParallelTo(plane.m_normal, tol) && isOn(plane.m_origin, tol);
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& p, const AcGeTol& tol) const
{
    const AcGeVector3d d = line.direction();
    const double dn = d.dotProduct(m_normal);
    // dn is the divisor below, so a line running along the plane must be turned away here. p is
    // left untouched on every false return.
    if (m_normal.isZeroLength() || d.isZeroLength() || std::fabs(dn) <= tol.equalVector())
        return false;
    // Solves (start + d*t - origin) . n = 0. A line from (0,0,10) with direction (0,0,-1) meets
    // the plane z = 0 at t = -10 / -1 = 10.
    const double t = (m_origin - line.pointOnLine()).dotProduct(m_normal) / dn;
    AcGeInterval range;
    line.getInterval(range);
    // t is a parameter along the line, so an entity with a bounded interval is rejected when the
    // hit falls outside its extent.
    if (!range.contains(t, tol.equalPoint()))
        return false;
    p = line.pointOnLine() + d * t;
    return true;
}

bool AcGePlane::intersectWith(const AcGePlane& plane, AcGeLine3d& line, const AcGeTol& tol) const
{
    const AcGeVector3d dir = m_normal.crossProduct(plane.m_normal);
    // For unit normals the length of dir is the sine of the angle between the planes, so parallel
    // and coincident planes both fail here.
    if (m_normal.isZeroLength() || plane.m_normal.isZeroLength() || dir.length() <= tol.equalVector())
        return false;
    const double h1 = m_normal.dotProduct(m_origin.asVector());
    const double h2 = plane.m_normal.dotProduct(plane.m_origin.asVector());
    // Gives the point of the common line nearest the world origin. For the planes z = 5 and x = 3,
    // dir is Y and p becomes Z*5 + X*3 = (3,0,5).
    const AcGeVector3d p = (plane.m_normal.crossProduct(dir) * h1 + dir.crossProduct(m_normal) * h2) /
                           dir.lengthSqrd();
    line.set(AcGePoint3d::kOrigin + p, dir);
    return true;
}

// ---- points and vectors on planes -----------------------------------------------------

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& p)
{
    AcGePoint3d o;
    AcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    *this = o + u * p.x + v * p.y;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const
{
    AcGePoint3d o;
    AcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    // Dropping the point onto the plane first leaves q as a pure combination of u and v.
    const AcGeVector3d q = plane.closestPointTo(*this) - o;
    // Solve q = x*u + y*v for axes that need not be orthonormal.
    const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
    const double qu = q.dotProduct(u), qv = q.dotProduct(v);
    const double det = uu * vv - uv * uv;
    // The determinant is zero when an axis is zero or the two are parallel, which leaves no unique
    // coordinates.
    if (det == 0.0)
        return {0.0, 0.0};
    // With u = (2,0,0), v = (0,1,0) and q = (4,3,0), det is 4 and the result is (8/4, 12/4) =
    // (2,3).
    return {(qu * vv - qv * uv) / det, (qv * uu - qu * uv) / det};
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const { return plane.closestPointTo(*this); }

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& dir) const
{
    AcGePoint3d p;
    // A direction parallel to the plane never meets it; the point then comes back unprojected,
    // which a caller cannot tell from a point already on the plane.
    if (!plane.intersectWith(AcGeLine3d(*this, dir), p))
        return *this;
    return p;
}

double AcGeVector3d::angleOnPlane(const AcGePlane& plane) const
{
    const AcGeVector3d n = plane.normal();
    // Removes the part of the vector along the normal, leaving its shadow in the plane. A vector
    // along the normal has no shadow and yields 0.0 below.
    const AcGeVector3d w = *this - n * n.dotProduct(*this);
    AcGePoint3d o;
    AcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    if (w.isZeroLength() || u.isZeroLength())
        return 0.0;
    // The normal as reference makes this a full-turn angle from the u axis, counter-clockwise when
    // seen from the normal's tip.
    return u.angleTo(w, n);
}

// ---- mirror matrices ------------------------------------------------------------------

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d& line)
{
    const AcGeVector2d d = line.direction();
    const AcGePoint2d p = line.pointOnLine();
    if (d.isZeroLength())
        return setToMirroring(p);
    // p' = (2 d d^T - I) p + 2 (p0 - d d^T p0)
    setToIdentity();
    // Holds for a unit d. Direction (1,0) gives the diagonal 1, -1, so (3,4) on a line through the
    // origin goes to (3,-4).
    entry[0][0] = 2.0 * d.x * d.x - 1.0;
    entry[0][1] = 2.0 * d.x * d.y;
    entry[1][0] = 2.0 * d.x * d.y;
    entry[1][1] = 2.0 * d.y * d.y - 1.0;
    const double along = d.x * p.x + d.y * p.y;
    // The translation is twice the part of p across the line, which keeps points on the line
    // fixed. For a horizontal line through (0,2) it is (0,4), so y = 4 maps to 0.
    entry[0][2] = 2.0 * (p.x - d.x * along);
    entry[1][2] = 2.0 * (p.y - d.y * along);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line)
{
    const AcGeVector3d d = line.direction();
    const AcGePoint3d p = line.pointOnLine();
    if (d.isZeroLength())
        return setToMirroring(p);
    setToIdentity();
    // In 3D, mirroring in a line is a half turn about it: the part along d is kept and both parts
    // across it change sign.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            entry[r][c] = 2.0 * d[r] * d[c] - (r == c ? 1.0 : 0.0);
    const double along = d.dotProduct(p.asVector());
    for (int r = 0; r < 3; ++r)
        entry[r][3] = 2.0 * (p[r] - d[r] * along);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane)
{
    const AcGeVector3d n = plane.normal();
    setToIdentity();
    if (n.isZeroLength())
        return *this;
    // p' = (I - 2 n n^T) p + 2 (n . o) n
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * n[r] * n[c];
    // h is the plane's offset from the world origin along n. For z = 5 the z row becomes -z + 10,
    // so z = 7 maps to 3.
    const double h = n.dotProduct(plane.pointOnPlane().asVector());
    for (int r = 0; r < 3; ++r)
        entry[r][3] = 2.0 * h * n[r];
    return *this;
}
