// Polyline toolkit by object id: reading and copying vertices, closing, widths, breaking
// into lines and arcs, joining through PEDIT, reversing, and circles as two-arc polylines.
#include <cmath>
#include <string>
#include <vector>

#include <host/sim/db.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/entity/QzEntArc.h>
#include <qzbase/entity/QzPoly.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

using P3 = AcGePoint3d;

// Entities are built through the library and handled by id. ReadPiece copies what a test needs and
// closes the object, so no check runs with an entity held open.
class Poly : public QzLibTest {
protected:
    // Takes one bulge for each vertex, so both lists have the same length; on an open polyline the
    // last bulge shapes no segment.
    static AcDbObjectId AddPoly(std::vector<P3> pts, std::vector<double> bulges, bool closed)
    {
        AcGePoint3dArray p;
        AcGeDoubleArray b;
        for (const P3& v : pts)
            p.append(v);
        for (double v : bulges)
            b.append(v);
        AcDbObjectId id;
        EXPECT_EQ(QzPoly::CreatePoly(p, b, closed ? 1 : 0, id), 1);
        return id;
    }
    // The square (0,0) (10,0) (10,10) (0,10), closed, counter-clockwise.
    static AcDbObjectId AddSquare() { return AddPoly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 0, 0}, true); }
    // Serves in two roles: as an entity that is not a polyline, and as the first of two lines to
    // be joined at (5,0).
    static AcDbObjectId AddLine()
    {
        AcDbObjectId id;
        CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(5, 0, 0))), id);
        return id;
    }
    struct Piece {
        std::wstring kind, layer;
        // -1 and an empty kind are what a caller sees when the id could not be opened, so its
        // comparisons fail instead of reading a null pointer.
        int colour = -1;
        P3 start, end;
    };
    static Piece ReadPiece(AcDbObjectId id)
    {
        Piece piece;
        AcDbCurve* c = nullptr;
        if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk)
            return piece;
        piece.kind = c->isA()->name();
        ACHAR* layer = c->layer();
        // layer() hands out a string the caller has to release with acutDelString. It is copied
        // first, and null is replaced because a std::wstring may not be built from it.
        piece.layer = layer ? layer : L"";
        acutDelString(layer);
        piece.colour = c->colorIndex();
        c->getStartPoint(piece.start);
        c->getEndPoint(piece.end);
        c->close();
        return piece;
    }
    static int Count() { return ModelSpaceIds().length(); }
};

void ExpectNear(const P3& got, const P3& want, const std::string& what, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// ---- reading and copying -----------------------------------------------------------------

TEST_F(Poly, GetPlPtAndBugleFillsOrLeavesTheArrays)
{
    // Three outcomes for the arrays: an invalid id leaves them alone, an entity of another kind
    // empties them and answers 0, and a polyline empties and refills them. The values of 99 make
    // the first two distinguishable.
    const AcDbObjectId id = AddPoly({{1, 2, 0}, {5, 2, 0}}, {0.5, 0}, false);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    pts.append(P3(99, 99, 99));
    bulges.append(99);
    EXPECT_EQ(QzPoly::GetPlPtAndBugle(AcDbObjectId(), pts, bulges), 0);
    EXPECT_EQ(pts.length(), 1) << "an invalid id leaves the arrays as they were";
    ASSERT_EQ(QzPoly::GetPlPtAndBugle(id, pts, bulges), 1);
    ASSERT_EQ(pts.length(), 2) << "the arrays are emptied first";
    ExpectNear(pts[1], P3(5, 2, 0), "second vertex");
    EXPECT_DOUBLE_EQ(bulges[0], 0.5);
    EXPECT_EQ(QzPoly::GetPlPtAndBugle(AddLine(), pts, bulges), 0) << "not a polyline";
    EXPECT_TRUE(pts.isEmpty());
}

TEST_F(Poly, AssignPolyByIdCopiesGeometryOrLeavesTarget)
{
    const AcDbObjectId source = AddPoly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {0, 1, 0}, true);
    AcDbPolyline target;
    target.addVertexAt(0, AcGePoint2d(7, 7));
    // AssignPoly is called here without a result to look at, so the target itself has to show
    // whether anything was copied.
    QzPoly::AssignPoly(AddLine(), target);
    EXPECT_EQ(target.numVerts(), 1u) << "a source that is no polyline changes nothing";
    QzPoly::AssignPoly(source, target);
    EXPECT_EQ(target.numVerts(), 3u);
    EXPECT_TRUE(target.isClosed());

    const AcDbObjectId other = AddPoly({{9, 9, 0}, {10, 9, 0}}, {0, 0}, false);
    // The overload with two ids rewrites an existing entity. The target was open with two vertices
    // and ends up closed with three, so the closed flag travels with the vertices.
    QzPoly::AssignPoly(source, other);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(QzPoly::GetPlPtAndBugle(other, pts, bulges), 1);
    EXPECT_EQ(pts.length(), 3);
    EXPECT_EQ(QzPoly::IsClose(other), 1);
}

