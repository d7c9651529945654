// Entity transforms and highlighting by object id, and the vertical projection of a
// circular arc onto a plane as an elliptical arc.
//
// Transforms accept a matrix only when QzCheck::IsMatrixNormal holds; another matrix is
// refused with the message box "传入TransformBy的矩阵非法！" (once per call) and RTERROR.
// Transform and highlight functions answer RTNORM (5100) or RTERROR (-5001). Angles are
// radians, counter-clockwise seen from +z.
#pragma once

#include <companion/QzCADBase.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// Opens the entity for write and transforms it: RTNORM when the host answered eOk.
QZBASE_API int TransformBy(const AcDbObjectId id, const AcGeMatrix3d& matrix);
// Transforms each entity in turn; RTNORM once the matrix passes (single failures, an
// empty array included, do not change the result).
QZBASE_API int TransformBy(const AcDbObjectIdArray& ids, const AcGeMatrix3d& matrix);
QZBASE_API int Rotate(const AcDbObjectIdArray& ids, AcGeMatrix3d matrix);
// Rotation by angle about the z direction through base.
QZBASE_API int Rotate(const AcDbObjectIdArray& ids, AcGePoint3d base, double angle);
QZBASE_API int Rotate(const AcDbObjectId id, AcGePoint3d base, double angle);
// Translation by to - from, or by the vector.
QZBASE_API int Move(const AcDbObjectIdArray& ids, AcGePoint3d from, AcGePoint3d to);
QZBASE_API int Move(const AcDbObjectIdArray& ids, AcGeVector3d offset);
QZBASE_API int Move(const AcDbObjectId id, AcGeVector3d offset);
// Scaling by factor about base. The single-id form answers its entity's transform.
QZBASE_API int Zoom(const AcDbObjectIdArray& ids, AcGePoint3d base, double factor);
QZBASE_API int Zoom(const AcDbObjectId id, AcGePoint3d base, double factor);
// As TransformBy; the single-id form also answers RTERROR after a caught exception,
// printing "镜像出错,Id=<the id's 64-bit number>" on the command line.
QZBASE_API int Mirror(AcDbObjectId id, AcGeMatrix3d matrix);
QZBASE_API int Mirror(const AcDbObjectIdArray& ids, AcGeMatrix3d matrix);

// Highlights the whole entity (the null sub-entity path, not in every viewport).
// RTERROR for an invalid or erased id or an object that is no entity.
QZBASE_API int HighLight(AcDbObjectId id);
QZBASE_API int UnHighLight(AcDbObjectId id);
QZBASE_API void HighLight(const AcDbObjectIdArray& ids);
QZBASE_API void UnHighLight(const AcDbObjectIdArray& ids);

// The elliptical arc that a circular arc of the plane z = 0 casts straight down (along
// z) onto a plane, described in the horizontal plane and carried onto the plane by a
// rigid motion: the ellipse is (centre, unitNormal, majorAxis, radiusRatio, startAngle,
// endAngle) as an ellipse's set takes them, then transformed by layOnPlane.
struct EllipseArcOnPlane {
    AcGePoint3d centre;        // the arc's centre
    AcGeVector3d unitNormal;   // (0, 0, 1), or (0, 0, -1) for a clockwise segment
    AcGeVector3d majorAxis;    // along the plane's steepest slope in plan, length R / cos(tilt)
    double radiusRatio = 1.0;  // cos(tilt)
    double startAngle = 0.0;   // from the major axis counter-clockwise about unitNormal,
    double endAngle = 0.0;     // in [0, 2*pi)
    AcGeMatrix3d layOnPlane;   // lifts to the plane's height, then tilts onto it
};
// Computes that ellipse for the arc segment (begin point, end point, bulge). 1 with out
// set; 0 with out untouched for a straight segment, one without a centre, or a vertical
// plane (tilt pi/2).
QZBASE_API int ProjectArcToPlane(const CGeBorder& arc, const AcGePlane& plane, EllipseArcOnPlane& out);
// Sets the caller's ellipse to that elliptical arc. 1 when the ellipse was set and laid
// on the plane; 0 as ProjectArcToPlane, or when the ellipse refuses the geometry (it may
// then be left set but not yet laid on the plane).
QZBASE_API int ProjectArcToEclipse(const CGeBorder& arc, const AcGePlane& plane, AcDbEllipse& ellipse);

}  // namespace QzFun::ent
