// Arcs by centre and by bulge (centres checked against ezdxf's bulge arithmetic), chains
// of arcs, the line-or-arc choice, point entities, rectangles as lines or a closed
// polyline, and polylines from vertices and bulges.
#include <cmath>
#include <string>
#include <vector>

#include <host/sim/db.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/entity/QzEntArc.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

using P3 = AcGePoint3d;
constexpr double kPi = AcGe::kPi;

// The helpers take ids, so they serve arcs that were appended to a database. Arcs returned as bare
// pointers are checked directly on the pointer.
class EntArc : public QzLibTest {
protected:
    // An arc of the drawing read back: centre, radius, plan start and end point.
    struct ArcData {
        // Stays false when the open fails. The points are then at the origin and the radius is 0,
        // so a test that expects a point at the origin also needs found or the radius to tell a
        // failed read from a real arc.
        bool found = false;
        P3 centre, start, end;
        double radius = 0.0;
    };
    static ArcData ReadArc(AcDbObjectId id)
    {
        ArcData d;
        AcDbArc* arc = nullptr;
        // The open is typed, so an id of an entity that is not an arc ends here as well as a null
        // or invalid id.
        if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk)
            return d;
        d.found = true;
        d.centre = arc->center();
        d.radius = arc->radius();
        arc->getStartPoint(d.start);
        arc->getEndPoint(d.end);
        // Everything is copied into d before the close, so the arc is not left open to block a
        // later open for write.
        arc->close();
        return d;
    }
    // False means either another class or an id that could not be opened.
    // LineOrArcChoosesByTheBulge therefore asks for both classes, so that a bad id fails one of
    // the two checks.
    static bool IsKind(AcDbObjectId id, AcRxClass* cls)
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool yes = e->isKindOf(cls);
        e->close();
        return yes;
    }
};

// The tolerance holds for each coordinate separately, not for the distance between the points.
void ExpectNear(const P3& got, const P3& want, const std::string& what, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// A non-null id that marks an output argument before a call. Afterwards an unchanged value means
// the call left it alone, and a null one means the call cleared it. It is only compared, never
// opened.
AcDbObjectId Sentinel()
{
    AcDbObjectId id;
    id.setFromOldId(0x7777);
    return id;
}

}  // namespace

TEST_F(EntArc, ArcByCentreNeedsTwoEqualRadii)
{
    // The first two cases bracket the tolerance on the radii: a difference of 5e-7 passes and 2e-6
    // does not. In the third both radii are 0 and so equal, which shows that a zero radius is
    // refused on its own account.
    struct Case {
        const char* name;
        P3 start, end;
        int expected;
    } cases[] = {
        {"radii 2e-6 apart", P3(5, 0, 0), P3(0, 5 + 2e-6, 0), 0},
        {"radii 5e-7 apart", P3(5, 0, 0), P3(0, 5 + 5e-7, 0), 1},
        {"start on the centre", P3(0, 0, 0), P3(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        AcDbObjectId id = Sentinel();
        EXPECT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), c.start, c.end, id), c.expected) << c.name;
        if (!c.expected) {
            EXPECT_EQ(id, Sentinel()) << c.name << ": id untouched";
            continue;
        }
        const ArcData d = ReadArc(id);
        ASSERT_TRUE(d.found) << c.name;
        // The radius is the start point's 5.0, not the end point's 5.0000005 or a mean of the two.
        // The end point can thus lie 5e-7 off the arc, more than ExpectNear's 1e-9, and only the
        // start is compared.
        EXPECT_DOUBLE_EQ(d.radius, 5.0) << c.name << ": the start point's radius";
        ExpectNear(d.start, c.start, c.name);
    }
    EXPECT_EQ(ModelSpaceIds().length(), 1);
}

// Points above the centre's plane give the arc of their plan distance, which passes
// under them in plan, not the larger arc of their distance in space.
TEST_F(EntArc, RegressionArcByCentreMeasuresRadiiInPlan)
{
    AcDbObjectId id;
    // In space the distances would be sqrt(34) = 5.83 and sqrt(29) = 5.39, too far apart to pass
    // as equal radii. In plan both are 5, so the call succeeds only if heights are ignored.
    ASSERT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(5, 0, 3), P3(0, 5, -2), id), 1);
    const ArcData d = ReadArc(id);
    EXPECT_DOUBLE_EQ(d.radius, 5.0);
    ExpectNear(d.start, P3(5, 0, 0), "start");
    ExpectNear(d.end, P3(0, 5, 0), "end");
}

