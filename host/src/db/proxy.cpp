// AcDbProxyEntity, AcDbProxyObject and the kept pairs they hold (see dbproxy.h).
#include <charconv>
#include <cmath>
#include <cstring>

#include "dbimpl.h"
#include "host/db/dbproxy.h"
#include "host/db/dxf/tags.h"
#include "host/rx/detail/define.h"

HOST_RX_CONS(AcDbProxyEntity, AcDbEntity, L"ACAD_PROXY_ENTITY")
HOST_RX_CONS(AcDbProxyObject, AcDbObject, L"ACAD_PROXY_OBJECT")

namespace host::db {
namespace {

// How the pairs of a geometry kind hold its geometry: x codes of points, x codes of
// directions (y and z are 10 and 20 above), and whether the points lie in the VERTEX
// records that follow the kind's own record instead of in it.
struct GeometryKind {
    const char* name;
    int points[4];     // 0 ends the list
    int vectors[4];
    bool inVertices;
};

const GeometryKind kGeometryKinds[] = {
    {"SPLINE", {10, 11, 0}, {12, 13, 210, 0}, false},
    {"MESH", {10, 0}, {0}, false},
    {"3DFACE", {10, 11, 12, 13}, {0}, false},
    {"XLINE", {10, 0}, {11, 0}, false},
    {"POLYLINE", {10, 0}, {0}, true},  // 3D polylines and meshes only (see kindOf)
};

bool listed(const int* codes, int n, int code)
{
    for (int i = 0; i < n && codes[i] != 0; ++i)
        if (codes[i] == code)
            return true;
    return false;
}

std::string realText(double v)
{
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

int flagsOf(const std::vector<KeptPair>& pairs, std::size_t from)
{
    for (std::size_t i = from; i < pairs.size() && (i == from || pairs[i].code != 0); ++i)
        if (pairs[i].code == 70) {
            long long v = 0;
            return host::dxf::parseInt(pairs[i].value, v) ? static_cast<int>(v) : 0;
        }
    return 0;
}

}  // namespace

void KeptRecord::set(std::string dxfName, std::vector<KeptPair> pairs)
{
    m_dxfName = std::move(dxfName);
    m_pairs = std::move(pairs);
}

int KeptRecord::subRecords() const
{
    int n = 0;
    for (const KeptPair& p : m_pairs)
        if (p.code == 0)
            ++n;
    return n;
}

static const GeometryKind* geometryKindOf(const KeptRecord& k)
{
    for (const GeometryKind& g : kGeometryKinds) {
        if (k.dxfName() != g.name)
            continue;
        // A POLYLINE kept as read is a 3D polyline, a polygon mesh or a polyface mesh,
        // whose vertices are points in world coordinates.
        if (g.inVertices && (flagsOf(k.pairs(), 0) & (8 | 16 | 64)) == 0)
            return nullptr;
        return &g;
    }
    return nullptr;
}

bool KeptRecord::isGeometry() const
{
    return geometryKindOf(*this) != nullptr;
}

namespace {

// Calls f(index of the x pair, is a point) for every point and direction of the kind; false
// when one of them is not a whole x, y, z run.
template <class F>
bool forEachTriple(const std::vector<KeptPair>& pairs, const GeometryKind& g, F f)
{
    bool inVertex = false, vertexHasPoint = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        int code = pairs[i].code;
        if (code == 0) {
            inVertex = pairs[i].value == "VERTEX";
            // Vertices of 3D polylines (32) and meshes (64) are points; the face records
            // of a polyface mesh (128 alone) hold vertex numbers only.
            vertexHasPoint = inVertex && (flagsOf(pairs, i) & (32 | 64)) != 0;
            continue;
        }
        bool point, vector;
        if (g.inVertices) {
            point = inVertex && vertexHasPoint && code == 10;
            vector = false;
        } else {
            point = listed(g.points, 4, code);
            vector = listed(g.vectors, 4, code);
        }
        if (!point && !vector)
            continue;
        if (i + 2 >= pairs.size() || pairs[i + 1].code != code + 10 || pairs[i + 2].code != code + 20)
            return false;
        if (!f(i, point))
            return false;
        i += 2;
    }
    return true;
}

bool tripleAt(const std::vector<KeptPair>& pairs, std::size_t i, double v[3])
{
    for (int k = 0; k < 3; ++k)
        if (!host::dxf::parseDouble(pairs[i + static_cast<std::size_t>(k)].value, v[k]))
            return false;
    return true;
}

}  // namespace

Acad::ErrorStatus KeptRecord::transformBy(const AcGeMatrix3d& xform)
{
    const GeometryKind* g = geometryKindOf(*this);
    if (!g)
        return Acad::eNotApplicable;
    // Everything is worked out first, so a refusal leaves the pairs as they were.
    std::vector<KeptPair> out = m_pairs;
    bool ok = forEachTriple(m_pairs, *g, [&](std::size_t i, bool point) {
        double v[3];
        if (!tripleAt(m_pairs, i, v))
            return false;
        double r[3];
        if (point) {
            AcGePoint3d p = xform * AcGePoint3d(v[0], v[1], v[2]);
            r[0] = p.x, r[1] = p.y, r[2] = p.z;
        } else {
            AcGeVector3d d = xform * AcGeVector3d(v[0], v[1], v[2]);
            if (m_pairs[i].code == 210 && !d.isZeroLength())
                d = d.normal();
            r[0] = d.x, r[1] = d.y, r[2] = d.z;
        }
        for (int k = 0; k < 3; ++k) {
            if (!std::isfinite(r[k]))
                return false;
            out[i + static_cast<std::size_t>(k)].value = realText(r[k]);
        }
        return true;
    });
    if (!ok)
        return Acad::eNotApplicable;
    m_pairs = std::move(out);
    return Acad::eOk;
}

bool KeptRecord::extents(AcDbExtents& extents) const
{
    const GeometryKind* g = geometryKindOf(*this);
    if (!g)
        return false;
    AcDbExtents box;
    bool ok = forEachTriple(m_pairs, *g, [&](std::size_t i, bool point) {
        double v[3];
        if (!tripleAt(m_pairs, i, v))
            return false;
        if (point)
            box.addPoint(AcGePoint3d(v[0], v[1], v[2]));
        return true;
    });
    if (!ok || box.isEmpty())
        return false;
    extents = box;
    return true;
}

}  // namespace host::db

