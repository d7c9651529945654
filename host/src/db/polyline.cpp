// AcDbPolyline: vertices with bulges and widths in the plane of the normal.
#include <cmath>
#include <vector>
#include <limits>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "offset_trim.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/ge/circarc.h"
#include "host/ge/linear.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::geom;

// Stores a planar polyline as vertices in the plane's own 2D coordinates, where each vertex also
// holds the bulge and widths of the segment that starts there. World geometry is derived on
// demand: toWorld and toPlane convert through a frame built from m_normal, with m_elevation as the
// height along it. Curve queries go through segment(), which turns a vertex and its successor into
// a Seg2, wrapping to vertex 0 for the closing segment. A curve parameter is the segment index
// plus a fraction within that segment, so whole numbers fall on vertices. Offsetting, splitting
// and exploding build new entities and leave this one unchanged.
HOST_RX_CONS(AcDbPolyline, AcDbCurve, L"LWPOLYLINE")
HOST_COPY_FROM_(AcDbPolyline)

AcDbPolyline::AcDbPolyline() = default;
// The argument only reserves array space; the polyline still starts with no vertices.
AcDbPolyline::AcDbPolyline(unsigned int reserved) : m_verts(static_cast<int>(reserved)) {}
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const { assertReadEnabled(); return static_cast<unsigned int>(m_verts.length()); }

// A closed polyline has one extra segment from the last vertex back to the first: 4 vertices give
// 4 segments closed and 3 open. Below two vertices the count is 0 even when closed, which also
// keeps n - 1 from wrapping round at n = 0.
unsigned int AcDbPolyline::numSegs() const
{
    const unsigned int n = static_cast<unsigned int>(m_verts.length());
    if (n < 2)
        return 0;
    return m_closed ? n : n - 1;
}

// An index equal to the vertex count appends, so with 3 vertices index 3 is accepted and 4 is
// refused. The segment that used to pass this position now ends at the new vertex but keeps its
// own bulge, so an arc there changes shape.
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double sw, double ew)
{
    assertWriteEnabled();
    if (index > static_cast<unsigned int>(m_verts.length()))
        return Acad::eInvalidIndex;
    Vertex v;
    v.pt = pt;
    v.bulge = bulge;
    // A negative width stands for "not given" and takes the constant width; an explicit 0 is kept
    // as zero width.
    v.startWidth = sw < 0.0 ? m_constWidth : sw;
    v.endWidth = ew < 0.0 ? m_constWidth : ew;
    m_verts.insertAt(static_cast<int>(index), v);
    return Acad::eOk;
}

// The previous vertex keeps its bulge, which from now on applies to the longer step to the vertex
// that followed the removed one.
Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
    assertWriteEnabled();
    if (index >= static_cast<unsigned int>(m_verts.length()))
        return Acad::eInvalidIndex;
    m_verts.removeAt(static_cast<int>(index));
    return Acad::eOk;
}

// With reuse set, the first n vertices stay and the rest are dropped; an n at or above the current
// count changes nothing. Without reuse, n is ignored and the list is emptied.
void AcDbPolyline::reset(bool reuse, unsigned int n)
{
    assertWriteEnabled();
    if (!reuse)
        m_verts.removeAll();
    else if (n < static_cast<unsigned int>(m_verts.length()))
        m_verts.setLogicalLength(static_cast<int>(n));
}

// Returns from the enclosing method, so it fits only members that return an ErrorStatus, and it
// must stand before the cast of the index to int.
#define HOST_PL_INDEX_CHECK_(i)                              \
    if ((i) >= static_cast<unsigned int>(m_verts.length()))  \
        return Acad::eInvalidIndex

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int i, AcGePoint2d& pt) const
{
    assertReadEnabled();
    HOST_PL_INDEX_CHECK_(i);
    pt = m_verts[static_cast<int>(i)].pt;
    return Acad::eOk;
}

namespace {
// The plane coordinates are measured from the world origin along the frame axes, not from a point
// on the polyline. Changing the normal or elevation therefore moves the whole polyline in space
// while the stored vertices stay the same.
AcGePoint3d toWorld(const AcGeVector3d& normal, double elevation, const AcGePoint2d& p)
{
    const Frame f(normal);
    return AcGePoint3d::kOrigin + f.x * p.x + f.y * p.y + f.z * elevation;
}
// For directions such as derivatives: neither the origin nor the elevation is added, since a
// vector has no position.
AcGeVector3d toWorld(const AcGeVector3d& normal, const AcGeVector2d& v)
{
    const Frame f(normal);
    return f.x * v.x + f.y * v.y;
}
// The inverse of the point version of toWorld, by projection onto the frame axes. The height above
// the plane is dropped from the result, so a caller that cares whether the point lies in the plane
// must ask for the elevation and compare it.
AcGePoint2d toPlane(const AcGeVector3d& normal, const AcGePoint3d& p, double* elevation = nullptr)
{
    const Frame f(normal);
    const AcGeVector3d v = p.asVector();
    if (elevation != nullptr)
        *elevation = v.dotProduct(f.z);
    return AcGePoint2d(v.dotProduct(f.x), v.dotProduct(f.y));
}
}  // namespace

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int i, AcGePoint3d& pt) const
{
    assertReadEnabled();
    HOST_PL_INDEX_CHECK_(i);
    pt = toWorld(m_normal, m_elevation, m_verts[static_cast<int>(i)].pt);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int i, const AcGePoint2d& pt)
{
    assertWriteEnabled();
    HOST_PL_INDEX_CHECK_(i);
    m_verts[static_cast<int>(i)].pt = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int i, double& bulge) const
{
    assertReadEnabled();
    HOST_PL_INDEX_CHECK_(i);
    bulge = m_verts[static_cast<int>(i)].bulge;
    return Acad::eOk;
}

