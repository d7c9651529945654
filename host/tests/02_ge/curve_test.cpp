// Curves: lines, segments, rays and circular arcs; parameters, on-curve tests, crossings.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <random>

#include "host/ge.h"

namespace {

// Exercises the plane and space curves of the geometry library: how arcs are built, how parameters
// map to points, which points count as on a curve, and where two curves meet. Most tests build a
// curve, ask it for points or crossings, and compare these with values worked out by hand; one
// checks random segments against Boost.Geometry. Calls that can fail return false and leave their
// point or line outputs alone, so tests fill those outputs with marker values first. Angles are in
// radians and run in the direction of travel.
constexpr double kPi = AcGe::kPi;
using P = AcGePoint2d;

::testing::AssertionResult near2d(const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-9)
{
    // The result object carries both points into the failure text, which a plain bool would lose.
    if (a.distanceTo(b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

TEST(GeCircArc2d, BulgeConstructorGivesCentreRadiusAndDirection)
{
    struct Case {
        const char* name;
        AcGePoint2d s, e;
        double bulge;
        AcGePoint2d centre;
        double radius, sweep;
        bool clockwise;
    };
    // A bulge is the tangent of a quarter of the sweep, and a negative one runs clockwise. For the
    // last row, half the chord is 1, so the arc stands 0.5 off it. The radius is (1 + 0.25) / (2 *
    // 0.5) = 1.25 and the centre lies 1.25 - 0.5 = 0.75 above the chord.
    const Case cases[] = {
        {"upper half circle", {1, 0}, {-1, 0}, 1.0, {0, 0}, 1.0, kPi, false},
        {"lower half circle", {1, 0}, {-1, 0}, -1.0, {0, 0}, 1.0, kPi, true},
        {"quarter arc ccw", {1, 0}, {0, 1}, std::tan(kPi / 8), {0, 0}, 1.0, kPi / 2, false},
        {"three quarters ccw", {1, 0}, {0, -1}, std::tan(3 * kPi / 8), {0, 0}, 1.0, 1.5 * kPi, false},
        {"flat bulge 0.5", {0, 0}, {2, 0}, 0.5, {1, 0.75}, 1.25, 4 * std::atan(0.5), false},
    };
    for (const Case& c : cases) {
        const AcGeCircArc2d arc(c.s, c.e, c.bulge, false);
        EXPECT_TRUE(near2d(arc.center(), c.centre)) << c.name;
        EXPECT_NEAR(arc.radius(), c.radius, 1e-12) << c.name;
        // The sweep stays positive for clockwise arcs too; only the direction flag tells the two
        // apart.
        EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12) << c.name;
        EXPECT_EQ(arc.isClockWise(), c.clockwise) << c.name;
        EXPECT_TRUE(near2d(arc.startPoint(), c.s)) << c.name;
        EXPECT_TRUE(near2d(arc.endPoint(), c.e)) << c.name;
    }
}

TEST(GeCircArc2d, BulgeFlagTrueReadsTheHeightOverTheChord)
{
    // A half circle of radius 1 stands 1 over its chord of 2.
    const AcGeCircArc2d arc({1, 0}, {-1, 0}, 1.0, true);
    EXPECT_TRUE(near2d(arc.center(), {0, 0}));
    // The parameter is an angle and not a fraction of the arc, so kPi / 2 is the top.
    EXPECT_TRUE(near2d(arc.evalPoint(kPi / 2), {0, 1}));
}

TEST(GeCircArc2d, ZeroBulgeAndCollinearPointsGiveADegenerateArcAtTheChordMiddle)
{
    const AcGeCircArc2d flat({0, 0}, {4, 2}, 0.0, false);
    // A radius of 0 marks an arc that could not be built, so callers can test for it.
    EXPECT_EQ(flat.radius(), 0.0);
    EXPECT_TRUE(near2d(flat.center(), {2, 1}));
    const AcGeCircArc2d line({0, 0}, {1, 1}, {2, 2});
    EXPECT_EQ(line.radius(), 0.0);
    // The markers show what a failed call writes: the count is set to 0, but the points keep their
    // old values.
    int n = -1;
    AcGePoint2d p1(7, 7), p2(7, 7);
    EXPECT_FALSE(line.intersectWith(AcGeLine2d(P(0, 0), P(1, 0)), n, p1, p2));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(near2d(p1, {7, 7}));
}

TEST(GeCircArc2d, ThreePointArcFollowsTheDirectionOfTheMiddlePoint)
{
    // The arguments are start, a point on the way, and end. Both arcs here share their ends, so
    // only the middle point decides the direction.
    const AcGeCircArc2d ccw({1, 0}, {0, 1}, {-1, 0});
    EXPECT_FALSE(ccw.isClockWise());
    EXPECT_TRUE(near2d(ccw.center(), {0, 0}));
    EXPECT_NEAR(ccw.endAng() - ccw.startAng(), kPi, 1e-12);
    const AcGeCircArc2d cw({1, 0}, {0, -1}, {-1, 0});
    EXPECT_TRUE(cw.isClockWise());
    // Parameters grow along the travel even when it is clockwise, so the mean of the two angles is
    // the middle of the arc.
    EXPECT_TRUE(near2d(cw.evalPoint((cw.startAng() + cw.endAng()) / 2), {0, -1}));
}

TEST(GeCircArc2d, IsOnIsBoundedBySweep)
{
    const AcGeCircArc2d upper({1, 0}, {-1, 0}, 1.0, false);
    EXPECT_TRUE(upper.isOn({0, 1}));
    EXPECT_TRUE(upper.isOn({1, 0}));
    // This point is on the full circle but outside the sweep, so distance from the centre alone is
    // not enough.
    EXPECT_FALSE(upper.isOn({0, -1}));
    EXPECT_FALSE(upper.isOn({0, 1.001}));
    // The point is 0.00001 off the circle, which the wider tolerance of 0.0001 accepts. The 0.001
    // above is far beyond the default.
    EXPECT_TRUE(upper.isOn({0, 1.00001}, AcGeTol(1e-4, 1e-4)));
    // Angles: the end is raised by 2*pi when below the start.
    const AcGeCircArc2d wrap({0, 0}, 1.0, 1.5 * kPi, 0.5 * kPi);
    // 0.5 pi lies below the start of 1.5 pi, so it becomes 2.5 pi and the arc passes through angle
    // 0.
    EXPECT_NEAR(wrap.endAng(), 2.5 * kPi, 1e-12);
    // The point has angle 0, which must be lifted to 2 pi before it falls between 1.5 pi and 2.5
    // pi.
    EXPECT_TRUE(wrap.isOn({1, 0}));
    EXPECT_FALSE(wrap.isOn({-1, 0}));
}

TEST(GeCircArc2d, ClosestPointIsOnTheSweepOrTheNearerEnd)
{
    const AcGeCircArc2d upper({1, 0}, {-1, 0}, 1.0, false);
    EXPECT_TRUE(near2d(upper.closestPointTo({0, 5}), {0, 1}));
    // The nearest point of the full circle is near the bottom, off the sweep, so the ends compete:
    // (1, 0) is about 3.00 away and (-1, 0) about 3.55.
    EXPECT_TRUE(near2d(upper.closestPointTo({0.9, -3}), {1, 0}));
    EXPECT_TRUE(near2d(upper.closestPointTo({-0.5, -3}), {-1, 0}));
}

TEST(GeCircArc2d, LengthAndParamAtLength)
{
    const AcGeCircArc2d arc({0, 0}, 2.0, 0.0, kPi);
    EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), 2 * kPi, 1e-12);
    // Length divided by radius gives the angle to add: pi / 2 from a start of 0.
    EXPECT_NEAR(arc.paramAtLength(0.0, kPi), kPi / 2, 1e-12);
    EXPECT_TRUE(near2d(arc.evalPoint(arc.paramAtLength(0.0, kPi)), {0, 2}));
}

TEST(GeCircArc2d, TangentRunsAlongTheDirectionOfTravel)
{
    AcGeLine2d t;
    const AcGeCircArc2d ccw({1, 0}, {-1, 0}, 1.0, false);
    ASSERT_TRUE(ccw.tangent({0, 1}, t));
    EXPECT_TRUE(t.direction().isEqualTo({-1, 0}));
    // This arc covers the same upper half from left to right, so its tangent at the top is
    // reversed.
    const AcGeCircArc2d cw({-1, 0}, {1, 0}, -1.0, false);
    ASSERT_TRUE(cw.tangent({0, 1}, t));
    EXPECT_TRUE(t.direction().isEqualTo({1, 0}));
    AcGeLine2d untouched(P(5, 5), AcGeVector2d(0, 1));
    // The bottom is not on this arc, so there is no tangent and the line passed in keeps its
    // values.
    EXPECT_FALSE(ccw.tangent({0, -1}, untouched));
    EXPECT_TRUE(near2d(untouched.pointOnLine(), {5, 5}));
}

TEST(GeIntersect2d, LinearCrossingsTouchingEndsCountParallelAndOverlapDoNot)
{
    struct Case { const char* name; AcGeLineSeg2d a, b; bool meets; AcGePoint2d at; };
    const Case cases[] = {
        {"crossing", {P(0, 0), P(2, 2)}, {P(0, 2), P(2, 0)}, true, {1, 1}},
        {"touching at end points", {P(0, 0), P(1, 0)}, {P(1, 0), P(1, 5)}, true, {1, 0}},
        {"T junction", {P(0, 0), P(2, 0)}, {P(1, 0), P(1, 5)}, true, {1, 0}},
        {"short of each other", {P(0, 0), P(1, 0)}, {P(2, -1), P(2, 1)}, false, {}},
        {"parallel", {P(0, 0), P(1, 0)}, {P(0, 1), P(1, 1)}, false, {}},
        {"collinear overlap", {P(0, 0), P(2, 0)}, {P(1, 0), P(3, 0)}, false, {}},
    };
    for (const Case& c : cases) {
        // No case meets at (9, 9), so finding it afterwards proves that the output was not
        // written.
        AcGePoint2d p(9, 9);
        // A collinear overlap has no single crossing point, so it is reported as not meeting, just
        // like parallel segments.
        EXPECT_EQ(c.a.intersectWith(c.b, p), c.meets) << c.name;
        if (c.meets) {
            EXPECT_TRUE(near2d(p, c.at)) << c.name;
        } else {
            EXPECT_TRUE(near2d(p, {9, 9})) << c.name << ": output touched on failure";
        }
    }
    // Unbounded line and ray.
    AcGePoint2d p;
    // The line runs on past its second defining point at x = 1 and meets the segment at x = 5.
    EXPECT_TRUE(AcGeLine2d(P(0, 0), P(1, 0)).intersectWith(AcGeLineSeg2d(P(5, -1), P(5, 1)), p));
    // A ray has no points behind its start, so x = -5 is out of reach.
    EXPECT_FALSE(AcGeRay2d(P(0, 0), AcGeVector2d(1, 0)).intersectWith(AcGeLineSeg2d(P(-5, -1), P(-5, 1)), p));
    // Built from two points, the ray takes the second as a direction and not as an end.
    EXPECT_TRUE(AcGeRay2d({0, 0}, AcGePoint2d(1, 0)).intersectWith(AcGeLineSeg2d(P(5, -1), P(5, 1)), p));
}

TEST(GeIntersect2d, SegmentsAgreeWithBoostGeometry)
{
    namespace bg = boost::geometry;
    using BPoint = bg::model::d2::point_xy<double>;
    using BSeg = bg::model::segment<BPoint>;
    // The fixed seed repeats the same cases on each run, so a reported case number can be looked
    // up again.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    int agreed = 0;
    for (int i = 0; i < 2000; ++i) {
        const AcGePoint2d a(u(rng), u(rng)), b(u(rng), u(rng)), c(u(rng), u(rng)), d(u(rng), u(rng));
        AcGePoint2d p;
        const bool mine = AcGeLineSeg2d(a, b).intersectWith(AcGeLineSeg2d(c, d), p);
        const bool theirs = bg::intersects(BSeg(BPoint(a.x, a.y), BPoint(b.x, b.y)),
                                           BSeg(BPoint(c.x, c.y), BPoint(d.x, d.y)));
        EXPECT_EQ(mine, theirs) << "case " << i;
        // Points are compared only when both sides found one; a disagreement has already been
        // reported above.
        if (mine && theirs) {
            std::vector<BPoint> out;
            bg::intersection(BSeg(BPoint(a.x, a.y), BPoint(b.x, b.y)),
                             BSeg(BPoint(c.x, c.y), BPoint(d.x, d.y)), out);
            // This has to be an ASSERT, because the next line reads out[0].
            ASSERT_EQ(out.size(), 1u) << "case " << i;
            // The two libraries round differently, and nearly parallel segments magnify that,
            // hence a wider tolerance than the default of near2d.
            EXPECT_TRUE(near2d(p, {out[0].x(), out[0].y()}, 1e-8)) << "case " << i;
            ++agreed;
        }
    }
    // Without this floor the test would also pass if hardly any pair crossed.
    EXPECT_GT(agreed, 100);
}

TEST(GeIntersect2d, ArcAndLine)
{
    const AcGeCircArc2d upper({1, 0}, {-1, 0}, 1.0, false);
    struct Case { const char* name; AcGeLineSeg2d seg; int n; };
    // The counts are for the upper half only. The line at y = -0.5 cuts the full circle twice but
    // never the arc, and the vertical one loses its lower hit at (0, -1). A tangent counts once.
    const Case cases[] = {
        {"vertical through the top", {P(0, -5), P(0, 5)}, 1},
        {"horizontal through the middle height", {P(-5, 0.5), P(5, 0.5)}, 2},
        {"tangent at the top", {P(-5, 1), P(5, 1)}, 1},
        {"below the sweep", {P(-5, -0.5), P(5, -0.5)}, 0},
        {"touching an end point", {P(1, 0), P(3, 0)}, 1},
        {"segment stops short", {P(0, -5), P(0, 0.5)}, 0},
    };
    for (const Case& c : cases) {
        int n = -1;
        AcGePoint2d p1(9, 9), p2(9, 9);
        // The return value must agree with the count: true exactly when n is above 0.
        EXPECT_EQ(upper.intersectWith(c.seg, n, p1, p2), c.n > 0) << c.name;
        EXPECT_EQ(n, c.n) << c.name;
        if (n >= 1) {
            EXPECT_TRUE(upper.isOn(p1) && c.seg.isOn(p1)) << c.name;
        }
        if (n == 2) {
            EXPECT_TRUE(upper.isOn(p2) && c.seg.isOn(p2)) << c.name;
        } else {
            // With fewer than two hits the second output must keep its marker.
            EXPECT_TRUE(near2d(p2, {9, 9})) << c.name;
        }
    }
}

TEST(GeIntersect2d, ArcAndArc)
{
    const AcGeCircArc2d unit({0, 0}, 1.0);
    struct Case { const char* name; AcGeCircArc2d other; int n; };
    // Unit circles with centres 1 apart cross at (0.5, 0.866) and (0.5, -0.866); keeping only the
    // upper half of one leaves the first. Arcs on the same circle share endless points, so they
    // count as 0.
    const Case cases[] = {
        {"two crossings", AcGeCircArc2d({1, 0}, 1.0), 2},
        {"outside touching", AcGeCircArc2d({2, 0}, 1.0), 1},
        {"inside touching", AcGeCircArc2d({0.5, 0}, 0.5), 1},
        {"apart", AcGeCircArc2d({3, 0}, 1.0), 0},
        {"co-circular overlap", AcGeCircArc2d({0, 0}, 1.0, 0.0, kPi), 0},
        {"upper half only crosses once", AcGeCircArc2d({1, 0}, 1.0, 0.0, kPi), 1},
    };
    for (const Case& c : cases) {
        int n = -1;
        AcGePoint2d p1, p2;
        unit.intersectWith(c.other, n, p1, p2);
        EXPECT_EQ(n, c.n) << c.name;
        // Only the first n outputs hold results, so the others are not read.
        for (int i = 0; i < n; ++i) {
            const AcGePoint2d& p = i == 0 ? p1 : p2;
            EXPECT_TRUE(unit.isOn(p) && c.other.isOn(p)) << c.name;
        }
    }
}

TEST(GeLinear, ParametersRunAlongLengthAndBoundsAreReported)
{
    const AcGeLineSeg2d seg(P(1, 1), P(4, 5));
    AcGeInterval i;
    seg.getInterval(i);
    EXPECT_TRUE(i.isBounded());
    // The offset between the ends is (3, 4), so the length and the upper bound are 5: a linear
    // parameter is a distance and not a fraction.
    EXPECT_NEAR(i.upperBound(), 5.0, 1e-12);
    EXPECT_NEAR(seg.paramOf({4, 5}), 5.0, 1e-12);
    // Half way, at 2.5, the direction (0.6, 0.8) gives (1 + 1.5, 1 + 2) = (2.5, 3).
    EXPECT_TRUE(near2d(seg.evalPoint(2.5), {2.5, 3}));
    AcGePoint2d end(0, 0);
    EXPECT_TRUE(seg.hasEndPoint(end));
    EXPECT_TRUE(near2d(end, {4, 5}));
    // End points come back exactly, not through a rounded direction times the length.
    const AcGeLineSeg3d odd(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(0.7, 0.9, -1.3));
    AcGePoint3d oddEnd;
    ASSERT_TRUE(odd.hasEndPoint(oddEnd));
    // EXPECT_EQ allows no rounding at all, so an end point that was recalculated could fail here.
    EXPECT_EQ(oddEnd.x, 0.7);
    EXPECT_EQ(oddEnd.y, 0.9);
    EXPECT_EQ(oddEnd.z, -1.3);
    AcGePoint2d untouched(7, 7);
    // An unbounded line has neither end and a ray has only a start. Both calls refuse and leave
    // the point as it was.
    EXPECT_FALSE(AcGeLine2d(P(0, 0), P(1, 0)).hasStartPoint(untouched));
    EXPECT_FALSE(AcGeRay2d({0, 0}, AcGeVector2d(1, 0)).hasEndPoint(untouched));
    EXPECT_TRUE(near2d(untouched, {7, 7}));
    EXPECT_TRUE(seg.isKindOf(AcGe::kLinearEnt2d) && seg.isKindOf(AcGe::kCurve2d));
    EXPECT_FALSE(seg.isKindOf(AcGe::kCircArc2d));
    // The same two points bound the segment at x = 1 but not the line, so x = 1.5 is on the line
    // alone.
    EXPECT_FALSE(AcGeLineSeg2d(P(0, 0), P(1, 0)).isOn({1.5, 0}));
    EXPECT_TRUE(AcGeLine2d(P(0, 0), P(1, 0)).isOn({1.5, 0}));
}

TEST(GeCircArc3d, ThreePointsArcAndLineThroughItsPlane)
{
    const AcGeCircArc3d arc({1, 0, 5}, {0, 1, 5}, {-1, 0, 5});
    EXPECT_TRUE(arc.center().isEqualTo({0, 0, 5}));
    EXPECT_TRUE(arc.normal().isEqualTo({0, 0, 1}));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi, 1e-12);
    int n = 0;
    AcGePoint3d p1, p2;
    // This line pierces the plane of the arc at a single point, which also lies on the sweep.
    EXPECT_TRUE(arc.intersectWith(AcGeLine3d({0, 1, 0}, AcGeVector3d(0, 0, 1)), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(p1.isEqualTo({0, 1, 5}, AcGeTol(1e-9, 1e-9)));
    // Here the line lies in the plane of the arc, so it can cut it twice.
    EXPECT_TRUE(arc.intersectWith(AcGeLine3d({-5, 0.5, 5}, AcGeVector3d(1, 0, 0)), n, p1, p2));
    EXPECT_EQ(n, 2);
    // The line pierces the plane at (0, -1, 5), which is on the circle but on the half that the
    // arc leaves out.
    EXPECT_FALSE(arc.intersectWith(AcGeLine3d({0, -1, 0}, AcGeVector3d(0, 0, 1)), n, p1, p2));
    AcGeLine3d t;
    ASSERT_TRUE(arc.tangent({0, 1, 5}, t));
    EXPECT_TRUE(t.direction().isEqualTo({-1, 0, 0}));
}

TEST(GeCircArc3d, ArcsInCrossingPlanesMeetOnTheirCommonLine)
{
    const AcGeCircArc3d flat(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0);
    const AcGeCircArc3d upright(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 1.0);
    int n = 0;
    AcGePoint3d p1, p2;
    flat.intersectWith(upright, n, p1, p2);
    EXPECT_EQ(n, 2);
    // The planes share the x axis, so the circles meet at x = 1 and x = -1. The absolute value
    // leaves the order of the hits open.
    EXPECT_NEAR(std::fabs(p1.x), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(p2.x), 1.0, 1e-9);
}

TEST(GePlane, DistanceProjectionCoordinatesAndCrossings)
{
    const AcGePlane p(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, 3));
    // The normal is scaled to length 1. Left at 3, it would make the distances below three times
    // too large.
    EXPECT_TRUE(p.normal().isEqualTo({0, 0, 1}));
    EXPECT_NEAR(p.signedDistanceTo({5, 5, 7}), 5.0, 1e-15);
    EXPECT_NEAR(p.signedDistanceTo({5, 5, -1}), -3.0, 1e-15);
    EXPECT_TRUE(AcGePoint3d(1, 2, 9).orthoProject(p).isEqualTo({1, 2, 2}));
    // Projection follows the given direction and not the normal: going down 1 in z along (1, 0, 1)
    // also takes 1 off x.
    EXPECT_TRUE(AcGePoint3d(1, 2, 3).project(p, {1, 0, 1}).isEqualTo({0, 2, 2}));
    // The plane coordinates drop the height of 8 above the plane, so converting back gives the
    // foot point at z = 2.
    const AcGePoint2d q = AcGePoint3d(3, 4, 10).convert2d(p);
    EXPECT_TRUE(AcGePoint3d(p, q).isEqualTo({3, 4, 2}));

    AcGePoint3d hit(9, 9, 9);
    EXPECT_TRUE(p.intersectWith(AcGeLine3d({1, 1, 0}, AcGeVector3d(0, 0, 1)), hit));
    EXPECT_TRUE(hit.isEqualTo({1, 1, 2}));
    hit.set(9, 9, 9);
    EXPECT_FALSE(p.intersectWith(AcGeLine3d({1, 1, 0}, AcGeVector3d(1, 0, 0)), hit));
    // The segment ends at z = 1, below the plane at z = 2; the endless line above reached it.
    EXPECT_FALSE(p.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 1)), hit));
    EXPECT_TRUE(hit.isEqualTo({9, 9, 9}));

    // Three points: the middle one is the origin, the normal is u x v.
    const AcGePlane three(AcGePoint3d(0, 100, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 0, 0));
    // With the middle point as origin, u is (-100, 100, 0) and v is (-100, 0, 0), so u x v points
    // along +z.
    EXPECT_TRUE(three.normal().isEqualTo({0, 0, 1}));
    const AcGePlane collinear(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    // Collinear points give a zero cross product, so a zero normal is the sign of an undefined
    // plane.
    EXPECT_TRUE(collinear.normal().isZeroLength());
}