TEST_F(Poly, CloseAndWidth)
{
    const AcDbObjectId id = AddPoly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {0, 0, 0}, false);
    EXPECT_EQ(QzPoly::IsClose(id), 0);
    EXPECT_EQ(QzPoly::SetClose(id, 1), 1);
    EXPECT_EQ(QzPoly::IsClose(id), 1);
    // The answer reports that the call worked, not the state it led to: opening also gives 1.
    // IsClose, in turn, answers 0 for an open polyline and for a null id, so 0 alone does not
    // prove that there is a polyline.
    EXPECT_EQ(QzPoly::SetClose(id, 2), 1) << "any value but 1 opens";
    EXPECT_EQ(QzPoly::IsClose(id), 0);
    EXPECT_EQ(QzPoly::SetClose(AddLine(), 1), 0);
    EXPECT_EQ(QzPoly::IsClose(AcDbObjectId()), 0);

    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(1, 0));
    QzPoly::SetPolyWidth(pl, 2.5);
    for (unsigned int i = 0; i < 2; ++i) {
        double s = 0, e = 0;
        pl.getWidthsAt(i, s, e);
        EXPECT_DOUBLE_EQ(s, 2.5) << i;
        EXPECT_DOUBLE_EQ(e, 2.5) << i;
    }
}

// ---- breaking ---------------------------------------------------------------------------

TEST_F(Poly, ExplorePolySkipsZeroLengthSegmentsAndMarksPieces)
{
    // (0,0) -> (10,0) -> (10,0) again -> half circle to (10,10), closed back to (0,0).
    const AcDbObjectId id = AddPoly({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0, 0, 1.0, 0}, true);
    // Four vertices and the closing segment make four segments. The one between the two equal
    // points has no length and is skipped, which leaves line, arc and closing line behind the id
    // already in the array. The bulge of 1 sits at index 2, so it bends the segment from (10,0) to
    // (10,10).
    AcDbObjectIdArray ids;
    ids.append(id);  // appended to, not emptied
    QzPoly::ExplorePoly(id, ids);
    ASSERT_EQ(ids.length(), 4);
    EXPECT_EQ(ids[0], id);
    const Piece line = ReadPiece(ids[1]);
    const Piece arc = ReadPiece(ids[2]);
    const Piece closing = ReadPiece(ids[3]);
    EXPECT_EQ(line.kind, L"AcDbLine");
    EXPECT_EQ(arc.kind, L"AcDbArc");
    EXPECT_EQ(closing.kind, L"AcDbLine");
    ExpectNear(closing.start, P3(10, 10, 0), "closing segment start");
    for (const Piece& p : {line, arc, closing}) {
        EXPECT_EQ(p.colour, 1);
        EXPECT_EQ(p.layer, L"tempLayerName");
    }
    EXPECT_FALSE(id.isErased()) << "the polyline stays";
}