// Infinite and NaN bulges are refused before the vertex is touched, because lengths, centres and
// extents are all computed from this value.
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int i, double bulge)
{
    assertWriteEnabled();
    HOST_PL_INDEX_CHECK_(i);
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    m_verts[static_cast<int>(i)].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int i, double& sw, double& ew) const
{
    assertReadEnabled();
    HOST_PL_INDEX_CHECK_(i);
    sw = m_verts[static_cast<int>(i)].startWidth;
    ew = m_verts[static_cast<int>(i)].endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int i, double sw, double ew)
{
    assertWriteEnabled();
    HOST_PL_INDEX_CHECK_(i);
    if (sw < 0.0 || ew < 0.0)
        return Acad::eInvalidInput;
    m_verts[static_cast<int>(i)].startWidth = sw;
    m_verts[static_cast<int>(i)].endWidth = ew;
    return Acad::eOk;
}

// Classifies the segment that starts at vertex i. The last vertex of an open polyline starts none
// and so reports kPoint, as does a lone vertex. Coincidence is tested before the bulge, so two
// equal points report kCoincident whatever bulge is stored.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int i) const
{
    assertReadEnabled();
    const unsigned int n = static_cast<unsigned int>(m_verts.length());
    if (n == 0 || i >= n)
        return kEmpty;
    if (n == 1)
        return kPoint;
    if (i == n - 1 && !m_closed)
        return kPoint;
    const Vertex& a = m_verts[static_cast<int>(i)];
    const Vertex& b = m_verts[static_cast<int>((i + 1) % n)];
    if (a.pt.isEqualTo(b.pt))
        return kCoincident;
    return std::fabs(a.bulge) > kZero ? kArc : kLine;
}

namespace {
// Segment i of a polyline's vertex list.
template <class V>
Seg2 segment(const AcArray<V>& v, unsigned int i)
{
    const int n = v.length();
    Seg2 s;
    s.p0 = v[static_cast<int>(i)].pt;
    s.p1 = v[static_cast<int>((i + 1) % static_cast<unsigned int>(n))].pt;
    s.bulge = v[static_cast<int>(i)].bulge;
    // Without a chord an arc has no defined centre or radius, so a bulge left on coincident points
    // is ignored here.
    if (s.p0.isEqualTo(s.p1))
        s.bulge = 0.0;
    return s;
}
}  // namespace

// The tolerance follows from the length of this one segment. On success param is the parameter on
// the whole curve, for example 2.5 for the middle of segment 2; on failure it is left as it was.
bool AcDbPolyline::onSegAt(unsigned int i, const AcGePoint2d& pt, double& param) const
{
    assertReadEnabled();
    if (i >= numSegs())
        return false;
    const Seg2 s = segment(m_verts, i);
    AcGePoint2d on;
    const double f = s.closest(pt, on);
    if (on.distanceTo(pt) > tolFor(s.length()))
        return false;
    param = i + f;
    return true;
}

void AcDbPolyline::setClosed(bool closed) { assertWriteEnabled(); m_closed = closed; }
bool AcDbPolyline::isClosed() const { assertReadEnabled(); return m_closed; }

// Looks only at segments that exist. A bulge stored on the last vertex of an open polyline does
// not count here, while hasBulges() does report it.
bool AcDbPolyline::isOnlyLines() const
{
    assertReadEnabled();
    for (unsigned int i = 0; i < numSegs(); ++i)
        if (segment(m_verts, i).isArc())
            return false;
    return true;
}

double AcDbPolyline::elevation() const { assertReadEnabled(); return m_elevation; }
void AcDbPolyline::setElevation(double e) { assertWriteEnabled(); m_elevation = e; }
double AcDbPolyline::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbPolyline::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
AcGeVector3d AcDbPolyline::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    // A normal that is already of unit length (to rounding) is kept as it is: dividing it
    // by its length again moves it by an ulp, and every read and write would move it on.
    const double lenSq = n.lengthSqrd();
    m_normal = std::abs(lenSq - 1.0) <= 4 * std::numeric_limits<double>::epsilon() ? n : n.normal();
    return Acad::eOk;
}

