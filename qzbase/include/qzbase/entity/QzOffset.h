// Offsets (parallel copies of curves), plain and bare-geometry copies, entities made by
// host commands (boundary polylines and regions), the centre of an arc or a polyline's
// first arc, and the index of a handle in an id array.
//
// Offset sides: a trend (QZE::ETrend_T) names the side of the direction of travel, 1 left
// and 2 right; a signed distance follows the host's rule, positive to the right of travel
// (a counter-clockwise arc or circle grows). Distances are drawing units.
//
// New entities go to the current space of the working database (through AddToDb, or made
// by the host command itself); the functions that hand back curve pointers do not append:
// those curves are registered with the allocation tracker and belong to the caller, who
// appends or deletes them. Results are 1 for success and 0 for failure unless said.
#pragma once

#include <vector>

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// The offset of a line, arc, polyline or other curve by distance to the trend's side. An
// invalid id or a distance below 1e-9 (negative included): 0, ids untouched. Otherwise ids
// is emptied and gets the ids of the pieces that reached the drawing; a trend other than
// 1 or 2 answers 0. A line goes through OffSetLine; other curves take the host's offset
// when it is one piece, else the pieces of OffSetIntersectCurve. 1 when ids holds an id.
QZBASE_API int OffSetCurve(const AcDbObjectId& id, double distance, QZE::ETrend_T trend, AcArray<AcDbObjectId>& ids);
// The host's offset pieces of the curve by the signed distance, pushed to pieces (which is
// not cleared); |distance| below 1e-6 pushes a clone. The pieces are new, unappended and
// the caller's. A null curve or a failed host offset: 0; a null piece stops the loop with
// 0, the pieces pushed before it staying in the vector.
QZBASE_API int OffSetCurve(const AcDbCurve* curve, double distance, std::vector<AcDbCurve*>& pieces);
// The host OFFSET command by |distance| towards the side point. |distance| below 1e-6 or
// an invalid id: 0, ids untouched; otherwise ids is emptied and gets what the command made.
QZBASE_API int OffSetCurve(const AcDbObjectId& id, double distance, const AcGePoint3d& side,
                           AcArray<AcDbObjectId>& ids);

// A new line parallel to the line at |distance| on the trend's side; id is set on success.
QZBASE_API int OffSetLine(const AcDbObjectId& line, double distance, QZE::ETrend_T trend, AcDbObjectId& id);
// The same from the two end points.
QZBASE_API int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double distance, QZE::ETrend_T trend,
                          AcDbObjectId& id);
// The offset end points only (x and y moved, z kept). Only the size of the distance counts;
// below 1e-8 it answers 0, as do end points closer than 1e-6 in plan and a trend other
// than 1 or 2 (logged). The outputs are written on success only.
QZBASE_API int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double distance, QZE::ETrend_T trend,
                          AcGePoint3d& newStart, AcGePoint3d& newEnd);

// The end points of the plan arc from start to end with the bulge (tan of a quarter of its
// signed sweep), its radius grown by |distance| for trend 2 and shrunk by it for any other
// trend, centre and angles kept; only x and y of the outputs are written. 0, outputs
// untouched, for a bulge below 1e-6 in size, ends closer than 1e-6 in plan, or a new
// radius below 1e-6.
QZBASE_API int OffSetArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double distance,
                         QZE::ETrend_T trend, AcGePoint3d& newStart, AcGePoint3d& newEnd);
// Changes the arc's radius in place to its offset by |distance| towards the picked point.
QZBASE_API int OffSetArc(const AcDbObjectId& arc, double distance, const AcGePoint3d& picked);

// The host offset of each exploded segment of the curve by the signed distance (each on
// the curve's right for a positive distance, whichever way the host hands out its arcs),
// neighbours trimmed or extended to where they meet (the last and the first too when the
// curve is closed). The pieces (AcDbCurve*, new, unappended, the caller's) are appended to
// pieces in segment order. Always 1.
QZBASE_API int OffSetIntersectCurve(const AcDbCurve* curve, double distance, AcArray<void*>& pieces);

// A full copy of the entity in the current space. The entity is opened for write, so one
// on a locked layer is not copied. newId is set on success.
QZBASE_API int Copy(const AcDbObjectId& id, AcDbObjectId& newId);
// Each in turn. An empty array: 0; otherwise newIds is emptied and gets the copies' ids;
// 1 when at least one copy was made.
QZBASE_API int Copy(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds);
// A new line or arc with the geometry (not the properties) of a line or arc; other kinds:
// 0. newId is cleared first.
QZBASE_API int CopyGeo(const AcDbObjectId& id, AcDbObjectId& newId);
// Each in turn. An empty array: 0; otherwise newIds is emptied and gets the copies' ids;
// 1 when at least one copy was made.
QZBASE_API int CopyGeo(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds);

// One closed boundary polyline around the inner point, made by the host "-boundary"
// command from a boundary set of exactly these entities. 1 with its id when the command
// made exactly one; when it made several, they are erased again and the answer is 0.
QZBASE_API int CreateBoundary(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& inner, AcDbObjectId& id);
// Regions made by the host "._Region" command, their ids in newIds (emptied first). With
// flag 1 the given entities are used and erased once regions were made; otherwise copies
// are used and erased afterwards, the given entities staying.
QZBASE_API int CreateBoundary(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds, int flag);

// The centre of an arc, or of a polyline's first segment when it is an arc (z 0); 0 for a
// straight first segment and other kinds.
QZBASE_API int GetOrigin(AcDbObjectId& id, AcGePoint3d& origin);
// The index of the first id with the handle, -1 when none has it.
QZBASE_API int FindHandle(const AcDbHandle& handle, const AcArray<AcDbObjectId>& ids);

}  // namespace QzFun::ent
