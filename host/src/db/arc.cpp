// AcDbCircle and AcDbArc: circular curves in the plane of their normal.
#include <cmath>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::geom;

// Implements full circles and circular arcs as database curves: both hold a centre, a unit normal
// and a radius, and an arc adds two angles in radians. A geometric query asserts read access,
// builds a short-lived Circ from those fields and lets it do the maths; the circle passes start 0
// and sweep 2π, the arc its start angle and computed sweep. Curve parameters are angles about the
// normal, and distances are angles times the radius. Transforms go through transformCircle, which
// refuses a matrix that would bend the circle into an ellipse. Failures come back as status codes,
// and the stored geometry then stays as it was.
HOST_RX_CONS(AcDbCircle, AcDbCurve, L"CIRCLE")
HOST_RX_CONS(AcDbArc, AcDbCurve, L"ARC")
HOST_COPY_FROM_(AcDbCircle)
HOST_COPY_FROM_(AcDbArc)

namespace {

// A circle or arc as plain numbers: centre, frame, radius, start angle and sweep.
struct Circ {
    AcGePoint3d c;
    // f.z is the plane's normal; f.x points at angle 0 and f.y at angle π/2. An angle means
    // something only together with this frame, so it can't be carried over to a curve with another
    // normal.
    Frame f;
    // The curve runs from start to start + total. That end may lie beyond 2π and is not wrapped,
    // which keeps parameters increasing along an arc that crosses angle 0.
    double r, start, total;
    Circ(const AcGePoint3d& center, const AcGeVector3d& n, double radius, double s, double t)
        : c(center), f(n), r(radius), start(s), total(t) {}
    AcGePoint3d at(double a) const { return c + f.dir(a) * r; }
    // Derivative by angle, not by distance: its length is r and it points the way the angle grows.
    // With r = 2 at a = 0 it is 2 along f.y.
    AcGeVector3d deriv(double a) const { return (f.y * std::cos(a) - f.x * std::sin(a)) * r; }
    // Points from the curve back to the centre, again with length r.
    AcGeVector3d deriv2(double a) const { return f.dir(a) * -r; }
    bool inRange(double param) const
    {
        // Accepts parameters that rounding has pushed just outside the ends. They are not clamped
        // here, so callers may go on to evaluate slightly past an end.
        const double tol = 1e-10;
        return std::isfinite(param) && param >= start - tol && param <= start + total + tol;
    }
    // The parameter (in [start, start + total]) of a point on the curve; false when off.
    bool paramOf(const AcGePoint3d& p, double& param) const
    {
        const AcGeVector3d v = p - c;
        const double tol = tolFor(r);
        // Splits the offset from the centre into a height above the plane and a part in the plane.
        // Both must match: a point straight above the rim fails on h, a point inside the disc
        // fails on the in-plane length.
        const double h = v.dotProduct(f.z);
        const AcGeVector3d inPlane = v - f.z * h;
        if (std::fabs(h) > tol || std::fabs(inPlane.length() - r) > tol)
            return false;
        // Measuring from start makes arcs across angle 0 work. With start 3π/2 and a point at
        // angle 0, the difference -3π/2 wraps to π/2, and the parameter becomes 2π.
        double d = normAngle(f.angleOf(inPlane) - start);
        // Turns the length tolerance into an angle, arc length being angle times radius; the
        // fallback avoids dividing by a zero radius.
        const double angTol = tol / (r > 0 ? r : 1.0);
        // Rounding can place the start point a hair before the start, which wraps to almost 2π and
        // would read as off the arc. A full circle skips this, since there such a value is a valid
        // parameter near its end.
        if (d > kTwoPi - angTol && total < kTwoPi)
            d = 0.0;
        if (d > total + angTol)
            return false;
        // Points accepted within angTol beyond the end are pulled back to it, so the result stays
        // inside the curve's range.
        param = start + std::fmin(d, total);
        return true;
    }
    AcGePoint3d closest(const AcGePoint3d& p, bool extend) const
    {
        const AcGeVector3d v = p - c;
        const AcGeVector3d inPlane = v - f.z * v.dotProduct(f.z);
        // A point on the axis is equally far from the whole circle and has no angle, so the start
        // point stands for all the equal answers.
        if (inPlane.isZeroLength())
            return at(start);
        const double a = f.angleOf(inPlane);
        // Dropping the point into the plane and going out along its angle gives the nearest point
        // of the full circle. It counts if the curve covers that angle or the caller allows the
        // curve to be extended.
        if (extend || total >= kTwoPi || onSweep(a, start, total))
            return at(a);
        const AcGePoint3d s = at(start), e = at(start + total);
        // Outside the sweep the nearest point is one of the two ends; a tie goes to the start.
        return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
    }
    void extents(AcDbExtents& ext) const
    {
        // Starts from an empty box, so whatever the caller's box held before is not merged in.
        ext = AcDbExtents();
        ext.addPoint(at(start));
        ext.addPoint(at(start + total));
        for (int k = 0; k < 3; ++k) {
            // Coordinate k along the curve is c[k] + r (f.x[k] cos a + f.y[k] sin a), which peaks
            // at this angle and is lowest half a turn later. With f.x and f.y along X and Y, k = 0
            // gives 0 and π, and k = 1 gives π/2 and 3π/2. Those the sweep covers join the two
            // ends; an arc from 0 to π gains its top at π/2 this way.
            const double a = std::atan2(f.y[k], f.x[k]);
            for (double cand : {a, a + kPi})
                if (total >= kTwoPi || onSweep(cand, start, total))
                    ext.addPoint(at(cand));
        }
    }
};

// The transformed centre, normal and radius; false when the matrix does not keep circles.
bool transformCircle(const AcGeMatrix3d& m, AcGePoint3d& c, AcGeVector3d& n, double& r, bool& mirrored)
{
    const Frame f(n);
    // The images of the two in-plane axes tell everything about the circle's new shape. Scaling
    // along the normal doesn't matter: a circle in the XY plane passes a matrix that stretches Z
    // alone.
    const AcGeVector3d x = m * f.x, y = m * f.y;
    const double sx = x.length(), sy = y.length();
    // The circle stays a circle only if both images have the same length and are still
    // perpendicular. A uniform scale of 3 gives 3 and 3 and passes; doubling X alone gives 2 and 1
    // and is refused. c, n and r are written after this test, so a refusal leaves them as passed
    // in.
    if (sx <= 0.0 || std::fabs(sx - sy) > 1e-10 * (1.0 + sx) || std::fabs(x.dotProduct(y)) > 1e-10 * (1.0 + sx * sy))
        return false;
    mirrored = m.det() < 0.0;
    c = m * c;
    r *= sx;
    // The normal follows the transformed plane; a mirror keeps it on the side the matrix
    // takes the old normal to, and the curve then runs the other way about it.
    n = x.crossProduct(y).normal();
    if (mirrored)
        n = -n;
    return true;
}

// The format must hold exactly one floating-point conversion, because v is the only argument.
void listLine(const wchar_t* format, double v)
{
    CString s;
    s.Format(format, v);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}

}  // namespace