// ---- AcDbProxyEntity ----------------------------------------------------------------

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;

const ACHAR* AcDbProxyEntity::originalDxfName() const
{
    assertReadEnabled();
    m_name.assign(m_kept.dxfName().begin(), m_kept.dxfName().end());
    return m_name.c_str();
}

Acad::ErrorStatus AcDbProxyEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_kept.transformBy(xform);
}

Acad::ErrorStatus AcDbProxyEntity::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_kept.extents(extents) ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyEntity::explode(AcDbVoidPtrArray&) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyEntity::copyFrom(const AcRxObject* other)
{
    const AcDbProxyEntity* o = AcDbProxyEntity::cast(other);
    if (o == nullptr || o->isA() != isA())
        return Acad::eNotThatKindOfClass;
    if (!o->m_kept.isGeometry())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    o->assertReadEnabled();
    *this = *o;
    return Acad::eOk;
}

// ---- AcDbProxyObject ----------------------------------------------------------------

AcDbProxyObject::AcDbProxyObject() = default;
AcDbProxyObject::~AcDbProxyObject() = default;

const ACHAR* AcDbProxyObject::originalDxfName() const
{
    assertReadEnabled();
    m_name.assign(m_kept.dxfName().begin(), m_kept.dxfName().end());
    return m_name.c_str();
}

Acad::ErrorStatus AcDbProxyObject::copyFrom(const AcRxObject* other)
{
    if (AcDbProxyObject::cast(other) == nullptr)
        return Acad::eNotThatKindOfClass;
    return Acad::eNotApplicable;
}
