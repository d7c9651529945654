// AcDbRegion: a planar area bounded by one closed loop of curves.
//
// Regions are made from curves: every closed curve (closed polyline, circle, whole
// ellipse) gives one region, and lines, arcs and open polylines that meet end to end
// (within 1e-6) in a closed chain give one region each. The region keeps copies of its
// boundary curves; explode gives further copies of them.
#pragma once

#include "host/db/dbentity.h"

class AcDbRegion : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegion);
    AcDbRegion();
    ~AcDbRegion() override;
    AcDbRegion(const AcDbRegion& other);
    AcDbRegion& operator=(const AcDbRegion& other);

    // Appends one new region per closed loop found among the curves (AcDbCurve pointers;
    // they stay the caller's) to regions; the regions belong to the caller. Curves that
    // close no loop are left out. eInvalidInput when no loop is found.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions);

    Acad::ErrorStatus getArea(double& area) const;
    Acad::ErrorStatus getPerimeter(double& perimeter) const;
    bool isNull() const;
    int numBoundaries() const { return m_boundary.isEmpty() ? 0 : 1; }

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // Copies of the boundary curves (new, owned by the caller).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    void clear();
    AcDbVoidPtrArray m_boundary;  // AcDbCurve copies in loop order, owned by the region
};