TEST_F(EntArc, ArcPointerFormsAreNotAppended)
{
    AcDbArc* arc = QzFun::ent::CreateArc(P3(1, 1, 0), P3(4, 1, 0), P3(1, 4, 0));
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->objectId().isNull());
    EXPECT_DOUBLE_EQ(arc->radius(), 3.0);
    EXPECT_NEAR(arc->endAngle(), kPi / 2, 1e-12);
    // The arc was not appended, so it belongs to the caller, who takes it off the tracker before
    // deleting it.
    QZ_UNTRACK(arc);
    delete arc;
    // Radii 1 and 2 differ, and the pointer form reports the refusal as null, so there is nothing
    // to untrack or delete.
    EXPECT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(1, 0, 0), P3(0, 2, 0)), nullptr);

    // A junk non-null start value shows that the function writes the pointer itself, with the new
    // arc on success and, in the second call, with null on refusal.
    AcDbArc* byBulge = reinterpret_cast<AcDbArc*>(0x1);
    EXPECT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(10, 0, 0), 1.0, byBulge), 1);
    ASSERT_NE(byBulge, nullptr);
    ExpectNear(byBulge->center(), P3(5, 0, 0), "half circle centre");
    QZ_UNTRACK(byBulge);
    delete byBulge;
    byBulge = reinterpret_cast<AcDbArc*>(0x1);
    EXPECT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(10, 0, 0), 5e-7, byBulge), 0);
    EXPECT_EQ(byBulge, nullptr);
    EXPECT_EQ(ModelSpaceIds().length(), 0);
}

// Centres and radii as ezdxf's bulge_to_arc gives them; the arc always runs
// counter-clockwise, so a negative bulge runs from the end point to the start point.
TEST_F(EntArc, ArcByBulgeMatchesEzdxf)
{
    // A bulge b is the tangent of a quarter of the arc's angle. For chord c the radius is c(1 +
    // b²)/(4b) and the centre lies c(1 - b²)/(4b) to the left of the chord's middle. With c = 10
    // and b = 0.5 that is 12.5/2 = 6.25 and 7.5/2 = 3.75, hence the centre (5, 3.75). With b = 2
    // the offset turns negative, so the centre lies on the other side of the chord.
    struct Case {
        const char* name;
        P3 start, end;
        double bulge;
        P3 centre;
        double radius;
    } cases[] = {
        {"shallow", P3(0, 0, 0), P3(10, 0, 0), 0.5, P3(5.0, 3.75, 0), 6.25},
        {"more than a half", P3(1, 2, 0), P3(4, -3, 0), 2.0, P3(0.6250000000000002, -1.625, 0), 3.6443449342783127},
        {"slight", P3(3, 1, 0), P3(-2, 4, 0), 0.2, P3(-3.1000000000000014, -3.4999999999999982, 0), 7.580237463298891},
        {"clockwise shallow", P3(10, 0, 0), P3(0, 0, 0), -0.5, P3(5.0, 3.75, 0), 6.25},
    };
    for (const Case& c : cases) {
        AcDbObjectId id;
        ASSERT_EQ(QzFun::ent::CreateArc(c.start, c.end, c.bulge, id), 1) << c.name;
        const ArcData d = ReadArc(id);
        ExpectNear(d.centre, c.centre, c.name);
        EXPECT_NEAR(d.radius, c.radius, 1e-9) << c.name;
        // The last case is the first with its points swapped and its bulge negated, so it
        // describes the same arc and must read back starting at (0, 0), its own end point.
        const bool ccw = c.bulge > 0;
        ExpectNear(d.start, ccw ? c.start : c.end, std::string(c.name) + " start");
        ExpectNear(d.end, ccw ? c.end : c.start, std::string(c.name) + " end");
    }
}

