// AcDb3dPolyline, the vertex objects, and appending vertices to 2D and 3D polylines.
#include <cmath>

#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/db/dbpoly3d.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using host::db::geom::splitParam;
using host::db::geom::tolFor;

HOST_RX_CONS(AcDbVertex, AcDbEntity, L"VERTEX")
HOST_RX_CONS(AcDb2dVertex, AcDbVertex, L"VERTEX")
HOST_RX_CONS(AcDb3dPolylineVertex, AcDbVertex, L"VERTEX")
HOST_RX_CONS(AcDb3dPolyline, AcDbCurve, L"POLYLINE")
HOST_COPY_FROM_(AcDb2dVertex)
HOST_COPY_FROM_(AcDb3dPolylineVertex)
HOST_COPY_FROM_(AcDb3dPolyline)

namespace {

// Whether the vertex may be appended to the polyline: eOk for a vertex and polyline in no
// database; vertex objects in a database are not built (a note, eNotImplementedYet).
Acad::ErrorStatus checkAppend(const AcDbEntity* polyline, const AcDbVertex* vertex, const char* what)
{
    if (vertex == nullptr)
        return Acad::eNullObjectPointer;
    if (!polyline->objectId().isNull() || !vertex->objectId().isNull()) {
        host::sim::notImplemented(what);
        return Acad::eNotImplementedYet;
    }
    return Acad::eOk;
}

}  // namespace

// ---- vertex objects --------------------------------------------------------------------

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth)
    : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth)
{
}
AcDb2dVertex::~AcDb2dVertex() = default;
AcDb::Vertex2dType AcDb2dVertex::vertexType() const { assertReadEnabled(); return AcDb::k2dVertex; }
AcGePoint3d AcDb2dVertex::position() const { assertReadEnabled(); return m_position; }
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }
double AcDb2dVertex::bulge() const { assertReadEnabled(); return m_bulge; }
Acad::ErrorStatus AcDb2dVertex::setBulge(double b)
{
    assertWriteEnabled();
    if (!std::isfinite(b))
        return Acad::eInvalidInput;
    m_bulge = b;
    return Acad::eOk;
}
double AcDb2dVertex::startWidth() const { assertReadEnabled(); return m_startWidth; }
Acad::ErrorStatus AcDb2dVertex::setStartWidth(double w)
{
    assertWriteEnabled();
    if (!(w >= 0.0))
        return Acad::eInvalidInput;
    m_startWidth = w;
    return Acad::eOk;
}
double AcDb2dVertex::endWidth() const { assertReadEnabled(); return m_endWidth; }
Acad::ErrorStatus AcDb2dVertex::setEndWidth(double w)
{
    assertWriteEnabled();
    if (!(w >= 0.0))
        return Acad::eInvalidInput;
    m_endWidth = w;
    return Acad::eOk;
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : m_position(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;
AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const { assertReadEnabled(); return AcDb::k3dSimpleVertex; }
AcGePoint3d AcDb3dPolylineVertex::position() const { assertReadEnabled(); return m_position; }
Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& p)
{
    assertWriteEnabled();
    m_position = p;
    return Acad::eOk;
}

// ---- appending vertices to a 2D polyline ---------------------------------------------------

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = checkAppend(this, vertex, "AcDb2dPolyline::appendVertex in a database");
    if (es != Acad::eOk)
        return es;
    const AcGePoint3d p = vertex->position();
    m_shape.addVertexAt(m_shape.numVerts(), AcGePoint2d(p.x, p.y), vertex->bulge(), vertex->startWidth(),
                        vertex->endWidth());
    delete vertex;
    id = AcDbObjectId::kNull;
    return Acad::eOk;
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const
{
    host::sim::notImplemented("AcDb2dPolyline::vertexIterator");
    return nullptr;
}

// ---- AcDb3dPolyline --------------------------------------------------------------------

AcDb3dPolyline::AcDb3dPolyline() = default;
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : m_type(type), m_points(vertices), m_closed(closed)
{
}
AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb::Poly3dType AcDb3dPolyline::polyType() const { assertReadEnabled(); return m_type; }
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType t) { assertWriteEnabled(); m_type = t; return Acad::eOk; }
Acad::ErrorStatus AcDb3dPolyline::makeClosed() { assertWriteEnabled(); m_closed = true; return Acad::eOk; }
Acad::ErrorStatus AcDb3dPolyline::makeOpen() { assertWriteEnabled(); m_closed = false; return Acad::eOk; }
bool AcDb3dPolyline::isClosed() const { assertReadEnabled(); return m_closed; }

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = checkAppend(this, vertex, "AcDb3dPolyline::appendVertex in a database");
    if (es != Acad::eOk)
        return es;
    m_points.append(vertex->position());
    delete vertex;
    id = AcDbObjectId::kNull;
    return Acad::eOk;
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const
{
    host::sim::notImplemented("AcDb3dPolyline::vertexIterator");
    return nullptr;
}