// The widths must match exactly, with no tolerance, at both ends of each vertex. The first start
// width is the reference, so m_constWidth is the answer only when there are no vertices. On
// failure width is not written.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
    assertReadEnabled();
    double w = m_constWidth;
    for (int i = 0; i < m_verts.length(); ++i) {
        if (i == 0)
            w = m_verts[0].startWidth;
        if (m_verts[i].startWidth != w || m_verts[i].endWidth != w)
            return Acad::eInvalidInput;
    }
    width = w;
    return Acad::eOk;
}

// The condition is written as a negated comparison so that NaN is refused along with negative
// widths. The value is also kept as the default that addVertexAt gives to later vertices.
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    if (!(width >= 0.0))
        return Acad::eInvalidInput;
    m_constWidth = width;
    for (Vertex& v : m_verts)
        v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

bool AcDbPolyline::hasWidth() const
{
    assertReadEnabled();
    for (const Vertex& v : m_verts)
        if (v.startWidth != 0.0 || v.endWidth != 0.0)
            return true;
    return false;
}

bool AcDbPolyline::hasBulges() const
{
    assertReadEnabled();
    for (const Vertex& v : m_verts)
        if (std::fabs(v.bulge) > kZero)
            return true;
    return false;
}

bool AcDbPolyline::hasPlinegen() const { assertReadEnabled(); return m_plinegen; }
void AcDbPolyline::setPlinegen(bool on) { assertWriteEnabled(); m_plinegen = on; }

double AcDbPolyline::length() const
{
    assertReadEnabled();
    double len = 0.0;
    for (unsigned int i = 0; i < numSegs(); ++i)
        len += segment(m_verts, i).length();
    return len;
}

// Maps the vertices through world space and reads them back in the frame of the new normal.
// Results are collected in locals and stored only at the end, so a refused matrix leaves the
// polyline unchanged, and the loop can keep reading the old normal and elevation.
Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    const Frame f(m_normal);
    const AcGeVector3d x = m * f.x, y = m * f.y;
    const double sx = x.length(), sy = y.length();
    // Conformal here means that the two plane axes keep equal lengths and stay perpendicular, so
    // circles in the plane remain circles. Scaling along the normal does not matter for this test.
    const bool conformal = sx > 0.0 && std::fabs(sx - sy) <= 1e-10 * (1.0 + sx) &&
                           std::fabs(x.dotProduct(y)) <= 1e-10 * (1.0 + sx * sy);
    // A circular arc stretched unequally would become an ellipse, which a bulge cannot express.
    // Straight polylines pass on, since their vertices can be mapped freely.
    if (!conformal && hasBulges())
        return Acad::eCannotScaleNonUniformly;
    // The cross product of the mapped axes stays perpendicular to the mapped plane even under
    // shear. If the matrix flattens the plane to a line there is no such direction, and the call
    // is refused.
    AcGeVector3d n = x.crossProduct(y).normal();
    if (n.isZeroLength())
        return Acad::eCannotScaleNonUniformly;
    // A mirroring matrix reverses the sense of rotation. Mirroring x to -x in a plane with normal
    // +z gives a cross product along -z; flipping it restores +z, and the negated bulges then make
    // arcs turn the other way as the mirror image requires.
    const bool mirrored = m.det() < 0.0;
    if (mirrored)
        n = -n;
    double elevation = m_elevation;
    AcArray<Vertex> out = m_verts;
    for (int i = 0; i < out.length(); ++i) {
        const AcGePoint3d w = m * toWorld(m_normal, m_elevation, m_verts[i].pt);
        // The mapped vertices all lie in one plane perpendicular to n, so the elevation is read
        // from the first vertex alone.
        out[i].pt = toPlane(n, w, i == 0 ? &elevation : nullptr);
        if (mirrored)
            out[i].bulge = -out[i].bulge;
        // Widths can follow only a uniform scale: at factor 2 a width of 0.5 becomes 1.0, while
        // the bulge needs no scaling because it depends only on the swept angle. Under unequal
        // scaling there is no single factor and the widths are kept.
        if (conformal) {
            out[i].startWidth *= sx;
            out[i].endWidth *= sx;
        }
    }
    // With no vertices to read the elevation from, the point of the old plane at plane coordinates
    // (0, 0) is mapped instead.
    if (out.isEmpty())
        toPlane(n, m * toWorld(m_normal, m_elevation, AcGePoint2d(0, 0)), &elevation);
    m_verts = out;
    m_normal = n;
    m_elevation = elevation;
    if (conformal)
        m_constWidth *= sx;
    return Acad::eOk;
}

