// Matrices: products, inverses, coordinate systems and the standard transformations.
#include <gtest/gtest.h>

#include <cmath>

#include "host/ge.h"

namespace {

// Checks the transformation matrices by applying them to simple points and vectors whose images
// can be worked out by hand. Matrices act on columns, so in a product the right-hand factor works
// first. Points take the translation and vectors do not. The later tests go through coordinate
// systems, which carry local coordinates to the world and back, and through the properties that
// tell a plain rotation, mirror or even scaling from a distorted matrix.
constexpr double kPi = AcGe::kPi;
// Rotations go through sine and cosine, which leave tiny remainders where the exact result is 0,
// so these results need a tolerance.
const AcGeTol kTight(1e-12, 1e-12);

TEST(GeMatrix3d, ProductAppliesTheRightHandFactorFirst)
{
    const AcGeMatrix3d move = AcGeMatrix3d::translation({10, 0, 0});
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    // Turn first, then move.
    EXPECT_TRUE(((move * turn) * AcGePoint3d(1, 0, 0)).isEqualTo({10, 1, 0}, kTight));
    // In this order the point first moves to (11, 0, 0) and then swings round the origin to (0,
    // 11, 0).
    EXPECT_TRUE(((turn * move) * AcGePoint3d(1, 0, 0)).isEqualTo({0, 11, 0}, kTight));
}

TEST(GeMatrix3d, VectorsIgnoreTheTranslation)
{
    const AcGeMatrix3d m = AcGeMatrix3d::translation({5, 6, 7});
    EXPECT_TRUE((m * AcGeVector3d(1, 2, 3)).isEqualTo({1, 2, 3}));
    AcGeVector3d v(1, 0, 0);
    // Scaling about a centre contains a translation, which the vector ignores; only the factor of
    // 3 is left.
    v.transformBy(AcGeMatrix3d::scaling(3, {9, 9, 9}));
    EXPECT_TRUE(v.isEqualTo({3, 0, 0}));
}

TEST(GeMatrix3d, TransformationsAboutACentreKeepTheCentreFixed)
{
    const AcGePoint3d c(2, -3, 4);
    struct Case { const char* name; AcGeMatrix3d m; AcGePoint3d in, out; };
    const Case cases[] = {
        {"rotation about z", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, c), {3, -3, 4}, {2, -2, 4}},
        {"scaling", AcGeMatrix3d::scaling(2, c), {3, -3, 5}, {4, -3, 6}},
        {"point mirror", AcGeMatrix3d::mirroring(c), {3, -3, 4}, {1, -3, 4}},
    };
    for (const Case& k : cases) {
        // A centre that moved would mean that the shift to the origin and back was left out or
        // applied in the wrong order.
        EXPECT_TRUE((k.m * c).isEqualTo(c, kTight)) << k.name;
        EXPECT_TRUE((k.m * k.in).isEqualTo(k.out, kTight)) << k.name;
    }
}

TEST(GeMatrix3d, InverseUndoesAndSingularComesBackUnchanged)
{
    const AcGeMatrix3d m = AcGeMatrix3d::translation({1, 2, 3}) *
                           AcGeMatrix3d::rotation(0.7, {1, 1, 0}) * AcGeMatrix3d::scaling(2.5);
    EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, kTight));
    // Translation and rotation keep volume, so only the scale counts, once for each axis: 2.5
    // cubed is 15.625.
    EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-12);
    const AcGeMatrix3d flat = AcGeMatrix3d::scaling(0.0);
    EXPECT_TRUE(flat.isSingular());
    // inverse gives no error for a singular matrix, so a caller has to ask isSingular first.
    EXPECT_TRUE(flat.inverse().isEqualTo(flat));
}

