// AcGeEntity2d / AcGeEntity3d: the roots of the host's geometry objects, with the kind
// ids used to ask what an object is (type, isKindOf) and copy for duplicating one.
#pragma once

#include "host/ge/matrix.h"

namespace AcGe {
enum EntityId {
    kEntity2d,
    kEntity3d,
    kCurve2d,
    kCurve3d,
    kLinearEnt2d,
    kLine2d,
    kLineSeg2d,
    kRay2d,
    kCircArc2d,
    kLinearEnt3d,
    kLine3d,
    kLineSeg3d,
    kRay3d,
    kCircArc3d,
    kPlanarEnt,
    kPlane,
};
}  // namespace AcGe

class AcGeEntity2d {
public:
    virtual ~AcGeEntity2d() = default;
    virtual AcGe::EntityId type() const = 0;
    // True when the object is of the kind or derives from it.
    virtual bool isKindOf(AcGe::EntityId id) const { return id == AcGe::kEntity2d; }
    // A new copy on the heap; the caller owns it and deletes it.
    virtual AcGeEntity2d* copy() const = 0;
    // True when the point lies on the object within tol.equalPoint().
    virtual bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const = 0;
};

class AcGeEntity3d {
public:
    virtual ~AcGeEntity3d() = default;
    virtual AcGe::EntityId type() const = 0;
    virtual bool isKindOf(AcGe::EntityId id) const { return id == AcGe::kEntity3d; }
    // A new copy on the heap; the caller owns it and deletes it.
    virtual AcGeEntity3d* copy() const = 0;
    virtual bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const = 0;
};
