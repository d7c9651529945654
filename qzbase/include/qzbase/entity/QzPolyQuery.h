// QzPoly geometric queries on lightweight polylines: the segment that holds a point, the
// side of a point, the vertex at a point, directions at a point, the orientation of a
// closed outline, and far points in a direction or as seen from a base point.
//
// Segment i runs from vertex i to vertex i + 1 with bulge i; on a closed polyline the
// last segment runs from the last vertex back to vertex 0. A point's parameter is the
// host's (the vertex index at vertex i). Work is done in plan (x and y); the polylines
// are the caller's and are only read; local copies never reach a database.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzPoly {

// 1 when the point lies strictly left of the segment nearest to it (inside a
// counter-clockwise arc's circle, outside a clockwise one's). A point that has no
// segment answers 1.
QZBASE_API int IsPtAtLeft(const AcDbPolyline& polyline, AcGePoint3d point);
// closest = the polyline's closest point to the point; the index of its segment, or -1.
// The id form reads the polyline into a local copy; fewer than 2 vertices: -1.
QZBASE_API int GetPtIndex(AcDbObjectId id, AcGePoint3d point, AcGePoint3d& closest);
QZBASE_API int GetPtIndex(const AcDbPolyline& polyline, AcGePoint3d point, AcGePoint3d& closest);
// The index of the segment that holds a point of the polyline: a point on vertex k
// (k >= 1) belongs to segment k - 1, the start to segment 0. -1 when the point has no
// parameter.
QZBASE_API int GetPtIndexStrict(const AcDbPolyline& polyline, AcGePoint3d point);
// 1 and the index of the first vertex that equals the point (within 1e-6); 0 otherwise
// (index untouched).
QZBASE_API int GetPolyVertIndex(AcDbObjectId id, AcGePoint3d point, int& index);
// The largest extent of the polyline along the direction (the signed length of a point's
// projection on it, drawing units) and a point that reaches it: vertices and the
// outermost points of arcs count; of equal extents the earlier point stays. -1.0 for a
// polyline without vertices, farPoint untouched.
QZBASE_API double GetFarPoint(const AcDbPolyline& polyline, AcGeVector2d direction, AcGePoint2d& farPoint);
// The points of the polyline (vertices and the points where lines from the base touch its
// arcs) with the greatest (first) and the smallest (second) direction angle as seen from
// the base, angles in [0, 2*pi) from +x, without wrap-around: outputs at z = 0.
// Untouched for a polyline without vertices.
QZBASE_API void GetFarPointForArc(const AcDbPolyline& polyline, const AcGePoint3d& base, AcGePoint3d& first,
                                  AcGePoint3d& second);
// The direction of travel at a point of the polyline (a segment's chord vector for a
// straight segment, a vector of the arc's radius length along the tangent for an arc; z
// 0). 0 when the point has no parameter or the polyline no segment, direction untouched.
QZBASE_API int GetPointDircOnPoly(const AcDbPolyline& polyline, AcGePoint3d point, AcGeVector3d& direction);
// The normal to the left of travel at a point of the polyline, as above.
QZBASE_API int GetPointPerpDircOnPoly(const AcDbPolyline& polyline, AcGePoint3d point, AcGeVector3d& direction);
// The orientation of the outline (closed by a straight segment when the polyline is
// open): (0, 0, 1) counter-clockwise, (0, 0, -1) clockwise or without area; 1. 0 for
// fewer than 2 vertices, or an id that does not open as a polyline (direction untouched).
QZBASE_API int GetPolyDirc(const AcDbObjectId& id, AcGeVector3d& direction);
QZBASE_API int GetPolyDirc(const AcDbPolyline& polyline, AcGeVector3d& direction);

}  // namespace QzPoly
