// 3D polylines as curves (parameters over vertex indexes, lengths, points, derivatives,
// closest points, area, extents, explode), vertices appended through vertex objects to
// 2D and 3D polylines, and the scale factors of block references.
#include <cmath>
#include <memory>

#include "db_fixture.h"
#include "host/db/dbblkref.h"
#include "host/db/dbpoly3d.h"

namespace {

// The tests treat a 3D polyline as a curve whose parameter counts vertices, so whole numbers are
// vertices and fractions are shares of a segment. They share one path with segment lengths 3, 4
// and 12, which makes every expected distance a short sum. Queries that fail must leave their
// outputs untouched. Other tests cover vertices added through vertex objects, in and out of the
// database, and block scale factors.
class Poly3d : public DbTest {
protected:
    // (0,0,0) (3,0,0) (3,4,0) (3,4,12): segment lengths 3, 4, 12.
    static AcGePoint3dArray Path()
    {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(3, 0, 0));
        pts.append(AcGePoint3d(3, 4, 0));
        pts.append(AcGePoint3d(3, 4, 12));
        return pts;
    }
};

TEST_F(Poly3d, ParametersRunOverVertexIndexesAndDistancesFollowTheSegmentLengths)
{
    AcDb3dPolyline pl(AcDb::k3dSimplePoly, Path());
    // The outputs start at values that no correct answer has, so a call that reports success
    // without writing would be caught.
    double start = -1, end = -1;
    ASSERT_EQ(pl.getStartParam(start), Acad::eOk);
    ASSERT_EQ(pl.getEndParam(end), Acad::eOk);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 3.0);
    EXPECT_DOUBLE_EQ(pl.length(), 19.0);

    struct Case {
        const char* name;
        double param, dist;
        AcGePoint3d point;
    };
    // Parameter 2.25 is a quarter into the last segment: the distance is 3 + 4 + 0.25 * 12 = 10
    // and the point has z = 3.
    const Case cases[] = {
        {"start", 0.0, 0.0, {0, 0, 0}},        {"inside the first", 0.5, 1.5, {1.5, 0, 0}},
        {"second vertex", 1.0, 3.0, {3, 0, 0}}, {"inside the last", 2.25, 10.0, {3, 4, 3}},
        {"end", 3.0, 19.0, {3, 4, 12}},
    };
    for (const Case& c : cases) {
        double dist = -1, param = -1;
        AcGePoint3d p;
        // Each case is run in both directions, between parameter and distance and between
        // parameter and point, so the conversions must be inverses of one another.
        ASSERT_EQ(pl.getDistAtParam(c.param, dist), Acad::eOk) << c.name;
        EXPECT_NEAR(dist, c.dist, 1e-12) << c.name;
        ASSERT_EQ(pl.getParamAtDist(c.dist, param), Acad::eOk) << c.name;
        EXPECT_NEAR(param, c.param, 1e-12) << c.name;
        ASSERT_EQ(pl.getPointAtParam(c.param, p), Acad::eOk) << c.name;
        EXPECT_TRUE(p.isEqualTo(c.point)) << c.name;
        ASSERT_EQ(pl.getParamAtPoint(c.point, param), Acad::eOk) << c.name;
        EXPECT_NEAR(param, c.param, 1e-12) << c.name;
        EXPECT_EQ(pl.getDistAtPoint(c.point, dist), Acad::eOk) << c.name;
        EXPECT_NEAR(dist, c.dist, 1e-12) << c.name;
    }
}

TEST_F(Poly3d, QueriesOffTheCurveAreRefusedWithOutputsUnchanged)
{
    AcDb3dPolyline pl(AcDb::k3dSimplePoly, Path());
    // One variable serves several failing calls, so the checks at the end cover all of them at
    // once.
    double v = 42.0;
    AcGePoint3d p(7, 7, 7);
    // The path has parameters 0 to 3 and length 19, so 3.5, -0.5 and 19.5 all fall outside; values
    // are not clamped to the ends.
    EXPECT_EQ(pl.getDistAtParam(3.5, v), Acad::eInvalidInput);
    EXPECT_EQ(pl.getDistAtParam(-0.5, v), Acad::eInvalidInput);
    EXPECT_EQ(pl.getParamAtDist(19.5, v), Acad::eInvalidInput);
    EXPECT_EQ(pl.getParamAtPoint(AcGePoint3d(1, 1, 0), v), Acad::eInvalidInput);
    // NaN compares false with both limits, so a plain range test would let it through.
    EXPECT_EQ(pl.getPointAtParam(std::nan(""), p), Acad::eInvalidInput);
    EXPECT_EQ(v, 42.0);
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(7, 7, 7)));

    // Without vertices there is no parameter range, no start point and no box, and each query says
    // so with an error.
    AcDb3dPolyline empty;
    EXPECT_EQ(empty.getEndParam(v), Acad::eInvalidInput);
    EXPECT_EQ(empty.getStartPoint(p), Acad::eInvalidInput);
    AcDbExtents ext;
    EXPECT_EQ(empty.getGeomExtents(ext), Acad::eNullExtents);
    EXPECT_EQ(v, 42.0);
}

