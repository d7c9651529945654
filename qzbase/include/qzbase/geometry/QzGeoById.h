// Tests, directions and bulges by object id: a point on a line, arc or curve or at its
// end, a point's place against an arc and the radius and point of an offset arc, plan
// directions and angles of lines and arcs at their ends, right-angle tests, and entities
// turned into bulges and point-plus-bulge paths.
//
// Each function opens what it reads and closes it before it returns, and answers int 1
// for success or 0 for failure, results in reference parameters, unless it says
// otherwise. An invalid id answers 0. Angles are radians, distances drawing units.
//
// Arcs are read exactly whichever way their normal points: an arc whose normal points
// down (normal.z < 0) runs clockwise in plan from its start point to its end point, so
// its path bulge is negative and its direction of travel is the radius turned -90
// degrees. A tilted arc is taken by the sign of its normal's z part (upward when z is 0).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::geo {

// ---- tests ----------------------------------------------------------------------------------

// The point against the plan line through the curve's start and end point: infinite 1
// takes the unbounded line, any other value the segment (IsOnLine of QzGeoBase.h).
QZBASE_API int IsOnLine(const AcGePoint3d& point, const AcDbObjectId& id, int infinite);
// The point on the arc (in plan, within 1e-4).
QZBASE_API int IsOnArc(const AcGePoint3d& point, const AcDbObjectId& id);
// The point within the entity's plan extents (border widened by 1e-6) and then on it: a
// line as a segment, an arc within 1e-4, a polyline where the host finds a parameter at
// the point. 0 for other kinds and entities without extents.
QZBASE_API int IsOnCurve(const AcGePoint3d& point, const AcDbObjectId& id);
// 1 when the point is the start or the end of the curve (within 1.0, as
// QzFun::ent::GetPtOfCurve decides).
QZBASE_API int IsMyEndPt(const AcDbObjectId& id, const AcGePoint3d& point);
// 1 when the plan vectors p2 - p1 and p4 - p3 are perpendicular within 5 degrees; 0 also
// when either has no length.
QZBASE_API int LineZjLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                          const AcGePoint3d& p4);
// The same on the end points of two curves.
QZBASE_API int LineZjLine(const AcDbObjectId& first, const AcDbObjectId& second);
// 1 when the arc's centre lies on the unbounded plan line through the line's end points
// (within 1e-6), so the line meets the arc at a right angle. 0 for a line without length.
QZBASE_API int ArcZjLine(const AcDbObjectId& arc, const AcDbObjectId& line);

// ---- arc location and offset ------------------------------------------------------------------

// Where the point lies against the arc's circle, by its 3D distance d to the centre and
// the radius r: on when |d - r| < 1e-6, inside when d < r, outside otherwise. The location
// is set to ePtLocationUnknown first.
QZBASE_API int GetPtLocationInArc(const AcGePoint3d& point, const AcDbObjectId& id,
                                  QZE::EPtLocation_T& location);
// The radius of the arc offset by |distance| towards the location: outside r + d, inside
// r - d (0 when that would not be positive), on the circle r. ePtLocationUnknown answers
// 0 with the radius untouched; otherwise the radius is set to 0.0 first.
QZBASE_API int GetNewParamOfArc(const AcDbObjectId& id, double distance, QZE::EPtLocation_T location,
                                double& radius);
// The offset radius towards the side of the picked point.
QZBASE_API int CalNewRadiusWhenOffSetArc(const AcDbObjectId& id, double distance, const AcGePoint3d& picked,
                                         double& radius);
// The point where the ray from the arc's centre through `point` meets the arc offset by
// |distance| towards the picked point (the offset arc keeps the arc's angles). 0, out
// untouched, when the offset fails or the ray does not meet the offset arc exactly once.
QZBASE_API int CalNewPtWhenOffSetArc(const AcDbObjectId& id, double distance, const AcGePoint3d& picked,
                                     const AcGePoint3d& point, AcGePoint3d& out);

// ---- directions and angles ---------------------------------------------------------------------

// The line's plan direction, not normalised: eDirectForward end - start, eDirectBackward
// start - end. Any other value, or an id that is no line: 0, direction untouched.
QZBASE_API int GetDirectOfLine(const AcDbObjectId& id, QZE::EDirect_T direct, AcGeVector2d& direction);
// The arc's plan direction of travel at the point (eDirectForward) or its reverse
// (eDirectBackward), not normalised: for an upward arc the plan vector point - centre
// turned +90 degrees (forward) or -90 degrees (backward). Any other value, or an id that
// is no arc: 0, direction untouched.
QZBASE_API int GetDirectOfArc(const AcDbObjectId& id, const AcGePoint3d& point, QZE::EDirect_T direct,
                              AcGeVector2d& direction);
// The plan angle in [0, 2*pi) of the direction from the curve's end nearest the point
// into the curve: at the start the direction of travel, at the end its reverse. Lines and
// arcs only; the point must lie within 1.0 of an end (QzFun::ent::GetPtOfCurve). An arc's
// direction is taken at the end point itself. The angle is set to 0.0 first; 0 also for a
// line without length.
QZBASE_API int GetAngle(const AcGePoint3d& point, const AcDbObjectId& id, double& angle);
// The plan angle in [0, 2*pi) of the arc's reversed direction of travel at the point
// (GetDirectOfArc with eDirectBackward). The angle is set to 0.0 first; 0 for the point
// on the arc's centre, which has no tangent.
QZBASE_API int CalTangentOfArc(const AcDbObjectId& id, const AcGePoint3d& point, double& angle);
// The plan angle of the curve's chord taken in the direction that points into the upper
// half-plane, in (0, pi]; with flag 0 a horizontal chord (angle > pi - 1e-6) gives 0.0
// instead of pi. 0, angle untouched, when the chord has no length.
QZBASE_API int GetLineAngle(const AcDbObjectId& id, double& angle, int flag);

// ---- bulges and paths ------------------------------------------------------------------------

// The path bulge of an arc from its start point to its end point: tan(sweep / 4), the
// sweep being the arc's own, negative for a downward arc. 0.0 for an id that does not
// open or is no arc.
QZBASE_API double GetBulge(AcDbObjectId id);
// A line appends its start and end point and the bulges 0.0, 0.0; an arc its start and
// end point and the bulges GetBulge, 0.0 (both arrays appended to, never cleared). A
// polyline replaces both arrays by its vertices and one bulge per vertex. Other kinds
// answer 0 with the arrays untouched.
QZBASE_API int GetCurPtAndBulge(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The middle (z = 0) of the arc by angle; 0 for an id that is no arc.
QZBASE_API int GetMidPtOfArc(const AcDbObjectId& id, AcGePoint3d& mid);
// Replaces the array by the n + 1 points (z = 0 inside, the ends as the arc has them)
// that divide the arc into n equal angles, from its start point to its end point. 0 for
// n < 1 or an id that is no arc.
QZBASE_API int GetDividPtArrOfArc(const AcDbObjectId& id, int n, AcGePoint3dArray& points);

}  // namespace QzFun::geo