TEST_F(EntArc, ClockwiseHalfCircleIsTheCounterClockwiseOneReversed)
{
    AcDbObjectId cw, ccw;
    // At a bulge of 1 or -1 the centre is the middle of the chord, so the centre alone cannot tell
    // which half was drawn. The start and end comparisons below do that.
    ASSERT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(4, 4, 0), -1.0, cw), 1);
    ASSERT_EQ(QzFun::ent::CreateArc(P3(4, 4, 0), P3(0, 0, 0), 1.0, ccw), 1);
    const ArcData a = ReadArc(cw), b = ReadArc(ccw);
    ExpectNear(a.centre, P3(2, 2, 0), "centre at the middle");
    ExpectNear(a.centre, b.centre, "same centre");
    ExpectNear(a.start, b.start, "same start");
    ExpectNear(a.end, b.end, "same end");
    ExpectNear(a.start, P3(4, 4, 0), "from the second point");
}

// End points at an elevation give an arc in the plane z = 0 whose radius is their plan
// distance from the centre, so it passes under them.
TEST_F(EntArc, RegressionArcByBulgeAtAnElevationPassesUnderItsEndPoints)
{
    AcDbObjectId id;
    ASSERT_EQ(QzFun::ent::CreateArc(P3(0, 0, 8), P3(10, 0, 8), 1.0, id), 1);
    const ArcData d = ReadArc(id);
    // With a bulge of 1 the radius is half the chord, 5. Measured in space from a centre at z = 0
    // it would be sqrt(25 + 64) = 9.43.
    EXPECT_NEAR(d.radius, 5.0, 1e-12);
    ExpectNear(d.start, P3(0, 0, 0), "start");
    ExpectNear(d.end, P3(10, 0, 0), "end");
}

TEST_F(EntArc, StraightBulgeMakesNoArcAndClearsTheId)
{
    // Both signs are tried because the threshold applies to the size of the bulge. Unlike the form
    // by centre, which leaves the id as it was, this form nulls it on refusal.
    for (double bulge : {0.0, 5e-7, -5e-7}) {
        AcDbObjectId id = Sentinel();
        EXPECT_EQ(QzFun::ent::CreateArc(P3(0, 0, 0), P3(1, 0, 0), bulge, id), 0) << bulge;
        EXPECT_TRUE(id.isNull()) << bulge;
    }
    AcDbObjectId id = Sentinel();
    // The points are 5 apart in height but the chord has no length in plan, so even a half circle
    // bulge gives no arc.
    EXPECT_EQ(QzFun::ent::CreateArc(P3(1, 1, 0), P3(1, 1, 5), 1.0, id), 0) << "end points one in plan";
    EXPECT_EQ(ModelSpaceIds().length(), 0);
}

