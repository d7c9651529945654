// CGeUtil2d: plan intersections of line and arc entities, crossing-parity tests of points
// and segments against a polygon of host 2D arcs and line segments, and the clipping of
// a line segment or an arc at such a polygon. CGUtil3d: its 3D sibling, without members.
//
// A polygon is an array of pointers to host 2D curves, in any order; only its circular
// arcs (AcGeCircArc2d) and line segments (AcGeLineSeg2d) take part, other curve kinds are
// skipped. The polygon's curves stay the caller's. Lengths are drawing units.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CGeUtil2d {
public:
    CGeUtil2d(const CGeUtil2d&) {}
    CGeUtil2d& operator=(const CGeUtil2d&) { return *this; }
    virtual ~CGeUtil2d() = default;

    // The plan intersections of two entities that are arcs (AcDbArc) or lines (AcDbLine).
    // count gets the number of points (0 to 2), p1 and p2 the points (for two lines only
    // p1, count 1 when they meet, else 0). An arc is taken as its plan arc (for the normals
    // +z and -z exactly; for a tilted arc its angles are read as plan angles from +x).
    // 1 for any pair of these kinds, met or not; 0 for another kind or a null entity, the
    // outputs then untouched.
    static int DBObjIntersectWith(AcDbObject* a, AcDbObject* b, int& count, AcGePoint2d& p1,
                                  AcGePoint2d& p2, const AcGeTol& tol);

    // Cuts the arc or line segment at the polygon's boundary and appends to `pieces` (not
    // cleared first) one new curve for each stretch between two successive crossings
    // that lies inside the polygon, in order along the curve; the curve's start and end
    // close the first and last stretch. An arc gives arc pieces travelling as it does,
    // a segment segment pieces. Crossings nearer to each other along the curve than
    // single-precision epsilon count once. Result 1 when the curve meets the boundary
    // (pieces may then be none, for a curve only touching it from outside); 0 when it
    // does not meet it, with nothing appended (the curve then lies wholly inside or
    // wholly outside). Each piece is registered with the allocation tracker; the caller
    // owns the pieces, unregisters them (QZ_UNTRACK) and deletes them.
    static int ClipCurve(AcArray<AcGeCurve2d*>& polygon, AcGeCurve2d& curve,
                         AcArray<AcGeCurve2d*>& pieces);

    // 1 when the end point of the arc or segment lies outside the polygon (an even number
    // of boundary crossings on the ray from the end through the start and beyond), 0 when
    // it lies inside or the curve is of another kind.
    static int IsSegLineInPolygon(AcArray<AcGeCurve2d*>& polygon, AcGeCurve2d& curve);
    // Not built for point polygons: always 0.
    static int IsSegLineInPolygon(const AcGePoint2dArray& polygon, const AcGeCurve2d& curve);
    // Not built: always 1, the outputs untouched.
    static int CurveIntersectWith(AcGeCurve2d& c1, AcGeCurve2d& c2, int& count, AcGePoint2d& p1,
                                  AcGePoint2d& p2, const AcGeTol& tol);

    // One entry of ClipCurve's work list: a point and its distance along the clipped
    // curve from the curve's start.
    struct ClipPoint {
        double x;
        double y;
        double distance;
    };
    // Orders entries by increasing distance.
    struct ClipPointLess {
        bool operator()(const ClipPoint& a, const ClipPoint& b) const { return a.distance < b.distance; }
    };

protected:
    CGeUtil2d() = default;

    // 1 when the point lies outside the polygon (an even number of boundary crossings on
    // the ray from it towards +x, zero included), 0 when it lies inside.
    static int IsPointInPolygon(AcArray<AcGeCurve2d*>& polygon, AcGePoint2d point);
    // The intersections of two curves that are arcs or line segments (host global
    // tolerance): count is set to 0 first, then to the number of points in p1, p2.
    static void intersectWith(AcGeCurve2d& c1, AcGeCurve2d& c2, int& count, AcGePoint2d& p1,
                              AcGePoint2d& p2);
};

class QZBASE_API CGUtil3d {
public:
    CGUtil3d(const CGUtil3d&) {}
    CGUtil3d& operator=(const CGUtil3d&) { return *this; }
    virtual ~CGUtil3d() = default;

protected:
    CGUtil3d() = default;
};
