// Hatches: loops, holes, loops from boundary objects, transforms.
#include <cmath>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Corners run counter-clockwise from (x, y) for a positive s. The first corner is not repeated at
// the end, so the hatch has to close the loop itself.
AcGePoint2dArray square(double x, double y, double s)
{
    return AcGePoint2dArray{{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
}
}  // namespace

TEST(Hatch, InnerLoopsAreHolesAndLoopsCanBeRemoved)
{
    AcDbHatch h;
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, square(0, 0, 10), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, square(4, 4, 2), AcGeDoubleArray()), Acad::eOk);
    EXPECT_EQ(h.numLoops(), 2);
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    // The inner square spans 4 to 6 on both axes, wholly inside the outer one, so the area is 10 *
    // 10 - 2 * 2 = 96.
    EXPECT_NEAR(area, 96.0, 1e-9);
    ASSERT_EQ(h.removeLoopAt(0), Acad::eOk);
    h.getArea(area);
    EXPECT_NEAR(area, 4.0, 1e-9) << "the hole alone is a loop of its own";
    // Only one loop is left after the removal, so index 3 is out of range.
    EXPECT_EQ(h.removeLoopAt(3), Acad::eInvalidIndex);
    EXPECT_EQ(h.appendLoop(AcDbHatch::kDefault, AcGePoint2dArray{{0, 0}}, AcGeDoubleArray()), Acad::eInvalidInput);
    EXPECT_TRUE(h.isSolidFill());
}

TEST_F(DbTest, LoopFromACircleAndTheHatchFollowsTransforms)
{
    const AcDbObjectId circleId = addToModelSpace(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.0));
    AcDbHatch h;
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray{circleId}), Acad::eOk);
    double area = 0;
    h.getArea(area);
    // Radius 2 gives pi * 2 * 2. The tight tolerance means the loop must keep its true curve, as a
    // coarse polygon would fall short.
    EXPECT_NEAR(area, 4.0 * kPi, 1e-9);
    AcDbObjectIdArray ids;
    ASSERT_EQ(h.getAssocObjIdsAt(0, ids), Acad::eOk);
    EXPECT_EQ(ids.length(), 1);
    ASSERT_EQ(h.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    AcDbExtents ext;
    ASSERT_EQ(h.getGeomExtents(ext), Acad::eOk);
    // The circle spans x from 3 to 7 and y from 3 to 7. Moving the hatch by 10 in x gives a
    // minimum x of 13 and leaves the maximum y at 7.
    EXPECT_NEAR(ext.minPoint().x, 13.0, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 7.0, 1e-9);
}
