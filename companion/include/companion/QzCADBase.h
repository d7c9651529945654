// The maker's CAD geometry library: one path segment with its arc arithmetic
// (CGeBorder), two plan tests on points and boxes (CGeoBaseCalculate), functions on
// lightweight polylines (QzPoly), point, vector and angle helpers (qzcommon) and the
// centre of a bulge arc (QzGeFun).
//
// Bulges: a segment from begin to end with bulge b is straight when |b| < 1e-6;
// otherwise it is the circular arc that sweeps the angle 4·atan(|b|), counter-clockwise
// seen from +z for b > 0 and clockwise for b < 0. Arc arithmetic is done in plan (x and
// y); lengths are drawing units, angles radians.
#pragma once

#include "host/db/dbents.h"
#include "host/db/dbentity.h"
#include "host/db/dbpl.h"
#include "host/ge/point.h"
#include "host/ge/vector.h"
#include "host/rx/acarray.h"

// ---- one path segment ------------------------------------------------------------------

// A path segment: begin point, end point and bulge; a copyable value.
//
// Computed points of an arc lie at the begin point's z; a straight segment's middle
// interpolates z. Directions are unit vectors in plan (z = 0).
class CGeBorder {
public:
    // The bulge below which a segment is straight.
    static constexpr double kStraightBulge = 1e-6;

    CGeBorder();  // both points at the origin, bulge 0
    CGeBorder(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge);
    CGeBorder(const AcGePoint2d& begin, const AcGePoint2d& end, double bulge);  // z = 0
    CGeBorder(const CGeBorder& other);
    CGeBorder& operator=(const CGeBorder& other);
    ~CGeBorder();

    AcGePoint3d GetPointBegin() const { return m_begin; }
    AcGePoint3d GetPointEnd() const { return m_end; }
    double GetBulge() const { return m_bulge; }
    void SetPointBegin(const AcGePoint3d& begin) { m_begin = begin; }
    void SetPointEnd(const AcGePoint3d& end) { m_end = end; }
    void SetBulge(double bulge) { m_bulge = bulge; }

    // Non-zero for a curved segment (|bulge| >= 1e-6).
    int IsArc() const;
    // The arc's radius / centre. 1 for an arc whose end points differ in plan; 0 for a
    // straight or degenerate segment, the output unchanged.
    int GetRadius(double& radius) const;
    int GetPointCent(AcGePoint3d& centre) const;
    // The segment's middle point by length (an arc's middle by angle, which is the same).
    AcGePoint3d GetPointLCent() const;
    // The unit direction of travel at the middle point (for an arc: the chord direction,
    // which the tangent there is parallel to); the zero vector for a zero-length segment.
    AcGeVector3d GetVectorLCent() const;
    // GetVectorLCent turned by +90 degrees about +z: the unit vector to the left there.
    AcGeVector3d GetLeftVector() const;
    // Non-zero when the point lies strictly left of the segment, in plan: for a straight
    // segment, left of the line through it; for a counter-clockwise arc, inside its
    // circle; for a clockwise arc, outside it. Points on the line or circle answer 0, as
    // does a zero-length segment.
    int IsLeft(const AcGePoint3d& point) const;
    // A new AcDbLine (straight segment) or AcDbArc (normal +z, centre at the begin point's
    // z); the caller owns it and deletes it or hands it to a database. A clockwise
    // segment gives the counter-clockwise arc between the exchanged angles, which covers
    // the same points. Null for an arc whose end points coincide in plan. The object is not
    // registered with the allocation tracker.
    AcDbCurve* CreateCurve() const;

private:
    AcGePoint3d m_begin;
    AcGePoint3d m_end;
    double m_bulge;
};

// ---- plan tests ------------------------------------------------------------------------

class CGeoBaseCalculate {
public:
    // True when the plan distance of the points is at most tol.
    static bool IsEqualPoint2d(const AcGePoint3d& a, const AcGePoint3d& b, double tol);
    static bool IsEqualPoint2d(const AcGePoint2d& a, const AcGePoint2d& b, double tol);
    // True when `other` reaches outside `box` grown by tol on every side, in plan (some
    // corner of other lies beyond it by more than tol). An empty other is never outside;
    // a non-empty other is outside an empty box.
    static bool IsOutExtents2d(const AcDbExtents& box, const AcDbExtents& other, double tol);
};

// ---- polyline functions ----------------------------------------------------------------

