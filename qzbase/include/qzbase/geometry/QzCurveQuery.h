// Curve queries by object id: lengths and areas, end points, points by parameter or by
// distance, nearest points, intersections, extents and visibility in the current view,
// arc and circle data.
//
// Each function opens the entity for read, asks the host, closes it again before it
// returns, and answers int 1 for success or 0 for failure, results in reference
// parameters (outputs are left as they were on failure unless a function says it clears
// them first). An invalid id, or one that does not open as the class a function needs,
// answers 0. Lengths and distances are drawing units along the curve, angles radians.
// The host curves built from entities (the G3d factories) are in QzGeoBase.h.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::geo {

// ---- lengths, areas, end points -------------------------------------------------------

// The length along the curve, in double precision, for every kind of curve: a polyline
// as the sum of its bulge segments (the closing one included when closed), an arc as
// radius times its sweep in its own plane (either normal), any other curve as the host
// distance from its start to its end parameter. The length is set to 0.0 first; 0 for
// an id that does not open as a curve, or a curve without a bounded end.
QZBASE_API int GetLenth(const AcDbObjectId& id, double& length);
// The same on an open curve (read access is enough); a null curve answers 0.
QZBASE_API int GetLenth(const AcDbCurve* curve, double& length);
// The length of a bounded host curve from its start to its end; 0 (length untouched)
// when it has no start or no end point.
QZBASE_API int GetLenth(const AcGeCurve3d& curve, double& length);
// The host's enclosed area of the curve (an open curve closed by its chord).
QZBASE_API int GetArea(const AcDbObjectId& id, double& area);
// Start and end point; both are written only when the host gives both.
QZBASE_API int GetEndPt(const AcDbObjectId& id, AcGePoint3d& start, AcGePoint3d& end);
// selector 0: the start point, 1: the end point. Any other selector is logged to the
// command log and answers 0 with the point untouched.
QZBASE_API int GetCurvePt(const AcDbObjectId& id, AcGePoint3d& point, int selector);
// ePointStart or ePointEnd; any other type answers 0. 0 also when the host cannot give
// the point.
QZBASE_API int GetPointOfCurve(const AcDbObjectId& id, QZE::EPointType_T type, AcGePoint3d& point);
// The middle of the straight line between the curve's end points.
QZBASE_API int GetMidPtOfLine(const AcDbObjectId& id, AcGePoint3d& mid);

// ---- points, parameters and distances on a curve ---------------------------------------

// The host point at the parameter (see the host's parameter conventions); a negative
// parameter answers 0.
QZBASE_API int GetPtOfParam(const AcDbObjectId& id, double param, AcGePoint3d& point);
// The host parameter at a point of the curve.
QZBASE_API int GetParamOfCurve(const AcDbObjectId& id, const AcGePoint3d& point, double& param);
// The distance along the curve from its start to a point of the curve.
QZBASE_API int GetDisOfPt(const AcDbObjectId& id, const AcGePoint3d& point, double& dist);
// The point |distance| along the curve from the given end: measured from the start when
// endPoint lies within 1e-6 of the start point, back from the end when it lies within
// 1e-6 of the end point. 0 for a point at neither end, a distance longer than the curve
// from the end, or a point the host cannot find.
QZBASE_API int GetPointOfCurve(const AcDbObjectId& id, const AcGePoint3d& endPoint, double distance,
                               AcGePoint3d& point);
// The point `distance` further along the curve than fixedPoint (fixedPoint off the curve
// counts as the start). 0 when the host cannot find that point.
QZBASE_API int GetPtByDisToFixPt(const AcDbObjectId& id, const AcGePoint3d& fixedPoint, double distance,
                                 AcGePoint3d& point);
// The host's closest point of the curve to the point, seen along the z axis; extend
// non-zero takes the curve's unbounded extension.
QZBASE_API int GetNearPtOnCurve(const AcDbObjectId& id, const AcGePoint3d& point, AcGePoint3d& nearest,
                                int extend);