TEST_F(Poly3d, ClosedPolylineHasTheClosingSegment)
{
    AcGePoint3dArray square;
    for (const AcGePoint3d& q : {AcGePoint3d(0, 0, 5), AcGePoint3d(2, 0, 5), AcGePoint3d(2, 2, 5), AcGePoint3d(0, 2, 5)})
        square.append(q);
    AcDb3dPolyline pl(AcDb::k3dSimplePoly, square, true);
    double end = 0, dist = 0, area = 0;
    AcGePoint3d p;
    ASSERT_EQ(pl.getEndParam(end), Acad::eOk);
    // Closing adds a fourth segment from the last vertex to the first, so the range ends at 4 and
    // the end point equals the start.
    EXPECT_EQ(end, 4.0);
    ASSERT_EQ(pl.getDistAtParam(end, dist), Acad::eOk);
    EXPECT_DOUBLE_EQ(dist, 8.0);
    ASSERT_EQ(pl.getEndPoint(p), Acad::eOk);
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 0, 5)));
    // Parameter 3.5 is halfway along the closing segment from (0,2,5) to (0,0,5).
    ASSERT_EQ(pl.getPointAtParam(3.5, p), Acad::eOk);
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 1, 5)));
    ASSERT_EQ(pl.getArea(area), Acad::eOk);
    EXPECT_DOUBLE_EQ(area, 4.0);

    // Vertices out of one plane enclose no area.
    AcDb3dPolyline twisted(AcDb::k3dSimplePoly, Path(), true);
    // The area starts at -1 so that a result of 0, which would look like a valid answer, can be
    // told from no result.
    area = -1;
    EXPECT_EQ(twisted.getArea(area), Acad::eNotApplicable);
    EXPECT_EQ(area, -1);
}

TEST_F(Poly3d, DerivativesClosestPointsTransformExtentsAndExplode)
{
    AcDb3dPolyline pl(AcDb::k3dSimplePoly, Path());
    AcGeVector3d d;
    // The parameter advances by 1 over a segment, so the first derivative is the whole segment
    // vector and the second is zero.
    ASSERT_EQ(pl.getFirstDeriv(2.5, d), Acad::eOk);
    EXPECT_TRUE(d.isEqualTo(AcGeVector3d(0, 0, 12)));
    ASSERT_EQ(pl.getSecondDeriv(2.5, d), Acad::eOk);
    EXPECT_TRUE(d.isZeroLength());

    AcGePoint3d q;
    // The point (10,4,6) is level with the middle of the vertical segment, so only x changes on
    // projection.
    ASSERT_EQ(pl.getClosestPointTo(AcGePoint3d(10, 4, 6), q), Acad::eOk);
    EXPECT_TRUE(q.isEqualTo(AcGePoint3d(3, 4, 6)));

    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(1, 1, 1));
    ASSERT_EQ(pl.transformBy(move), Acad::eOk);
    AcDbExtents ext;
    ASSERT_EQ(pl.getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(1, 1, 1)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(4, 5, 13)));

    // The color is set before exploding, so the loop below can check that the pieces inherit it.
    pl.setColorIndex(3);
    AcDbVoidPtrArray pieces;
    pieces.append(nullptr);  // explode appends behind what the array holds
    ASSERT_EQ(pl.explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 4);
    // The loop starts at 1 because slot 0 holds the null put there first. Piece i therefore begins
    // at vertex i - 1.
    for (int i = 1; i < 4; ++i) {
        // The pieces belong to the caller; the smart pointer frees each one even if an assertion
        // leaves the test early.
        std::unique_ptr<AcDbLine> line(static_cast<AcDbLine*>(pieces[i]));
        ASSERT_TRUE(line->isKindOf(AcDbLine::desc()));
        EXPECT_EQ(line->colorIndex(), 3);
        EXPECT_TRUE(line->startPoint().isEqualTo(pl.vertices()[i - 1]));
    }
}

TEST_F(Poly3d, ThreeDPolylineKeepsItsVerticesInTheDatabase)
{
    const AcDbObjectId id = addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, Path()));
    // Opening through the curve base class shows that the calls still reach the polyline's own
    // length and parameter code.
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(acdbOpenObject(curve, id, AcDb::kForRead), Acad::eOk);
    double end = 0, dist = 0;
    curve->getEndParam(end);
    EXPECT_EQ(curve->getDistAtParam(end, dist), Acad::eOk);
    EXPECT_DOUBLE_EQ(dist, 19.0);
    curve->close();
}

