// The drawing tolerance and the planar primitives the geometry and entity services build
// on: plan conversions and distances, point-in-box and on-line / arc / segment / ray
// tests, boxes, the far-coordinate test and mirror matrices.
//
// Lengths are drawing units, angles radians. A test "in plan" uses x and y only. Most
// functions return int 1 for success (or true) and 0 otherwise, with results in
// reference parameters.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::geo {

// The drawing tolerance: 1e-6 drawing units, a constant.
QZBASE_API double CalTol();

QZBASE_API const AcGePoint2d Pt3d_Pt2d(const AcGePoint3d& p);
// The plan vector p2 - p1.
QZBASE_API const AcGeVector2d C_Pt2Verctor(const AcGePoint3d& p1, const AcGePoint3d& p2);
QZBASE_API AcGeVector2d GetTransVec(const AcGePoint3d& p1, const AcGePoint3d& p2);
// Moves the point by v in plan; z unchanged.
QZBASE_API void TransPt(const AcGeVector2d& v, AcGePoint3d& point);
// 1 when a coordinate is greater than 10000.0 (negative coordinates never count).
QZBASE_API int NeedTrans(const AcGePoint3d& p);
QZBASE_API int NeedTrans(const AcGePoint2d& p);
// The nearest point of the array (3D distance; the first of equally near points).
// 0 for an empty array, with the out point untouched.
QZBASE_API int GetMinDisPt(const AcGePoint3dArray& points, const AcGePoint3d& p, AcGePoint3d& nearest);
// The plan direction angle of p2 - p1 in [0, 2*pi). The angle is set to 0.0 first; 0
// when the points lie within 1e-6 of each other (3D).
QZBASE_API int CalAngle(const AcGePoint3d& p1, const AcGePoint3d& p2, double& angle);

// 1 when the point lies in the plan box of two opposite corners (any order), the border
// widened by 1e-6.
QZBASE_API int IsInRect(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);
QZBASE_API int IsInRect(const AcGePoint3d& p, const AcDbExtents& box);
// On the plan line through p1 and p2 within 1e-6; with infinite != 1 also inside the box
// of the segment.
QZBASE_API int IsOnLine(const AcGePoint3d& p, const AcGePoint3d& p1, const AcGePoint3d& p2, int infinite);
// On the plan arc from start to end with the bulge (tan of a quarter of the sweep),
// within 1e-4.
QZBASE_API int IsOnArc(const AcGePoint3d& p, const AcGePoint3d& start, const AcGePoint3d& end, double bulge);
// IsOnLine (bounded) for |bulge| < 1e-6, IsOnArc otherwise.
QZBASE_API int IsOnSeg(const AcGePoint3d& p, const AcGePoint3d& start, const AcGePoint3d& end, double bulge);
// On the plan ray from base through the second point, within 1e-6.
QZBASE_API int IsOnRay(const AcGePoint3d& p, const AcGePoint3d& base, const AcGePoint3d& through);
// 1 when the two boxes are apart in plan by more than tol.
QZBASE_API int IsExclude(const AcDbExtents& a, const AcDbExtents& b, double tol);

// Sets the extents to the componentwise minimum and maximum of the two points.
QZBASE_API void GetExtentBy2Pt(const AcGePoint3d& a, const AcGePoint3d& b, AcDbExtents& box);
// Grows the caller's extents (not reset) by the boxes of consecutive point pairs;
// fewer than two points change nothing.
QZBASE_API void GetExtentByPtArr(const AcGePoint3dArray& points, AcDbExtents& box);
QZBASE_API void GetMinAndMaxPt(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& minPt, AcGePoint3d& maxPt);

// True when the matrix mirrors in plan: the image of +y lies 3*pi/2 (within 0.001) from
// the image of +x, counter-clockwise about +z.
QZBASE_API bool IsMirrorMatrix(const AcGeMatrix3d& m);
// The mirroring about the vertical plane that holds the line through the point along the
// direction. 0 with the matrix unchanged when the direction has no plan part (zero or
// along z).
QZBASE_API int GetMirrorMatrix(AcGePoint3d point, AcGeVector3d direction, AcGeMatrix3d& m);

// Plan geometry helpers without data; both assign by copying nothing.
class QZBASE_API G2d {
public:
    G2d& operator=(const G2d&) { return *this; }
};

// Host curves built from entities. Each returns a new object registered with the
// allocation tracker, or null on failure; the caller owns it, unregisters it (QZ_UNTRACK)
// and deletes it.
class QZBASE_API G3d {
public:
    G3d& operator=(const G3d&) { return *this; }

    // The unbounded line through the curve's start and end point.
    static AcGeLine3d* CreateLine3d(const AcDbObjectId& id);
    // The arc's circular arc: centre, normal, reference vector (the x axis of the arc's
    // own plane, (1, 0, 0) for the normal +z), radius, start and end angle. Null, with a
    // logged message, for an entity that is no arc.
    static AcGeCircArc3d* CreateCirArc3d(const AcDbObjectId& id);
    // CreateLine3d for a line, CreateCirArc3d for an arc; null, logged, for other kinds.
    static AcGeCurve3d* CreateCurve3d(const AcDbObjectId& id);
};

}  // namespace QzFun::geo

namespace QzGeo {

QZBASE_API double Dis2Pt(const AcGePoint3d& a, const AcGePoint3d& b);
QZBASE_API double Dis2Pt(const AcGePoint2d& a, const AcGePoint2d& b);
// From start upwards, the first point strictly nearer than tol: its index into index and
// true. A negative start or no such point: false, index untouched.
QZBASE_API bool FindInArray(const AcGePoint3dArray& points, const AcGePoint3d& p, int& index,
                            int start, double tol);
// Every entry 0.0, then 1.0 on the diagonal.
QZBASE_API void ident_init(double m[4][4]);
// Works on its own copy: the caller's matrix is left as it was.
QZBASE_API void ident_init(AcGeMatrix3d m);
// Negates every element of the array; the factor does not enter.
QZBASE_API void Mult(double factor, AcGeDoubleArray& values);

}  // namespace QzGeo