TEST_F(EntArc, LineOrArcChoosesByTheBulge)
{
    // A bulge of 5e-7 gives a line and one of 1e-6 already gives an arc, so the limit lies between
    // them or at 1e-6 itself. The clockwise arc starts at (6, 0, 0), the second point passed in,
    // because arcs are stored counter-clockwise.
    struct Case {
        const char* name;
        double bulge;
        bool arc;
        P3 firstPoint;
    } cases[] = {
        {"tiny positive", 5e-7, false, P3(0, 0, 0)},
        {"tiny negative", -5e-7, false, P3(0, 0, 0)},
        {"just clockwise", -1e-6, true, P3(6, 0, 0)},
        {"half circle", 1.0, true, P3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        AcDbObjectId id;
        ASSERT_EQ(QzFun::ent::CreateLineOrArc(P3(0, 0, 0), P3(6, 0, 0), c.bulge, id), 1) << c.name;
        EXPECT_EQ(IsKind(id, AcDbArc::desc()), c.arc) << c.name;
        EXPECT_EQ(IsKind(id, AcDbLine::desc()), !c.arc) << c.name;
        // The looser tolerance is for the nearly straight case: a chord of 6 with a bulge of 1e-6
        // has a radius of about 1.5 million, and rounding in its centre and angles grows with that
        // radius.
        if (c.arc)
            ExpectNear(ReadArc(id).start, c.firstPoint, c.name, 1e-6);
    }
}

TEST_F(EntArc, ArcChainsSkipFailingPairs)
{
    AcArray<AcDbObjectId> ids;
    ids.append(Sentinel());
    EXPECT_EQ(QzFun::ent::CreateArcArr(P3(0, 0, 0), AcArray<AcGePoint3d>{P3(1, 0, 0)}, ids), 0);
    EXPECT_EQ(ids.length(), 1) << "fewer than two points leave the ids";

    // The radii are 1, 2 and 3, so neither neighbouring pair matches. The result is 0 as for the
    // short list above, but here the old content of ids is gone: with two or more points the array
    // is emptied even if no arc follows.
    const AcArray<AcGePoint3d> allFail{P3(1, 0, 0), P3(0, 2, 0), P3(-3, 0, 0)};
    EXPECT_EQ(QzFun::ent::CreateArcArr(P3(0, 0, 0), allFail, ids), 0);
    EXPECT_TRUE(ids.isEmpty());

    // Only the middle pair of the three lies at one radius.
    const AcArray<AcGePoint3d> onePasses{P3(1, 0, 0), P3(0, 2, 0), P3(-2, 0, 0), P3(0, -3, 0)};
    // Two of the three pairs fail and the call still returns 1. The length of ids, not the result,
    // shows how many arcs were made, and ids has no gaps for the failed pairs.
    EXPECT_EQ(QzFun::ent::CreateArcArr(P3(0, 0, 0), onePasses, ids), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_DOUBLE_EQ(ReadArc(ids[0]).radius, 2.0);
    EXPECT_EQ(ModelSpaceIds().length(), 1);
}

TEST_F(EntArc, PointEntitySetsTheDisplayModeAndColour)
{
    AcDbObjectId id;
    ASSERT_EQ(QzFun::ent::CreatePointEnt(P3(1, 2, 3), 3, 34, id), 1);
    // The display mode belongs to the drawing, not to the point, so the call changes how other
    // points in it are shown too. The colour is set on the entity alone.
    EXPECT_EQ(Db()->pdmode(), 34);
    AcDbPoint* point = nullptr;
    ASSERT_EQ(acdbOpenObject(point, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(point->position(), P3(1, 2, 3));
    EXPECT_EQ(point->colorIndex(), 3);
    point->close();

    // A mode the drawing refuses: nothing is made.
    AcDbObjectId refused = Sentinel();
    EXPECT_EQ(QzFun::ent::CreatePointEnt(P3(0, 0, 0), 1, 5, refused), 0);
    EXPECT_EQ(refused, Sentinel());
    // The refused mode leaves the one set by the first call in force.
    EXPECT_EQ(Db()->pdmode(), 34);
    EXPECT_EQ(ModelSpaceIds().length(), 1);
}

TEST_F(EntArc, RectangleOfLinesRunsFromTheTopRightAtZeroHeight)
{
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(QzFun::ent::CreateRecBy2Pt(P3(5, 5, 3), P3(0, 0, 7), ids), 1);
    ASSERT_EQ(ids.length(), 4);
    // The sides run counter-clockwise, each starting where the previous one ends, and ids keeps
    // that order. The heights 3 and 7 of the corners are dropped.
    const P3 expected[4][2] = {{P3(5, 5, 0), P3(0, 5, 0)},
                               {P3(0, 5, 0), P3(0, 0, 0)},
                               {P3(0, 0, 0), P3(5, 0, 0)},
                               {P3(5, 0, 0), P3(5, 5, 0)}};
    for (int i = 0; i < 4; ++i) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(line->startPoint(), expected[i][0]) << "side " << i;
        EXPECT_EQ(line->endPoint(), expected[i][1]) << "side " << i;
        line->close();
    }
}

// Corners that coincide in plan make no rectangle, also when they differ in height.
TEST_F(EntArc, RegressionRectangleRefusesCornersOneInPlan)
{
    struct Case {
        const char* name;
        P3 a, b;
    } cases[] = {
        {"5e-7 apart", P3(1, 1, 0), P3(1 + 5e-7, 1, 0)},
        {"one above the other", P3(1, 1, 0), P3(1, 1, 5)},
    };
    for (const Case& c : cases) {
        AcArray<AcDbObjectId> ids;
        ids.append(Sentinel());
        EXPECT_EQ(QzFun::ent::CreateRecBy2Pt(c.a, c.b, ids), 0) << c.name;
        EXPECT_EQ(ids.length(), 1) << c.name << ": ids untouched";
        // The polyline form shares the refusal, and it too leaves its output as it was.
        AcDbObjectId id = Sentinel();
        EXPECT_EQ(QzFun::ent::CreateRecBy2Pt(c.a, c.b, id), 0) << c.name;
        EXPECT_EQ(id, Sentinel()) << c.name;
    }
    EXPECT_EQ(ModelSpaceIds().length(), 0);
}

TEST_F(EntArc, RectanglePolylineIsClosedFromTheBottomLeft)
{
    AcDbObjectId id;
    // The corners given are the bottom right and the top left, so the first vertex (-1, 1) has to
    // be put together from the smaller x of one and the smaller y of the other.
    ASSERT_EQ(QzFun::ent::CreateRecBy2Pt(P3(4, 1, 2), P3(-1, 3, 9), id), 1);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pl->isClosed());
    ASSERT_EQ(pl->numVerts(), 4u);
    const AcGePoint2d expected[4] = {{-1, 1}, {4, 1}, {4, 3}, {-1, 3}};
    for (unsigned i = 0; i < 4; ++i) {
        AcGePoint2d p;
        // Starts at a value no vertex should have, so a read that fails is not taken for a
        // straight side.
        double bulge = 9.0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, bulge);
        EXPECT_EQ(p, expected[i]) << "vertex " << i;
        EXPECT_EQ(bulge, 0.0) << "vertex " << i;
    }
    EXPECT_EQ(pl->elevation(), 0.0);
    pl->close();
    EXPECT_EQ(ModelSpaceIds().length(), 1);
}

TEST_F(EntArc, PolylineFromVerticesAndBulges)
{
    AcDbObjectId id;
    const AcGePoint3dArray pts{P3(0, 0, 0), P3(10, 0, 0), P3(10, 5, 0)};
    // One bulge goes with each vertex and shapes the segment that starts there. The 1.0 at index 1
    // makes a half circle from (10, 0) to (10, 5), and the last bulge has no segment in an open
    // polyline. The 0 asks for an open one.
    ASSERT_EQ(QzPoly::CreatePoly(pts, AcGeDoubleArray{0.0, 1.0, 0.0}, 0, id), 1);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(pl->isClosed());
    EXPECT_EQ(pl->numVerts(), 3u);
    double bulge = 0.0;
    pl->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 1.0);
    pl->close();

    // Refused input leaves nothing behind: no entity, nothing registered (the fixture
    // checks the tracker), the id untouched.
    AcDbObjectId refused = Sentinel();
    EXPECT_EQ(QzPoly::CreatePoly(pts, AcGeDoubleArray{0.0}, 1, refused), 0);
    EXPECT_EQ(QzPoly::CreatePoly(AcGePoint3dArray(), AcGeDoubleArray(), 1, refused), 0);
    // Comes after the other calls because they need a working database.
    host::sim::setWorkingDatabase(nullptr);
    EXPECT_EQ(QzPoly::CreatePoly(pts, AcGeDoubleArray{0.0, 0.0, 0.0}, 1, refused), 0);
    EXPECT_EQ(refused, Sentinel());
    // Exactly one message: the mismatched counts and the empty lists are refused silently, and
    // only the lack of a database is reported.
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"No database!"});
}