TEST(GePlane, AngleOnPlaneAndMirrorMatrices)
{
    // The z part of 5 is dropped first, leaving (0, 1) at a quarter turn.
    EXPECT_NEAR(AcGeVector3d(0, 1, 5).angleOnPlane(AcGePlane::kXYPlane), kPi / 2, 1e-12);
    EXPECT_NEAR(AcGeVector3d(0, -1, 0).angleOnPlane(AcGePlane::kXYPlane), 1.5 * kPi, 1e-12);

    const AcGeMatrix3d byPlane = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 0, 0)));
    // Mirroring in the plane x = 1 takes 3 to 2 * 1 - 3 = -1.
    EXPECT_TRUE((byPlane * AcGePoint3d(3, 2, 1)).isEqualTo({-1, 2, 1}));
    const AcGeMatrix3d byLine = AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGeVector3d(1, 0, 0)));
    // In space, mirroring about a line is a half turn around it: x stays, y goes from 3 to 2 * 1 -
    // 3 = -1 and z changes sign.
    EXPECT_TRUE((byLine * AcGePoint3d(5, 3, 2)).isEqualTo({5, -1, -2}));
    const AcGeMatrix2d byLine2d = AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 1)));
    EXPECT_TRUE((byLine2d * AcGePoint2d(2, 0)).isEqualTo({0, 2}, AcGeTol(1e-12, 1e-12)));
}

}  // namespace

