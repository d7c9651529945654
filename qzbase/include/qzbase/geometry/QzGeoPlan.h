// CGeoPlan: a plane given by three points, built from three points or from a line, a
// slope angle and a side point; it lifts plan points vertically onto itself and reports
// its tilt. Lengths are drawing units, angles radians.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::geo {

class QZBASE_API CGeoPlan {
public:
    CGeoPlan() = default;  // all three points at the origin: no plane yet
    CGeoPlan(const CGeoPlan& other) = default;
    CGeoPlan& operator=(const CGeoPlan& other) = default;
    ~CGeoPlan() = default;

    // The plane through the three points. 0, the plane unchanged, when p3 lies on the
    // plan line through p1 and p2 (within 1e-6); otherwise 1.
    int InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    // The plane that holds the line p1-p2 and rises (for a positive slope) at the slope
    // angle towards p3's side; a slope of +-pi/2 gives the vertical plane through the
    // line. 0, the plane unchanged, when p1 and p2 coincide in plan or p3 lies on their
    // plan line (within 1e-6); otherwise 1.
    int InitData(const AcGePoint3d& p1, const AcGePoint3d& p2, double slope, const AcGePoint3d& p3);
    // Replaces the point by the point of the plane vertically above or below it: 1. 0,
    // the point unchanged, when the vertical line does not meet the plane (a vertical or
    // undefined plane).
    int GetPtOnPlan(AcGePoint3d& point);
    // The plane's tilt against the horizontal, in [0, pi/2]: 1.
    int GetAngle(double& angle);
    // The third defining point: 1.
    int GetPt3(AcGePoint3d& point);
    // Not built: 0, the value untouched.
    int GetPD(double& value);

private:
    AcGePoint3d m_pt1;
    AcGePoint3d m_pt2;
    AcGePoint3d m_pt3;
};

}  // namespace QzCls::geo
