// Intersections that involve ellipses: an ellipse (or circle) in space with its bounded
// parameter range, a line against an ellipse, and two ellipses.
//
// Every routine appends what it finds to the caller's vector and never clears it.
#pragma once

#include <vector>

#include "host/ge/point.h"

namespace host::db::isect {

// An ellipse in space. The point at parameter t (radians) is c + u*a*cos t + v*b*sin t,
// with u and v unit vectors in the plane, n = u x v its normal, a and b the radii along
// u and v (drawing units; a circle has a == b). The bounded piece runs from `start` over
// `total` radians of parameter (2*pi for a whole ellipse).
struct Ellipse {
    AcGePoint3d c;
    AcGeVector3d u, v, n;
    double a = 0.0, b = 0.0;
    double start = 0.0, total = 0.0;

    AcGePoint3d at(double t) const;
    // Distance of a point from the whole ellipse, first-order accurate near the curve
    // (used only to compare with a small tolerance).
    double distanceTo(const AcGePoint3d& q) const;
    // Whether a point known to lie on the whole ellipse is on the bounded piece, within
    // the distance tol.
    bool contains(const AcGePoint3d& q, double tol) const;
};

// Points of the unbounded line p + s*d on the whole ellipse: none, one (tangent, or the
// crossing of the plane by a line out of it) or two. Nothing for a zero direction.
void lineEllipse(const AcGePoint3d& p, const AcGeVector3d& d, const Ellipse& e, std::vector<AcGePoint3d>& out,
                 double tol);

// Points on both whole ellipses, at most four; a tangency gives one point, coincident
// ellipses give none. Ellipses in different planes meet only on the planes' line.
void ellipseEllipse(const Ellipse& e1, const Ellipse& e2, std::vector<AcGePoint3d>& out, double tol);

// The line where two non-parallel planes (normal and a point on each) cross: a point on
// it and its direction n1 x n2. The normals must be unit vectors.
void planesLine(const AcGeVector3d& n1, const AcGePoint3d& p1, const AcGeVector3d& n2, const AcGePoint3d& p2,
                AcGePoint3d& onLine, AcGeVector3d& dir);

}  // namespace host::db::isect