namespace {

// The layer's record in the working database opened in the mode, or null; the caller
// closes it.
AcDbLayerTableRecord* OpenLayer(const wchar_t* name, AcDb::OpenMode mode = AcDb::kForRead)
{
    AcDbLayerTable* table = nullptr;
    // The working database is used without a null check, so this helper cannot be called after a
    // test has set it to null.
    if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbLayerTableRecord* record = nullptr;
    // The status is not looked at: a name that is not found is expected to leave record null. The
    // record stays open on its own after the table is closed.
    table->getAt(name, record, mode);
    table->close();
    return record;
}

// Gives an empty string when the entity cannot be opened, which matches no layer name used in
// these tests.
CString LayerOf(AcDbObjectId id)
{
    AcDbEntity* e = nullptr;
    CString name;
    if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
        ACHAR* text = e->layer();  // a copy of the caller's
        // The CString takes its own copy of the text, so the original can be freed on the next
        // line.
        name = text;
        acutDelString(text);
        e->close();
    }
    return name;
}

}  // namespace

TEST_F(EntArc, AppendOntoANewLayerCreatesItRedAndLeavesTheCurrentLayer)
{
    const AcDbObjectId current = Db()->clayer();
    AcDbObjectId id;
    // After a successful append the database owns the line, so the test neither untracks nor
    // deletes it.
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(1, 0, 0))), CString(L"QZ_轴线"), id), 1);
    EXPECT_EQ(LayerOf(id), CString(L"QZ_轴线"));
    AcDbLayerTableRecord* layer = OpenLayer(L"QZ_轴线");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->color().colorIndex(), 1);
    layer->close();
    EXPECT_EQ(Db()->clayer(), current);
}

