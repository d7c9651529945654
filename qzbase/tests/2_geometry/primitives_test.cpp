// Plan primitives: box and on-curve tests (checked against Boost.Geometry), angles,
// nearest points, the far-coordinate test, boxes, mirror matrices and validity checks.
#include <cmath>
#include <limits>
#include <random>

#include <boost/geometry.hpp>

#include <qzbase/geometry/QzCheck.h>
#include <qzbase/geometry/QzGeoBase.h>

#include "QzTestFixture.h"

namespace {

// Pins down return codes, tolerances and output arguments of the plan geometry helpers with
// hand-worked cases, and compares the rectangle and segment tests with Boost.Geometry on random
// points. Many helpers answer 1 or 0 and write their result through a reference, so several
// outputs are preset to odd values that show whether a refused call left them alone. Heights are
// often set to differ on purpose, to prove that a test looks at the plan alone. The random tests
// use fixed seeds, and no test hands data to another.
constexpr double kPi = AcGe::kPi;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;

// Adds nothing to QzLibTest; TEST_F needs a class of this name, and deriving one gives these tests
// the common setup under their own suite name.
class Primitives : public QzLibTest {};

// The comparison is exact on purpose: the cases below place points at 0.5e-6 and 2e-6, on either
// side of this value.
TEST_F(Primitives, CalTolIsTheDrawingTolerance) { EXPECT_EQ(QzFun::geo::CalTol(), 1e-6); }

TEST_F(Primitives, IsInRectCountsTheBorderWidenedByTheTolerance)
{
    struct Case { const char* name; AcGePoint3d p, a, b; int in; };
    // The first point's height of 99 must not matter. With a tolerance of 1e-6 the right edge at
    // 10 reaches 10.000001, so 10.0000005 is in and 10.000002 is out. The corners may be given
    // along either diagonal.
    const Case cases[] = {
        {"inside", {5, 5, 99}, {0, 0, 0}, {10, 10, 0}, 1},
        {"0.5e-6 outside the right edge", {10 + 0.5e-6, 5, 0}, {0, 0, 0}, {10, 10, 0}, 1},
        {"2e-6 outside the right edge", {10 + 2e-6, 5, 0}, {0, 0, 0}, {10, 10, 0}, 0},
        {"on a corner", {0, 10, 0}, {0, 0, 0}, {10, 10, 0}, 1},
        {"corners in the other diagonal", {5, 5, 0}, {10, 0, 0}, {0, 10, 0}, 1},
        {"outside in y", {5, -1, 0}, {10, 0, 0}, {0, 10, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::geo::IsInRect(c.p, c.a, c.b), c.in) << c.name;
    const AcDbExtents box({0, 0, 0}, {10, 10, 0});
    // The overload for extents ignores height too: the box is flat at z = 0 and the point at z = 5
    // still counts, on the corner itself.
    EXPECT_EQ(QzFun::geo::IsInRect(AcGePoint3d(10, 10, 5), box), 1);
    EXPECT_EQ(QzFun::geo::IsInRect(AcGePoint3d(11, 10, 0), box), 0);
}

TEST_F(Primitives, IsInRectAgreesWithBoostAwayFromTheBorder)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-20.0, 20.0);
    for (int i = 0; i < 2000; ++i) {
        const AcGePoint3d a(u(rng), u(rng), 0), b(u(rng), u(rng), 0), p(u(rng), u(rng), 0);
        // Boost expects the lowest corner first and the highest second, while IsInRect takes the
        // two corners in any order, so they are sorted for Boost here.
        bg::model::box<BPoint> box(BPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                                   BPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
        // covered_by counts the border as inside, as IsInRect does. The two differ only within the
        // 1e-6 band around the border, which random points in a range of 40 practically never hit.
        EXPECT_EQ(QzFun::geo::IsInRect(p, a, b) == 1, bg::covered_by(BPoint(p.x, p.y), box)) << "case " << i;
    }
}

TEST_F(Primitives, OnLineOnSegmentAndOnRay)
{
    const AcGePoint3d p1(0, 0, 0), p2(10, 0, 0);
    // The last argument chooses between the segment (0) and the endless line (1): the point at x =
    // 12 fails with 0 and passes with 1. The height of 7 plays no part.
    EXPECT_EQ(QzFun::geo::IsOnLine({5, 0, 7}, p1, p2, 0), 1);
    EXPECT_EQ(QzFun::geo::IsOnLine({12, 0, 0}, p1, p2, 0), 0);
    EXPECT_EQ(QzFun::geo::IsOnLine({12, 0, 0}, p1, p2, 1), 1);
    EXPECT_EQ(QzFun::geo::IsOnLine({5, 2e-6, 0}, p1, p2, 1), 0);
    // The ray starts at p1 and runs through p2 without end, so x = 12 is on it and x = -1, behind
    // the start, is not.
    EXPECT_EQ(QzFun::geo::IsOnRay({12, 0, 0}, p1, p2), 1);
    EXPECT_EQ(QzFun::geo::IsOnRay({-1, 0, 0}, p1, p2), 0);
    // A bulge of 0.5e-6 is straight; 1.0 is the half circle below the chord.
    EXPECT_EQ(QzFun::geo::IsOnSeg({5, 0, 0}, p1, p2, 0.5e-6), 1);
    EXPECT_EQ(QzFun::geo::IsOnSeg({5, -5, 0}, p1, p2, 0.5e-6), 0);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle, here of
    // radius 5 about (5, 0). Positive runs counter-clockwise from p1 to p2 and passes (5, -5);
    // negative passes (5, 5).
    EXPECT_EQ(QzFun::geo::IsOnSeg({5, -5, 0}, p1, p2, 1.0), 1);
    EXPECT_EQ(QzFun::geo::IsOnSeg({5, 5, 0}, p1, p2, 1.0), 0);
    EXPECT_EQ(QzFun::geo::IsOnSeg({5, 5, 0}, p1, p2, -1.0), 1);
    // The on-arc test allows 1e-4.
    EXPECT_EQ(QzFun::geo::IsOnArc({5, -5 - 0.5e-4, 0}, p1, p2, 1.0), 1);
    EXPECT_EQ(QzFun::geo::IsOnArc({5, -5 - 2e-4, 0}, p1, p2, 1.0), 0);
}

TEST_F(Primitives, OnSegmentAgreesWithBoostDistances)
{
    std::mt19937 rng(11);
    // The position along the segment runs from half a length before the start to half a length
    // past the end, and the sideways offset reaches three times the tolerance, so both kinds of
    // miss occur next to hits.
    std::uniform_real_distribution<double> u(-10.0, 10.0), t(-0.5, 1.5), off(-3e-6, 3e-6);
    for (int i = 0; i < 2000; ++i) {
        const AcGePoint3d a(u(rng), u(rng), 0), b(u(rng), u(rng), 0);
        const AcGeVector3d d = b - a;
        const AcGeVector3d n = AcGeVector3d(-d.y, d.x, 0).normal();
        const AcGePoint3d p = a + d * t(rng) + n * off(rng);
        // Past an end of the segment this is the distance to that end point, not to the endless
        // line.
        const double dist = bg::distance(BPoint(p.x, p.y),
                                         bg::model::segment<BPoint>(BPoint(a.x, a.y), BPoint(b.x, b.y)));
        // Clear of the tolerance band, both must agree.
        if (std::fabs(dist - 1e-6) < 1e-7)
            continue;
        EXPECT_EQ(QzFun::geo::IsOnSeg(p, a, b, 0.0) == 1, dist < 1e-6) << "case " << i << " dist " << dist;
    }
}

TEST_F(Primitives, CalAngle)
{
    double a = 5.0;
    // The points are 1e-7 apart, less than the tolerance, so they count as one: the answer is 0,
    // and the angle is still overwritten, from 5.0 to 0.
    EXPECT_EQ(QzFun::geo::CalAngle({0, 0, 0}, {0, 0, 1e-7}, a), 0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(QzFun::geo::CalAngle({0, 0, 0}, {0, -1, 0}, a), 1);
    // Straight down is three quarters of a turn, not minus a quarter: the angle is counted
    // counter-clockwise from the x axis as a positive value.
    EXPECT_NEAR(a, 1.5 * kPi, 1e-15);
    // Points apart only in height have no plan direction: the angle is 0.
    EXPECT_EQ(QzFun::geo::CalAngle({0, 0, 0}, {0, 0, 1}, a), 1);
    EXPECT_EQ(a, 0.0);
}

TEST_F(Primitives, NeedTransCountsOnlyLargePositiveCoordinates)
{
    struct Case { const char* name; AcGePoint3d p; int need; };
    // The limit is strict, so exactly 10000 needs no move. One coordinate above it is enough,
    // height included, while -50000 does not count because the sign is kept.
    const Case cases[] = {
        {"far negative only", {-50000, 0, 0}, 0},
        {"x exactly 10000", {10000, 0, 0}, 0},
        {"z just above 10000", {0, 0, 10000.001}, 1},
        {"y far", {0, 20000, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::geo::NeedTrans(c.p), c.need) << c.name;
    EXPECT_EQ(QzFun::geo::NeedTrans(AcGePoint2d(10000.5, 0)), 1);
}

TEST_F(Primitives, FindInArrayAndNearestPoint)
{
    AcGePoint3dArray pts;
    pts.append({0, 0, 0});
    pts.append({1, 0, 0});
    pts.append({1, 0, 0});
    int index = -7;
    // The argument after index is where the search starts. A start of -1 is refused and index
    // keeps its -7, although the point is in the array.
    EXPECT_FALSE(QzGeo::FindInArray(pts, {1, 0, 0}, index, -1, 0.5));
    EXPECT_EQ(index, -7);
    EXPECT_FALSE(QzGeo::FindInArray(pts, {0, 0, 0.5}, index, 0, 0.5));  // strictly less
    // Both copies of (1, 0, 0) lie 0.1 away; starting at 0 finds the first, at 1, and starting at
    // 2 finds the second.
    EXPECT_TRUE(QzGeo::FindInArray(pts, {1, 0, 0.1}, index, 0, 0.5));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(QzGeo::FindInArray(pts, {1, 0, 0.1}, index, 2, 0.5));
    EXPECT_EQ(index, 2);

    AcGePoint3d nearest(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetMinDisPt(AcGePoint3dArray(), {0, 0, 0}, nearest), 0);
    EXPECT_TRUE(nearest.isEqualTo({9, 9, 9}));
    AcGePoint3dArray one;
    one.append({3, 3, 3});
    EXPECT_EQ(QzFun::geo::GetMinDisPt(one, {0, 0, 0}, nearest), 1);
    EXPECT_TRUE(nearest.isEqualTo({3, 3, 3}));
    // From (0.9, 5, 0) the squared distances are 25.81 to the origin and 25.01 to (1, 0, 0), so
    // the later point wins.
    EXPECT_EQ(QzFun::geo::GetMinDisPt(pts, {0.9, 5, 0}, nearest), 1);
    EXPECT_TRUE(nearest.isEqualTo({1, 0, 0}));
}

TEST_F(Primitives, BoxesGrowAndExcludeInPlan)
{
    AcDbExtents box;
    AcGePoint3dArray pts;
    pts.append({1, 5, 0});
    QzFun::geo::GetExtentByPtArr(pts, box);
    // An array of one point adds nothing to the box, so it is still empty after the call.
    EXPECT_TRUE(box.isEmpty());
    pts.append({-2, 3, 4});
    pts.append({0, 9, -1});
    AcDbExtents grown({10, 10, 10}, {11, 11, 11});
    // The box is extended, not replaced: its lower corner moves to the smallest x, y and z of the
    // points, each from a different point or shared, while the upper corner stays at 11 because no
    // point exceeds it.
    QzFun::geo::GetExtentByPtArr(pts, grown);
    EXPECT_TRUE(grown.minPoint().isEqualTo({-2, 3, -1}));
    EXPECT_TRUE(grown.maxPoint().isEqualTo({11, 11, 11}));

    const AcDbExtents a({0, 0, 0}, {1, 1, 0}), b({1.5, 0, 50}, {2, 1, 60});
    // The boxes are 0.5 apart in x. An allowance of 0.1 leaves them apart and one of 0.6 closes
    // the gap; the 50 units between their heights are not considered.
    EXPECT_EQ(QzFun::geo::IsExclude(a, b, 0.1), 1);
    EXPECT_EQ(QzFun::geo::IsExclude(a, b, 0.6), 0);
    EXPECT_EQ(QzFun::geo::IsExclude(b, a, 0.1), 1);
}

TEST_F(Primitives, MirrorMatrixAboutAVerticalPlane)
{
    AcGeMatrix3d m;
    EXPECT_EQ(QzFun::geo::GetMirrorMatrix({0, 1, 0}, {1, 0, 0}, m), 1);
    // The first argument is a point and the second a direction, so the mirror plane is y = 1. A
    // point at y = 3 lies 2 above it and lands 2 below, at y = -1, with x and z unchanged.
    EXPECT_TRUE((m * AcGePoint3d(3, 3, 7)).isEqualTo({3, -1, 7}));
    EXPECT_TRUE(QzFun::geo::IsMirrorMatrix(m));
    EXPECT_FALSE(QzFun::geo::IsMirrorMatrix(AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis)));
}

TEST_F(Primitives, GetMirrorMatrixWithADirectionAlongZAnswersZeroAndLeavesTheMatrix)
{
    const AcGeMatrix3d before = AcGeMatrix3d::translation({1, 2, 3});
    AcGeMatrix3d m = before;
    // A direction along z, like the zero vector further down, has no extent in plan and so fixes
    // no vertical mirror plane.
    EXPECT_EQ(QzFun::geo::GetMirrorMatrix({0, 0, 0}, {0, 0, 5}, m), 0);
    EXPECT_TRUE(m.isEqualTo(before));
    EXPECT_EQ(QzFun::geo::GetMirrorMatrix({0, 0, 0}, {0, 0, 0}, m), 0);
    EXPECT_TRUE(m.isEqualTo(before));
}

TEST_F(Primitives, IdentityInitLeavesTheCallersMatrix)
{
    double raw[4][4];
    for (auto& row : raw)
        for (double& v : row)
            v = 7.0;
    QzGeo::ident_init(raw);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(raw[r][c], r == c ? 1.0 : 0.0);
    AcGeMatrix3d m = AcGeMatrix3d::scaling(3.0);
    QzGeo::ident_init(m);
    EXPECT_EQ(m.entry[0][0], 3.0);

    AcGeDoubleArray values;
    values.append(2.0);
    values.append(-0.5);
    QzGeo::Mult(10.0, values);
    EXPECT_EQ(values[0], -2.0);
    EXPECT_EQ(values[1], 0.5);
}

TEST_F(Primitives, ValidityChecks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(QzCheck::IsPtNormal(AcGePoint3d(0, 0, 0)), 1);
    EXPECT_EQ(QzCheck::IsPtNormal(AcGePoint3d(0, 0, nan)), 0);
    EXPECT_EQ(QzCheck::IsPtNormal(AcGePoint2d(inf, 0)), 0);
    // The second argument tells whether a zero vector is acceptable. It does not excuse a NaN
    // component, as the 2D case shows.
    EXPECT_EQ(QzCheck::IsVectorNormal(AcGeVector3d(0, 0, 0), 1), 1);
    EXPECT_EQ(QzCheck::IsVectorNormal(AcGeVector3d(0, 0, 0), 0), 0);
    EXPECT_EQ(QzCheck::IsVectorNormal(AcGeVector2d(1, nan), 1), 0);
    EXPECT_EQ(QzCheck::IsMatrixNormal(AcGeMatrix3d::translation({nan, 0, 0})), 1);  // translation not checked
    EXPECT_EQ(QzCheck::IsMatrixNormal(AcGeMatrix3d::scaling(0.0)), 0);
    AcGeMatrix3d bad;
    // The matrix starts as the identity, so this single infinite entry is the sole reason for the
    // refusal.
    bad.entry[1][1] = inf;
    EXPECT_EQ(QzCheck::IsMatrixNormal(bad), 0);
    EXPECT_EQ(QzCheck::IsMatrixNormal(AcGeMatrix2d::rotation(0.3)), 1);
}

}  // namespace
