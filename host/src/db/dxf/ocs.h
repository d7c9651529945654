// The arbitrary-axis rule of drawing files: the object coordinate system of a normal.
#pragma once

#include "host/ge/point.h"
#include "host/ge/vector.h"

namespace host::dxf {

struct Ocs {
    AcGeVector3d ax, ay, az;
    bool identity = true;

    explicit Ocs(const AcGeVector3d& normal);
    AcGePoint3d toOcs(const AcGePoint3d& p) const;
    AcGePoint3d toWcs(const AcGePoint3d& p) const;
};

// True when the normal is (0, 0, 1) exactly (the value files leave out).
inline bool isDefaultNormal(const AcGeVector3d& n)
{
    return n.x == 0.0 && n.y == 0.0 && n.z == 1.0;
}

}  // namespace host::dxf