// Vertices alone would miss the part of an arc that bulges past its ends, so candidate points on
// the arcs are added in a second pass. Widths and thickness are not included in the box.
Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    if (m_verts.isEmpty())
        return Acad::eNullExtents;
    for (const Vertex& v : m_verts)
        ext.addPoint(toWorld(m_normal, m_elevation, v.pt));
    // Arc segments: the points of each arc where a world coordinate is extreme.
    const Frame f(m_normal);
    for (unsigned int i = 0; i < numSegs(); ++i) {
        const Seg2 s = segment(m_verts, i);
        if (!s.isArc())
            continue;
        const AcGePoint2d c = s.center();
        const double r = s.radius(), a0 = s.startAngle(), t = s.sweptAngle();
        // Run the sweep counter-clockwise from its lower end.
        const double from = t >= 0.0 ? a0 : a0 + t, total = std::fabs(t);
        for (int k = 0; k < 3; ++k) {
            // On the circle, world coordinate k varies as cos(angle) * f.x[k] + sin(angle) *
            // f.y[k], which peaks at this angle and is lowest half a turn on. With f.x = (1,0,0)
            // and f.y = (0,1,0), k = 1 gives 90 and 270 degrees. A coordinate that is constant
            // over the plane just yields a point on the arc, which cannot enlarge the box wrongly.
            const double a = std::atan2(f.y[k], f.x[k]);
            for (double cand : {a, a + kPi})
                if (onSweep(cand, from, total))
                    ext.addPoint(toWorld(m_normal, m_elevation,
                                         AcGePoint2d(c.x + r * std::cos(cand), c.y + r * std::sin(cand))));
        }
    }
    return Acad::eOk;
}

// Gives one new line or arc for each segment with a length; widths have no counterpart there and
// are lost. The pieces are only appended to the array, so the caller takes them over.
Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    for (unsigned int i = 0; i < numSegs(); ++i) {
        const Seg2 s = segment(m_verts, i);
        if (s.p0.isEqualTo(s.p1))
            continue;
        AcDbCurve* piece = nullptr;
        if (s.isArc()) {
            const AcGePoint2d c = s.center();
            double a0 = s.startAngle(), a1 = a0 + s.sweptAngle();
            // An AcDbArc runs counter-clockwise about its normal, so for a clockwise segment the
            // angles change places. The shape is the same, but the arc then starts where the
            // segment ended.
            if (s.sweptAngle() < 0.0)
                std::swap(a0, a1);
            piece = new AcDbArc(toWorld(m_normal, m_elevation, c), m_normal, s.radius(), a0, a1);
        } else {
            piece = new AcDbLine(toWorld(m_normal, m_elevation, s.p0), toWorld(m_normal, m_elevation, s.p1));
            static_cast<AcDbLine*>(piece)->setNormal(m_normal);
        }
        piece->setPropertiesFrom(this);
        entitySet.append(piece);
    }
    return Acad::eOk;
}

// ---- curve parameters ------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::getStartParam(double& p) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eDegenerateGeometry;
    p = 0.0;
    return Acad::eOk;
}

// The end parameter equals the segment count: 3 for an open polyline of 4 vertices, 4 for a closed
// one, and 0 for a single vertex.
Acad::ErrorStatus AcDbPolyline::getEndParam(double& p) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eDegenerateGeometry;
    p = numSegs();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& p) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eDegenerateGeometry;
    p = toWorld(m_normal, m_elevation, m_verts[0].pt);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& p) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eDegenerateGeometry;
    p = toWorld(m_normal, m_elevation, m_closed ? m_verts[0].pt : m_verts.last().pt);
    return Acad::eOk;
}

// A single vertex has no segment to evaluate, so it answers with the vertex itself for a parameter
// that splitParam accepts.
Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& p) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (m_verts.isEmpty() || !splitParam(param, numSegs(), i, f))
        return Acad::eInvalidInput;
    const AcGePoint2d q = numSegs() == 0 ? m_verts[0].pt : segment(m_verts, i).pointAt(f);
    p = toWorld(m_normal, m_elevation, q);
    return Acad::eOk;
}

// Segments are tried in order and the first one within tolerance wins, not the nearest. A vertex
// shared by segments 0 and 1 is thus found from segment 0 as parameter 1, and the start point of a
// closed polyline gives 0 rather than the end parameter.
Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& p, double& param) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eInvalidInput;
    double elev = 0.0;
    const AcGePoint2d q = toPlane(m_normal, p, &elev);
    const double tol = tolFor(length());
    // The projection ignores height, so a point above or below the plane has to be refused here;
    // otherwise it would match the curve beneath it.
    if (std::fabs(elev - m_elevation) > tol)
        return Acad::eInvalidInput;
    if (numSegs() == 0) {
        if (q.distanceTo(m_verts[0].pt) > tol)
            return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    for (unsigned int i = 0; i < numSegs(); ++i) {
        const Seg2 s = segment(m_verts, i);
        AcGePoint2d on;
        const double f = s.closest(q, on);
        if (on.distanceTo(q) <= tol) {
            param = i + f;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

// Distance grows evenly with the fraction inside a segment, arcs included. With segment lengths 3
// and 4, parameter 1.5 gives 3 + 0.5 * 4 = 5.
Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (m_verts.isEmpty() || !splitParam(param, numSegs(), i, f))
        return Acad::eInvalidInput;
    double d = 0.0;
    for (unsigned int k = 0; k < i; ++k)
        d += segment(m_verts, k).length();
    if (numSegs() > 0)
        d += f * segment(m_verts, i).length();
    dist = d;
    return Acad::eOk;
}

// The inverse of getDistAtParam: with lengths 3 and 4, distance 5 leaves 2 after the first
// segment, and 2 / 4 gives parameter 1.5. Distances beyond either end by no more than the
// tolerance are clamped to that end.
Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double total = length(), tol = tolFor(total);
    if (m_verts.isEmpty() || !std::isfinite(dist) || dist < -tol || dist > total + tol)
        return Acad::eInvalidInput;
    double left = std::fmin(std::fmax(dist, 0.0), total);
    for (unsigned int i = 0; i < numSegs(); ++i) {
        const double len = segment(m_verts, i).length();
        // The last segment takes whatever is left, so rounding in the repeated subtraction cannot
        // run past the end. A segment of zero length would divide by zero and yields its start
        // parameter instead.
        if (left <= len || i + 1 == numSegs()) {
            param = i + (len > 0.0 ? std::fmin(left / len, 1.0) : 0.0);
            return Acad::eOk;
        }
        left -= len;
    }
    param = 0.0;
    return Acad::eOk;
}

// A polyline without segments is refused, since a single point has no direction. At a vertex the
// result belongs to the segment that splitParam selects.
Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (numSegs() == 0 || !splitParam(param, numSegs(), i, f))
        return Acad::eInvalidInput;
    d = toWorld(m_normal, segment(m_verts, i).derivAt(f));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getSecondDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (numSegs() == 0 || !splitParam(param, numSegs(), i, f))
        return Acad::eInvalidInput;
    d = toWorld(m_normal, segment(m_verts, i).secondDerivAt(f));
    return Acad::eOk;
}

