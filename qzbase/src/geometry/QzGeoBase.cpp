// The drawing tolerance, plan conversions, point tests, boxes and mirror matrices.
#include "qzbase/geometry/QzGeoBase.h"

#include <algorithm>
#include <cmath>

#include "qzbase/frame/QzErrLog.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kArcTol = 1e-4;
constexpr double kFar = 10000.0;

AcGePoint2d plan(const AcGePoint3d& p) { return {p.x, p.y}; }

}  // namespace

namespace QzFun::geo {

double CalTol() { return kTol; }

const AcGePoint2d Pt3d_Pt2d(const AcGePoint3d& p) { return plan(p); }

const AcGeVector2d C_Pt2Verctor(const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    return {p2.x - p1.x, p2.y - p1.y};
}

AcGeVector2d GetTransVec(const AcGePoint3d& p1, const AcGePoint3d& p2) { return C_Pt2Verctor(p1, p2); }

void TransPt(const AcGeVector2d& v, AcGePoint3d& point)
{
    point.x += v.x;
    point.y += v.y;
}

int NeedTrans(const AcGePoint3d& p) { return p.x > kFar || p.y > kFar || p.z > kFar ? 1 : 0; }

int NeedTrans(const AcGePoint2d& p) { return p.x > kFar || p.y > kFar ? 1 : 0; }

int GetMinDisPt(const AcGePoint3dArray& points, const AcGePoint3d& p, AcGePoint3d& nearest)
{
    try {
        if (points.isEmpty())
            return 0;
        int best = 0;
        double bestDist = points[0].distanceTo(p);
        for (int i = 1; i < points.length(); ++i) {
            const double d = points[i].distanceTo(p);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        nearest = points[best];
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase GetMinDisPt 12/3/2008 10:20");
        return 0;
    }
}

int CalAngle(const AcGePoint3d& p1, const AcGePoint3d& p2, double& angle)
{
    try {
        angle = 0.0;
        if (p1.distanceTo(p2) < kTol)
            return 0;
        angle = AcGeVector2d(p2.x - p1.x, p2.y - p1.y).angle();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase CalAngle 12/3/2008 10:20");
        return 0;
    }
}

int IsInRect(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const double xMin = std::min(a.x, b.x), xMax = std::max(a.x, b.x);
    const double yMin = std::min(a.y, b.y), yMax = std::max(a.y, b.y);
    const auto within = [](double v, double lo, double hi) {
        return (v > lo && v < hi) || std::fabs(v - lo) <= kTol || std::fabs(v - hi) <= kTol;
    };
    return within(p.x, xMin, xMax) && within(p.y, yMin, yMax) ? 1 : 0;
}

int IsInRect(const AcGePoint3d& p, const AcDbExtents& box)
{
    return IsInRect(p, box.maxPoint(), box.minPoint());
}

int IsOnLine(const AcGePoint3d& p, const AcGePoint3d& p1, const AcGePoint3d& p2, int infinite)
{
    try {
        const AcGeTol tol(kTol, kTol);
        const AcGeLine2d line(plan(p1), plan(p2));
        if (!line.isOn(plan(p), tol))
            return 0;
        if (infinite == 1)
            return 1;
        return IsInRect(p, p1, p2);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase IsOnLine 12/3/2008 10:20");
        return 0;
    }
}

int IsOnArc(const AcGePoint3d& p, const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
{
    try {
        const AcGeCircArc2d arc(plan(start), plan(end), bulge, false);
        AcGeTol tol;
        tol.setEqualPoint(kArcTol);
        return arc.isOn(plan(p), tol) ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase IsOnArc 12/3/2008 10:20");
        return 0;
    }
}

int IsOnSeg(const AcGePoint3d& p, const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
{
    try {
        if (std::fabs(bulge) < kTol)
            return IsOnLine(p, start, end, 0);
        return IsOnArc(p, start, end, bulge);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase IsOnSeg 12/3/2008 10:20");
        return 0;
    }
}

int IsOnRay(const AcGePoint3d& p, const AcGePoint3d& base, const AcGePoint3d& through)
{
    try {
        const AcGeRay2d ray(plan(base), plan(through));
        return ray.isOn(plan(p), AcGeTol(kTol, kTol)) ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoBase IsOnRay 12/3/2008 10:20");
        return 0;
    }
}

int IsExclude(const AcDbExtents& a, const AcDbExtents& b, double tol)
{
    const AcGePoint3d aMin = a.minPoint(), aMax = a.maxPoint();
    const AcGePoint3d bMin = b.minPoint(), bMax = b.maxPoint();
    return aMin.x > bMax.x + tol || aMin.y > bMax.y + tol || bMin.x > aMax.x + tol ||
                   bMin.y > aMax.y + tol
               ? 1
               : 0;
}

void GetMinAndMaxPt(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& minPt, AcGePoint3d& maxPt)
{
    minPt.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    maxPt.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

void GetExtentBy2Pt(const AcGePoint3d& a, const AcGePoint3d& b, AcDbExtents& box)
{
    AcGePoint3d lo, hi;
    GetMinAndMaxPt(a, b, lo, hi);
    box.set(lo, hi);
}

void GetExtentByPtArr(const AcGePoint3dArray& points, AcDbExtents& box)
{
    if (points.length() < 2)
        return;
    for (int i = 0; i + 1 < points.length(); ++i) {
        AcDbExtents pair;
        GetExtentBy2Pt(points[i], points[i + 1], pair);
        box.addExt(pair);
    }
}

bool IsMirrorMatrix(const AcGeMatrix3d& m)
{
    const AcGeVector3d x = m * AcGeVector3d::kXAxis;
    const AcGeVector3d y = m * AcGeVector3d::kYAxis;
    return std::fabs(x.angleTo(y, AcGeVector3d::kZAxis) - 1.5 * AcGe::kPi) < 0.001;
}

int GetMirrorMatrix(AcGePoint3d point, AcGeVector3d direction, AcGeMatrix3d& m)
{
    direction.normalize();
    // The mirror plane is vertical: its normal is the plan perpendicular of the direction.
    // A direction without a plan part (zero, or along z) defines no such plane.
    const AcGeVector3d normal(-direction.y, direction.x, 0.0);
    if (direction.isZeroLength() || normal.isZeroLength())
        return 0;
    m.setToMirroring(AcGePlane(point, normal));
    return 1;
}

}  // namespace QzFun::geo

namespace QzGeo {

double Dis2Pt(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b); }

double Dis2Pt(const AcGePoint2d& a, const AcGePoint2d& b) { return a.distanceTo(b); }

bool FindInArray(const AcGePoint3dArray& points, const AcGePoint3d& p, int& index, int start, double tol)
{
    if (start < 0)
        return false;
    for (int i = start; i < points.length(); ++i) {
        if (points[i].distanceTo(p) < tol) {
            index = i;
            return true;
        }
    }
    return false;
}

void ident_init(double m[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

void ident_init(AcGeMatrix3d m) { ident_init(m.entry); }

void Mult(double, AcGeDoubleArray& values)
{
    for (int i = 0; i < values.length(); ++i)
        values[i] *= -1.0;
}

}  // namespace QzGeo