// Appending onto a layer the user already has does not reset that layer's colour.
TEST_F(EntArc, RegressionAppendOntoAnExistingLayerKeepsItsColour)
{
    AcDbObjectId first;
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(1, 0, 0))), CString(L"Walls"), first), 1);
    {
        // Layer names ignore case, so WALLS finds the layer made as Walls. The append below uses a
        // third spelling to show that it reuses this layer too.
        AcDbLayerTableRecord* layer = OpenLayer(L"WALLS", AcDb::kForWrite);
        ASSERT_NE(layer, nullptr);
        AcCmColor blue;
        // Blue differs from the colour 1 that append gives a new layer, so a reset would show.
        blue.setColorIndex(5);
        layer->setColor(blue);
        // Closed before the next append, which needs the layer itself and could not open a record
        // still held for write.
        layer->close();
    }
    AcDbObjectId second;
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbCircle(P3(0, 0, 0), AcGeVector3d::kZAxis, 1.0)),
                               CString(L"walls"), second), 1);
    // Compared without case, since either the stored or the requested spelling would name the same
    // layer.
    EXPECT_EQ(LayerOf(second).CompareNoCase(L"Walls"), 0);
    AcDbLayerTableRecord* layer = OpenLayer(L"Walls");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->color().colorIndex(), 5);
    layer->close();
}

TEST_F(EntArc, RegressionAppendOntoAFrozenLayerThawsIt)
{
    AcDbObjectId first;
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(1, 0, 0))), CString(L"Hidden"), first), 1);
    {
        AcDbLayerTableRecord* layer = OpenLayer(L"Hidden", AcDb::kForWrite);
        ASSERT_NE(layer, nullptr);
        AcCmColor green;
        green.setColorIndex(3);
        layer->setColor(green);
        // Frozen and off are set together to show that append undoes only the first. A line on
        // this layer therefore still stays invisible after the append, because the layer is off.
        layer->setIsFrozen(true);
        layer->setIsOff(true);
        layer->close();
    }
    AcDbObjectId second;
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(2, 0, 0))), CString(L"Hidden"), second), 1);
    EXPECT_EQ(LayerOf(second), CString(L"Hidden"));
    AcDbLayerTableRecord* layer = OpenLayer(L"Hidden");
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isFrozen()) << "thawed";
    EXPECT_TRUE(layer->isOff()) << "its other states stay";
    EXPECT_EQ(layer->color().colorIndex(), 3) << "its colour stays";
    layer->close();
}

TEST_F(EntArc, AppendOntoALayerRefusals)
{
    AcDbObjectId id = Sentinel();
    // A null entity is refused without a message, unlike the missing database at the end of this
    // test.
    EXPECT_EQ(CGUtilDb::append(static_cast<AcDbEntity*>(nullptr), CString(L"X"), id), 0);
    EXPECT_EQ(id, Sentinel());
    EXPECT_TRUE(host::sim::shown().empty());

    // A name the layer table refuses: the entity goes onto its own layer.
    AcDbObjectId kept;
    // The result is 1 although the requested layer was not used, so success means that the entity
    // is in the drawing, not that it is on the named layer. The < is a character that layer names
    // may not contain.
    ASSERT_EQ(CGUtilDb::append(QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(1, 0, 0))), CString(L"a<b"), kept), 1);
    EXPECT_EQ(LayerOf(kept), CString(L"0"));

    // Without a working database the append fails and the entity stays the caller's.
    host::sim::setWorkingDatabase(nullptr);
    AcDbLine* line = QZ_TRACK(new AcDbLine(P3(0, 0, 0), P3(1, 0, 0)));
    EXPECT_EQ(CGUtilDb::append(line, CString(L"X"), id), 0);
    EXPECT_EQ(id, Sentinel());
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"No database!"});
    // The failed append did not take the line over, so the test has to untrack and delete it.
    // Doing this after a successful append would destroy an object the database owns.
    QZ_UNTRACK(line);
    delete line;
}