// The given point is first projected along the normal, so the answer is nearest in the plane
// whatever the point's height. The first vertex seeds the search, which also covers a polyline of
// one vertex.
Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    if (m_verts.isEmpty())
        return Acad::eDegenerateGeometry;
    const AcGePoint2d q = toPlane(m_normal, given);
    AcGePoint2d best = m_verts[0].pt;
    double bestD = q.distanceTo(best);
    for (unsigned int i = 0; i < numSegs(); ++i) {
        AcGePoint2d on;
        segment(m_verts, i).closest(q, on);
        const double d = q.distanceTo(on);
        if (d < bestD) {
            bestD = d;
            best = on;
        }
    }
    if (extend && !m_closed && numSegs() > 0) {
        // The open ends continue along their straight first and last segments.
        const unsigned int last = numSegs() - 1;
        const Seg2 first = segment(m_verts, 0), end = segment(m_verts, last);
        if (!first.isArc()) {
            const AcGeVector2d d = first.p1 - first.p0;
            // t is the position along the segment's line, with 0 at its start and 1 at its end.
            // Only t < 0 is taken here, and t > 1 at the other end, since the part between was
            // already searched. A segment without length gets t = 0 and so extends in neither
            // direction.
            const double t = d.lengthSqrd() > 0 ? (q - first.p0).dotProduct(d) / d.lengthSqrd() : 0.0;
            const AcGePoint2d on = first.p0 + d * t;
            if (t < 0.0 && q.distanceTo(on) < bestD) {
                bestD = q.distanceTo(on);
                best = on;
            }
        }
        if (!end.isArc()) {
            const AcGeVector2d d = end.p1 - end.p0;
            const double t = d.lengthSqrd() > 0 ? (q - end.p0).dotProduct(d) / d.lengthSqrd() : 0.0;
            const AcGePoint2d on = end.p0 + d * t;
            if (t > 1.0 && q.distanceTo(on) < bestD) {
                bestD = q.distanceTo(on);
                best = on;
            }
        }
    }
    onCurve = toWorld(m_normal, m_elevation, best);
    return Acad::eOk;
}

// Sums signed areas first and takes the absolute value at the end, so that the arc portions can
// add to or reduce the polygon. For (0,0), (2,0), (2,1) the terms are 0, 2 and 0, which gives an
// area of 1.
Acad::ErrorStatus AcDbPolyline::getArea(double& area) const
{
    assertReadEnabled();
    const int n = m_verts.length();
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d& p = m_verts[i].pt;
        const AcGePoint2d& q = m_verts[(i + 1) % n].pt;
        a += p.x * q.y - q.x * p.y;
    }
    a *= 0.5;
    for (unsigned int i = 0; i < numSegs(); ++i)
        a += segment(m_verts, i).bulgeArea();
    // The shoelace sum runs round all vertices, so an open polyline counts as closed by a
    // straight chord from its end back to its start.
    area = std::fabs(a);
    return Acad::eOk;
}

// Prints the stored plane coordinates, not world points; they differ when the plane is tilted.
void AcDbPolyline::listFields() const
{
    CString s;
    s.Format(L"  %s  Constant width %.4f\n", m_closed ? L"Closed" : L"Open", m_constWidth);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
    for (int i = 0; i < m_verts.length(); ++i) {
        s.Format(L"  at point  X=%.4f  Y=%.4f  bulge %.4f\n", m_verts[i].pt.x, m_verts[i].pt.y, m_verts[i].bulge);
        acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
    }
}

// ---- offset ----------------------------------------------------------------------------

