// AcDbEllipse: ellipses and elliptical arcs.
#include <cmath>

#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbelipse.h"
#include "host/rx/detail/define.h"

using namespace host::db::geom;

HOST_RX_CONS(AcDbEllipse, AcDbCurve, L"ELLIPSE")
HOST_COPY_FROM_(AcDbEllipse)

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major, double ratio,
                         double s, double e)
{
    set(c, n, major, ratio, s, e);
}
AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major,
                                   double ratio, double s, double e)
{
    assertWriteEnabled();
    const AcGeVector3d un = n.normal();
    if (major.isZeroLength() || un.isZeroLength() || std::fabs(un.dotProduct(major.normal())) > 1e-9 ||
        !(ratio > 0.0 && ratio <= 1.0 + 1e-12))
        return Acad::eInvalidInput;
    m_center = c;
    m_normal = un;
    m_major = major;
    m_ratio = std::fmin(ratio, 1.0);
    m_start = s;
    m_end = e;
    return Acad::eOk;
}

AcGePoint3d AcDbEllipse::center() const { assertReadEnabled(); return m_center; }
Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& p) { assertWriteEnabled(); m_center = p; return Acad::eOk; }
AcGeVector3d AcDbEllipse::normal() const { assertReadEnabled(); return m_normal; }
AcGeVector3d AcDbEllipse::majorAxis() const { assertReadEnabled(); return m_major; }
AcGeVector3d AcDbEllipse::minorAxis() const { assertReadEnabled(); return m_normal.crossProduct(m_major) * m_ratio; }
double AcDbEllipse::radiusRatio() const { assertReadEnabled(); return m_ratio; }
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double r)
{
    assertWriteEnabled();
    if (!(r > 0.0 && r <= 1.0))
        return Acad::eInvalidInput;
    m_ratio = r;
    return Acad::eOk;
}
double AcDbEllipse::startAngle() const { assertReadEnabled(); return m_start; }
Acad::ErrorStatus AcDbEllipse::setStartAngle(double a) { assertWriteEnabled(); m_start = a; return Acad::eOk; }
double AcDbEllipse::endAngle() const { assertReadEnabled(); return m_end; }
Acad::ErrorStatus AcDbEllipse::setEndAngle(double a) { assertWriteEnabled(); m_end = a; return Acad::eOk; }

double AcDbEllipse::paramAtAngle(double a) const
{
    const double turns = std::floor(a / kTwoPi);
    return turns * kTwoPi + normAngle(std::atan2(std::sin(a), m_ratio * std::cos(a)));
}

double AcDbEllipse::angleAtParam(double p) const
{
    const double turns = std::floor(p / kTwoPi);
    return turns * kTwoPi + normAngle(std::atan2(m_ratio * std::sin(p), std::cos(p)));
}

bool AcDbEllipse::isNull() const { return m_major.isZeroLength(); }

bool AcDbEllipse::isClosed() const
{
    assertReadEnabled();
    return std::fabs(std::fabs(m_end - m_start) - kTwoPi) < 1e-12 || std::fabs(m_end - m_start) < 1e-12;
}

double AcDbEllipse::startParam() const { return paramAtAngle(normAngle(m_start)); }
double AcDbEllipse::endParam() const
{
    const double s = startParam();
    if (isClosed())
        return s + kTwoPi;
    double e = paramAtAngle(normAngle(m_end));
    while (e <= s)
        e += kTwoPi;
    return e;
}

AcGePoint3d AcDbEllipse::at(double p) const
{
    return m_center + m_major * std::cos(p) + m_normal.crossProduct(m_major) * (m_ratio * std::sin(p));
}

// Arc length between two parameters: composite Gauss-Legendre quadrature.
double AcDbEllipse::arcLength(double p0, double p1) const
{
    const double a = m_major.length(), b = a * m_ratio;
    static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
    static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                0.2369268850561891};
    const int pieces = 64;
    const double h = (p1 - p0) / pieces;
    double sum = 0.0;
    for (int i = 0; i < pieces; ++i) {
        const double mid = p0 + h * (i + 0.5);
        for (int k = 0; k < 5; ++k) {
            const double p = mid + 0.5 * h * x[k];
            sum += w[k] * std::sqrt(a * a * std::sin(p) * std::sin(p) + b * b * std::cos(p) * std::cos(p));
        }
    }
    return sum * 0.5 * h;
}

namespace {
bool inRange(double p, double s, double e) { return std::isfinite(p) && p >= s - 1e-10 && p <= e + 1e-10; }
}  // namespace

