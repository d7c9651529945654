// AcDbHatch: loops of vertices and bulges, pattern settings, area and extents.
//
// Geometry of a loop is that of a closed polyline with the hatch's normal and elevation,
// so the polyline does the arithmetic.
#include <cmath>
#include <vector>

#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/db/dbhatch.h"
#include "host/db/dbpl.h"
#include "host/rx/detail/define.h"

using namespace host::db::detail;

// Stores hatch boundaries as loops, each with a type, vertices, one bulge per vertex and, when
// built from entities, the source ids. Loops come in from raw points or from database objects,
// whose geometry is copied at that moment. Area, transformation and extents rebuild temporary
// polylines from the stored loops on demand and cache nothing, so edits need no invalidation. All
// loops share one normal and one elevation, which is why a transformation must update them
// together with the vertices. Mutators check their arguments before they touch any member.
HOST_RX_CONS(AcDbHatch, AcDbEntity, L"HATCH")
HOST_COPY_FROM_(AcDbHatch)

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

int AcDbHatch::numLoops() const { assertReadEnabled(); return m_loops.length(); }

Acad::ErrorStatus AcDbHatch::insertLoopAt(int index, Adesk::Int32 type, const AcGePoint2dArray& vertices,
                                          const AcGeDoubleArray& bulges)
{
    assertWriteEnabled();
    // An index equal to the length is valid here and means append, which appendLoop relies on; the
    // readers and removeLoopAt reject it.
    if (index < 0 || index > m_loops.length())
        return Acad::eInvalidIndex;
    // Two vertices are enough because bulged sides can enclose an area, as a circle's two halves
    // do. Bulges come either not at all or one per vertex.
    if (vertices.length() < 2 || (!bulges.isEmpty() && bulges.length() != vertices.length()))
        return Acad::eInvalidInput;
    Loop loop;
    loop.type = type;
    loop.vertices = vertices;
    loop.bulges = bulges;
    // Keeps bulges as long as vertices, since transformBy writes both by the same index.
    if (loop.bulges.isEmpty())
        loop.bulges.setLogicalLength(vertices.length());  // zeros: straight sides
    m_loops.insertAt(index, loop);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 type, const AcGePoint2dArray& vertices, const AcGeDoubleArray& bulges)
{
    return insertLoopAt(m_loops.length(), type, vertices, bulges);
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 type, const AcDbObjectIdArray& objects)
{
    assertWriteEnabled();
    if (objects.isEmpty())
        return Acad::eInvalidInput;
    Loop loop;
    loop.type = type;
    loop.objects = objects;
    // The loop is built in a local, so a null or erased object anywhere in the list rejects the
    // whole call and leaves m_loops as it was.
    for (const AcDbObjectId& id : objects) {
        AcDbObject* o = peek(id);
        if (o == nullptr || o->isErased())
            return Acad::eInvalidInput;
        const InternalRead reading(o);
        if (auto* pl = AcDbPolyline::cast(o)) {
            for (unsigned int i = 0; i < pl->numVerts(); ++i) {
                AcGePoint2d p;
                double b = 0.0;
                pl->getPointAt(i, p);
                pl->getBulgeAt(i, b);
                loop.vertices.append(p);
                // A loop is always closed later, so an open polyline gains a side from its last
                // vertex to its first. That side is made straight: with 4 vertices, i = 3 stores 0
                // whatever bulge the polyline holds there.
                loop.bulges.append(pl->isClosed() || i + 1 < pl->numVerts() ? b : 0.0);
            }
        } else if (auto* c = AcDbCircle::cast(o)) {
            const AcGePoint3d ctr = c->center();
            const double r = c->radius();
            // A circle becomes two half circles. A bulge is the tangent of a quarter of the swept
            // angle, so 1.0 means 180 degrees; centre (5, 0) and radius 2 give the vertices (7, 0)
            // and (3, 0).
            loop.vertices.append(AcGePoint2d(ctr.x + r, ctr.y));
            loop.vertices.append(AcGePoint2d(ctr.x - r, ctr.y));
            loop.bulges.append(1.0);
            loop.bulges.append(1.0);
        }
    }
    m_loops.append(loop);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int index, Adesk::Int32& type, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_loops.length())
        return Acad::eInvalidIndex;
    const Loop& l = m_loops[index];
    type = l.type;
    vertices = l.vertices;
    bulges = l.bulges;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int index, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_loops.length())
        return Acad::eInvalidIndex;
    // Empty for a loop that was given as vertices.
    ids = m_loops[index].objects;
    return Acad::eOk;
}