// ---- AcDbCircle ------------------------------------------------------------------------

AcDbCircle::AcDbCircle() = default;
// A constructor can't return a status, so unusable input is replaced: a zero-length normal by the
// Z axis, and a zero, negative or NaN radius by 1.
AcDbCircle::AcDbCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r)
    : m_center(c), m_normal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()), m_radius(r > 0.0 ? r : 1.0) {}
AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const { assertReadEnabled(); return m_center; }
Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) { assertWriteEnabled(); m_center = p; return Acad::eOk; }
double AcDbCircle::radius() const { assertReadEnabled(); return m_radius; }
Acad::ErrorStatus AcDbCircle::setRadius(double r)
{
    assertWriteEnabled();
    // Written as !(r > 0.0) so that NaN, which fails every comparison, is refused along with zero
    // and negative values.
    if (!(r > 0.0) || !std::isfinite(r))
        return Acad::eInvalidInput;
    m_radius = r;
    return Acad::eOk;
}
AcGeVector3d AcDbCircle::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
double AcDbCircle::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbCircle::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
double AcDbCircle::circumference() const { assertReadEnabled(); return kTwoPi * m_radius; }

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    // Works on copies and stores them together at the end, so a refused matrix leaves the circle
    // unchanged.
    AcGePoint3d c = m_center;
    AcGeVector3d n = m_normal;
    double r = m_radius;
    bool mirrored = false;
    if (!transformCircle(m, c, n, r, mirrored))
        return Acad::eCannotScaleNonUniformly;
    m_center = c;
    m_normal = n;
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    Circ(m_center, m_normal, m_radius, 0.0, kTwoPi).extents(ext);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& p) const { assertReadEnabled(); p = 0.0; return Acad::eOk; }
Acad::ErrorStatus AcDbCircle::getEndParam(double& p) const { assertReadEnabled(); p = kTwoPi; return Acad::eOk; }
Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = Circ(m_center, m_normal, m_radius, 0, kTwoPi).at(0.0); return Acad::eOk; }
// The curve is closed, so parameter 2π gives the same point as parameter 0.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& p) const { return getStartPoint(p); }

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& p) const
{
    assertReadEnabled();
    const Circ k(m_center, m_normal, m_radius, 0.0, kTwoPi);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    p = k.at(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& p, double& param) const
{
    assertReadEnabled();
    return Circ(m_center, m_normal, m_radius, 0.0, kTwoPi).paramOf(p, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!Circ(m_center, m_normal, m_radius, 0.0, kTwoPi).inRange(param))
        return Acad::eInvalidInput;
    dist = param * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    // Arc length divided by radius is the angle: with radius 2, distance π gives π/2 and the full
    // length 4π gives 2π. Distances beyond the circumference or below zero fail the range test,
    // apart from the rounding slack.
    const double p = dist / m_radius;
    if (!Circ(m_center, m_normal, m_radius, 0.0, kTwoPi).inRange(p))
        return Acad::eInvalidInput;
    param = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getFirstDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    const Circ k(m_center, m_normal, m_radius, 0.0, kTwoPi);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    d = k.deriv(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSecondDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    const Circ k(m_center, m_normal, m_radius, 0.0, kTwoPi);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    d = k.deriv2(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    // extend makes no difference here, because a sweep of 2π already covers every angle.
    onCurve = Circ(m_center, m_normal, m_radius, 0.0, kTwoPi).closest(given, extend);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
    assertReadEnabled();
    area = kPi * m_radius * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    // A positive distance grows the circle and a negative one shrinks it. Radius 5 with distance
    // -3 gives 2; with -5 or less no circle remains and the call fails.
    if (!(m_radius + dist > 0.0))
        return Acad::eInvalidInput;
    auto* copy = AcDbCircle::cast(clone());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    // The clone keeps the other properties and differs in radius. It is handed over as a raw
    // pointer in out, and nothing here deletes it.
    copy->m_radius = m_radius + dist;
    out.append(copy);
    return Acad::eOk;
}

void AcDbCircle::listFields() const
{
    CString s;
    s.Format(L"  center point, X=%.4f  Y=%.4f  Z=%.4f\n", m_center.x, m_center.y, m_center.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
    listLine(L"  radius %.4f\n", m_radius);
}

// ---- AcDbArc ---------------------------------------------------------------------------

AcDbArc::AcDbArc() = default;
// Angles are stored wrapped to one turn, so -π/2 is kept as 3π/2. The stored end may thus be
// smaller than the start; code that needs the span must use sweep and not m_end - m_start.
AcDbArc::AcDbArc(const AcGePoint3d& c, double r, double s, double e)
    : m_center(c), m_radius(r > 0.0 ? r : 1.0), m_start(normAngle(s)), m_end(normAngle(e)) {}
AcDbArc::AcDbArc(const AcGePoint3d& c, const AcGeVector3d& n, double r, double s, double e)
    : m_center(c), m_normal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()), m_radius(r > 0.0 ? r : 1.0),
      m_start(normAngle(s)), m_end(normAngle(e)) {}
AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const { assertReadEnabled(); return m_center; }
Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) { assertWriteEnabled(); m_center = p; return Acad::eOk; }
double AcDbArc::radius() const { assertReadEnabled(); return m_radius; }
Acad::ErrorStatus AcDbArc::setRadius(double r)
{
    assertWriteEnabled();
    if (!(r > 0.0) || !std::isfinite(r))
        return Acad::eInvalidInput;
    m_radius = r;
    return Acad::eOk;
}
double AcDbArc::startAngle() const { assertReadEnabled(); return m_start; }
Acad::ErrorStatus AcDbArc::setStartAngle(double a) { assertWriteEnabled(); m_start = normAngle(a); return Acad::eOk; }
double AcDbArc::endAngle() const { assertReadEnabled(); return m_end; }
Acad::ErrorStatus AcDbArc::setEndAngle(double a) { assertWriteEnabled(); m_end = normAngle(a); return Acad::eOk; }
double AcDbArc::totalAngle() const { assertReadEnabled(); return sweep(m_start, m_end); }
double AcDbArc::length() const { assertReadEnabled(); return sweep(m_start, m_end) * m_radius; }
AcGeVector3d AcDbArc::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
double AcDbArc::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbArc::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }

namespace {
// Builds the Circ for an arc. s stays the start parameter, and the wrapped end angle is turned
// into a sweep.
Circ arcOf(const AcGePoint3d& c, const AcGeVector3d& n, double r, double s, double e)
{
    return Circ(c, n, r, s, sweep(s, e));
}
}  // namespace

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    const Circ before = arcOf(m_center, m_normal, m_radius, m_start, m_end);
    // The end points are taken from the old geometry and moved as points, because the frame built
    // from the new normal may point its zero angle elsewhere than the image of the old one. The
    // angles are read back from these points below.
    AcGePoint3d s = m * before.at(m_start), e = m * before.at(m_start + before.total);
    AcGePoint3d c = m_center;
    AcGeVector3d n = m_normal;
    double r = m_radius;
    bool mirrored = false;
    if (!transformCircle(m, c, n, r, mirrored))
        return Acad::eCannotScaleNonUniformly;
    if (mirrored)
        std::swap(s, e);  // a mirror image runs the other way about the kept normal
    // This must be the frame of the new normal: it is the one later queries will build from
    // m_normal to interpret the stored angles.
    const Frame f(n);
    m_center = c;
    m_normal = n;
    m_radius = r;
    m_start = f.angleOf(s - c);
    m_end = f.angleOf(e - c);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    arcOf(m_center, m_normal, m_radius, m_start, m_end).extents(ext);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& p) const { assertReadEnabled(); p = m_start; return Acad::eOk; }
