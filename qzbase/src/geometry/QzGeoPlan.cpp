// A plane by three points: built from points or from a line and a slope, vertical
// lifting onto it and its tilt.
#include "qzbase/geometry/QzGeoPlan.h"

#include <cmath>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace QzCls::geo {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;

// The plan distance from p to the line through a and b (which differ in plan).
double PlanDistanceToLine(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const AcGeLine2d line(QzFun::geo::Pt3d_Pt2d(a), QzFun::geo::Pt3d_Pt2d(b));
    return line.closestPointTo(QzFun::geo::Pt3d_Pt2d(p)).distanceTo(QzFun::geo::Pt3d_Pt2d(p));
}

}  // namespace

int CGeoPlan::InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    try {
        if (QzFun::geo::IsOnLine(p3, p1, p2, 1))
            return 0;
        m_pt1 = p1;
        m_pt2 = p2;
        m_pt3 = p3;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoPlan InitData 31/12/2026 1:30");
        return 0;
    }
}

int CGeoPlan::InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, double slope, const AcGePoint3d& p3)
{
    try {
        // Without a plan line, or with the side point on it, there is no plane.
        if (QzGeo::Dis2Pt(QzFun::geo::Pt3d_Pt2d(p1), QzFun::geo::Pt3d_Pt2d(p2)) < QzFun::geo::CalTol() ||
            QzFun::geo::IsOnLine(p3, p1, p2, 1))
            return 0;
        m_pt1 = p1;
        m_pt2 = p2;
        if (std::fabs(std::fabs(slope) - kHalfPi) < QzFun::geo::CalTol()) {
            // The vertical plane through the line.
            m_pt3 = p1 + AcGeVector3d::kZAxis;
        } else {
            m_pt3 = p3;
            m_pt3.z = p1.z + PlanDistanceToLine(p3, p1, p2) * std::tan(slope);
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoPlan InitData 31/12/2026 1:31");
        return 0;
    }
}

int CGeoPlan::GetPtOnPlan(AcGePoint3d& point)
{
    try {
        const AcGePlane plane(m_pt1, m_pt2, m_pt3);
        if (plane.normal().length() == 0.0)
            return 0;
        const AcGeLine3d vertical(AcGePoint3d(point.x, point.y, 0.0), AcGePoint3d(point.x, point.y, 100.0));
        AcGePoint3d hit;
        if (!plane.intersectWith(vertical, hit))
            return 0;
        point = hit;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoPlan GetPtOnPlan 31/12/2026 1:32");
        return 0;
    }
}

int CGeoPlan::GetAngle(double& angle)
{
    try {
        const AcGePlane reference(AcGePoint3d(0.0, 100.0, 0.0), AcGePoint3d(100.0, 0.0, 0.0), AcGePoint3d::kOrigin);
        const AcGePlane plane(m_pt1, m_pt2, m_pt3);
        double a = reference.normal().angleTo(plane.normal());
        // The reference normal points down. A plane whose normal points up (its defining
        // points run counter-clockwise in plan) answers its tilt negated, in (-pi/2, 0];
        // one whose normal points down answers it as it is, in [0, pi/2].
        if (a > kHalfPi)
            a -= kPi;
        angle = a;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzGeoPlan GetAngle 31/12/2026 1:33");
        return 0;
    }
}

int CGeoPlan::GetPt3(AcGePoint3d& point)
{
    point = m_pt3;
    return 1;
}

int CGeoPlan::GetPD(double&)
{
    return 0;
}

}  // namespace QzCls::geo