// In contrast to ExplorePoly the output is emptied and, with true as the last argument, the
// polyline is erased. Piece 3 belongs to the last vertex and runs back to the first.
TEST_F(Poly, BreakClosedPolylineGivesOnePiecePerSegment)
{
    const AcDbObjectId id = AddSquare();
    AcDbObjectIdArray ids;
    ids.append(id);
    EXPECT_EQ(QzPoly::BreakPlToLineAndArc(id, ids, true), 1);
    ASSERT_EQ(ids.length(), 4) << "the output is emptied first";
    ExpectNear(ReadPiece(ids[3]).start, P3(0, 10, 0), "closing piece");
    ExpectNear(ReadPiece(ids[3]).end, P3(0, 0, 0), "closing piece");
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(QzPoly::BreakPlToLineAndArc(AcDbObjectId(), ids, true), 0);
    EXPECT_EQ(ids.length(), 4) << "an invalid id touches nothing";
}

TEST_F(Poly, BreakWithEraseKeepsPolylineWhenNoPieceWasMade)
{
    const AcDbObjectId id = AddSquare();
    // Set after the square was added, since adding it is an append too and would use up a fault.
    // Four failures cover the four pieces, and clearFaults ends the fault state before the results
    // are read.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 4);
    AcDbObjectIdArray ids;
    EXPECT_EQ(QzPoly::BreakPlToLineAndArc(id, ids, true), 0);
    host::sim::clearFaults();
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(id.isErased()) << "erasing it would lose the outline";
    EXPECT_EQ(Count(), 1);
}

TEST_F(Poly, BreakWithEraseKeepsPolylineWhenAPieceIsMissing)
{
    const AcDbObjectId id = AddSquare();
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1, 2);
    AcDbObjectIdArray ids;
    // One append out of four fails, yet the answer is 1 and three ids come back. A caller who
    // needs the full outline has to compare the count with the segments; the polyline is kept
    // because the pieces no longer replace it.
    EXPECT_EQ(QzPoly::BreakPlToLineAndArc(id, ids, true), 1);
    host::sim::clearFaults();
    EXPECT_EQ(ids.length(), 3);
    EXPECT_FALSE(id.isErased());
}

// ---- joining ----------------------------------------------------------------------------

TEST_F(Poly, JoinCurveWithNothingRunsNoCommand)
{
    AcDbObjectIdArray out;
    out.append(AddLine());
    // Empties the record after the line was added, so whatever is shown afterwards stems from
    // JoinCurve.
    host::sim::clearShown();
    EXPECT_EQ(QzPoly::JoinCurve(AcDbObjectIdArray(), out, 0.1), 0);
    EXPECT_EQ(out.length(), 1) << "an empty input leaves the output as it was";
    EXPECT_TRUE(host::sim::shown().empty()) << "no command ran";
}

TEST_F(Poly, JoinCurveJoinsLinesEndToEndIntoOnePolyline)
{
    AcDbObjectIdArray curves;
    curves.append(AddLine());
    AcDbObjectId second;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(P3(5, 0, 0), P3(5, 5, 0))), second);
    curves.append(second);
    AcDbObjectIdArray out;
    ASSERT_EQ(QzPoly::JoinCurve(curves, out, 1e-7), 1);
    ASSERT_EQ(out.length(), 1);
    // The shared end (5,0) becomes one vertex, so two lines give three points, not four. One
    // entity in model space means that both lines went and the polyline came.
    EXPECT_EQ(Count(), 1) << "the lines were joined and erased";
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(QzPoly::GetPlPtAndBugle(out[0], pts, bulges), 1);
    ASSERT_EQ(pts.length(), 3);
    ExpectNear(pts[0], P3(0, 0, 0), "start");
    ExpectNear(pts[1], P3(5, 0, 0), "joint");
    ExpectNear(pts[2], P3(5, 5, 0), "end");
}

TEST_F(Poly, JoinCurveAnswersZeroWhenTheHostJoinsNothing)
{
    AcDbObjectIdArray curves;
    AcDbObjectId lifted;
    // The line climbs from z = 1 to z = 2, while a lightweight polyline has a single elevation, so
    // it cannot be turned into one. The output is emptied here, unlike with an empty input, and
    // the line itself stays.
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(P3(0, 0, 1), P3(5, 0, 2))), lifted);
    curves.append(lifted);
    AcDbObjectIdArray out;
    out.append(curves[0]);
    EXPECT_EQ(QzPoly::JoinCurve(curves, out, 1e-7), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(Count(), 1) << "nothing was made";
}

