// Vectors: lengths, angles, directions, and the comparisons under the global tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "host/ge.h"

namespace {

// Tests the measuring and comparing of vectors and points, on which the curve and matrix code
// depends for its directions and equality. Angles come in three forms: from the x axis, unsigned
// between two vectors, and turning about a reference axis. Comparisons use the global tolerance
// unless the call passes its own, and vectors too short for that tolerance count as zero and have
// no direction.
constexpr double kPi = AcGe::kPi;

TEST(GeTolerance, GlobalToleranceIsTenToMinusTenForPointsAndTwelveForVectors)
{
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalVector(), 1e-12);
}

TEST(GeVector2d, AngleRunsCounterClockwiseFromXInZeroToTwoPi)
{
    struct Case { const char* name; AcGeVector2d v; double angle; };
    // Angles below the x axis are raised by 2 pi and not returned as negative, so a vector just
    // under it reads almost a full turn. The zero vector gives 0.
    const Case cases[] = {
        {"x axis", {1, 0}, 0.0},
        {"y axis", {0, 2}, kPi / 2},
        {"minus x", {-1, 0}, kPi},
        {"minus y", {0, -1}, 1.5 * kPi},
        {"just below x", {1, -1e-9}, 2 * kPi - 1e-9},
        {"zero", {0, 0}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.v.angle(), c.angle, 1e-12) << c.name;
}

TEST(GeVector2d, AngleToIsUnsignedAndAtMostPi)
{
    // A clockwise quarter turn also gives pi / 2, as the direction is lost.
    EXPECT_NEAR(AcGeVector2d(1, 0).angleTo({0, -1}), kPi / 2, 1e-15);
    EXPECT_NEAR(AcGeVector2d(1, 0).angleTo({-1, 0}), kPi, 1e-15);
    EXPECT_NEAR(AcGeVector2d(1, 1).angleTo({2, 2}), 0.0, 1e-15);
}

TEST(GeVector, NormalOfZeroVectorStaysZero)
{
    EXPECT_TRUE(AcGeVector3d(0, 0, 0).normal().isZeroLength());
    // A length of 1e-13 is under the vector tolerance of 1e-12, so the vector becomes zero and is
    // not blown up to length 1.
    EXPECT_TRUE(AcGeVector2d(1e-13, 0).normal().isZeroLength());
    AcGeVector3d v(3, 0, 4);
    v.normalize();
    EXPECT_TRUE(v.isEqualTo({0.6, 0, 0.8}));
    EXPECT_TRUE(v.isUnitLength());
}

TEST(GeVector3d, AngleToWithReferenceTurnsCounterClockwiseAboutIt)
{
    const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    EXPECT_NEAR(x.angleTo(y, z), kPi / 2, 1e-15);
    // Flipping the reference reverses the turning direction, so pi / 2 becomes 2 pi - pi / 2.
    EXPECT_NEAR(x.angleTo(y, -z), 1.5 * kPi, 1e-15);
    EXPECT_NEAR(x.angleTo(x, z), 0.0, 1e-15);
    EXPECT_NEAR(x.angleTo(-x, z), kPi, 1e-15);
}

TEST(GeVector3d, PerpVectorFollowsTheArbitraryAxisRule)
{
    struct Case { const char* name; AcGeVector3d n; AcGeVector3d x; };
    // World y is used when both the x and y parts of the unit normal are below 1/64 = 0.015625,
    // otherwise world z. The third case has x near 0.01 and so still uses world y.
    const Case cases[] = {
        {"z up: Wy x N is the world x", {0, 0, 1}, {1, 0, 0}},
        {"z down: the mirrored x", {0, 0, -1}, {-1, 0, 0}},
        {"near z within 1/64: Wy x N", {0.01, 0, 1}, AcGeVector3d(0, 1, 0).crossProduct({0.01, 0, 1}).normal()},
        {"x axis: Wz x N", {1, 0, 0}, {0, 1, 0}},
        {"y axis: Wz x N", {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const AcGeVector3d p = c.n.perpVector();
        EXPECT_TRUE(p.isEqualTo(c.x, AcGeTol(1e-12, 1e-12))) << c.name << ": " << p.x << "," << p.y << "," << p.z;
        EXPECT_TRUE(p.isPerpendicularTo(c.n)) << c.name;
    }
}

TEST(GeVector3d, RotateByTurnsAboutTheAxisRightHanded)
{
    AcGeVector3d v(1, 0, 0);
    v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}, AcGeTol(1e-12, 1e-12)));
    AcGeVector2d w(1, 0);
    // A negative angle turns clockwise.
    w.rotateBy(-kPi / 2);
    EXPECT_TRUE(w.isEqualTo({0, -1}, AcGeTol(1e-12, 1e-12)));
}

TEST(GeVector3d, DirectionChecksRefuseZeroVectors)
{
    const AcGeVector3d a(1, 2, 3), zero;
    // Parallel accepts opposite directions; codirectional needs the same one.
    EXPECT_TRUE(a.isParallelTo(a * -2));
    EXPECT_FALSE(a.isCodirectionalTo(a * -2));
    EXPECT_TRUE(a.isCodirectionalTo(a * 5));
    EXPECT_FALSE(a.isParallelTo(zero));
    EXPECT_FALSE(a.isPerpendicularTo(zero));
    EXPECT_TRUE(AcGeVector3d(1, 0, 0).isPerpendicularTo({0, 0, 7}));
    // The x part of 1e-6 is small but far above the tolerance of 1e-12.
    EXPECT_FALSE(AcGeVector3d(1, 0, 0).isPerpendicularTo({1e-6, 1, 0}));
    EXPECT_TRUE(zero.isZeroLength());
}

TEST(GePoint, EqualityUsesThePointTolerance)
{
    // A gap of 5e-11 is inside the point tolerance of 1e-10, and 2e-10 on the next line is
    // outside.
    EXPECT_TRUE(AcGePoint3d(1, 2, 3).isEqualTo({1, 2, 3 + 5e-11}));
    EXPECT_FALSE(AcGePoint3d(1, 2, 3).isEqualTo({1, 2, 3 + 2e-10}));
    EXPECT_TRUE(AcGePoint3d(1, 2, 3).isEqualTo({1, 2, 3.001}, AcGeTol(0.01, 0.01)));
    // The == operator also compares within the tolerance and not bit for bit.
    EXPECT_TRUE(AcGePoint2d(1, 2) == AcGePoint2d(1, 2 + 5e-11));
}

}  // namespace
