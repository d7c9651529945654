// Bulge segments: the length, centre, middle point and tangent of one path segment, the
// bulge of an arc, host arcs built from points, and the division of lines, arcs,
// segments and closed paths into equally spaced points.
//
// A segment is a start point, an end point and a bulge b = tan(sweep / 4): b > 0 turns
// counter-clockwise seen from +z, b < 0 clockwise, |b| < 1e-6 is straight. A path is a
// point array and a bulge array of the same length; bulge i belongs to the segment from
// point i to point i + 1, the last one to the closing segment. Arc arithmetic is done in
// plan; points computed through a plan arc have z = 0, given end points keep their z.
// Functions return int 1 for success and 0 for failure, results in reference parameters.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::geo {

// The plan length of the segment.
QZBASE_API int GetLenth(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double& length);
QZBASE_API int GetLenth(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, double& length);
// The centre (z = 0) of the arc from start to end with the signed bulge. 0 with the
// centre untouched for a straight segment, which has none.
QZBASE_API int GetOrigin(AcGePoint2d start, AcGePoint2d end, double bulge, AcGePoint3d& centre);
// tan(a / 4), a being the angle from (first - centre) to (second - centre) counter-
// clockwise about the normal, in [0, 2*pi).
QZBASE_API double GetBulge(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGeVector3d normal);
// The direction of travel at a point of the segment, not normalised: end - start for a
// straight one, the radius vector turned a quarter towards the travel (z = 0) for an arc.
QZBASE_API AcGeVector3d GetTanVct(AcGePoint3d start, AcGePoint3d end, double bulge, AcGePoint3d point);
// The plan direction of travel at the point: end - start for a straight segment, a unit
// vector for an arc.
QZBASE_API int GetDirectOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                const AcGePoint3d& point, AcGeVector2d& direction);
// tan(sweep / 4) of the counter-clockwise arc (never negative); 0 for a null arc.
QZBASE_API int GetArcBugle(AcDbArc* arc, double& bulge);
// The same on the arc opened for read; 0 for an invalid id or an object that is no arc.
QZBASE_API int GetArcBugle(const AcDbObjectId& id, double& bulge);

// (a + b) / 2 componentwise.
QZBASE_API int GetMidPtOfLine(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& mid);
QZBASE_API int GetMidPtOfLine(const AcGePoint2d& a, const AcGePoint2d& b, AcGePoint2d& mid);
// The point at half the curve's length; 0 for a null curve or when the host cannot say.
QZBASE_API int GetMidPt(const AcDbCurve* curve, AcGePoint3d& mid);
// The middle of the segment by length, through a temporary host polyline.
QZBASE_API int GetMidPt(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& mid);
// The middle (z = 0) of the counter-clockwise arc from start to end: use a positive bulge.
QZBASE_API int GetMidPtOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& mid);
// The middle of a host line segment or circular arc (by parameter); 0 for other curves.
// The 2D form gives z = 0.
QZBASE_API int GetLineCent(const AcGeCurve3d* curve, AcGePoint3d& mid);
QZBASE_API int GetLineCent(const AcGeCurve2d* curve, AcGePoint3d& mid);
// The middle (z = 0) of the plan arc from start to end with the bulge; for a zero bulge,
// the middle of the chord.
QZBASE_API int GetLineCent(AcGePoint3d start, AcGePoint3d end, double bulge, AcGePoint3d& mid);
// The middle of the counter-clockwise arc about centre from the first to the second point
// (p1's z); 0 when the two radii differ (qzcommon::CompareDbl).
QZBASE_API int GetArcCent(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGePoint3d& mid);
// Sets the caller's arc to the counter-clockwise arc about centre from the first to the
// second point (centre, radius, plan angles; normal, reference vector and direction as
// the caller made them). 0, arc untouched, when the two radii differ.
QZBASE_API int CreateGeArc(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGeCircArc3d& arc);
QZBASE_API int CreateGeArc(AcGePoint2d first, AcGePoint2d second, AcGePoint2d centre, AcGeCircArc2d& arc);
// Sets the caller's arc to the arc about centre of the given length whose middle is the
// given point. 0, arc untouched, when the middle lies on the centre (no radius).
QZBASE_API int CreateGeArc(AcGePoint3d centre, AcGePoint3d middle, double length, AcGeCircArc3d& arc);
QZBASE_API int CreateGeArc(AcGePoint2d centre, AcGePoint2d middle, double length, AcGeCircArc2d& arc);

// Appends the n + 1 points of the line divided into n equal parts (z interpolated too);
// the array is not cleared. 0 for n < 1.
QZBASE_API int GetDividPtArrOfLine(const AcGePoint3d& start, const AcGePoint3d& end, int n, AcGePoint3dArray& points);
// Replaces the array by the n + 1 points of the counter-clockwise arc from start to end
// with the bulge, divided into n equal angles. A negative bulge fails for n > 1 (the
// division runs counter-clockwise); use GetDividPtArrOfPlSeg for either sign. On failure
// the array keeps the points appended so far.
QZBASE_API int GetDividPtArrOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                                  AcGePoint3dArray& points);
// The same, and the bulges replaced by one per point: tan(step / 4) for every piece, 0.0
// for the last point.
QZBASE_API int GetDividPtArrOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                                  AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// Either kind of segment, either sign, from the given start to the given end. An arc
// replaces the array, a straight segment appends to it.
QZBASE_API int GetDividPtArrOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                                    AcGePoint3dArray& points);
// The same with the bulges of the pieces; both arrays are replaced for an arc; for a
// straight segment the points are appended and the bulges become one 0.0 per point.
QZBASE_API int GetDividPtArrOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                                    AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The closed path as a point list appended to out: each straight segment gives its start
// point, each arc its n division points without the last. 0 for arrays of different
// lengths or fewer than two points, or when an arc does not divide.
QZBASE_API int GetDividPtArrOfPl(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int n,
                                 AcGePoint3dArray& out);

}  // namespace QzFun::geo