// ---- reversing ---------------------------------------------------------------------------

TEST_F(Poly, ChangeStartPointReversesUnlessThePointIsTheStart)
{
    const AcDbObjectId id = AddPoly({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, {0.5, 0, 0}, false);
    EXPECT_EQ(QzPoly::ChangePlStartPt(P3(0, 0, 0), id), 1);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    QzPoly::GetPlPtAndBugle(id, pts, bulges);
    ExpectNear(pts[0], P3(0, 0, 0), "unchanged start");

    EXPECT_EQ(QzPoly::ChangePlStartPt(P3(10, 5, 0), id), 1);
    QzPoly::GetPlPtAndBugle(id, pts, bulges);
    ExpectNear(pts[0], P3(10, 5, 0), "reversed start");
    // The bulge moves as well as changing sign. It belongs to the vertex its segment starts from:
    // before, that was index 0 at (0,0); reversed, the same segment starts at (10,0), which is
    // index 1.
    EXPECT_DOUBLE_EQ(bulges[1], -0.5) << "the arc now runs the other way";

    // The point is compared with the current start and is not looked up among the vertices: (3,3)
    // is none of them and still causes a reversal, which undoes the previous one.
    EXPECT_EQ(QzPoly::ChangePlStartPt(P3(3, 3, 0), id), 1) << "any other point reverses too";
    QzPoly::GetPlPtAndBugle(id, pts, bulges);
    ExpectNear(pts[0], P3(0, 0, 0), "reversed again");
    EXPECT_EQ(QzPoly::ChangePlStartPt(P3(0, 0, 0), AcDbObjectId()), 0);
    EXPECT_EQ(QzPoly::ReservePlStartPt(AddLine()), 0);
}

// ---- circles -----------------------------------------------------------------------------

TEST_F(Poly, CircleOfNegativeRadiusUsesItsSize)
{
    AcDbObjectId id;
    ASSERT_EQ(QzPoly::CreateCirclePl(P3(10, 0, 0), -3.0, id), 1);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(QzPoly::GetPlPtAndBugle(id, pts, bulges), 1);
    ASSERT_EQ(pts.length(), 2);
    ExpectNear(pts[0], P3(13, 0, 0), "first vertex");
    ExpectNear(pts[1], P3(7, 0, 0), "second vertex");
    EXPECT_DOUBLE_EQ(bulges[0], 1.0);
    EXPECT_DOUBLE_EQ(bulges[1], 1.0);
    EXPECT_EQ(QzPoly::IsClose(id), 1);
}

TEST_F(Poly, CircleIdIsReplacedByPolyline)
{
    AcDbObjectId circle;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbCircle(P3(1, 2, 0), AcGeVector3d::kZAxis, 4.0)), circle);
    AcDbObjectId id;
    ASSERT_EQ(QzPoly::CreateCirclePl(circle, id), 1);
    EXPECT_TRUE(circle.isErased());
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
    double area = 0;
    pl->getArea(area);
    pl->close();
    // Bulged segments are true arcs, so the area is that of the circle, pi * 4 * 4, to within
    // rounding and not the area of a polygon.
    EXPECT_NEAR(area, AcGe::kPi * 16.0, 1e-9);
    EXPECT_EQ(QzPoly::CreateCirclePl(AddLine(), id), 0) << "not a circle";
}

TEST_F(Poly, CircleSurvivesWhenPolylineCannotBeMade)
{
    AcDbObjectId circle;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbCircle(P3(1, 2, 0), AcGeVector3d::kZAxis, 4.0)), circle);
    // The circle is already in the database, so the single fault hits the append of the polyline.
    // The circle may be erased only after that append has worked; the other order would leave
    // neither of them.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    AcDbObjectId id;
    EXPECT_EQ(QzPoly::CreateCirclePl(circle, id), 0);
    host::sim::clearFaults();
    EXPECT_FALSE(circle.isErased()) << "the circle stays when nothing replaces it";
    EXPECT_EQ(Count(), 1);
}

}  // namespace
