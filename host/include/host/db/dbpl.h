// AcDbPolyline: the lightweight polyline, a chain of straight and arc segments in the
// plane of its normal at its elevation.
//
// Vertex i carries a point (plane coordinates), a bulge and a start and end width for
// the segment from vertex i to vertex i+1 (for the last vertex, the closing segment of a
// closed polyline). A bulge is the tangent of a quarter of the segment's swept angle,
// positive counter-clockwise about the normal; 0 is straight. Bulge arcs are exact arcs.
#pragma once

#include "host/db/dbentity.h"

class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;

class AcDbPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    AcDbPolyline();
    explicit AcDbPolyline(unsigned int reservedVertices);
    ~AcDbPolyline() override;

    unsigned int numVerts() const;
    // Inserts before index (index == numVerts appends); eInvalidIndex (unchanged) beyond.
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    void reset(bool reuse, unsigned int numVerts);
    // Takes the vertices, closure, elevation, normal, thickness and properties of an
    // AcDb2dPolyline (eIllegalReplacement for another kind). With transferId the 2D
    // polyline's place in the database would pass to this one: that is not built here
    // (eNotImplementedYet); without it the source is left as it is.
    Acad::ErrorStatus convertFrom(AcDbEntity*& source, bool transferId = true);

    // Plane coordinates / world position of a vertex; eInvalidIndex (output unchanged)
    // for an index out of range.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    // A width of -1 (the default at addVertexAt) means the constant width.
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    SegType segType(unsigned int index) const;
    // The segment from vertex index as host geometry (plane coordinates, or world
    // coordinates for the 3D forms): eInvalidIndex for no such segment, eNotApplicable
    // when the segment is of the other kind; the output is unchanged on failure.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& seg) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
    bool onSegAt(unsigned int index, const AcGePoint2d& pt, double& param) const;

    void setClosed(bool closed);
    bool isOnlyLines() const;
    double elevation() const;
    void setElevation(double elevation);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The constant width; eInvalidInput when the vertices carry different widths.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);
    bool hasWidth() const;
    bool hasBulges() const;
    bool hasPlinegen() const;
    void setPlinegen(bool on);
    double length() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    bool isClosed() const override;
    bool isPeriodic() const override { return false; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getArea(double& area) const override;
    // One polyline offset by dist (positive to the right of travel), its segments joined
    // where their offsets meet; eInvalidInput when an arc segment would vanish.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // Open pieces between the parameters (a closed polyline is cut at its start too).
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;

protected:
    void listFields() const override;

private:
    struct Vertex {
        AcGePoint2d pt;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
        bool operator==(const Vertex& v) const { return pt == v.pt && bulge == v.bulge; }
    };
    unsigned int numSegs() const;
    AcArray<Vertex> m_verts;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_constWidth = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