// The closest point of the host curve of G3d::CreateCurve3d (lines and arcs only; for a
// line the unbounded line).
QZBASE_API int GetClosePt(const AcDbObjectId& id, const AcGePoint3d& point, AcGePoint3d& nearest);
// From the end p of a line (within 1e-6 of either end), |distance| in plan along the
// line's direction: a positive distance beyond p (extending the line), a negative one
// towards the other end; |distance| < 1e-6 gives p. z stays p's. 0 for p at neither end.
QZBASE_API int GetPtByDisOnLine(const AcDbObjectId& id, const AcGePoint3d& p, double distance,
                                AcGePoint3d& point);
// From the end p of an arc, |distance| along its circle: a positive distance continues
// beyond p (along the complementary arc), a negative one runs along the arc towards its
// other end. 0 for an id that is no arc or p at neither end.
QZBASE_API int GetPtByDisOnArc(const AcDbObjectId& id, const AcGePoint3d& p, double distance,
                               AcGePoint3d& point);
// The point |distance| along the host curve from its start (p within 1e-6 of the start)
// or back from its end (p within 1e-6 of the end). 0 for |distance| < 1e-6, a curve
// without both end points, or p at neither end.
QZBASE_API int GetPtDisEndPt(const AcGeCurve3d& curve, const AcGePoint3d& p, double distance,
                             AcGePoint3d& point);

// ---- arcs and circles --------------------------------------------------------------------

QZBASE_API int GetCircleParam(const AcDbObjectId& id, double& radius, AcGePoint3d& centre);
QZBASE_API int GetArcCenter(const AcDbObjectId& id, AcGePoint3d& centre);
// The radius is set to 0.0 first.
QZBASE_API int GetArcRadius(const AcDbObjectId& id, double& radius);
// 1 when the id opens as an arc; otherwise 0 with nothing touched. Angles in the arc's
// own plane.
QZBASE_API int GetArcInfo(AcDbObjectId& id, AcGePoint3d& centre, double& radius, double& startAngle,
                          double& endAngle);
// Sets the caller's arc to the rest of the entity's circle: same centre, normal,
// reference vector and radius, from the entity's end angle to its start angle.
QZBASE_API int GetOtherArcOfSameCircle(const AcDbObjectId& id, AcGeCircArc3d& arc);
// The length of that complementary arc.
QZBASE_API int GetOtherArcLenthOfSameCircle(const AcDbObjectId& id, double& length);

// ---- intersections, extents and the view ---------------------------------------------------

// Appends the intersections of the two entities in the mode to points (never cleared).
// In the mode kOnBothOperands two entities whose plan boxes are apart by more than 1e-6
// answer 0 without asking the host. 1 only when the host answered eOk and appended at
// least one point.
QZBASE_API int GetIntersectPts(const AcDbObjectId& first, const AcDbObjectId& second,
                               AcGePoint3dArray& points, AcDb::Intersect mode);
// The same on open entities (read access is enough); a null entity answers 0.
QZBASE_API int GetIntersectPts(const AcDbEntity* first, const AcDbEntity* second, AcGePoint3dArray& points,
                               AcDb::Intersect mode);
// Not built by the library: always 0 (the ids are only checked).
QZBASE_API int GetPtsAndType(const AcDbObjectId& first, const AcDbObjectId& second, AcGePoint3dArray& points,
                             AcDb::Intersect& mode);
// The host's geometric extents; written only on success.
QZBASE_API int GetExtentOfEnt(const AcDbObjectId& id, AcDbExtents& extents);
// Adds the extents of every entity to the caller's box (not reset first). 0 for an empty
// array, or at the first entity without extents (logged; the box keeps what was added).
QZBASE_API int GetExtenOfEntArr(const AcDbObjectIdArray& ids, AcDbExtents& extents);
// 1 when both corners of the entity's extents lie in the plan box (border widened by
// 1e-6); 0 too when the entity has no extents.
QZBASE_API int IsInRect(const AcDbObjectId& id, AcDbExtents box);
QZBASE_API int IsInRect(const AcDbObjectId& id, const AcGePoint3d& corner1, const AcGePoint3d& corner2);
// 1 when the entity's extents lie in the visible drawing window; 0 for an invalid or
// erased id.
QZBASE_API int IsInScreem(const AcDbObjectId& id);
// 1 when the union of the entities' extents lies in the visible drawing window, or when
// the union cannot be had; 0 for an empty array.
QZBASE_API int IsInScreem(const AcDbObjectIdArray& ids);

}  // namespace QzFun::geo
