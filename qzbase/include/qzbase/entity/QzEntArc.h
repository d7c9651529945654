// Arcs by centre or by bulge, chains of arcs, the line-or-arc choice by bulge, point
// entities, rectangles as four lines or one closed polyline, and polylines from vertices
// and bulges.
//
// The functions that take an id or an id array append what they make: through AddToDb to
// the current space of the working database (the entity is the database's after
// success and deleted after a failure), or, for polylines, through CGUtilDb::append to
// its model space. The forms that hand back an AcDbArc* do not append: the arc is
// registered with the allocation tracker and belongs to the caller, who appends or
// deletes it. Lengths are drawing units, angles radians; results are 1 for success and
// 0 for failure unless said otherwise. A bulge is tan(sweep / 4), positive for a
// counter-clockwise segment.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// One arc about the centre for each pair of consecutive points (the centre form of
// CreateArc). Fewer than 2 points: 0, ids untouched. Otherwise ids is emptied and gets
// the id of each arc made; a pair that fails is skipped. 1 when at least one arc was made.
QZBASE_API int CreateArcArr(const AcGePoint3d& centre, const AcArray<AcGePoint3d>& points,
                            AcArray<AcDbObjectId>& ids);
// The counter-clockwise arc (normal +z, in the centre's plane) about the centre from the
// start point to the end point; the start and end must lie at the same plan distance
// from the centre within 1e-6, and apart from it by at least 1e-6. id is set on success
// only.
QZBASE_API int CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end,
                         AcDbObjectId& id);
// The same arc, not appended; null on failure.
QZBASE_API AcDbArc* CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end);
// The arc from start to end with the bulge, built counter-clockwise (a clockwise bulge
// gives the counter-clockwise arc from end to start) in the plane z = 0. A bulge below
// 1e-6 in magnitude makes no arc: 0. id is cleared first.
QZBASE_API int CreateArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbObjectId& id);
// The same arc, not appended, in arc (set to null first); 1 when made.
QZBASE_API int CreateArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbArc*& arc);
// A line when |bulge| < 1e-6, else the arc of CreateArc by bulge. id is cleared first.
QZBASE_API int CreateLineOrArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                               AcDbObjectId& id);
// Sets the point display mode ("pdmode") to mode, then appends a point entity with the
// colour index. A refused mode: 0, nothing made. id is set on success only.
QZBASE_API int CreatePointEnt(const AcGePoint3d& point, int colourIndex, int mode, AcDbObjectId& id);
// The rectangle of the two opposite corners at z = 0 as four lines (top, left, bottom,
// right, counter-clockwise from the top-right corner). Corners that coincide in plan
// (within 1e-6): 0, ids untouched. Otherwise ids is emptied and gets the four ids; 1
// when all four were made.
QZBASE_API int CreateRecBy2Pt(const AcGePoint3d& corner, const AcGePoint3d& opposite, AcArray<AcDbObjectId>& ids);
// The same rectangle as one closed lightweight polyline, counter-clockwise from the
// bottom-left corner, appended to the model space of the working database.
QZBASE_API int CreateRecBy2Pt(const AcGePoint3d& corner, const AcGePoint3d& opposite, AcDbObjectId& id);

}  // namespace QzFun::ent

namespace QzPoly {

// A new lightweight polyline through the vertices with one bulge per vertex, closed
// when closed != 0, appended to the model space of the working database. 0 for no
// vertices, arrays of different lengths or a failed append (nothing left behind). id is
// set on success only.
QZBASE_API int CreatePoly(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, int closed,
                          AcDbObjectId& id);

}  // namespace QzPoly
