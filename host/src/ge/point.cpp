// AcGePoint2d and AcGePoint3d: comparison and transforms.
#include "host/ge/point.h"

#include "host/ge/matrix.h"

// Compares points by their distance against the point tolerance, and moves them by a matrix or a
// rotation. The moving methods overwrite the point and return it, so calls can be chained.
// Rotation is left to the vector classes: the offset from the center is turned, then added back.
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& m) { return *this = m * *this; }

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& center)
{
    AcGeVector2d v = *this - center;
    v.rotateBy(angle);
    // Turning (2,0) by pi/2 about (1,0) takes the offset (1,0) to (0,1) and gives (1,1).
    return *this = center + v;
}

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    return *this = m * p;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    AcGeVector3d v = *this - center;
    v.rotateBy(angle, axis);
    return *this = center + v;
}
