// Polyline offsets with joined segments, and curve extension to a point.
#include <cmath>

#include "db_fixture.h"

namespace {
// Small shapes with results that can be worked out by hand pin down how polyline offsets join
// their segments, and how lines and arcs are extended to a point. The sign of the distance picks
// the side of travel, so the vertex order of each shape decides whether it shrinks or grows. A
// failed call must leave its output array or curve as it was.
constexpr double kPi = 3.14159265358979323846;

// A failed ASSERT leaves this helper only, not the calling test, so the text in what tells which
// check it was.
void expectVertex(const AcDbPolyline& pl, unsigned int i, double x, double y, const char* what)
{
    AcGePoint2d p;
    ASSERT_EQ(pl.getPointAt(i, p), Acad::eOk) << what;
    EXPECT_NEAR(p.x, x, 1e-9) << what << " vertex " << i;
    EXPECT_NEAR(p.y, y, 1e-9) << what << " vertex " << i;
}
}  // namespace

TEST(PolylineOffset, ClosedSquareShrinksWithJoinedCorners)
{
    // Clockwise square: right of travel is inside.
    AcDbPolyline pl;
    // The first edge runs up along x = 0, so its right side is the inside and distance 1 shrinks
    // the square to 8 by 8, area 64.
    pl.addVertexAt(0, {0, 0});
    pl.addVertexAt(1, {0, 10});
    pl.addVertexAt(2, {10, 10});
    pl.addVertexAt(3, {10, 0});
    pl.setClosed(true);
    AcDbVoidPtrArray out;
    ASSERT_EQ(pl.getOffsetCurves(1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    auto* big = static_cast<AcDbPolyline*>(out[0]);
    ASSERT_EQ(big->numVerts(), 4u);
    EXPECT_TRUE(big->isClosed());
    expectVertex(*big, 0, 1, 1, "inward");
    expectVertex(*big, 2, 9, 9, "inward");
    double area = 0;
    big->getArea(area);
    EXPECT_NEAR(area, 64.0, 1e-9);
    delete big;
}

TEST(PolylineOffset, ArcSegmentsChangeRadiusAndKeepTheirJoins)
{
    // Open: straight (0,0)-(10,0), then a counter-clockwise half circle up to (10,10).
    AcDbPolyline pl;
    pl.addVertexAt(0, {0, 0});
    // Bulge 1 is a half circle: chord 10 gives radius 5 about (10,5). Moving 2 to the left leaves
    // radius 3, from (10,2) to (10,8).
    pl.addVertexAt(1, {10, 0}, 1.0);
    pl.addVertexAt(2, {10, 10});
    AcDbVoidPtrArray out;
    ASSERT_EQ(pl.getOffsetCurves(-2.0, out), Acad::eOk) << "to the left: inside the bend";
    auto* in = static_cast<AcDbPolyline*>(out[0]);
    ASSERT_EQ(in->numVerts(), 3u);
    expectVertex(*in, 0, 0, 2, "start moved left");
    expectVertex(*in, 1, 10, 2, "tangent join");
    expectVertex(*in, 2, 10, 8, "end on the smaller circle");
    double bulge = 0;
    in->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 1.0, 1e-9) << "still a half circle";
    delete in;
    // The array still holds the deleted pointer; emptying it also lets the length check below show
    // that nothing was added.
    out.removeAll();
    // An inward distance of 6 exceeds the radius of 5, so no arc is left.
    EXPECT_EQ(pl.getOffsetCurves(-6.0, out), Acad::eInvalidInput) << "the arc would vanish";
    EXPECT_EQ(out.length(), 0);
}

TEST(CurveExtend, LinesAndArcsReachAPointOnTheirExtension)
{
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    // The flag chooses the end that moves: false for the end point, true for the start.
    EXPECT_EQ(line.extend(false, {3, 0, 0}), Acad::eOk);
    EXPECT_EQ(line.endPoint(), AcGePoint3d(3, 0, 0));
    // The point (-1,1) is off the infinite line, so the start stays in place.
    EXPECT_EQ(line.extend(true, {-1, 1, 0}), Acad::eInvalidInput);
    EXPECT_EQ(line.startPoint(), AcGePoint3d(0, 0, 0));
    AcDbArc arc({0, 0, 0}, 1.0, 0.0, 0.5 * kPi);
    // The point (-1,0) lies on the circle at 180 degrees, so the end angle grows from a quarter
    // turn to pi. The later point at distance 0.5 is off the circle and is turned down.
    EXPECT_EQ(arc.extend(false, {-1, 0, 0}), Acad::eOk);
    EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
    EXPECT_EQ(arc.extend(true, {0.5, 0, 0}), Acad::eInvalidInput);
}