TEST_F(Poly3d, AppendVertexCopiesTheVertexIntoAPolylineOutsideTheDatabase)
{
    AcDb3dPolyline pl;
    for (const AcGePoint3d& q : Path())
        ASSERT_EQ(pl.appendVertex(new AcDb3dPolylineVertex(q)), Acad::eOk);
    EXPECT_EQ(pl.numVerts(), 4);
    EXPECT_DOUBLE_EQ(pl.length(), 19.0);
    EXPECT_EQ(pl.appendVertex(nullptr), Acad::eNullObjectPointer);

    AcDb2dPolyline pl2;
    pl2.setElevation(2.0);
    // Bulge 1 on the first vertex bends the segment to the second one; its chord of 4 makes a half
    // circle of length 2 * pi.
    ASSERT_EQ(pl2.appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 1.0)), Acad::eOk);
    ASSERT_EQ(pl2.appendVertex(new AcDb2dVertex(AcGePoint3d(4, 0, 0))), Acad::eOk);
    double end = 0, dist = 0;
    ASSERT_EQ(pl2.getEndParam(end), Acad::eOk);
    EXPECT_EQ(end, 1.0);
    ASSERT_EQ(pl2.getDistAtParam(end, dist), Acad::eOk);
    EXPECT_NEAR(dist, 2.0 * M_PI, 1e-12);  // a half circle of radius 2
    AcGePoint3d p;
    ASSERT_EQ(pl2.getEndPoint(p), Acad::eOk);
    // The vertices were given with z = 0, so the height of 2 comes from the elevation of the
    // polyline.
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(4, 0, 2)));
}

TEST_F(Poly3d, AppendVertexToAPolylineInTheDatabaseIsNotBuiltAndLeavesBothUnchanged)
{
    const AcDbObjectId id = addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, Path()));
    AcDb3dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
    // The append is expected to fail, so the test keeps ownership and can read the vertex
    // afterwards.
    auto vertex = std::make_unique<AcDb3dPolylineVertex>(AcGePoint3d(9, 9, 9));
    host::sim::clearShown();
    EXPECT_EQ(pl->appendVertex(vertex.get()), Acad::eNotImplementedYet);
    EXPECT_EQ(pl->numVerts(), 4);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Note).size(), 1u);
    // The vertex iterator is not built either: it returns null and adds a second note to the one
    // from the append.
    EXPECT_EQ(pl->vertexIterator(), nullptr);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Note).size(), 2u);
    pl->close();
    EXPECT_TRUE(vertex->position().isEqualTo(AcGePoint3d(9, 9, 9)));
}

TEST_F(Poly3d, BlockReferenceScaleFactorsRefuseZeroAndKeepTheOldOnes)
{
    // A new reference starts with all factors at 1. Negative factors are accepted, since they
    // mirror.
    AcDbBlockReference ref;
    EXPECT_EQ(ref.scaleFactors(), AcGeScale3d::kIdentity);
    ASSERT_EQ(ref.setScaleFactors(AcGeScale3d(2, -3, 4)), Acad::eOk);
    EXPECT_EQ(ref.scaleFactors(), AcGeScale3d(2, -3, 4));
    // A single zero or infinite factor rejects the whole set, so no axis is changed on its own.
    EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
    EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1, 1, INFINITY)), Acad::eInvalidInput);
    EXPECT_EQ(ref.scaleFactors(), AcGeScale3d(2, -3, 4));
    double x = 0, y = 0, z = 0;
    ref.getScale(x, y, z);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, -3.0);
    EXPECT_EQ(z, 4.0);
    // The block transform carries the factors.
    const AcGePoint3d p = ref.blockTransform() * AcGePoint3d(1, 1, 1);
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2, -3, 4)));
}

TEST_F(Poly3d, ScaleMatrixProductAndInverse)
{
    const AcGeScale3d s(2, 4, -8);
    AcGeMatrix3d m;
    s.getMatrix(m);
    EXPECT_TRUE((m * AcGePoint3d(1, 1, 1)).isEqualTo(AcGePoint3d(2, 4, -8)));
    // The factors are powers of two, so the inverse (0.5, 0.25, -0.125) is exact and the product
    // can be compared without a tolerance.
    EXPECT_EQ(s * s.inverse(), AcGeScale3d::kIdentity);
    // A zero factor has no reciprocal and stays 0 in the inverse instead of becoming infinite.
    EXPECT_EQ(AcGeScale3d(0, 2, 2).inverse(), AcGeScale3d(0, 0.5, 0.5));
    // One argument sets all three factors alike, which is what proportional means here; 2, 4 and
    // -8 differ.
    EXPECT_TRUE(AcGeScale3d(3).isProportional());
    EXPECT_FALSE(s.isProportional());
    EXPECT_EQ(s[0], 2.0);
    EXPECT_EQ(s[2], -8.0);
}

}  // namespace