namespace {

// An offset segment in plane coordinates: a straight piece, or an arc on a circle with
// the direction of travel of the original (ccw for a positive bulge).
struct OffSeg {
    // When false, only the ends and widths matter, and c, r and ccw keep their defaults.
    bool arc = false;
    AcGePoint2d s, e;  // ends of the offset piece before joining
    AcGePoint2d c;     // arc centre
    // The radius after offsetting, not that of the original arc.
    double r = 0.0;
    bool ccw = true;
    double startWidth = 0.0, endWidth = 0.0;
};

// Intersections of the unbounded geometry of two offset pieces.
int meet(const OffSeg& a, const OffSeg& b, AcGePoint2d out[2])
{
    auto lineLine = [&](const OffSeg& p, const OffSeg& q) {
        const AcGeVector2d d1 = p.e - p.s, d2 = q.e - q.s;
        const double den = d1.x * d2.y - d1.y * d2.x;
        // The cross product is compared with the product of the lengths, so the parallel test
        // depends on the angle and not on the drawing's scale. Segments of zero length also end
        // here instead of dividing by zero.
        if (std::fabs(den) <= 1e-12 * d1.length() * d2.length())
            return 0;
        const AcGeVector2d w = q.s - p.s;
        // Example: from (0,0) along (1,0) against (3,-1) along (0,2), den = 2 and w = (3,-1), so t
        // = 6 / 2 = 3 and the lines meet at (3,0).
        const double t = (w.x * d2.y - w.y * d2.x) / den;
        out[0] = p.s + d1 * t;
        return 1;
    };
    auto lineCirc = [&](const OffSeg& l, const OffSeg& k) {
        const AcGeVector2d d = l.e - l.s;
        const double len = d.length();
        if (len <= 0.0)
            return 0;
        const AcGeVector2d u = d / len;
        const AcGeVector2d w = l.s - k.c;
        const double b = w.dotProduct(u);
        // The vector from the centre to the foot of the perpendicular on the line. The two hits
        // lie at equal distances either side of that foot.
        const AcGeVector2d perp = w - u * b;
        const double h = perp.length();
        // The small margin lets a tangent line count as touching despite rounding; the clamp under
        // the root below then turns the slightly negative value into 0.
        if (h > k.r * (1.0 + 1e-12))
            return 0;
        const double half = std::sqrt(std::fmax(k.r * k.r - h * h, 0.0));
        out[0] = k.c + perp + u * half;
        out[1] = k.c + perp - u * half;
        return 2;
    };
    if (!a.arc && !b.arc)
        return lineLine(a, b);
    if (a.arc != b.arc)
        return a.arc ? lineCirc(b, a) : lineCirc(a, b);
    const AcGeVector2d v = b.c - a.c;
    const double d = v.length();
    // No meeting point for concentric circles, circles too far apart, or one inside the other.
    if (d <= 0.0 || d > a.r + b.r || d < std::fabs(a.r - b.r))
        return 0;
    const AcGeVector2d u = v / d;
    // Distance from the centre of a to the chord shared by the two circles. For radii 5 and 5 with
    // centres 8 apart it is 64 / 16 = 4, and the hits lie 3 to either side of the centre line.
    const double along = (d * d + a.r * a.r - b.r * b.r) / (2.0 * d);
    const double h = std::sqrt(std::fmax(a.r * a.r - along * along, 0.0));
    const AcGePoint2d base = a.c + u * along;
    out[0] = base + AcGeVector2d(-u.y, u.x) * h;
    out[1] = base - AcGeVector2d(-u.y, u.x) * h;
    return 2;
}

// The bulge is the tangent of a quarter of the swept angle, measured in the arc's own direction of
// travel: a counter-clockwise half circle gives tan(45 degrees) = 1, a clockwise one -1. The
// points s and e are expected to lie on the circle of k.
double bulgeOf(const OffSeg& k, const AcGePoint2d& s, const AcGePoint2d& e)
{
    if (!k.arc)
        return 0.0;
    const double a0 = std::atan2(s.y - k.c.y, s.x - k.c.x), a1 = std::atan2(e.y - k.c.y, e.x - k.c.x);
    const double sweepAngle = k.ccw ? normAngle(a1 - a0) : -normAngle(a0 - a1);
    return std::tan(sweepAngle / 4.0);
}

}  // namespace

