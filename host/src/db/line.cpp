// AcDbLine and AcDbRay: straight curves.
#include <cmath>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::geom;

// Geometry of a bounded straight segment and of a half-infinite ray. Both are parametrised by
// distance from their first point, so a parameter and a length along the curve are the same
// number. Queries project onto a unit direction and allow a small overshoot given by tolFor. The
// segment rebuilds that direction from its two end points whenever it is needed, while the ray
// normalises a stored vector. Offset and split curves start as clones of the original, and only
// their points are then replaced.
HOST_RX_CONS(AcDbLine, AcDbCurve, L"LINE")
HOST_RX_CONS(AcDbRay, AcDbCurve, L"RAY")

HOST_COPY_FROM_(AcDbLine)
HOST_COPY_FROM_(AcDbRay)

namespace {
void listLine(const wchar_t* label, const AcGePoint3d& p)
{
    CString s;
    s.Format(L"  %s X=%.4f  Y=%.4f  Z=%.4f\n", label, p.x, p.y, p.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}
}  // namespace

// ---- AcDbLine --------------------------------------------------------------------------

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& s, const AcGePoint3d& e) : m_start(s), m_end(e) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const { assertReadEnabled(); return m_start; }
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_start = p; return Acad::eOk; }
AcGePoint3d AcDbLine::endPoint() const { assertReadEnabled(); return m_end; }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_end = p; return Acad::eOk; }
double AcDbLine::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbLine::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
AcGeVector3d AcDbLine::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    // A zero vector has no direction to normalise, so it is refused and the old normal stays. What
    // gets stored here has unit length, which getGeomExtents needs when it multiplies the normal
    // by the thickness.
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    m_start = m * m_start;
    m_end = m * m_end;
    // The normal goes through the same matrix and is brought back to unit length, so a scale by 2
    // does not stretch it. If the matrix flattens it to nothing, the old normal is kept.
    AcGeVector3d n = m * m_normal;
    if (!n.isZeroLength())
        m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    ext.addPoint(m_start);
    ext.addPoint(m_end);
    // Thickness sweeps the line along its normal, so both ends of the swept edge belong to the box
    // as well. A negative thickness extends it to the other side.
    if (m_thickness != 0.0) {
        ext.addPoint(m_start + m_normal * m_thickness);
        ext.addPoint(m_end + m_normal * m_thickness);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& p) const { assertReadEnabled(); p = 0.0; return Acad::eOk; }
Acad::ErrorStatus AcDbLine::getEndParam(double& p) const { assertReadEnabled(); p = m_start.distanceTo(m_end); return Acad::eOk; }
Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = m_start; return Acad::eOk; }
Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& p) const { assertReadEnabled(); p = m_end; return Acad::eOk; }

namespace {
// Coincident points give a zero vector instead of a division by zero. Callers count on this: the
// closest point collapses to the start, and the offset and extend methods test for it to report
// degenerate geometry.
AcGeVector3d unitDir(const AcGePoint3d& a, const AcGePoint3d& b)
{
    const AcGeVector3d d = b - a;
    const double l = d.length();
    return l > 0.0 ? d / l : AcGeVector3d(0, 0, 0);
}
}  // namespace

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end), tol = tolFor(len);
    // The range test is negated so that NaN, which fails both comparisons, is refused too. A
    // parameter inside the tolerance is not clamped, so the point may lie that little bit past an
    // end.
    if (!(param >= -tol && param <= len + tol))
        return Acad::eInvalidInput;
    point = m_start + unitDir(m_start, m_end) * param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end), tol = tolFor(len);
    const AcGeVector3d u = unitDir(m_start, m_end);
    // The dot product with the unit direction is the signed distance from the start. For a line
    // from (0,0,0) to (10,0,0) and the point (4,3,0), t is 4 and the foot (4,0,0) is 3 away, so
    // the point is refused unless the tolerance reaches 3.
    const double t = (point - m_start).dotProduct(u);
    if (t < -tol || t > len + tol || (m_start + u * t).distanceTo(point) > tol)
        return Acad::eInvalidInput;
    // Clamping comes after the tolerance test: a point a hair outside an end yields exactly 0 or
    // the length, while one further out has already been refused.
    param = std::fmin(std::fmax(t, 0.0), len);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end), tol = tolFor(len);
    if (!(param >= -tol && param <= len + tol))
        return Acad::eInvalidInput;
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const
{
    return getDistAtParam(dist, param);  // parameter and distance are the same on a line
}

