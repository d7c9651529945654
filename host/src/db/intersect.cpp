// AcDbEntity::intersectWith.
#include "dbimpl.h"
#include "host/sim/sim.h"

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect, AcGePoint3dArray&,
                                            Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    if (other == nullptr)
        return Acad::eNullEntityPointer;
    host::sim::notImplemented("AcDbEntity::intersectWith");
    return Acad::eNotImplementedYet;
}
