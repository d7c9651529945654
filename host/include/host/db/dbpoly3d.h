// AcDb3dPolyline (straight segments between points in space) and the vertex objects of
// the older polylines: AcDbVertex, AcDb2dVertex, AcDb3dPolylineVertex.
//
// Both older polylines keep their vertices inside them here. A vertex object is a value
// handed to appendVertex, which copies it in and takes it over: for a polyline in no
// database the polyline deletes the vertex at once and the caller must not touch it
// again. Vertex objects in a database (appending to a polyline in a database, and
// vertexIterator) are not built: those calls fail with a "not implemented" note.
//
// A 3D polyline's parameter runs over vertex indexes (0 at the first vertex, n-1 at the
// last, n at the end of the closing segment of a closed one); inside a segment it grows
// in proportion to the length travelled.
#pragma once

#include "host/db/dbsolid.h"

class AcDbObjectIterator;

class AcDbVertex : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbVertex);
    AcDbVertex();
    ~AcDbVertex() override;
};

namespace AcDb {
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

// A vertex of a 2D polyline: its position in the polyline's plane (z is ignored; the
// polyline's elevation gives the height), the bulge and widths of the segment it starts.
class AcDb2dVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dVertex);
    AcDb2dVertex();
    explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                          double endWidth = 0.0);
    ~AcDb2dVertex() override;

    AcDb::Vertex2dType vertexType() const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double bulge() const;
    Acad::ErrorStatus setBulge(double bulge);
    double startWidth() const;
    Acad::ErrorStatus setStartWidth(double w);  // eInvalidInput for a negative width
    double endWidth() const;
    Acad::ErrorStatus setEndWidth(double w);
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    AcGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
};

// A vertex of a 3D polyline: a point in world coordinates.
class AcDb3dPolylineVertex : public AcDbVertex {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
    ~AcDb3dPolylineVertex() override;

    AcDb::Vertex3dType vertexType() const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    AcGePoint3d m_position;
};

class AcDb3dPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
    ~AcDb3dPolyline() override;

    AcDb::Poly3dType polyType() const;
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    // Adds the vertex at the end (see the banner for who owns it afterwards).
    // eNullObjectPointer for null; eNotImplementedYet (vertex left with the caller) for
    // a polyline in a database.
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
    // Not built (vertex objects in a database): null with a note.
    AcDbObjectIterator* vertexIterator() const;

    // Host side: the vertices in order, and their number.
    const AcGePoint3dArray& vertices() const { return m_points; }
    int numVerts() const { return m_points.length(); }
    double length() const;

    bool isClosed() const override;
    bool isPeriodic() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // Parameters, distances and points off the curve answer eInvalidInput (output
    // unchanged); so does every query on a polyline without vertices.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    using AcDbCurve::getClosestPointTo;
    // The area enclosed by the vertices as a closed figure when they lie in one plane;
    // eNotApplicable when they do not.
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // One line per segment (new, owned by the caller), with the polyline's properties.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    int numSegs() const;
    AcGePoint3d segStart(int i) const { return m_points[i]; }
    AcGePoint3d segEnd(int i) const { return m_points[(i + 1) % m_points.length()]; }

    AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
    AcGePoint3dArray m_points;
    bool m_closed = false;
};