Acad::ErrorStatus AcDbEllipse::getStartParam(double& p) const { assertReadEnabled(); p = startParam(); return Acad::eOk; }
Acad::ErrorStatus AcDbEllipse::getEndParam(double& p) const { assertReadEnabled(); p = endParam(); return Acad::eOk; }
Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& p) const { assertReadEnabled(); p = at(startParam()); return Acad::eOk; }
Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& p) const { assertReadEnabled(); p = at(endParam()); return Acad::eOk; }

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double p, AcGePoint3d& pt) const
{
    assertReadEnabled();
    if (!inRange(p, startParam(), endParam()))
        return Acad::eInvalidInput;
    pt = at(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& pt, double& param) const
{
    assertReadEnabled();
    const double a = m_major.length();
    const AcGeVector3d v = pt - m_center;
    const AcGeVector3d u = m_major / a, w = m_normal.crossProduct(u);
    const double tol = tolFor(a);
    if (std::fabs(v.dotProduct(m_normal)) > tol)
        return Acad::eInvalidInput;
    const double p0 = normAngle(std::atan2(v.dotProduct(w) / (a * m_ratio), v.dotProduct(u) / a));
    if (at(p0).distanceTo(pt) > tol)
        return Acad::eInvalidInput;
    const double s = startParam(), e = endParam();
    double p = p0;
    while (p < s - 1e-10)
        p += kTwoPi;
    if (p > e + 1e-10)
        return Acad::eInvalidInput;
    param = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtParam(double p, double& dist) const
{
    assertReadEnabled();
    const double s = startParam();
    if (!inRange(p, s, endParam()))
        return Acad::eInvalidInput;
    dist = arcLength(s, std::fmax(p, s));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtDist(double d, double& param) const
{
    assertReadEnabled();
    const double s = startParam(), e = endParam(), total = arcLength(s, e);
    if (!std::isfinite(d) || d < -tolFor(total) || d > total + tolFor(total))
        return Acad::eInvalidInput;
    double lo = s, hi = e;
    for (int i = 0; i < 100 && hi - lo > 1e-15; ++i) {
        const double mid = 0.5 * (lo + hi);
        (arcLength(s, mid) < d ? lo : hi) = mid;
    }
    param = 0.5 * (lo + hi);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double p, AcGeVector3d& d) const
{
    assertReadEnabled();
    if (!inRange(p, startParam(), endParam()))
        return Acad::eInvalidInput;
    d = m_major * -std::sin(p) + m_normal.crossProduct(m_major) * (m_ratio * std::cos(p));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double p, AcGeVector3d& d) const
{
    assertReadEnabled();
    if (!inRange(p, startParam(), endParam()))
        return Acad::eInvalidInput;
    d = m_major * -std::cos(p) - m_normal.crossProduct(m_major) * (m_ratio * std::sin(p));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const
{
    assertReadEnabled();
    const double s = extend ? 0.0 : startParam(), e = extend ? kTwoPi : endParam();
    // Sample, then refine the best sample by Newton steps on the squared distance.
    const int n = 720;
    double best = s, bestD = HUGE_VAL;
    for (int i = 0; i <= n; ++i) {
        const double p = s + (e - s) * i / n;
        const double d = at(p).distanceTo(given);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    const AcGeVector3d minor = m_normal.crossProduct(m_major) * m_ratio;
    for (int k = 0; k < 30; ++k) {
        const AcGeVector3d r = at(best) - given;
        const AcGeVector3d d1 = m_major * -std::sin(best) + minor * std::cos(best);
        const AcGeVector3d d2 = m_major * -std::cos(best) - minor * std::sin(best);
        const double f = r.dotProduct(d1), fp = d1.dotProduct(d1) + r.dotProduct(d2);
        if (fp <= 0.0)
            break;
        const double next = std::fmin(std::fmax(best - f / fp, s), e);
        if (std::fabs(next - best) < 1e-15)
            break;
        best = next;
    }
    onCurve = at(best);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const
{
    assertReadEnabled();
    const double a = m_major.length(), b = a * m_ratio, t = endParam() - startParam();
    area = 0.5 * a * b * (t - std::sin(t));
    if (isClosed())
        area = kPi * a * b;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    const double s = startParam(), e = endParam();
    const AcGeVector3d minor = m_normal.crossProduct(m_major) * m_ratio;
    ext.addPoint(at(s));
    ext.addPoint(at(e));
    for (int k = 0; k < 3; ++k) {
        const double p = std::atan2(minor[k], m_major[k]);
        for (double cand : {p, p + kPi})
            if (isClosed() || onSweep(cand, s, e - s))
                ext.addPoint(at(cand));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    const AcGeVector3d minorUnit = m_normal.crossProduct(m_major.normal());
    const AcGeVector3d x = m * m_major.normal(), y = m * minorUnit;
    const double sx = x.length(), sy = y.length();
    if (sx <= 0.0 || std::fabs(sx - sy) > 1e-10 * (1.0 + sx) || std::fabs(x.dotProduct(y)) > 1e-10 * (1.0 + sx * sy))
        return Acad::eCannotScaleNonUniformly;
    const bool mirrored = m.det() < 0.0;
    const AcGePoint3d s = m * at(startParam()), e = m * at(endParam());
    const bool closed = isClosed();
    m_center = m * m_center;
    m_major = m * m_major;
    m_normal = x.crossProduct(y).normal();
    if (mirrored) {
        // Keep the direction the old normal maps to; the arc then runs the other way.
        m_normal = -m_normal;
        if (!closed) {
            const AcGeVector3d u = m_major.normal(), w = m_normal.crossProduct(u);
            auto angleOf = [&](const AcGePoint3d& p) {
                const AcGeVector3d v = p - m_center;
                return normAngle(std::atan2(v.dotProduct(w), v.dotProduct(u)));
            };
            m_start = angleOf(e);
            m_end = angleOf(s);
        }
    }
    return Acad::eOk;
}