TEST(GeMatrix3d, CoordSystemRoundTripsAndAlignsSystems)
{
    const AcGePoint3d o(1, 2, 3);
    const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
    AcGeMatrix3d m;
    m.setCoordSystem(o, x, y, z);
    AcGePoint3d o2;
    AcGeVector3d x2, y2, z2;
    m.getCoordSystem(o2, x2, y2, z2);
    EXPECT_TRUE(o2 == o && x2 == x && y2 == y && z2 == z);
    // The result is the origin plus one step along each axis: (1, 2, 3) + (0, 1, 0) + (-1, 0, 0) +
    // (0, 0, 1) = (0, 3, 4).
    EXPECT_TRUE((m * AcGePoint3d(1, 1, 1)).isEqualTo({0, 3, 4}));

    AcGeMatrix3d back;
    // This goes the opposite way, from world to local coordinates, and so undoes m.
    back.setToWorldToAlignedCoordSys(o, x, y, z);
    EXPECT_TRUE((back * AcGePoint3d(0, 3, 4)).isEqualTo({1, 1, 1}, kTight));

    // From the world system to (o, x, y, z) is the same as setCoordSystem.
    const AcGeMatrix3d a = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                       AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                       o, x, y, z);
    EXPECT_TRUE(a.isEqualTo(m, kTight));
}

TEST(GeMatrix3d, PlaneSystemUsesTheArbitraryAxisRule)
{
    struct Case { const char* name; AcGeVector3d n; AcGeVector3d ax; };
    const Case cases[] = {
        {"up", {0, 0, 1}, {1, 0, 0}},
        {"down", {0, 0, -1}, {-1, 0, 0}},
        {"along x", {1, 0, 0}, {0, 1, 0}},
        {"tilted", {1, 1, 1}, AcGeVector3d(0, 0, 1).crossProduct({1, 1, 1}).normal()},
    };
    for (const Case& c : cases) {
        const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(c.n);
        const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(c.n);
        // The tilted normal has length 1.73, but the axes of the plane system have length 1, so it
        // is scaled before comparing.
        const AcGeVector3d n = c.n.normal();
        EXPECT_TRUE((toWorld * AcGeVector3d::kXAxis).isEqualTo(c.ax, kTight)) << c.name;
        EXPECT_TRUE((toWorld * AcGeVector3d::kYAxis).isEqualTo(n.crossProduct(c.ax), kTight)) << c.name;
        EXPECT_TRUE((toWorld * AcGeVector3d::kZAxis).isEqualTo(n, kTight)) << c.name;
        // The two matrices are built separately and must still be inverses of each other.
        EXPECT_TRUE((toPlane * toWorld).isEqualTo(AcGeMatrix3d::kIdentity, kTight)) << c.name;
        EXPECT_TRUE(toWorld.isUniScaledOrtho()) << c.name;
    }
}

TEST(GeMatrix3d, UniScaledOrthoAndScale)
{
    EXPECT_TRUE(AcGeMatrix3d::scaling(3, {1, 2, 3}).isUniScaledOrtho());
    EXPECT_NEAR(AcGeMatrix3d::scaling(3, {1, 2, 3}).scale(), 3.0, 1e-15);
    // A point mirror turns space inside out, with a determinant of -1, and still counts because
    // its axes stay perpendicular and equally long.
    EXPECT_TRUE(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)).isUniScaledOrtho());
    AcGeMatrix3d stretch;
    // A new matrix starts as the identity, so changing one entry stretches x alone.
    stretch.entry[0][0] = 2.0;
    EXPECT_FALSE(stretch.isUniScaledOrtho());
    // For uneven axes the stretched length of 2 is reported and not an average.
    EXPECT_NEAR(stretch.scale(), 2.0, 1e-15);
    AcGeMatrix3d shear;
    // The y axis becomes (0.5, 1, 0), no longer perpendicular to x.
    shear.entry[0][1] = 0.5;
    EXPECT_FALSE(shear.isUniScaledOrtho());
}

TEST(GeMatrix2d, RotationScalingMirrorAndInverse)
{
    const AcGePoint2d c(1, 1);
    EXPECT_TRUE((AcGeMatrix2d::rotation(kPi, c) * AcGePoint2d(2, 1)).isEqualTo({0, 1}, kTight));
    EXPECT_TRUE((AcGeMatrix2d::scaling(2, c) * AcGePoint2d(2, 1)).isEqualTo({3, 1}, kTight));
    // Each coordinate is reflected about 1: 2 * 1 - 2 = 0 and 2 * 1 - 3 = -1.
    EXPECT_TRUE((AcGeMatrix2d::mirroring(c) * AcGePoint2d(2, 3)).isEqualTo({0, -1}, kTight));
    const AcGeMatrix2d m = AcGeMatrix2d::translation({4, 5}) * AcGeMatrix2d::rotation(0.3);
    EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix2d::kIdentity, kTight));
    EXPECT_NEAR(m.det(), 1.0, 1e-15);
}

}  // namespace
