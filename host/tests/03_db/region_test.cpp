// Regions made from closed curves and from closed chains of pieces.
#include <cmath>

#include "db_fixture.h"

namespace {
// Feeds createFromCurves a shuffled pool of curves and compares the resulting regions with values
// worked out by hand, then checks that a pool in which nothing closes is refused. The input curves
// live on the stack and stay the test's own, while the regions and exploded pieces come back as
// heap objects that the test deletes.
constexpr double kPi = 3.14159265358979323846;
}

TEST(Region, ClosedCurvesAndChainsGiveOneRegionEach)
{
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    // A D shape: the line (0,10)-(0,14) and the half circle from (0,14) round to (0,10),
    // given backwards and in mixed order.
    AcDbLine side(AcGePoint3d(0, 14, 0), AcGePoint3d(0, 10, 0));
    AcDbArc bow(AcGePoint3d(0, 12, 0), 2.0, -kPi / 2, kPi / 2);
    AcDbLine stray(AcGePoint3d(50, 50, 0), AcGePoint3d(60, 50, 0));
    AcDbVoidPtrArray curves;
    curves.append(&bow);
    curves.append(&stray);
    curves.append(&circle);
    curves.append(&side);
    AcDbVoidPtrArray regions;
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    ASSERT_EQ(regions.length(), 2) << "the stray line closes nothing";
    double area = 0, perimeter = 0;
    // Results do not follow the input order: the arc is appended first, yet the circle gives
    // regions[0] and the D shape regions[1].
    auto* disc = static_cast<AcDbRegion*>(regions[0]);
    ASSERT_EQ(disc->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, kPi, 1e-9);
    auto* d = static_cast<AcDbRegion*>(regions[1]);
    ASSERT_EQ(d->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 2.0 * kPi, 1e-9) << "half of a disc of radius 2";
    ASSERT_EQ(d->getPerimeter(perimeter), Acad::eOk);
    // The straight side is 14 - 10 = 4 long, and the half circle adds 2 * pi * 2 / 2 = 2 * pi.
    EXPECT_NEAR(perimeter, 4.0 + 2.0 * kPi, 1e-9);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(d->explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 2);
    for (void* p : parts)
        delete static_cast<AcDbEntity*>(p);
    ASSERT_EQ(d->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    AcDbExtents ext;
    ASSERT_EQ(d->getGeomExtents(ext), Acad::eOk);
    // The arc bulges to the right of x = 0 by its radius, so the D spans x 0 to 2 before the move
    // and 5 to 7 after it.
    EXPECT_NEAR(ext.minPoint().x, 5.0, 1e-9);
    EXPECT_NEAR(ext.maxPoint().x, 7.0, 1e-9);
    for (void* r : regions)
        delete static_cast<AcDbRegion*>(r);

    AcDbVoidPtrArray none;
    AcDbVoidPtrArray only;
    only.append(&stray);
    EXPECT_EQ(AcDbRegion::createFromCurves(only, none), Acad::eInvalidInput);
    EXPECT_EQ(none.length(), 0);
}
