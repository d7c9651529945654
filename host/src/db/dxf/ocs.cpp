// The arbitrary-axis rule.
#include "ocs.h"

#include <cmath>

namespace host::dxf {
namespace {

// A zero-length vector comes back as (0, 0, 1), so a zero normal still yields a full set of axes.
AcGeVector3d unit(const AcGeVector3d& v)
{
    double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0.0 ? AcGeVector3d(v.x / len, v.y / len, v.z / len) : AcGeVector3d(0, 0, 1);
}

AcGeVector3d cross(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Ocs::Ocs(const AcGeVector3d& normal)
{
    identity = isDefaultNormal(normal);
    if (identity) {
        ax = AcGeVector3d(1, 0, 0);
        ay = AcGeVector3d(0, 1, 0);
        az = AcGeVector3d(0, 0, 1);
        return;
    }
    az = unit(normal);
    // The limit applies to unit-length components. Near the Z axis a cross product with Z would
    // shrink towards zero, so Y is used there: normal (0, 0, -1) gives ax (-1, 0, 0) and ay (0, 1,
    // 0).
    const double limit = 1.0 / 64.0;
    if (std::fabs(az.x) < limit && std::fabs(az.y) < limit)
        ax = unit(cross(AcGeVector3d(0, 1, 0), az));
    else
        ax = unit(cross(AcGeVector3d(0, 0, 1), az));
    ay = unit(cross(az, ax));
}

AcGePoint3d Ocs::toOcs(const AcGePoint3d& p) const
{
    if (identity)
        return p;
    // Each result is the dot product of the point with one axis.
    return {p.x * ax.x + p.y * ax.y + p.z * ax.z, p.x * ay.x + p.y * ay.y + p.z * ay.z,
            p.x * az.x + p.y * az.y + p.z * az.z};
}

AcGePoint3d Ocs::toWcs(const AcGePoint3d& p) const
{
    if (identity)
        return p;
    // Sums the axes scaled by the coordinates; as they are orthonormal, this transpose undoes
    // toOcs up to rounding.
    return {p.x * ax.x + p.y * ay.x + p.z * az.x, p.x * ax.y + p.y * ay.y + p.z * az.y,
            p.x * ax.z + p.y * ay.z + p.z * az.z};
}

}  // namespace host::dxf