Adesk::Int32 AcDbHatch::loopTypeAt(int index) const
{
    assertReadEnabled();
    // With no status to return, a bad index reads as kDefault, so callers who must tell the two
    // apart should check numLoops first.
    return index >= 0 && index < m_loops.length() ? m_loops[index].type : kDefault;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_loops.length())
        return Acad::eInvalidIndex;
    m_loops.removeAt(index);
    return Acad::eOk;
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const { assertReadEnabled(); return m_patternType; }
const ACHAR* AcDbHatch::patternName() const { assertReadEnabled(); return m_patternName.GetString(); }
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const ACHAR* name)
{
    assertWriteEnabled();
    if (name == nullptr || *name == 0)
        return Acad::eInvalidInput;
    m_patternType = type;
    m_patternName = name;
    return Acad::eOk;
}
double AcDbHatch::patternScale() const { assertReadEnabled(); return m_scale; }
Acad::ErrorStatus AcDbHatch::setPatternScale(double s)
{
    assertWriteEnabled();
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(s > 0.0))
        return Acad::eInvalidInput;
    m_scale = s;
    return Acad::eOk;
}
double AcDbHatch::patternAngle() const { assertReadEnabled(); return m_angle; }
Acad::ErrorStatus AcDbHatch::setPatternAngle(double a) { assertWriteEnabled(); m_angle = a; return Acad::eOk; }
// Decided by the pattern name alone, ignoring case; the pattern type has no say.
bool AcDbHatch::isSolidFill() const { assertReadEnabled(); return m_patternName.CompareNoCase(L"SOLID") == 0; }
AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const { assertReadEnabled(); return m_style; }
Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle s) { assertWriteEnabled(); m_style = s; return Acad::eOk; }
bool AcDbHatch::associative() const { assertReadEnabled(); return m_associative; }
// Sets the flag only; the object ids held by the loops are neither filled nor cleared.
Acad::ErrorStatus AcDbHatch::setAssociative(bool on) { assertWriteEnabled(); m_associative = on; return Acad::eOk; }
double AcDbHatch::elevation() const { assertReadEnabled(); return m_elevation; }
Acad::ErrorStatus AcDbHatch::setElevation(double e) { assertWriteEnabled(); m_elevation = e; return Acad::eOk; }
AcGeVector3d AcDbHatch::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    // Stored at unit length, whatever length the caller passes.
    m_normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) { assertWriteEnabled(); return Acad::eOk; }

namespace {
// A loop as a closed polyline of the hatch's plane (not in a database).
void asPolyline(const AcGePoint2dArray& v, const AcGeDoubleArray& b, const AcGeVector3d& n, double elevation,
                AcDbPolyline& pl)
{
    // Inserts at indices from 0, so pl must arrive empty for its vertex numbers to match the
    // loop's.
    for (int i = 0; i < v.length(); ++i)
        pl.addVertexAt(static_cast<unsigned>(i), v[i], i < b.length() ? b[i] : 0.0);
    pl.setClosed(true);
    pl.setNormal(n);
    pl.setElevation(elevation);
}

// Whether p lies inside the loop (its arcs taken at their midpoints).
bool inside(const AcDbPolyline& pl, const AcGePoint2d& p)
{
    AcGePoint2dArray ring;
    for (unsigned int i = 0; i < pl.numVerts(); ++i) {
        AcGePoint2d v;
        pl.getPointAt(i, v);
        ring.append(v);
        double b = 0.0;
        pl.getBulgeAt(i, b);
        // An arc adds its midpoint to the ring, so a unit circle stored as two halves is tested as
        // (1, 0), (0, 1), (-1, 0), (0, -1).
        if (std::fabs(b) > 1e-12) {
            AcGePoint3d mid;
            pl.getPointAtParam(i + 0.5, mid);
            // The midpoint comes back in space; projecting it on the plane's axes gives the same
            // 2D coordinates as the vertices.
            const host::db::geom::Frame f(pl.normal());
            const AcGeVector3d w = mid.asVector();
            ring.append(AcGePoint2d(w.dotProduct(f.x), w.dotProduct(f.y)));
        }
    }
    bool in = false;
    // Even-odd test along a ray towards +x, with j starting at the last point to include the
    // closing side. The strict comparisons skip horizontal sides, so the division never meets
    // zero. For p = (0, 0) in the ring above, only the side (1, 0)-(0, 1) toggles, at x = 1,
    // giving inside.
    for (int i = 0, j = ring.length() - 1; i < ring.length(); j = i++)
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
    return in;
}
}  // namespace

