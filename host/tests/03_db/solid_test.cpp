// Solids and 2D polylines, and converting a 2D polyline into a lightweight one.
#include <cmath>

#include "db_fixture.h"

// Checks that a solid's corners follow a translation, and that a lightweight polyline takes
// vertices, bulges, closure, elevation and colour from an old-style one. The conversion leaves its
// source intact, which is why the same object can be exploded afterwards.
TEST(Solid, CornersMoveWithTheTransform)
{
    AcDbSolid s(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(s.transformBy(AcGeMatrix3d::translation(AcGeVector3d(2, 0, 0))), Acad::eOk);
    AcGePoint3d p;
    // Corners count from 0, so 3 is the last one: (1,1,0) moved by 2 gives (3,1,0), and index 4 is
    // refused.
    ASSERT_EQ(s.getPointAt(3, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint3d(3, 1, 0));
    EXPECT_EQ(s.getPointAt(4, p), Acad::eInvalidIndex);
}

TEST(Polyline2d, ConvertsIntoALightweightPolylineWithoutTakingItsPlace)
{
    AcGePoint3dArray pts{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    AcGeDoubleArray bulges{0.0, 1.0, 0.0};
    AcDb2dPolyline old(AcDb::k2dSimplePoly, pts, 5.0, true, 0.0, 0.0, &bulges);
    old.setColorIndex(2);
    AcDbPolyline pl;
    AcDbEntity* source = &old;
    EXPECT_EQ(pl.convertFrom(source, true), Acad::eNotImplementedYet);
    ASSERT_EQ(pl.convertFrom(source, false), Acad::eOk);
    EXPECT_EQ(source, &old) << "the source stays the caller's";
    EXPECT_EQ(pl.numVerts(), 3u);
    EXPECT_TRUE(pl.isClosed());
    EXPECT_EQ(pl.elevation(), 5.0);
    EXPECT_EQ(pl.colorIndex(), 2);
    double b = 0;
    pl.getBulgeAt(1, b);
    EXPECT_EQ(b, 1.0);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(old.explode(pieces), Acad::eOk);
    // Three vertices give three pieces because the closed polyline also has a segment from the
    // last vertex to the first. The bulge of 1.0 on vertex 1 makes pieces[1] an arc.
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_NE(AcDbArc::cast(static_cast<AcRxObject*>(pieces[1])), nullptr);
    for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);
    AcDbLine notOne;
    AcDbEntity* wrong = &notOne;
    EXPECT_EQ(pl.convertFrom(wrong, false), Acad::eIllegalReplacement);
}