Acad::ErrorStatus AcDbLine::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
    AcGePoint3d p;
    // Called only for its range check; the point is discarded. On failure deriv is left untouched.
    // The derivative has unit length because the parameter is a distance.
    if (Acad::ErrorStatus es = getPointAtParam(param, p); es != Acad::eOk)
        return es;
    deriv = unitDir(m_start, m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
    AcGePoint3d p;
    if (Acad::ErrorStatus es = getPointAtParam(param, p); es != Acad::eOk)
        return es;
    deriv = AcGeVector3d(0, 0, 0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end);
    const AcGeVector3d u = unitDir(m_start, m_end);
    double t = (given - m_start).dotProduct(u);
    // On a line of length 10, a point projecting to 14 gives the end at 10, or the point at 14
    // when extend is set. A line without length gives its start point either way.
    if (!extend)
        t = std::fmin(std::fmax(t, 0.0), len);
    onCurve = m_start + u * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getArea(double& area) const
{
    assertReadEnabled();
    area = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    const AcGeVector3d u = unitDir(m_start, m_end);
    // Direction cross normal points to the right of travel when seen with the normal towards the
    // viewer. A line along +X with normal +Z gives -Y, so dist 2 moves it to y = -2 and a negative
    // dist moves it to the left.
    const AcGeVector3d right = u.crossProduct(m_normal).normal();
    if (u.isZeroLength() || right.isZeroLength())
        return Acad::eDegenerateGeometry;
    auto* copy = AcDbLine::cast(clone());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    copy->m_start = m_start + right * dist;
    copy->m_end = m_end + right * dist;
    // The array receives a raw pointer to the new line, which is not added to any database here,
    // so the caller has to take care of it.
    out.append(copy);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(double newParam)
{
    assertWriteEnabled();
    const double len = m_start.distanceTo(m_end);
    const AcGeVector3d u = unitDir(m_start, m_end);
    if (u.isZeroLength())
        return Acad::eDegenerateGeometry;
    // With length 10, a parameter of -3 moves the start back by 3 and 12 moves the end to 12;
    // anything from 0 to 10 would not lengthen the line and is refused. Moving the start also
    // shifts the zero of the parameter, so parameters obtained earlier no longer match.
    if (newParam < 0.0)
        m_start = m_start + u * newParam;
    else if (newParam > len)
        m_end = m_start + u * newParam;
    else
        return Acad::eInvalidInput;
    return Acad::eOk;
}

void AcDbLine::listFields() const
{
    listLine(L"from point,", m_start);
    listLine(L"to point,  ", m_end);
    CString s;
    s.Format(L"  Length = %.4f\n", m_start.distanceTo(m_end));
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}

// ---- AcDbRay ---------------------------------------------------------------------------

Acad::ErrorStatus AcDbRay::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    // The side is taken against the world Z axis, so a ray parallel to Z has no right-hand side
    // and is refused. A ray along +X moves towards -Y for a positive dist.
    const AcGeVector3d right = m_dir.crossProduct(AcGeVector3d::kZAxis);
    if (right.isZeroLength())
        return Acad::eDegenerateGeometry;
    auto* copy = AcDbRay::cast(clone());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    copy->m_base = m_base + right.normal() * dist;
    out.append(copy);
    return Acad::eOk;
}

AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

AcGePoint3d AcDbRay::basePoint() const { assertReadEnabled(); return m_base; }
void AcDbRay::setBasePoint(const AcGePoint3d& p) { assertWriteEnabled(); m_base = p; }
AcGeVector3d AcDbRay::unitDir() const { assertReadEnabled(); return m_dir; }
// The vector is stored as given, without normalising, which is why the readers that need a unit
// length normalise it themselves.
void AcDbRay::setUnitDir(const AcGeVector3d& v) { assertWriteEnabled(); m_dir = v; }
AcGePoint3d AcDbRay::secondPoint() const { assertReadEnabled(); return m_base + m_dir.normal(); }
// The direction is measured from the current base point, so set the base point first; moving it
// later keeps the direction, not this second point.
void AcDbRay::setSecondPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_dir = (p - m_base).normal(); }

