// Circular arcs of the host's geometry library, in 2D and 3D.
//
// An arc is a centre, a radius, a reference vector and a start and end angle in radians
// measured from the reference vector; the parameter is the angle, running over
// [start angle, end angle] with end >= start (a full circle sweeps 2*pi). A 3D arc turns
// counter-clockwise about its normal; a 2D arc counter-clockwise unless isClockWise().
// Arcs built from points have their reference vector towards the start point and start
// angle 0. Intersections report crossings and touching points, at most two; co-circular
// arcs and degenerate (zero-radius) arcs give none.
#pragma once

#include "host/ge/linear.h"

class AcGePlane;

class AcGeCircArc2d : public AcGeCurve2d {
public:
    AcGeCircArc2d();  // the unit circle about the origin
    AcGeCircArc2d(const AcGePoint2d& center, double radius);
    AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                  const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    // Through three points, from start by way of point to end.
    AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& point, const AcGePoint2d& end);
    // From start to end. With bulgeFlag true the bulge is the signed height of the arc over
    // its chord; with false it is tan(sweep / 4). Positive runs counter-clockwise.
    // A zero bulge gives a degenerate arc of radius 0 at the chord's middle.
    AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                  bool bulgeFlag = true);

    AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCircArc2d || AcGeCurve2d::isKindOf(id);
    }
    AcGeEntity2d* copy() const override { return new AcGeCircArc2d(*this); }

    AcGeCircArc2d& set(const AcGePoint2d& center, double radius);
    AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAngle,
                       double endAngle, const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                       bool isClockWise = false);
    // Collinear or coincident points give a degenerate arc of radius 0 at start + (end - start) / 2.
    AcGeCircArc2d& set(const AcGePoint2d& start, const AcGePoint2d& point, const AcGePoint2d& end);
    AcGeCircArc2d& set(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                       bool bulgeFlag = true);

    AcGePoint2d center() const { return m_center; }
    double radius() const { return m_radius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    AcGeVector2d refVec() const { return m_ref; }
    bool isClockWise() const { return m_clockwise; }
    AcGePoint2d startPoint() const { return evalPoint(m_start); }
    AcGePoint2d endPoint() const { return evalPoint(m_end); }
    AcGeCircArc2d& setCenter(const AcGePoint2d& c) { m_center = c; return *this; }
    AcGeCircArc2d& setRadius(double r) { m_radius = r; return *this; }
    // End angles below the start angle are raised by 2*pi; an equal pair makes a full circle.
    AcGeCircArc2d& setAngles(double startAngle, double endAngle);
    AcGeCircArc2d& setRefVec(const AcGeVector2d& v);
    AcGeCircArc2d& setToComplement();
    // True when p lies strictly inside the full circle.
    bool isInside(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;

    // Intersections with a line, ray or segment, or another arc, inside both. n gets the
    // count (0 to 2) and p1, p2 the points in order of the arc's parameter; outputs
    // beyond n are untouched. Answers n > 0.
    bool intersectWith(const AcGeLinearEnt2d& line, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The tangent line at a point of the arc, directed along the arc's travel; false and
    // line untouched when the point is not on the arc.
    bool tangent(const AcGePoint2d& p, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval.set(m_start, m_end); }
    AcGePoint2d evalPoint(double param) const override;
    double paramOf(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    using AcGeCurve2d::length;
    double length(double fromParam, double toParam,
                  const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGePoint2d m_center;
    double m_radius = 1.0;
    double m_start = 0.0;
    double m_end = AcGe::kTwoPi;
    AcGeVector2d m_ref{1.0, 0.0};
    bool m_clockwise = false;
};

class AcGeCircArc3d : public AcGeCurve3d {
public:
    AcGeCircArc3d();  // the unit circle about the origin in the xy plane
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    // refVec is made perpendicular to the normal; a zero or parallel one becomes the
    // normal's perpVector.
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                  double radius, double startAngle, double endAngle);
    // Through three points; collinear points give a degenerate arc of radius 0.
    AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end);

    AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCircArc3d || AcGeCurve3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeCircArc3d(*this); }

    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal,
                       const AcGeVector3d& refVec, double radius, double startAngle, double endAngle);
    AcGeCircArc3d& set(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end);

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    AcGeVector3d refVec() const { return m_ref; }
    double radius() const { return m_radius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    AcGePoint3d startPoint() const { return evalPoint(m_start); }
    AcGePoint3d endPoint() const { return evalPoint(m_end); }
    void getPlane(AcGePlane& plane) const;
    AcGeCircArc3d& setCenter(const AcGePoint3d& c) { m_center = c; return *this; }
    AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);
    AcGeCircArc3d& setRadius(double r) { m_radius = r; return *this; }
    AcGeCircArc3d& setAngles(double startAngle, double endAngle);
    bool isInside(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

    // As the 2D forms; a line that leaves the arc's plane meets it at most once.
    bool intersectWith(const AcGeLinearEnt3d& line, int& n, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeCircArc3d& arc, int& n, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool tangent(const AcGePoint3d& p, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval.set(m_start, m_end); }
    AcGePoint3d evalPoint(double param) const override;
    double paramOf(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& p,
                               const AcGeTol& tol = AcGeContext::gTol) const override;
    using AcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    // The arc in its own plane: centre at the origin, reference vector along +x.
    AcGeCircArc2d local() const;
    AcGePoint2d toLocal(const AcGePoint3d& p) const;
    AcGePoint3d fromLocal(const AcGePoint2d& p) const;

    AcGePoint3d m_center;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
    AcGeVector3d m_ref{1.0, 0.0, 0.0};
    double m_radius = 1.0;
    double m_start = 0.0;
    double m_end = AcGe::kTwoPi;
};