namespace {

TEST(GeCircArc, AnglesAreMeasuredFromTheReferenceVectorInTheDirectionOfTravel)
{
    struct Case { const char* name; AcGeCircArc2d arc; double param; AcGePoint2d at; };
    // The same parameter lands on different points as the reference vector or the direction
    // changes. In the last row half a turn from +x gives (3 - 2, 4) = (1, 4).
    const Case cases[] = {
        {"ccw from +x", AcGeCircArc2d(P(0, 0), 1.0, 0.0, kPi), kPi / 2, {0, 1}},
        {"ccw from +y", AcGeCircArc2d(P(0, 0), 1.0, 0.0, kPi, AcGeVector2d(0, 1)), kPi / 2, {-1, 0}},
        {"cw from +x", AcGeCircArc2d(P(0, 0), 1.0, 0.0, kPi, AcGeVector2d(1, 0), true), kPi / 2, {0, -1}},
        {"shifted centre", AcGeCircArc2d(P(3, 4), 2.0, 0.0, kPi), kPi, {1, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near2d(c.arc.evalPoint(c.param), c.at)) << c.name;
        // paramOf has to undo evalPoint, so both are checked with one pair of values.
        EXPECT_NEAR(c.arc.paramOf(c.at), c.param, 1e-12) << c.name;
    }
}

TEST(GeCircArc, ADownwardNormalTakesTheArbitraryAxisReference)
{
    const AcGeCircArc3d down(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 1.0);
    // The normal is close to the world z axis, so the reference is world y cross the normal: (0,
    // 1, 0) x (0, 0, -1) = (-1, 0, 0).
    EXPECT_TRUE(down.refVec().isEqualTo({-1, 0, 0}));
    // Counter-clockwise about -z is clockwise seen from above.
    EXPECT_TRUE(down.evalPoint(kPi / 2).isEqualTo({0, 1, 0}, AcGeTol(1e-12, 1e-12)));
    // A point off the plane projects onto the circle.
    EXPECT_TRUE(down.closestPointTo({0, -5, 3}).isEqualTo({0, -1, 0}, AcGeTol(1e-12, 1e-12)));
    EXPECT_FALSE(down.isOn({0, -1, 0.1}));
}

TEST(GeCircArc, ComplementAndEqualAnglesAndBackwardLengths)
{
    AcGeCircArc2d arc(P(0, 0), 1.0, 0.0, kPi / 2);
    // The complement starts at the old end and runs round to the old start, raised by 2 pi to stay
    // above it.
    arc.setToComplement();
    EXPECT_NEAR(arc.startAng(), kPi / 2, 1e-15);
    EXPECT_NEAR(arc.endAng(), 2 * kPi, 1e-15);
    EXPECT_TRUE(arc.isOn({0, -1}));
    // This is the 45 degree point, which was on the arc before the swap.
    EXPECT_FALSE(arc.isOn({std::sqrt(0.5), std::sqrt(0.5)}));
    arc.setAngles(1.0, 1.0);  // an equal pair sweeps nothing
    EXPECT_EQ(arc.endAng(), 1.0);
    EXPECT_FALSE(arc.isClosed());
    EXPECT_TRUE(AcGeCircArc2d(P(0, 0), 1.0).isClosed());
    const AcGeCircArc3d a3(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0, kPi);
    // The false flag measures backwards: a length of 2 on radius 2 is 1 radian, taken off pi.
    EXPECT_NEAR(a3.paramAtLength(kPi, 2.0, false), kPi - 1.0, 1e-15);
}

}  // namespace