int AcDb3dPolyline::numSegs() const
{
    const int n = m_points.length();
    if (n < 2)
        return 0;
    return m_closed ? n : n - 1;
}

double AcDb3dPolyline::length() const
{
    assertReadEnabled();
    double total = 0.0;
    for (int i = 0; i < numSegs(); ++i)
        total += segStart(i).distanceTo(segEnd(i));
    return total;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    param = numSegs();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    point = m_points[0];
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    point = m_closed ? m_points[0] : m_points.last();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (m_points.isEmpty() || !splitParam(param, static_cast<unsigned int>(numSegs()), i, f))
        return Acad::eInvalidInput;
    if (numSegs() == 0) {
        point = m_points[0];
        return Acad::eOk;
    }
    const int s = static_cast<int>(i);
    point = segStart(s) + (segEnd(s) - segStart(s)) * f;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    const double tol = tolFor(length());
    if (numSegs() == 0) {
        if (point.distanceTo(m_points[0]) > tol)
            return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    for (int i = 0; i < numSegs(); ++i) {
        const AcGeVector3d d = segEnd(i) - segStart(i);
        const double len2 = d.lengthSqrd();
        double f = len2 > 0.0 ? (point - segStart(i)).dotProduct(d) / len2 : 0.0;
        f = std::fmin(std::fmax(f, 0.0), 1.0);
        if ((segStart(i) + d * f).distanceTo(point) <= tol) {
            param = i + f;
            return Acad::eOk;
        }
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (m_points.isEmpty() || !splitParam(param, static_cast<unsigned int>(numSegs()), i, f))
        return Acad::eInvalidInput;
    double total = 0.0;
    for (int s = 0; s < static_cast<int>(i) && s < numSegs(); ++s)
        total += segStart(s).distanceTo(segEnd(s));
    if (numSegs() > 0)
        total += f * segStart(static_cast<int>(i)).distanceTo(segEnd(static_cast<int>(i)));
    dist = total;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double total = length(), tol = tolFor(total);
    if (m_points.isEmpty() || !std::isfinite(dist) || dist < -tol || dist > total + tol)
        return Acad::eInvalidInput;
    double left = std::fmin(std::fmax(dist, 0.0), total);
    for (int i = 0; i < numSegs(); ++i) {
        const double len = segStart(i).distanceTo(segEnd(i));
        if (left <= len || i + 1 == numSegs()) {
            param = i + (len > 0.0 ? std::fmin(left / len, 1.0) : 0.0);
            return Acad::eOk;
        }
        left -= len;
    }
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (numSegs() == 0 || !splitParam(param, static_cast<unsigned int>(numSegs()), i, f))
        return Acad::eInvalidInput;
    deriv = segEnd(static_cast<int>(i)) - segStart(static_cast<int>(i));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
    assertReadEnabled();
    unsigned int i = 0;
    double f = 0.0;
    if (numSegs() == 0 || !splitParam(param, static_cast<unsigned int>(numSegs()), i, f))
        return Acad::eInvalidInput;
    deriv = AcGeVector3d(0.0, 0.0, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eInvalidInput;
    AcGePoint3d best = m_points[0];
    for (int i = 0; i < numSegs(); ++i) {
        const AcGeVector3d d = segEnd(i) - segStart(i);
        const double len2 = d.lengthSqrd();
        double f = len2 > 0.0 ? (given - segStart(i)).dotProduct(d) / len2 : 0.0;
        f = std::fmin(std::fmax(f, 0.0), 1.0);
        const AcGePoint3d q = segStart(i) + d * f;
        if (q.distanceTo(given) < best.distanceTo(given))
            best = q;
    }
    onCurve = best;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getArea(double& area) const
{
    assertReadEnabled();
    const int n = m_points.length();
    if (n < 3) {
        area = 0.0;
        return Acad::eOk;
    }
    // Newell's normal: twice the enclosed area times the unit normal for a planar figure.
    AcGeVector3d newell(0.0, 0.0, 0.0);
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = m_points[i];
        const AcGePoint3d& b = m_points[(i + 1) % n];
        newell += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    if (newell.isZeroLength()) {
        area = 0.0;
        return Acad::eOk;
    }
    const AcGeVector3d normal = newell.normal();
    const double tol = tolFor(length());
    for (int i = 1; i < n; ++i)
        if (std::fabs((m_points[i] - m_points[0]).dotProduct(normal)) > tol)
            return Acad::eNotApplicable;
    area = newell.length() / 2.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        m_points[i] = xform * m_points[i];
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_points.isEmpty())
        return Acad::eNullExtents;
    extents = AcDbExtents();
    for (int i = 0; i < m_points.length(); ++i)
        extents.addPoint(m_points[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    for (int i = 0; i < numSegs(); ++i) {
        auto* line = new AcDbLine(segStart(i), segEnd(i));
        line->setPropertiesFrom(this);
        entitySet.append(line);
    }
    return Acad::eOk;
}
