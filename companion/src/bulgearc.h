// Plan arithmetic of bulge arcs shared by the segment class and the polyline functions.
#pragma once

#include "companion/QzCADBase.h"
#include "host/ge/point.h"

namespace companion::detail {

constexpr double kStraightBulge = CGeBorder::kStraightBulge;

inline bool isStraightBulge(double bulge) { return !(bulge <= -kStraightBulge || bulge >= kStraightBulge); }

// Centre and radius of the arc from a to b with the signed bulge. False for a straight
// bulge or coincident end points (outputs unchanged).
bool bulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, AcGePoint2d& centre, double& radius);

// The angle of (p - centre) from +x, in [0, 2π).
double angleFrom(const AcGePoint2d& centre, const AcGePoint2d& p);

// The middle point (by length) of the segment from a to b with the bulge, in plan.
AcGePoint2d segmentMiddle(const AcGePoint2d& a, const AcGePoint2d& b, double bulge);

// Plan distance from p to the segment from a to b with the bulge.
double segmentDistance(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, double bulge);

// The angle (radians, signed) that the direction from p turns through while a point
// travels along the segment; p must not lie on the segment.
double segmentWinding(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, double bulge);

}  // namespace companion::detail
