// Entry points whose curve and plane classes have not landed yet: they fail loudly.
#include "host/ge/matrix.h"
#include "host/sim/sim.h"

// Each stub reports its own signature through host::sim::notImplemented and, if that call comes
// back, falls through to a neutral result: the identity matrix, 0.0, the plain x and y, or the
// unchanged point. The plane and line arguments are left unnamed and unread, so no result here
// depends on them.
AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d&)
{
    host::sim::notImplemented("AcGeMatrix2d::setToMirroring(AcGeLine2d)");
    return setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d&)
{
    host::sim::notImplemented("AcGeMatrix3d::setToMirroring(AcGeLine3d)");
    return setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane&)
{
    host::sim::notImplemented("AcGeMatrix3d::setToMirroring(AcGePlane)");
    return setToIdentity();
}

double AcGeVector3d::angleOnPlane(const AcGePlane&) const
{
    host::sim::notImplemented("AcGeVector3d::angleOnPlane");
    return 0.0;
}

AcGePoint3d::AcGePoint3d(const AcGePlane&, const AcGePoint2d& p) : x(p.x), y(p.y), z(0.0)
{
    // The initialiser list has already stored p at z = 0, so the point holds defined coordinates
    // whatever this call does.
    host::sim::notImplemented("AcGePoint3d(AcGePlane, AcGePoint2d)");
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane&) const
{
    host::sim::notImplemented("AcGePoint3d::convert2d(AcGePlane)");
    return {x, y};
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane&) const
{
    host::sim::notImplemented("AcGePoint3d::orthoProject");
    return *this;
}