Acad::ErrorStatus AcDbRay::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    // The length of the stored direction is carried over, so a scaling matrix turns the vector but
    // does not stretch it.
    const double len = m_dir.length();
    m_base = m * m_base;
    AcGeVector3d d = m * m_dir;
    if (!d.isZeroLength())
        m_dir = d.normal() * (len > 0.0 ? len : 1.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getGeomExtents(AcDbExtents&) const
{
    assertReadEnabled();
    return Acad::eNullExtents;  // unbounded
}

namespace {
// Falls back to the X axis when the stored direction has no length, so the ray queries work with a
// real direction. Inside a member of AcDbRay the name unitDir finds the class's own method, not
// the free helper used by the line.
AcGeVector3d rayDir(const AcGeVector3d& v)
{
    const AcGeVector3d u = v.normal();
    return u.isZeroLength() ? AcGeVector3d::kXAxis : u;
}
}  // namespace

Acad::ErrorStatus AcDbRay::getStartParam(double& p) const { assertReadEnabled(); p = 0.0; return Acad::eOk; }
// The infinite end parameter can be passed to getDistAtParam, which returns it as an infinite
// distance, but getPointAtParam refuses it because no point exists there.
Acad::ErrorStatus AcDbRay::getEndParam(double& p) const { assertReadEnabled(); p = HUGE_VAL; return Acad::eOk; }
Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = m_base; return Acad::eOk; }
Acad::ErrorStatus AcDbRay::getEndPoint(AcGePoint3d&) const { assertReadEnabled(); return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!(param >= -tolFor(0.0)) || !std::isfinite(param))
        return Acad::eInvalidInput;
    point = m_base + rayDir(m_dir) * param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const AcGeVector3d u = rayDir(m_dir);
    // With no length to derive a tolerance from, it is taken from the distance along the ray.
    const double t = (point - m_base).dotProduct(u), tol = tolFor(t);
    if (t < -tol || (m_base + u * t).distanceTo(point) > tol)
        return Acad::eInvalidInput;
    param = std::fmax(t, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!(param >= -tolFor(0.0)))
        return Acad::eInvalidInput;
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtDist(double dist, double& param) const { return getDistAtParam(dist, param); }

Acad::ErrorStatus AcDbRay::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
    AcGePoint3d p;
    if (Acad::ErrorStatus es = getPointAtParam(param, p); es != Acad::eOk)
        return es;
    deriv = rayDir(m_dir);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    const AcGeVector3d u = rayDir(m_dir);
    double t = (given - m_base).dotProduct(u);
    // Only the base end is limited, as the ray has no other end to stop at.
    if (!extend && t < 0.0)
        t = 0.0;
    onCurve = m_base + u * t;
    return Acad::eOk;
}

void AcDbRay::listFields() const
{
    listLine(L"base point,", m_base);
    CString s;
    s.Format(L"  direction X=%.4f  Y=%.4f  Z=%.4f\n", m_dir.x, m_dir.y, m_dir.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}

Acad::ErrorStatus AcDbLine::extend(bool extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    const AcGeVector3d u = unitDir(m_start, m_end);
    if (u.isZeroLength())
        return Acad::eDegenerateGeometry;
    const double t = (toPoint - m_start).dotProduct(u);
    // The point must lie on the line's own carrier, within a tolerance based on the line length
    // plus the distance to the point. The end then becomes toPoint itself, not its projection.
    if ((m_start + u * t).distanceTo(toPoint) > tolFor(m_start.distanceTo(m_end) + std::fabs(t)))
        return Acad::eInvalidInput;
    (extendStart ? m_start : m_end) = toPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end);
    std::vector<double> cuts;
    if (!cutParams(params.asArrayPtr(), params.length(), 0.0, len, cuts))
        return Acad::eInvalidInput;
    const AcGeVector3d u = unitDir(m_start, m_end);
    // Adding both ends turns the cuts into borders between pieces: cuts 4 and 7 on a line of
    // length 10 become 0, 4, 7, 10 and give three pieces.
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(len);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = AcDbLine::cast(clone());
        // The outer ends are copied from the stored points instead of being recomputed, so
        // rounding cannot move them. Inner borders use the same expression on both sides, so
        // neighbouring pieces meet exactly.
        piece->m_start = i == 0 ? m_start : m_start + u * cuts[i];
        piece->m_end = i + 2 == cuts.size() ? m_end : m_start + u * cuts[i + 1];
        out.append(piece);
    }
    return Acad::eOk;
}