// The polylines these functions take are the caller's; they are read or changed in
// place and never deleted. A polyline in a database must be open for read (readers) or
// for write (functions that change it); otherwise the function answers 0 and touches
// nothing. Plan coordinates are used (polylines with the normal +z).
namespace QzPoly {

// Replaces the arrays by the polyline's vertices (world points) and one bulge per vertex.
// 1 on success (also for no vertices); 0 for a null or unreadable polyline, the arrays
// unchanged.
int GetPlPtAndBugle(const AcDbPolyline* polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// Gives `to` the geometry of `from`: vertices, bulges, widths, closed flag, elevation,
// thickness and normal (not layer, colour or other entity properties). 1 on success; 0
// (to unchanged) for a null, unreadable source or an unwritable target.
int AssignPoly(const AcDbPolyline* from, AcDbPolyline* to);
int AssignPoly(const AcDbPolyline& from, AcDbPolyline& to);
// Replaces the polyline's vertices by the points (their plan positions; the elevation
// becomes the first point's z) with the bulges, and sets it closed when closed != 0.
// Non-zero when built; 0 (polyline unchanged) for no points, arrays of different lengths,
// a null or unwritable polyline.
int CreatePoly(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int closed, AcDbPolyline* polyline);
int CreatePoly(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int closed, AcDbPolyline& polyline);
// Non-zero when the point lies inside the region the polyline bounds, in plan. The
// region is closed by the closing segment (straight for an open polyline, the last
// vertex's bulge for a closed one); bulged edges are exact arcs. A point within tol of
// the boundary counts as inside. Self-overlapping outlines use the non-zero winding
// rule. 0 for a null or unreadable polyline or one with fewer than 2 vertices.
int IsPtIn(const AcGePoint3d& point, const AcDbPolyline* polyline, double tol);
int IsPtIn(const AcGePoint3d& point, const AcDbPolyline& polyline, double tol);

// What RemoveVertexNotNeed removes (flags; 3 is both).
enum ERemoveVertex_T {
    kRemoveCoincident = 1,  // a vertex on the same plan point as the one before it
    kRemoveCollinear = 2,   // a vertex inside a straight run (both segments straight, same
                            // direction, constant equal widths)
};
// Removes vertices that do not change the shape (tolerance 1e-6), never going below 2
// vertices. Result: the number of vertices removed; 0 for a null or unwritable polyline.
int RemoveVertexNotNeed(AcDbPolyline* polyline, int what = kRemoveCoincident | kRemoveCollinear);

// Reverses the polyline in place: the same points traversed from the other end, each
// segment's bulge negated and its widths exchanged; the closed flag is kept. 1 on
// success; 0 (unchanged) for a null or unwritable polyline.
int ReservePlStartPt(AcDbPolyline* polyline);
// The same on a path (points and one bulge per point, the last bulge belonging to the
// closing segment): the outputs are replaced by the points in reverse order and the
// bulges such that out bulge j = -in bulge (n - 2 - j) for j < n - 1 and
// out bulge n - 1 = -in bulge n - 1. The outputs may be the inputs. 1 on success; 0
// (outputs unchanged) when the arrays differ in length.
int ReservePlStartPt(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, AcGePoint3dArray& outPoints,
                     AcGeDoubleArray& outBulges);

}  // namespace QzPoly

// ---- points, vectors, angles -----------------------------------------------------------

namespace qzcommon {

// 1 when the two are equal coordinate by coordinate within 1e-6 (the CompareDbl
// tolerance), else 0.
int Compare(const AcGePoint3d& a, const AcGePoint3d& b);
int Compare(const AcGePoint2d& a, const AcGePoint2d& b);
int Compare(const AcGeVector3d& a, const AcGeVector3d& b);
int Compare(const AcGeVector2d& a, const AcGeVector2d& b);
// The same angle (radians) in [0, 2π).
double GetRationalAngle(double angle);
// Non-zero when the angle between the vectors differs from π/2 by at most tol (radians);
// 0 when either vector has zero length.
int IsPerpendicular(const AcGeVector2d& a, const AcGeVector2d& b, double tol);
int IsPerpendicular(const AcGeVector3d& a, const AcGeVector3d& b, double tol);

}  // namespace qzcommon

namespace QzGeFun {
// The centre of the arc from start to end with the (signed) bulge, in plan; the 3D form
// gives z = 0. 1 for an arc; 0 for a straight bulge or coincident end points, the centre
// unchanged.
int GetOrigin(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, AcGePoint2d& centre);
int GetOrigin(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& centre);
}  // namespace QzGeFun
