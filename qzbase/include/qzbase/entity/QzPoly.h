// QzPoly: making and changing lightweight polylines by object id - copying, reading
// vertices and bulges, closing, widths, breaking into lines and arcs, joining curves,
// reversing, and turning a circle into a two-arc polyline.
//
// These are the library's overloads; the ones on polyline objects are the companion's
// (companion/QzCADBase.h). Results are int 1 / 0 unless stated; an id that is not valid
// or does not open as the expected class answers 0. Entities made here go to the model
// space of the working database; the caller receives only ids of appended entities.
#pragma once

#include <host/arx.h>

#include <companion/QzCADBase.h>

#include "qzbase/frame/QzExport.h"

namespace QzPoly {

// The target (the caller's object, not in a database or open for write) gets the
// geometry of the source polyline; a source that does not open leaves it unchanged.
QZBASE_API void AssignPoly(AcDbObjectId source, AcDbPolyline& target);
// The same between two polylines of the database.
QZBASE_API void AssignPoly(AcDbObjectId source, AcDbObjectId target);
// An invalid id: 0, the arrays untouched. Otherwise both arrays are emptied and filled
// with the vertices (world points) and one bulge per vertex; 0 when it does not open as
// a polyline (the arrays then stay empty).
QZBASE_API int GetPlPtAndBugle(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// 1 when the curve is closed.
QZBASE_API int IsClose(const AcDbObjectId& id);
// Closes the polyline when close is 1, opens it otherwise; 1 once it opened.
QZBASE_API int SetClose(const AcDbObjectId& id, int close);
// Start and end width of every vertex (drawing units).
QZBASE_API void SetPolyWidth(AcDbPolyline& polyline, double width);
// One piece per segment that has length (a line, or an arc for a bulge), colour 1, on
// the layer "tempLayerName" (made when missing), appended; their ids are appended to
// ids (not emptied) in segment order.
QZBASE_API void ExplorePoly(AcDbObjectId id, AcDbObjectIdArray& ids);
QZBASE_API void ExplorePoly(const AcDbPolyline& polyline, AcDbObjectIdArray& ids);
// Replaces the circle by a closed two-arc polyline (its id in id). The circle is erased
// only once the polyline is made; a failure leaves the drawing as it was.
QZBASE_API int CreateCirclePl(const AcDbObjectId& circle, AcDbObjectId& id);
// A closed polyline of two half circles about the centre, radius |radius|, starting at
// (cx + r, cy, cz).
QZBASE_API int CreateCirclePl(const AcGePoint3d& centre, double radius, AcDbObjectId& id);
// Reverses the polyline in place (same points, travelled from the other end).
QZBASE_API int ReservePlStartPt(const AcDbObjectId& id);
// Joins the curves into polylines with the host's PEDIT command (Multiple, Join, join
// type Both, the fuzz distance in drawing units). newIds is emptied, then gets the new
// polylines; 1 when the command ran and made at least one. An empty input: 0, no
// command run.
QZBASE_API int JoinCurve(const AcDbObjectIdArray& curves, AcDbObjectIdArray& newIds, double fuzz);
// One line or arc per segment, appended; newIds is emptied first and gets their ids.
// With erase true the polyline is erased once every segment was replaced by a piece
// (a failed piece keeps the polyline). 1 when newIds holds at least one id.
QZBASE_API int BreakPlToLineAndArc(const AcDbObjectId& id, AcDbObjectIdArray& newIds, bool erase);
// Makes the polyline start at the point's end: nothing changes (1) when the point is
// its start (within CalTol); any other point reverses it.
QZBASE_API int ChangePlStartPt(const AcGePoint3d& point, const AcDbObjectId& id);

}  // namespace QzPoly
