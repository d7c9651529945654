// Curve breaking and end-point editing: lines and arcs cut at points or where other
// entities cross or end on them, a line's end point moved, an arc's start or end angle
// or radius changed, a circle replaced by two half arcs, and the small queries on an
// open curve used on the way (point at a parameter, parameter at a point, the bulge
// segment of a line or arc).
//
// Break rules: a break point closer than 1.0 drawing unit to either end of the curve is
// ignored, and so is one that is not on the curve (a line's segment within 1e-6, an arc
// within 1e-4, in plan); the points kept are moved onto the curve. The broken curve
// stays the first piece (shortened in place); the other pieces are new lines or arcs in
// the current space (QzEntCreate.h). The id array receives the curve's own id first,
// then the new pieces in order along the curve from its start. A break either completes
// or changes nothing: pieces made before a failure are erased again and the curve keeps
// its length.
//
// Functions that take ids open and close what they touch; the queries on an open curve
// use the caller's entity and leave its open state alone. Results are int 1 / 0.
#pragma once

#include <host/arx.h>

#include <companion/QzCADBase.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// ---- breaking -------------------------------------------------------------------------------

// Breaks a line or an arc at the points. No points or an invalid id: 0, ids untouched.
// Otherwise ids is emptied first. Any other kind logs "\n 发现未支持的类型,曲线打断失败!"
// to the command log and answers 0.
QZBASE_API int BreakCurverByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& curve,
                                  AcArray<AcDbObjectId>& ids);
// The line case: break points ordered by distance from the start point (a point at the
// same distance as an earlier one is dropped). 0 when no point qualifies.
QZBASE_API int BreakLineByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& line,
                                AcArray<AcDbObjectId>& ids);
// The arc case: break points ordered by the arc's parameter (a point at the same
// parameter as an earlier one is dropped). Arcs whose normal points up or straight down
// are broken; a tilted arc answers 0. A piece that cannot be made logs
// "\n 计算错误!弧线绘制不成功!" and answers 0 with the drawing unchanged.
QZBASE_API int BreakArcByPtArr(const AcArray<AcGePoint3d>& points, const AcDbObjectId& arc,
                               AcArray<AcDbObjectId>& ids);
// Breaks the curve (a line or an arc) where the other entities cross it, and where they
// start or end on it without crossing (a T junction); two arcs that cross also add the
// other's touching ends. An other equal to the curve is skipped; an other without end
// points adds only its crossings. Duplicate points count once. No others: 0.
QZBASE_API int BreakLineOrArcByOther(const AcDbObjectId& curve, const AcArray<AcDbObjectId>& others,
                                     AcArray<AcDbObjectId>& ids);
// Breaks the second curve (not the first) where the first crosses it. The ids must be
// valid and different, and must cross (no end points are added): else 0.
QZBASE_API int BreakLineOrArcByOther(const AcDbObjectId& first, const AcDbObjectId& second,
                                     AcArray<AcDbObjectId>& ids);

// ---- end points -----------------------------------------------------------------------------

// Moves the end of the line that lies within 1.0 of the old point (the start tried
// first) to the new point. 0 when the old point is near neither end.
QZBASE_API int ModLine(const AcDbObjectId& line, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd);
// Sets the start (ePointStart) or end (ePointEnd) point; ePointNone or another value: 0,
// the line unchanged.
QZBASE_API int ModLine(const AcDbObjectId& line, const AcGePoint3d& point, QZE::EPointType_T type);
// Turns the end of the arc that lies within 1.0 of the old point toward the new point.
QZBASE_API int ModArc(const AcDbObjectId& arc, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd);
// Sets the start (ePointStart) or end (ePointEnd) angle to the direction of the point
// from the centre, measured in the arc's own plane; the radius does not change. A point
// within 1e-6 of the centre: 0. Any other type logs "\n 错误参数!" and answers 0; the
// arc is unchanged on every failure.
QZBASE_API int ModArc(const AcDbObjectId& arc, const AcGePoint3d& point, QZE::EPointType_T type);
// Sets the radius to |radius| (drawing units); below 1e-6 (or not a number): 0.
QZBASE_API int ModArc(const AcDbObjectId& arc, double radius);
// ModLine for a line, ModArc for an arc (old end to new end), 0 for other kinds.
QZBASE_API int ModCurveEndPt(const AcDbObjectId& curve, const AcGePoint3d& oldEnd, const AcGePoint3d& newEnd);

// ---- circles --------------------------------------------------------------------------------

// Replaces a circle whose normal points up or down by two half arcs about its centre:
// the lower half (counter-clockwise from the left point through the bottom) and the
// upper half. ids is emptied first and gets the lower then the upper id; the circle is
// erased. On any failure (a tilted circle included) the drawing is left as it was: 0.
QZBASE_API int ChangeCircleTo2Arc(const AcDbObjectId& circle, AcArray<AcDbObjectId>& ids);

// ---- queries on an open curve -----------------------------------------------------------------

// The point at the parameter: the start or end point itself when the parameter equals
// the start or end parameter within 1e-6, else the host's point at the parameter. A null
// curve or a refused parameter: 0, point untouched.
QZBASE_API int GetPointAtParam(const AcDbCurve* curve, double param, AcGePoint3d& point);
// The parameter at the point: the start or end parameter when the point equals that end
// within 1e-6 per coordinate, else the host's parameter at the point. A null curve or a
// point off the curve: 0, param untouched.
QZBASE_API int GetParamAtPoint(const AcDbCurve* curve, const AcGePoint3d& point, double& param);
// The segment from the line's start point to its end point, bulge 0.
QZBASE_API CGeBorder GetBorderFrom(const AcDbLine& line);
// The segment from the arc's start point to its end point with the bulge tan(sweep / 4),
// negative for an arc whose normal points down (it runs clockwise in plan).
QZBASE_API CGeBorder GetBorderFrom(const AcDbArc& arc);

}  // namespace QzFun::ent