Acad::ErrorStatus AcDbHatch::getArea(double& area) const
{
    assertReadEnabled();
    std::vector<AcDbPolyline> loops(static_cast<std::size_t>(m_loops.length()));
    for (int i = 0; i < m_loops.length(); ++i)
        asPolyline(m_loops[i].vertices, m_loops[i].bulges, m_normal, m_elevation, loops[static_cast<std::size_t>(i)]);
    double total = 0.0;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        double a = 0.0;
        loops[i].getArea(a);
        // A loop inside an odd number of others is a hole.
        int depth = 0;
        AcGePoint2d probe;
        // One vertex stands for the whole loop, which holds as long as loops do not cross each
        // other.
        loops[i].getPointAt(0u, probe);
        for (std::size_t k = 0; k < loops.size(); ++k)
            if (k != i && inside(loops[k], probe))
                ++depth;
        // Nesting alone sets the sign; loop type and hatch style are not consulted. Nested areas
        // 100, 36 and 4 have depths 0, 1 and 2 and give 100 - 36 + 4 = 68.
        total += depth % 2 == 0 ? a : -a;
    }
    area = std::fabs(total);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    // Results gather in copies, so an error on a later loop returns with the hatch unchanged.
    AcArray<Loop> next = m_loops;
    AcGeVector3d n = m_normal;
    double elevation = m_elevation;
    for (int i = 0; i < next.length(); ++i) {
        AcDbPolyline pl;
        // Built from the members, not from n and elevation, which the previous pass has already
        // overwritten with transformed values.
        asPolyline(m_loops[i].vertices, m_loops[i].bulges, m_normal, m_elevation, pl);
        if (Acad::ErrorStatus es = pl.transformBy(m); es != Acad::eOk)
            return es;
        for (unsigned int k = 0; k < pl.numVerts(); ++k) {
            pl.getPointAt(k, next[i].vertices[static_cast<int>(k)]);
            // Bulges are read back too, so a change of sign made by the polyline's transformation
            // is not lost.
            pl.getBulgeAt(k, next[i].bulges[static_cast<int>(k)]);
        }
        n = pl.normal();
        elevation = pl.elevation();
    }
    // Without loops there is no polyline to carry the plane, so a one-vertex probe takes the
    // normal and elevation through the matrix.
    if (next.isEmpty()) {
        AcDbPolyline probe;
        probe.addVertexAt(0, AcGePoint2d(0, 0));
        probe.setNormal(m_normal);
        probe.setElevation(m_elevation);
        if (Acad::ErrorStatus es = probe.transformBy(m); es != Acad::eOk)
            return es;
        n = probe.normal();
        elevation = probe.elevation();
    }
    m_loops = next;
    m_normal = n;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    for (const Loop& l : m_loops) {
        AcDbPolyline pl;
        asPolyline(l.vertices, l.bulges, m_normal, m_elevation, pl);
        AcDbExtents part;
        // A loop that yields no extents is passed over; the call fails only if nothing was added
        // at all.
        if (pl.getGeomExtents(part) == Acad::eOk)
            ext.addExt(part);
    }
    return ext.isEmpty() ? Acad::eNullExtents : Acad::eOk;
}