// Not the same as endAngle(): an arc from 3π/2 to π/2 sweeps π and ends at parameter 5π/2, while
// endAngle() returns π/2.
Acad::ErrorStatus AcDbArc::getEndParam(double& p) const { assertReadEnabled(); p = m_start + sweep(m_start, m_end); return Acad::eOk; }
Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = arcOf(m_center, m_normal, m_radius, m_start, m_end).at(m_start); return Acad::eOk; }
// The wrapped m_end serves here, as angles a full turn apart give the same point.
Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& p) const { assertReadEnabled(); p = arcOf(m_center, m_normal, m_radius, m_start, m_end).at(m_end); return Acad::eOk; }

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& p) const
{
    assertReadEnabled();
    const Circ k = arcOf(m_center, m_normal, m_radius, m_start, m_end);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    p = k.at(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& p, double& param) const
{
    assertReadEnabled();
    return arcOf(m_center, m_normal, m_radius, m_start, m_end).paramOf(p, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!arcOf(m_center, m_normal, m_radius, m_start, m_end).inRange(param))
        return Acad::eInvalidInput;
    // The range test lets a parameter slightly below the start through; the clamp keeps that from
    // becoming a negative distance.
    dist = std::fmax(param - m_start, 0.0) * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double p = m_start + dist / m_radius;
    if (!arcOf(m_center, m_normal, m_radius, m_start, m_end).inRange(p))
        return Acad::eInvalidInput;
    param = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getFirstDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    const Circ k = arcOf(m_center, m_normal, m_radius, m_start, m_end);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    d = k.deriv(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSecondDeriv(double param, AcGeVector3d& d) const
{
    assertReadEnabled();
    const Circ k = arcOf(m_center, m_normal, m_radius, m_start, m_end);
    if (!k.inRange(param))
        return Acad::eInvalidInput;
    d = k.deriv2(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    // With extend set, the answer may lie on the part of the full circle the arc doesn't cover;
    // otherwise it falls back to the nearer end.
    onCurve = arcOf(m_center, m_normal, m_radius, m_start, m_end).closest(given, extend);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const
{
    assertReadEnabled();
    const double t = sweep(m_start, m_end);
    // Area between the arc and its chord: the sector less the triangle from the centre. Radius 2
    // and sweep π give 0.5 · 4 · (π - 0) = 2π, half the disc.
    area = 0.5 * m_radius * m_radius * (t - std::sin(t));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    if (!(m_radius + dist > 0.0))
        return Acad::eInvalidInput;
    auto* copy = AcDbArc::cast(clone());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    copy->m_radius = m_radius + dist;
    out.append(copy);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(double newParam)
{
    assertWriteEnabled();
    const double total = sweep(m_start, m_end);
    // Moves the start back or the end forward, depending on which side of the range newParam lies.
    // The resulting sweep must stay under a full turn. An arc from 0 to π/2 extended to -π/2 gets
    // a sweep of π and a stored start of 3π/2.
    if (newParam < m_start) {
        if (m_start + total - newParam >= kTwoPi)
            return Acad::eInvalidInput;
        m_start = normAngle(newParam);
    } else if (newParam > m_start + total) {
        if (newParam - m_start >= kTwoPi)
            return Acad::eInvalidInput;
        m_end = normAngle(newParam);
    } else {
        // A parameter already on the arc would shorten it, so it is refused; NaN ends up here too,
        // since both comparisons fail.
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

void AcDbArc::listFields() const
{
    CString s;
    s.Format(L"  center point, X=%.4f  Y=%.4f  Z=%.4f\n", m_center.x, m_center.y, m_center.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
    listLine(L"  radius %.4f\n", m_radius);
    listLine(L"  start angle %.4f\n", m_start);
    listLine(L"  end angle %.4f\n", m_end);
}

Acad::ErrorStatus AcDbArc::extend(bool extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    // Looks the point up on the full circle, not the arc, because the target normally lies outside
    // the present sweep. It must still be on the circle within tolerance; it is not projected onto
    // it.
    const Circ k(m_center, m_normal, m_radius, 0.0, kTwoPi);
    double a = 0.0;
    if (!k.paramOf(toPoint, a))
        return Acad::eInvalidInput;
    (extendStart ? m_start : m_end) = normAngle(a);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const
{
    assertReadEnabled();
    const double total = sweep(m_start, m_end);
    std::vector<double> cuts;
    // Checked before any piece is made, so invalid parameters leave out untouched.
    if (!cutParams(params.asArrayPtr(), params.length(), m_start, m_start + total, cuts))
        return Acad::eInvalidInput;
    // With both ends added, neighbouring entries bound one piece. Cutting an arc from 0 to π at
    // π/2 gives 0, π/2, π and thus two arcs.
    cuts.insert(cuts.begin(), m_start);
    cuts.push_back(m_start + total);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = AcDbArc::cast(clone());
        // Cuts lie on the unwrapped parameter range, which can pass 2π, while the angle fields
        // hold wrapped values.
        piece->m_start = normAngle(cuts[i]);
        piece->m_end = normAngle(cuts[i + 1]);
        out.append(piece);
    }
    return Acad::eOk;
}
