// Ellipses: parameters against angles, arc lengths, areas, extents and transforms.
#include <cmath>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(Ellipse, ParametersLengthsAndAreaAgreeWithClosedForms)
{
    // Semi-axes are 2 along x and 2 * 0.5 = 1 along y. No angles are given, which makes the
    // ellipse whole: closed, with parameters from 0 to 2 pi.
    AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5);
    EXPECT_TRUE(e.isClosed());
    double end = 0, len = 0, area = 0;
    e.getEndParam(end);
    EXPECT_NEAR(end, 2 * kPi, 1e-12);
    ASSERT_EQ(e.getDistAtParam(end, len), Acad::eOk);
    // Ramanujan's second approximation is exact to ~1e-9 for this shape.
    const double a = 2, b = 1, h = (a - b) * (a - b) / ((a + b) * (a + b));
    const double perimeter = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    EXPECT_NEAR(len, perimeter, 1e-6);
    e.getArea(area);
    EXPECT_NEAR(area, 2 * kPi, 1e-12);
    // Angle and parameter agree only on the axes. The point at parameter t is (2 cos t, sin t), so
    // the tangent of its angle is tan(t) / 2; at 45 degrees that gives tan(t) = 2.
    EXPECT_NEAR(e.paramAtAngle(kPi / 4), std::atan(2.0), 1e-12);
    EXPECT_NEAR(e.angleAtParam(std::atan(2.0)), kPi / 4, 1e-12);
    AcGePoint3d p;
    ASSERT_EQ(e.getPointAtParam(kPi / 2, p), Acad::eOk);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    double back = 0;
    ASSERT_EQ(e.getParamAtPoint(p, back), Acad::eOk);
    EXPECT_NEAR(back, kPi / 2, 1e-12);
    ASSERT_EQ(e.getParamAtDist(len / 4, back), Acad::eOk);
    EXPECT_NEAR(back, kPi / 2, 1e-9) << "a quarter of the way round by symmetry";
    AcDbExtents ext;
    ASSERT_EQ(e.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, -2, 1e-12);
    EXPECT_NEAR(ext.maxPoint().y, 1, 1e-12);
    // (2, 1) is a corner of the bounding box, not a point of the curve, and is refused instead of
    // being moved to the nearest one.
    EXPECT_EQ(e.getParamAtPoint(AcGePoint3d(2, 1, 0), back), Acad::eInvalidInput);
}

TEST(Ellipse, ArcOfAnEllipseAndItsClosestPoint)
{
    AcDbEllipse e;
    // The major axis points up with length 3, so the minor one, normal cross major, points left
    // with length 1.5. From 0 to pi the arc runs from (1, 4) through (-0.5, 1) down to (1, -2).
    ASSERT_EQ(e.set(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5, 0.0, kPi), Acad::eOk);
    AcGePoint3d s, t;
    e.getStartPoint(s);
    e.getEndPoint(t);
    EXPECT_NEAR(s.y, 4.0, 1e-12);
    EXPECT_NEAR(t.y, -2.0, 1e-12);
    AcGePoint3d near;
    ASSERT_EQ(e.getClosestPointTo(AcGePoint3d(-5, 1, 0), near), Acad::eOk);
    EXPECT_NEAR(near.x, -0.5, 1e-9) << "the minor vertex on the left";
    EXPECT_NEAR(near.y, 1.0, 1e-9);
    EXPECT_EQ(e.set(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.5), Acad::eInvalidInput);
    // A ratio above 1 would make the minor axis the longer one. The tolerance of 0 asks for the
    // stored ratio to be exactly the earlier one.
    EXPECT_NEAR(e.radiusRatio(), 0.5, 0) << "unchanged after a refused set";
}