// Works in four steps: offset each segment separately, join neighbours where their extended
// geometry meets, build a raw polyline from the result, and let trimOffset cut away what folds
// back. A positive dist goes to the right of the direction of travel. Nothing is appended to
// offsetCurves until trimming has succeeded.
Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double dist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // The segments that have a length, each offset on its own.
    std::vector<OffSeg> segs;
    for (unsigned int i = 0; i < numSegs(); ++i) {
        const Seg2 s = segment(m_verts, i);
        if (s.p0.isEqualTo(s.p1))
            continue;
        OffSeg k;
        k.startWidth = m_verts[static_cast<int>(i)].startWidth;
        k.endWidth = m_verts[static_cast<int>(i)].endWidth;
        if (s.isArc()) {
            k.arc = true;
            k.ccw = s.bulge > 0.0;
            k.c = s.center();
            const double r = s.radius();
            // The right-hand side is outside a counter-clockwise arc and inside a clockwise one.
            // With radius 5 and dist 1 the offset radius is 6 or 4 respectively.
            k.r = r + (k.ccw ? dist : -dist);
            // An arc whose radius shrinks to nothing or turns negative fails the whole offset. The
            // negated comparison also catches NaN.
            if (!(k.r > 1e-10 * (1.0 + r)))
                return Acad::eInvalidInput;
            k.s = k.c + (s.p0 - k.c) * (k.r / r);
            k.e = k.c + (s.p1 - k.c) * (k.r / r);
        } else {
            const AcGeVector2d d = (s.p1 - s.p0).normal();
            // The direction turned a quarter clockwise: travel along (1,0) gives (0,-1).
            const AcGeVector2d right(d.y, -d.x);
            k.s = s.p0 + right * dist;
            k.e = s.p1 + right * dist;
        }
        segs.push_back(k);
    }
    if (segs.empty())
        return Acad::eDegenerateGeometry;
    // Joins: where consecutive offsets meet, nearest to where they end and start.
    const std::size_t n = segs.size();
    std::vector<AcGePoint2d> starts(n), ends(n);
    for (std::size_t i = 0; i < n; ++i) {
        starts[i] = segs[i].s;
        ends[i] = segs[i].e;
    }
    std::vector<bool> gap(n, false);  // a straight filler before segment i
    // A closed polyline also joins its last piece to its first; an open one leaves its two outer
    // ends where the offset put them.
    const std::size_t joins = m_closed ? n : n - 1;
    for (std::size_t j = 0; j < joins; ++j) {
        const std::size_t a = j, b = (j + 1) % n;
        // Neighbours that already touch, as after a tangent line and arc, need no join.
        // Intersecting them would be poorly conditioned, since they run almost parallel there.
        if (segs[a].e.isEqualTo(segs[b].s))
            continue;
        AcGePoint2d pts[2];
        const int count = meet(segs[a], segs[b], pts);
        if (count == 0) {
            gap[b] = true;
            continue;
        }
        // Two circles, or a line and a circle, can meet twice. The hit nearer the middle of the
        // space between the two ends is the corner that belongs to this join.
        const AcGePoint2d mid = segs[a].e + (segs[b].s - segs[a].e) * 0.5;
        AcGePoint2d best = pts[0];
        if (count == 2 && pts[1].distanceTo(mid) < pts[0].distanceTo(mid))
            best = pts[1];
        ends[a] = best;
        starts[b] = best;
    }
    // The clone carries over the entity's properties, plane and default width; its vertices are
    // replaced. It serves only as a template for the final pieces and is deleted on both ways out
    // below.
    auto* copy = AcDbPolyline::cast(clone());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    copy->m_verts.removeAll();
    for (std::size_t i = 0; i < n; ++i) {
        if (gap[i] && (i > 0 || m_closed)) {
            // The offsets do not meet: a straight filler from the previous end.
            const std::size_t prev = (i + n - 1) % n;
            Vertex f;
            f.pt = ends[prev];
            copy->m_verts.append(f);
        }
        Vertex v;
        v.pt = starts[i];
        // The joins may have moved either end along the circle, so the original bulge no longer
        // fits and is worked out again from the final ends.
        v.bulge = bulgeOf(segs[i], starts[i], ends[i]);
        v.startWidth = segs[i].startWidth;
        v.endWidth = segs[i].endWidth;
        copy->m_verts.append(v);
    }
    // An open polyline needs one more vertex to end its last segment; a closed one returns to its
    // first vertex instead.
    if (!m_closed) {
        Vertex last;
        last.pt = ends[n - 1];
        last.startWidth = m_verts.last().startWidth;
        last.endWidth = m_verts.last().endWidth;
        copy->m_verts.append(last);
    }
    // Parts of the joined offset that fold back over the original are cut away; what is
    // left comes back as one polyline where it stays in one piece.
    std::vector<Seg2> original;
    for (unsigned int i = 0; i < numSegs(); ++i)
        if (const Seg2 s = segment(m_verts, i); !s.p0.isEqualTo(s.p1))
            original.push_back(s);
    // trimOffset works on plain vertex records, so the raw polyline is copied into that form and
    // its paths are copied back below.
    std::vector<OffVertex> raw(static_cast<std::size_t>(copy->m_verts.length()));
    for (int i = 0; i < copy->m_verts.length(); ++i) {
        const Vertex& v = copy->m_verts[i];
        raw[static_cast<std::size_t>(i)] = {v.pt, v.bulge, v.startWidth, v.endWidth};
    }
    std::vector<OffPath> paths;
    if (!trimOffset(original, raw, m_closed, dist, paths)) {
        delete copy;
        return Acad::eInvalidInput;
    }
    for (const OffPath& path : paths) {
        auto* piece = AcDbPolyline::cast(copy->clone());
        piece->m_verts.removeAll();
        for (const OffVertex& v : path.v) {
            Vertex w;
            w.pt = v.pt;
            w.bulge = v.bulge;
            w.startWidth = v.startWidth;
            w.endWidth = v.endWidth;
            piece->m_verts.append(w);
        }
        // Trimming may open a closed outline, so each piece takes its closed state from its path
        // and not from the source.
        piece->m_closed = path.closed;
        offsetCurves.append(piece);
    }
    delete copy;
    return Acad::eOk;
}

