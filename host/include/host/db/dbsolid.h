// AcDbSolid (a filled triangle or quadrilateral) and AcDb2dPolyline (the older polyline
// kind, read from drawings; AcDbPolyline::convertFrom turns one into a lightweight one).
#pragma once

#include "host/db/dbpl.h"

class AcDbSolid : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbSolid);
    AcDbSolid();
    // The corners in drawing order of the original host: 1, 2, 4 and 3 round the shape.
    AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    ~AcDbSolid() override;

    // Corner 0 to 3; eInvalidIndex for another index.
    Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& p) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& p);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    AcGePoint3d m_pts[4];
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}

class AcDb2dVertex;
class AcDbObjectIterator;

// Its vertices are kept inside it here (vertex objects are only handed in): plane
// coordinates of its normal at its elevation, with a bulge and widths each, as for
// AcDbPolyline.
class AcDb2dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
    AcDb2dPolyline();
    // Vertices (their z is ignored; the elevation gives the height), optional bulges
    // (one per vertex).
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                   bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const AcGeDoubleArray* bulges = nullptr);
    ~AcDb2dPolyline() override;

    AcDb::Poly2dType polyType() const;
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    double elevation() const;
    Acad::ErrorStatus setElevation(double e);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Adds the vertex at the end: its x and y in the polyline's plane, its bulge and
    // widths. For a polyline in no database the vertex object is deleted once copied in
    // (the caller must not use it again); eNullObjectPointer for null; eNotImplementedYet
    // with a note, the vertex left with the caller, for a polyline in a database.
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
    // Vertex objects in a database are not built: null with a note.
    AcDbObjectIterator* vertexIterator() const;
    // Host side: the vertices as a lightweight polyline's (plane coordinates, bulges).
    const AcDbPolyline& shape() const { return m_shape; }

    bool isClosed() const override;
    Acad::ErrorStatus getStartParam(double& p) const override { assertReadEnabled(); return m_shape.getStartParam(p); }
    Acad::ErrorStatus getEndParam(double& p) const override { assertReadEnabled(); return m_shape.getEndParam(p); }
    Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override { assertReadEnabled(); return m_shape.getStartPoint(p); }
    Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override { assertReadEnabled(); return m_shape.getEndPoint(p); }
    Acad::ErrorStatus getPointAtParam(double t, AcGePoint3d& p) const override { assertReadEnabled(); return m_shape.getPointAtParam(t, p); }
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& t) const override { assertReadEnabled(); return m_shape.getParamAtPoint(p, t); }
    Acad::ErrorStatus getDistAtParam(double t, double& d) const override { assertReadEnabled(); return m_shape.getDistAtParam(t, d); }
    Acad::ErrorStatus getParamAtDist(double d, double& t) const override { assertReadEnabled(); return m_shape.getParamAtDist(d, t); }
    Acad::ErrorStatus getArea(double& a) const override { assertReadEnabled(); return m_shape.getArea(a); }

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // Lines and arcs of its segments (new, owned by the caller).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
    AcDbPolyline m_shape;  // the geometry, not in a database
};
