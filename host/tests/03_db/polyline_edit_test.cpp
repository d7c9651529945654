// A lightweight polyline edited in memory as the drawing commands build one: vertices
// appended and removed at the end, bulges and widths set, start and end points (which
// fail on an empty polyline and leave the output untouched), and intersections with a
// two-vertex piece, which the commands' crossing rule relies on.
#include "db_fixture.h"

namespace {

class PolylineEdit : public DbTest {};

TEST_F(PolylineEdit, EmptyPolylineHasNoEnds)
{
    AcDbPolyline pl;
    AcGePoint3d p(7, 7, 7);
    EXPECT_NE(Acad::eOk, pl.getStartPoint(p));
    EXPECT_NE(Acad::eOk, pl.getEndPoint(p));
    EXPECT_EQ(AcGePoint3d(7, 7, 7), p);
    EXPECT_NE(Acad::eOk, pl.removeVertexAt(0));
    double b = 5;
    EXPECT_NE(Acad::eOk, pl.getBulgeAt(0, b));
    EXPECT_EQ(5, b);
}

TEST_F(PolylineEdit, VerticesAtTheEndWithBulgesAndWidths)
{
    AcDbPolyline pl;
    ASSERT_EQ(Acad::eOk, pl.addVertexAt(0, AcGePoint2d(0, 0), 0.0, -1.0, -1.0));
    ASSERT_EQ(Acad::eOk, pl.addVertexAt(1, AcGePoint2d(10, 0), 0.0, -1.0, -1.0));
    ASSERT_EQ(Acad::eOk, pl.addVertexAt(2, AcGePoint2d(10, 10), 0.0, -1.0, -1.0));
    EXPECT_EQ(Acad::eInvalidIndex, pl.addVertexAt(5, AcGePoint2d(1, 1)));
    ASSERT_EQ(Acad::eOk, pl.setBulgeAt(1, 1.0));
    double s = 0, e = 0;
    ASSERT_EQ(Acad::eOk, pl.getWidthsAt(0, s, e));
    EXPECT_EQ(0.0, s) << "-1 stands for the constant width";
    ASSERT_EQ(Acad::eOk, pl.setWidthsAt(0, 400.0, 200.0));
    pl.getWidthsAt(0, s, e);
    EXPECT_EQ(400.0, s);
    EXPECT_EQ(200.0, e);
    AcGePoint3d end;
    ASSERT_EQ(Acad::eOk, pl.getEndPoint(end));
    EXPECT_EQ(AcGePoint3d(10, 10, 0), end);
    ASSERT_EQ(Acad::eOk, pl.removeVertexAt(2));
    EXPECT_EQ(2u, pl.numVerts());
    double b = 0;
    pl.getBulgeAt(1, b);
    EXPECT_EQ(1.0, b) << "the bulge stays on the vertex until it is set again";
    pl.getEndPoint(end);
    EXPECT_EQ(AcGePoint3d(10, 0, 0), end);
}

TEST_F(PolylineEdit, IntersectionsWithAPiece)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(10, 0));
    pl.addVertexAt(2, AcGePoint2d(10, 10));
    struct Case {
        const char* name;
        AcGePoint2d from, to;
        double bulge;
        int points;
    };
    const Case cases[] = {
        {"crossing", {5, -5}, {5, 5}, 0.0, 1},
        {"touching at the end", {10, 10}, {0, 10}, 0.0, 1},
        {"overlapping the last segment", {10, 10}, {10, 5}, 0.0, 0},
        {"arc crossing twice", {2, 2}, {8, 2}, 2.0, 2},
        {"apart", {20, 20}, {30, 20}, 0.0, 0},
    };
    for (const Case& c : cases) {
        AcDbPolyline piece;
        piece.addVertexAt(0, c.from, c.bulge);
        piece.addVertexAt(1, c.to);
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(99, 99, 99));
        ASSERT_EQ(Acad::eOk, piece.intersectWith(&pl, AcDb::kOnBothOperands, pts)) << c.name;
        EXPECT_EQ(c.points + 1, pts.length()) << c.name << ": appended, never cleared";
    }
}

}  // namespace
