// AcDbSolid and AcDb2dPolyline, and AcDbPolyline::convertFrom.
#include "dbimpl.h"
#include "host/db/dbsolid.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

// Implements a four-cornered solid, a 2D polyline, and the conversion of that polyline into an
// AcDbPolyline. The solid works on its own points, normal and thickness. The 2D polyline keeps its
// type itself and hands its geometry to an inner AcDbPolyline, m_shape, after checking its own
// open state. That is why convertFrom can copy the inner shape field by field with no geometry to
// recompute.
HOST_RX_CONS(AcDbSolid, AcDbEntity, L"SOLID")
HOST_RX_CONS(AcDb2dPolyline, AcDbCurve, L"POLYLINE")
HOST_COPY_FROM_(AcDbSolid)
HOST_COPY_FROM_(AcDb2dPolyline)

// ---- AcDbSolid -------------------------------------------------------------------------

AcDbSolid::AcDbSolid() = default;
// Only the corners are set. The normal is not worked out from them, so a solid off the default
// plane needs setNormal as well.
AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
    : m_pts{p0, p1, p2, p3}
{
}
AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 i, AcGePoint3d& p) const
{
    assertReadEnabled();
    // The index is unsigned, so the upper bound is enough. On failure p keeps its value.
    if (i > 3)
        return Acad::eInvalidIndex;
    p = m_pts[i];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 i, const AcGePoint3d& p)
{
    assertWriteEnabled();
    if (i > 3)
        return Acad::eInvalidIndex;
    m_pts[i] = p;
    return Acad::eOk;
}
double AcDbSolid::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbSolid::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
AcGeVector3d AcDbSolid::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    // A zero vector has no direction to normalise, so it is refused and the old normal stays.
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    // Unit length matters because getGeomExtents multiplies the normal by the thickness. Given
    // (0,0,5) and thickness 2, the offset is 2 and not 10.
    m_normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_pts)
        p = m * p;
    const AcGeVector3d n = m * m_normal;
    // A matrix that flattens the normal to nothing leaves the previous one in place, so m_normal
    // keeps a usable direction.
    if (!n.isZeroLength())
        m_normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    for (const AcGePoint3d& p : m_pts) {
        ext.addPoint(p);
        // A thick solid also reaches the corners shifted along the normal, and a negative
        // thickness shifts them the other way.
        if (m_thickness != 0.0)
            ext.addPoint(p + m_normal * m_thickness);
    }
    return Acad::eOk;
}

// ---- AcDb2dPolyline --------------------------------------------------------------------

AcDb2dPolyline::AcDb2dPolyline() = default;
// The z of each vertex is dropped, and the height comes from elevation alone. Vertices beyond the
// end of bulges, or all of them when it is null, get bulge 0, a straight segment. Every vertex
// gets the same start and end width.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation, bool closed,
                               double sw, double ew, const AcGeDoubleArray* bulges)
    : m_type(type)
{
    for (int i = 0; i < vertices.length(); ++i)
        m_shape.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(vertices[i].x, vertices[i].y),
                            bulges && i < bulges->length() ? (*bulges)[i] : 0.0, sw, ew);
    m_shape.setClosed(closed);
    m_shape.setElevation(elevation);
}
AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb::Poly2dType AcDb2dPolyline::polyType() const { assertReadEnabled(); return m_type; }
// Changes the stored type only; the vertices are not refitted.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType t) { assertWriteEnabled(); m_type = t; return Acad::eOk; }
// Closing sets a flag on the shape and adds no vertex, so makeOpen can undo it.
Acad::ErrorStatus AcDb2dPolyline::makeClosed() { assertWriteEnabled(); m_shape.setClosed(true); return Acad::eOk; }
Acad::ErrorStatus AcDb2dPolyline::makeOpen() { assertWriteEnabled(); m_shape.setClosed(false); return Acad::eOk; }
bool AcDb2dPolyline::isClosed() const { assertReadEnabled(); return m_shape.isClosed(); }
double AcDb2dPolyline::elevation() const { assertReadEnabled(); return m_shape.elevation(); }
Acad::ErrorStatus AcDb2dPolyline::setElevation(double e) { assertWriteEnabled(); m_shape.setElevation(e); return Acad::eOk; }
double AcDb2dPolyline::thickness() const { assertReadEnabled(); return m_shape.thickness(); }
// The shape's own status is passed on here, as in setNormal and transformBy, so a refusal reaches
// the caller.
Acad::ErrorStatus AcDb2dPolyline::setThickness(double t) { assertWriteEnabled(); return m_shape.setThickness(t); }
AcGeVector3d AcDb2dPolyline::normal() const { assertReadEnabled(); return m_shape.normal(); }
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) { assertWriteEnabled(); return m_shape.setNormal(n); }
Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& m) { assertWriteEnabled(); return m_shape.transformBy(m); }
Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& ext) const { assertReadEnabled(); return m_shape.getGeomExtents(ext); }

Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    // The pieces go into a local array first, so a failure adds nothing to entitySet.
    Acad::ErrorStatus es = m_shape.explode(pieces);
    if (es != Acad::eOk)
        return es;
    // The inner shape does not carry this entity's layer, colour and so on, so the pieces take
    // them from the outer polyline.
    for (void* p : pieces)
        static_cast<AcDbEntity*>(p)->setPropertiesFrom(this);
    entitySet.append(pieces);
    return Acad::eOk;
}

// ---- AcDbPolyline::convertFrom ---------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& source, bool transferId)
{
    assertWriteEnabled();
    auto* old = AcDb2dPolyline::cast(source);
    if (old == nullptr)
        return Acad::eIllegalReplacement;
    // Refused before any field is written, so this polyline is unchanged.
    if (transferId) {
        host::sim::notImplemented("AcDbPolyline::convertFrom with the id transferred");
        return Acad::eNotImplementedYet;
    }
    old->assertReadEnabled();
    const AcDbPolyline& shape = old->shape();
    // The guard has a name so that it lives to the end of the function, past the field copies
    // below. An unnamed temporary would be gone after this statement.
    const host::db::detail::InternalRead reading(&shape);
    m_verts = shape.m_verts;
    m_closed = shape.m_closed;
    m_elevation = shape.m_elevation;
    m_normal = shape.m_normal;
    m_thickness = shape.m_thickness;
    m_constWidth = shape.m_constWidth;
    // Layer, colour and the like come from the outer polyline, not from its shape. The source is
    // neither deleted nor replaced, so the caller still has it to deal with.
    return setPropertiesFrom(old);
}
