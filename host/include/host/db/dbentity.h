// AcDbEntity, AcDbCurve and AcDbExtents: the common part of every drawable object.
//
// An entity carries its properties (layer, line type, colour, line weight, line-type
// scale, visibility, transparency) and computes its geometry for real. Property setters
// and transformBy need the entity open for write; getters need it open for read (an
// entity not in a database is always both).
//
// Curve parameters: a line's run over [0, length]; an arc's over [start angle, end
// angle] with the end raised by 2*pi when smaller (a circle's over [0, 2*pi]); a
// polyline's over vertex indexes, the fraction inside a segment proportional to its
// length along the segment. Distances are lengths along the curve from its start.
#pragma once

#include <algorithm>

#include "host/db/cmcolor.h"
#include "host/db/dbobject.h"
#include "host/ge/matrix.h"
#include "host/ge/point.h"

// An axis-aligned box in world coordinates. A new box is empty (it holds no point);
// adding an empty box to another changes nothing.
class AcDbExtents {
public:
    AcDbExtents() = default;
    AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

    AcGePoint3d minPoint() const { return m_min; }
    AcGePoint3d maxPoint() const { return m_max; }
    // Sets both corners (eInvalidExtents, unchanged, when a coordinate of min exceeds max).
    Acad::ErrorStatus set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
    // (Inline: every extents query of every entity grows a box point by point.)
    void addPoint(const AcGePoint3d& p)
    {
        if (m_empty) {
            m_min = m_max = p;
            m_empty = false;
            return;
        }
        m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
        m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    }
    void addExt(const AcDbExtents& other);
    // Grows the box by the vector's components on both sides; an empty box is unchanged.
    Acad::ErrorStatus expandBy(const AcGeVector3d& v);
    // The box of the transformed corners.
    void transformBy(const AcGeMatrix3d& m);
    bool isEmpty() const { return m_empty; }

private:
    AcGePoint3d m_min, m_max;
    bool m_empty = true;
};

// A path to a sub-entity; the host answers only for whole entities (the null path).
class AcDbFullSubentPath {
public:
    AcDbFullSubentPath() = default;
    bool operator==(const AcDbFullSubentPath&) const { return true; }
};
extern const AcDbFullSubentPath kNullSubent;

class AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    ~AcDbEntity() override;

    // The owning block table record (the owner id).
    AcDbObjectId blockId() const { return ownerId(); }

    // The layer name as a new copy the caller frees with acutDelString (null when the
    // entity has no layer yet); the layer's id (null until set or appended).
    ACHAR* layer() const;
    AcDbObjectId layerId() const;
    // By name the layer is looked up in the entity's database (the working database for
    // an entity not in one): eKeyNotFound (unchanged) when it has no such layer.
    Acad::ErrorStatus setLayer(const ACHAR* name, bool doSubents = true, bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);

    AcCmColor color() const;
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    // 256 by layer (the default), 0 by block, 1 to 255 an index colour.
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true);

    // As layer(): a copy the caller frees with acutDelString, or null.
    ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId id, bool doSubents = true);
    double linetypeScale() const;
    Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
    AcDb::Visibility visibility() const;
    Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);
    AcCmTransparency transparency() const;
    Acad::ErrorStatus setTransparency(const AcCmTransparency& t, bool doSubents = true);

    // Copies layer, line type, colour, line weight, line-type scale, visibility and
    // transparency of other.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
    // Gives the properties that are not set yet the database's current values
    // (the entity's database, or db, or the working database).
    void setDatabaseDefaults(AcDbDatabase* db = nullptr);

    // Highlighting is shown state only (not stored in drawing files); isHighlighted
    // reads it back.
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent, bool highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent, bool highlightAll = false) const;
    bool isHighlighted() const { return m_highlighted; }

    // Geometry. transformBy needs write; eCannotScaleNonUniformly for a matrix the entity
    // cannot follow (unchanged then). getTransformedCopy gives a new entity not in a
    // database, owned by the caller (null on failure).
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    // The world box of the entity, arcs' extreme points included; eNullExtents when the
    // entity has no extent (extents left empty).
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Appends the intersection points with other to points (never cleared). Crossings
    // and touching end points count; overlaps give no points. eNotImplementedYet (and a
    // note) for a pair of kinds the host does not compute.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    // Appends the simpler entities this one breaks into (new, not in a database, owned by
    // the caller) to entitySet. eNotApplicable for an entity that does not explode.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    void list() const override;

protected:
    AcDbEntity();
    AcDbEntity(const AcDbEntity&) = default;
    AcDbEntity& operator=(const AcDbEntity&) = default;
    // The kind-specific lines of list().
    virtual void listFields() const {}

private:
    friend struct AcDbObjectAccess;
    AcDbObjectId m_layer;
    AcDbObjectId m_linetype;
    AcCmColor m_color;
    bool m_colorSet = false;
    double m_ltscale = 1.0;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    bool m_lineWeightSet = false;
    AcDb::Visibility m_visibility = AcDb::kVisible;
    AcCmTransparency m_transparency;
    mutable bool m_highlighted = false;
};

class AcDbCurve : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);
    ~AcDbCurve() override;

    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    // eInvalidInput when param lies outside the curve's parameter range (by more than
    // the point tolerance); outputs unchanged on failure.
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    // eInvalidInput when the point is not on the curve (within 1e-8 times one plus the
    // curve's size, in drawing units).
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
    // The nearest point of the curve (of its unbounded extension with extend).
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                bool extend = false) const;
    // The nearest point seen along direction (projected on the curve's plane first).
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, bool extend = false) const;
    // The enclosed area (an open curve closed by the chord from its end to its start);
    // lines answer 0.
    virtual Acad::ErrorStatus getArea(double& area) const;
    // Appends new curves offset by dist (not in a database, owned by the caller).
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    // Appends the pieces between the parameters / points (new, not in a database, owned
    // by the caller), in order along the curve; parameters at the ends or repeated are
    // passed over, so no cut point gives one piece, a copy. eInvalidInput (nothing
    // appended) for a parameter outside the curve or a point not on it.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    // Moves the start or end so that the curve reaches newParam / toPoint.
    virtual Acad::ErrorStatus extend(double newParam);
    virtual Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint);

protected:
    AcDbCurve();
    AcDbCurve(const AcDbCurve&) = default;
    AcDbCurve& operator=(const AcDbCurve&) = default;
};