// ---- segments as host geometry ---------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int i, AcGeLineSeg2d& seg) const
{
    assertReadEnabled();
    if (i >= numSegs())
        return Acad::eInvalidIndex;
    const Seg2 s = segment(m_verts, i);
    if (s.isArc())
        return Acad::eNotApplicable;
    seg.set(s.p0, s.p1);
    return Acad::eOk;
}

// An arc segment is refused with eNotApplicable, and getArcSegAt does the reverse, so a caller can
// try one and then the other.
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int i, AcGeLineSeg3d& seg) const
{
    assertReadEnabled();
    if (i >= numSegs())
        return Acad::eInvalidIndex;
    const Seg2 s = segment(m_verts, i);
    if (s.isArc())
        return Acad::eNotApplicable;
    seg.set(toWorld(m_normal, m_elevation, s.p0), toWorld(m_normal, m_elevation, s.p1));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int i, AcGeCircArc2d& arc) const
{
    assertReadEnabled();
    if (i >= numSegs())
        return Acad::eInvalidIndex;
    const Seg2 s = segment(m_verts, i);
    if (!s.isArc())
        return Acad::eNotApplicable;
    // Start, middle and end fix the arc without handling angles, and the middle point settles
    // which of the two arcs over the chord is meant.
    arc.set(s.p0, s.pointAt(0.5), s.p1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int i, AcGeCircArc3d& arc) const
{
    assertReadEnabled();
    if (i >= numSegs())
        return Acad::eInvalidIndex;
    const Seg2 s = segment(m_verts, i);
    if (!s.isArc())
        return Acad::eNotApplicable;
    arc.set(toWorld(m_normal, m_elevation, s.p0), toWorld(m_normal, m_elevation, s.pointAt(0.5)),
            toWorld(m_normal, m_elevation, s.p1));
    return Acad::eOk;
}

// Produces one open polyline for each stretch between neighbouring cuts, in order along the curve.
// A closed source gives open pieces too: its closing segment is covered because segs counts it,
// but the pieces before and after vertex 0 are not merged.
Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    const unsigned int segs = numSegs();
    if (segs == 0)
        return Acad::eDegenerateGeometry;
    std::vector<double> cuts;
    if (!cutParams(params.asArrayPtr(), params.length(), 0.0, segs, cuts))
        return Acad::eInvalidInput;
    // Adding both ends makes each neighbouring pair of cuts one piece. With 3 segments and a cut
    // at 1.5 the pieces cover 0 to 1.5 and 1.5 to 3.
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(static_cast<double>(segs));
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        auto* piece = AcDbPolyline::cast(clone());
        piece->m_verts.removeAll();
        piece->m_closed = false;
        // Vertices: the point at a, every vertex strictly between, the point at b; each
        // carries the part of its segment's bulge that the piece keeps.
        std::vector<double> stops = {a};
        // Starting at floor(a) + 1 avoids repeating a when it is itself a vertex. For a = 1.5 and
        // b = 3 the stops are 1.5, 2 and 3.
        for (unsigned int v = static_cast<unsigned int>(std::floor(a)) + 1; v < b; ++v)
            stops.push_back(v);
        stops.push_back(b);
        for (std::size_t s = 0; s < stops.size(); ++s) {
            Vertex v;
            unsigned int i = 0;
            double f = 0.0;
            splitParam(stops[s], segs, i, f);
            v.pt = segment(m_verts, i).pointAt(f);
            // The last stop starts no segment within the piece, so it keeps the default bulge and
            // widths.
            if (s + 1 < stops.size()) {
                unsigned int si = 0;
                double f0 = 0.0;
                splitParam(stops[s], segs, si, f0);
                // A whole-number stop may be split as the end of one segment instead of the start
                // of the next. The point is the same either way, but the bulge and widths must
                // come from the segment that leaves it.
                if (f0 >= 1.0 - 1e-12 && si + 1 < segs) {
                    ++si;
                    f0 = 0.0;
                }
                const double f1 = stops[s + 1] - si;
                const Seg2 seg = segment(m_verts, si);
                // The swept angle is divided, not the bulge, because the two are not proportional.
                // Half of a half circle with bulge 1 gets tan(180 * 0.5 / 4 degrees), about 0.414,
                // and not 0.5.
                v.bulge = seg.isArc() ? std::tan(seg.sweptAngle() * (std::fmin(f1, 1.0) - f0) / 4.0) : 0.0;
                v.startWidth = m_verts[static_cast<int>(si)].startWidth;
                v.endWidth = m_verts[static_cast<int>(si)].endWidth;
            }
            piece->m_verts.append(v);
        }
        out.append(piece);
    }
    return Acad::eOk;
}
