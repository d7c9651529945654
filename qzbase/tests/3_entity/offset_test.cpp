// Offsets by trend, by signed distance and by side point; line and arc offsets by points;
// joined offsets of exploded segments; copies; boundaries and regions made by host
// commands; the centre of an arc or a first arc segment; handles in id arrays. Offsets
// of closed outlines are checked against Boost.Geometry buffers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/entity/QzOffset.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"
#include "../../../host/tests/oracle/bulge_polygon.h"

namespace {

using oracle::V;
using P3 = AcGePoint3d;
constexpr double kPi = 3.14159265358979323846;
const wchar_t* const kCmdLog = L"C:\\QzSoft\\bin\\CMD.log";

// The helpers hand ids to the tests rather than open pointers, and those that open an object close
// it again before they return. They check with EXPECT because GoogleTest's ASSERT macros return
// from the function and so compile only where the return type is void.
class Offset : public QzLibTest {
protected:
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        AcDbObjectId id;
        EXPECT_EQ(1, QzFun::ent::AddToDb(entity, id));
        return id;
    }
    static AcDbObjectId Line(P3 a, P3 b) { return Add(new AcDbLine(a, b)); }
    // The bulge of a vertex shapes the segment that leaves it: it is the tangent of a quarter of
    // the arc's angle, positive for counter-clockwise travel, so 1 is a half circle and 0 a
    // straight segment. With closed set, the last vertex's bulge shapes the segment back to the
    // first vertex.
    static AcDbObjectId Pline(const std::vector<V>& v, bool closed)
    {
        auto* pl = new AcDbPolyline;
        for (const V& p : v)
            pl->addVertexAt(pl->numVerts(), AcGePoint2d(p.x, p.y), p.bulge);
        pl->setClosed(closed);
        return Add(pl);
    }
    // The log is compared as bytes while the text is wide, so the text goes through Gbk first. The
    // whole file is searched, so a message written once keeps being found; a check that it is
    // absent has to come before the call that writes it.
    static bool LogHas(const wchar_t* text) { return FileBytes(kCmdLog).find(Gbk(text)) != std::string::npos; }
    // Opening without asking for erased objects fails for an erased one, so false covers erased
    // entities and null ids alike.
    static bool IsLive(AcDbObjectId id)
    {
        AcDbObject* o = nullptr;
        if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk)
            return false;
        o->close();
        return true;
    }
    static double Area(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbEntity(e, id, AcDb::kForRead));
        // Stays -1 for an entity that is neither a curve nor a region, so a wrong kind cannot pass
        // for an empty area. Regions need their own cast because AcDbRegion does not derive from
        // AcDbCurve.
        double a = -1;
        if (auto* c = AcDbCurve::cast(e))
            c->getArea(a);
        else if (auto* r = AcDbRegion::cast(e))
            r->getArea(a);
        e->close();
        return a;
    }
    static short CmdEcho()
    {
        resbuf rb{};
        acedGetVar(L"CMDECHO", &rb);
        return rb.resval.rint;
    }
    // Frees a curve handed out to the caller (registered with the tracker).
    static void Free(void* p)
    {
        // The address leaves the tracker while it still names a live object; the delete follows.
        QZ_UNTRACK(p);
        delete static_cast<AcDbEntity*>(p);
    }
};

// Leaves z out on purpose of the signature: a caller that cares about z, such as the arc test by
// points, has to check it separately.
void ExpectPoint(const P3& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// Boost.Geometry polygons have straight edges, so bulged segments are approximated before
// buffering and the area is close rather than exact; callers allow a relative error of 5e-4. A
// positive distance grows the outline, a negative one shrinks it.
double BufferArea(const std::vector<V>& verts, double outward)
{
    return boost::geometry::area(oracle::buffered(oracle::densified(verts), outward));
}

// The area enclosed by pieces that follow one another (each run from the end nearest the
// previous piece's end), sampled densely along each.
double ChainArea(const std::vector<AcDbCurve*>& pieces)
{
    // Shoelace sum: the cross products of successive points add up to twice the signed area. For
    // the unit square (0,0) (1,0) (1,1) (0,1) the edges give 0 + 1 + 1 + 0 = 2, so the area is 1.
    // Gaps between pieces add nothing to the sum, so the result is an area only if the pieces
    // meet, which the caller checks beforehand.
    double twice = 0;
    P3 at;
    pieces.front()->getStartPoint(at);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        AcDbCurve* c = pieces[i];
        P3 s, e;
        c->getStartPoint(s);
        c->getEndPoint(e);
        // The first piece is walked from its start to its end as stored, so it has to run along
        // the outline. That holds for the outlines used here, which begin with the straight
        // segment from (0,0) to (10,0). Later pieces may be stored either way round, as the end
        // nearer to the last point reached decides.
        const bool forward = i == 0 || s.distanceTo(at) <= e.distanceTo(at);
        double p0 = 0, p1 = 0;
        c->getStartParam(p0);
        c->getEndParam(p1);
        // Chords cut a little off each arc. For a half circle in 512 steps the loss is about 6e-6
        // of its area, far below the 5e-4 allowed in the comparison.
        const int n = 512;
        P3 prev;
        c->getPointAtParam(forward ? p0 : p1, prev);
        for (int k = 1; k <= n; ++k) {
            P3 q;
            // A reversed piece is sampled from its end parameter down to its start parameter.
            // Walking it as stored would give its cross products the wrong sign and spoil the sum.
            c->getPointAtParam(forward ? p0 + (p1 - p0) * k / n : p1 - (p1 - p0) * k / n, q);
            twice += prev.x * q.y - q.x * prev.y;
            prev = q;
        }
        at = prev;
    }
    // The sum is negative for a clockwise chain, so the sign is dropped.
    return std::fabs(twice) / 2;
}

}  // namespace

// ---- OffSetCurve by trend -------------------------------------------------------------

TEST_F(Offset, LineByTrendGoesLeftOrRight)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    // Sides are taken along the direction of travel: the line runs towards +x, so left is +y and a
    // distance of 2 gives y = 2, while right gives y = -2. The x values stay 0 and 10, as a line
    // moves square to itself.
    struct Case {
        QZE::ETrend_T trend;
        double y;
    } cases[] = {{QZE::eTrendLeft, 2}, {QZE::eTrendRight, -2}};
    for (const Case& c : cases) {
        AcArray<AcDbObjectId> ids;
        ASSERT_EQ(1, QzFun::ent::OffSetCurve(line, 2.0, c.trend, ids));
        ASSERT_EQ(ids.length(), 1);
        AcGePoint3d s, e;
        AcDbLine* l = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(l, ids[0], AcDb::kForRead));
        s = l->startPoint();
        e = l->endPoint();
        l->close();
        ExpectPoint(s, 0, c.y, "start");
        ExpectPoint(e, 10, c.y, "end");
    }
}

// The two refusals differ in what they do to the output. A tiny distance is turned down before the
// array is touched, so the sentinel survives; a wrong trend is turned down after the array was
// emptied. In both cases the source line remains the one entity in model space.
TEST_F(Offset, ByTrendRefusesAWrongTrendAndATinyDistance)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    AcArray<AcDbObjectId> ids;
    ids.append(line);  // a sentinel
    EXPECT_EQ(0, QzFun::ent::OffSetCurve(line, 5e-10, QZE::eTrendLeft, ids));
    EXPECT_EQ(ids.length(), 1) << "left as it was";
    EXPECT_EQ(0, QzFun::ent::OffSetCurve(line, 2.0, static_cast<QZE::ETrend_T>(3), ids));
    EXPECT_EQ(ids.length(), 0) << "emptied";
    EXPECT_EQ(ModelSpaceIds().length(), 1);
}

TEST_F(Offset, ArcsAndClosedPolylinesByTrendMatchBoostBuffers)
{
    // Counter-clockwise outlines: their right side is outside.
    struct Case {
        const char* name;
        std::vector<V> verts;
        QZE::ETrend_T trend;
        double distance;
    };
    // Worked areas: the square inward shrinks from 10 to 8 a side, which gives 64; the stadium
    // outward has caps of radius 2 + 1 = 3 and a middle of 10 by 6, about 88.27. The bay has a
    // negative bulge, so its arc dips 0.6 * 4 / 2 = 1.2 into the square, and moving inward there
    // makes the arc's radius grow instead of shrink.
    const std::vector<Case> cases = {
        {"square outward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, QZE::eTrendRight, 1.0},
        {"square inward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, QZE::eTrendLeft, 1.0},
        {"stadium outward", {{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, QZE::eTrendRight, 1.0},
        {"concave L inward", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, QZE::eTrendLeft, 1.0},
        {"bulged bay inward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, -0.6}, {3, 10, 0}, {0, 10, 0}},
         QZE::eTrendLeft, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId pl = Pline(c.verts, true);
        AcArray<AcDbObjectId> ids;
        ASSERT_EQ(1, QzFun::ent::OffSetCurve(pl, c.distance, c.trend, ids));
        ASSERT_EQ(ids.length(), 1) << "the host's single polyline";
        // The trend names a side of travel, the buffer wants in or out. Right maps to outward only
        // because these outlines run counter-clockwise; a clockwise outline in the table would
        // need the opposite sign.
        const double outward = c.trend == QZE::eTrendRight ? c.distance : -c.distance;
        const double theirs = BufferArea(c.verts, outward);
        EXPECT_NEAR(Area(ids[0]), theirs, 5e-4 * theirs);
    }
    AcDbObjectId arc = Add(new AcDbArc({0, 0, 0}, 5.0, 0.0, kPi / 2));
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(arc, 2.0, QZE::eTrendRight, ids));
    AcDbArc* a = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, ids[0], AcDb::kForRead));
    EXPECT_NEAR(a->radius(), 7.0, 1e-12) << "right of a counter-clockwise arc is outside";
    a->close();
}

// Moved right by 2, the first segment lies on y = -2 and ends at (10,-2), the second lies on x =
// 12 and starts at (12,0). The joined form extends both to their crossing at (12,-2); without that
// step a gap would stay at the corner.
TEST_F(Offset, OpenCornerUsesTheHostPieceAndTheJoinedFormExtendsToTheCorner)
{
    // (0,0) -> (10,0) -> (10,10): a left turn, so its right side is outside the corner.
    const AcDbObjectId pl = Pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(pl, 2.0, QZE::eTrendRight, ids));
    ASSERT_EQ(ids.length(), 1);
    AcDbPolyline* one = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(one, ids[0], AcDb::kForRead));
    EXPECT_EQ(one->numVerts(), 3u);
    one->close();

    AcDbCurve* curve = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(curve, pl, AcDb::kForRead));
    AcArray<void*> pieces;
    // This overload works on an open curve and takes a signed distance, positive to the right. The
    // pieces are new objects that belong to the caller, so they are freed one by one at the end.
    EXPECT_EQ(1, QzFun::ent::OffSetIntersectCurve(curve, 2.0, pieces));
    curve->close();
    ASSERT_EQ(pieces.length(), 2);
    auto* first = AcDbLine::cast(static_cast<AcDbEntity*>(pieces[0]));
    auto* second = AcDbLine::cast(static_cast<AcDbEntity*>(pieces[1]));
    // Pieces come in the order of the segments, so index 0 is the horizontal line and index 1 the
    // vertical one.
    ASSERT_TRUE(first && second);
    ExpectPoint(first->startPoint(), 0, -2, "first start");
    ExpectPoint(first->endPoint(), 12, -2, "first extended at its end");
    ExpectPoint(second->startPoint(), 12, -2, "second extended at its start");
    ExpectPoint(second->endPoint(), 12, 10, "second end");
    for (void* p : pieces)
        Free(p);
}

// The half circle has its centre at (5,0) and radius 5, so the right side gives 5 - 1 = 4. Taking
// the side from the arc as the host hands it out would move it outward to 6, away from the line.
// The line goes from x = 10 to x = 9, right where the smaller arc ends.
TEST_F(Offset, ExplodedClockwiseArcsStayOnTheRightSide)
{
    // A clockwise half circle over the top from (0,0) to (10,0), then straight down: the
    // host hands the arc out counter-clockwise from (10,0) to (0,0).
    const AcDbObjectId pl = Pline({{0, 0, -1}, {10, 0, 0}, {10, -10, 0}}, false);
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(curve, pl, AcDb::kForRead));
    AcArray<void*> pieces;
    EXPECT_EQ(1, QzFun::ent::OffSetIntersectCurve(curve, 1.0, pieces));
    curve->close();
    ASSERT_EQ(pieces.length(), 2);
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(pieces[0]));
    auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(pieces[1]));
    ASSERT_TRUE(arc && line);
    EXPECT_NEAR(arc->radius(), 4.0, 1e-12) << "right of clockwise travel is toward the centre";
    ExpectPoint(line->startPoint(), 9, 0, "the line moved right of its downward travel");
    for (void* p : pieces)
        Free(p);
}

TEST_F(Offset, JoinedPiecesOfClosedOutlinesMatchBoostBuffers)
{
    struct Case {
        const char* name;
        std::vector<V> verts;
        double distance;  // signed: positive to the right, outside these outlines
    };
    // The L needs both ways of joining. At outer corners the moved segments are cut back; at the
    // inner corner (4,4) they lie on y = 3 and x = 3 and are extended to meet at (3,3). The result
    // is 8 by 2 plus 2 by 6, an area of 16 + 12 = 28.
    const std::vector<Case> cases = {
        {"square outward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1.0},
        {"square inward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, -1.0},
        {"concave L inward", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, -1.0},
        {"stadium inward", {{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, -1.0},
        {"clockwise bay inward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, -0.6}, {3, 10, 0}, {0, 10, 0}}, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId pl = Pline(c.verts, true);
        AcDbCurve* curve = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(curve, pl, AcDb::kForRead));
        AcArray<void*> pieces;
        EXPECT_EQ(1, QzFun::ent::OffSetIntersectCurve(curve, c.distance, pieces));
        curve->close();
        std::vector<AcDbCurve*> chain;
        for (void* p : pieces)
            chain.push_back(AcDbCurve::cast(static_cast<AcDbEntity*>(p)));
        // One piece per segment, none dropped or split. The loop below pairs each piece with its
        // successor and relies on this order.
        ASSERT_EQ(chain.size(), c.verts.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            P3 s, e, ns, ne;
            chain[i]->getStartPoint(s);
            chain[i]->getEndPoint(e);
            chain[(i + 1) % chain.size()]->getStartPoint(ns);
            chain[(i + 1) % chain.size()]->getEndPoint(ne);
            // Arcs may be stored against the direction of the outline, so either end of a piece
            // can be the joint; the smallest of the four end distances is taken. The index wraps
            // round, which also checks that the last piece meets the first.
            EXPECT_LT(std::min({e.distanceTo(ns), e.distanceTo(ne), s.distanceTo(ns), s.distanceTo(ne)}), 1e-9)
                << "piece " << i << " meets the next";
        }
        const double theirs = BufferArea(c.verts, c.distance);
        EXPECT_NEAR(ChainArea(chain), theirs, 5e-4 * theirs);
        for (void* p : pieces)
            Free(p);
    }
}

// The neck is 1 high (y from 1.5 to 2.5) and an inward offset of 0.75 from both sides needs 1.5,
// so the neck vanishes and each 4 by 4 square leaves its own piece.
TEST_F(Offset, ByTrendFreesTheHostPiecesItDoesNotUse)
{
    // Two squares joined by a narrow neck: inward, the host's offset falls in two pieces,
    // which are not used (and freed); the joined pieces of the segments are used instead.
    const AcDbObjectId pl = Pline({{0, 0, 0}, {4, 0, 0}, {4, 1.5, 0}, {6, 1.5, 0}, {6, 0, 0}, {10, 0, 0}, {10, 4, 0},
                                   {6, 4, 0}, {6, 2.5, 0}, {4, 2.5, 0}, {4, 4, 0}, {0, 4, 0}},
                                  true);
    {
        AcDbPolyline* source = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(source, pl, AcDb::kForRead));
        AcDbVoidPtrArray host;
        // Confirms the ground the test stands on: if the host gave a single curve here, the call
        // below would use it and the fallback to joined pieces would not be reached. The pieces
        // come straight from the host and were not put in the tracker, so they are deleted without
        // QZ_UNTRACK.
        EXPECT_EQ(Acad::eOk, source->getOffsetCurves(-0.75, host));
        EXPECT_EQ(host.length(), 2);
        for (void* p : host)
            delete static_cast<AcDbEntity*>(p);
        source->close();
    }
    AcArray<AcDbObjectId> ids;
    // Left of this counter-clockwise outline is inside, the same side as -0.75 above. The twelve
    // vertices of the closed outline make twelve segments, hence twelve ids.
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(pl, 0.75, QZE::eTrendLeft, ids));
    EXPECT_EQ(ids.length(), 12) << "one piece per segment";
}

// ---- OffSetCurve by distance and by side point ----------------------------------------

TEST_F(Offset, ByDistanceHandsOutTrackedPieces)
{
    AcDbCircle circle({0, 0, 0}, AcGeVector3d::kZAxis, 2.0);
    std::vector<AcDbCurve*> pieces;
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(&circle, 1.0, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(AcDbCircle::cast(pieces[0])->radius(), 3.0, 1e-12);
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(&circle, 1e-7, pieces));
    ASSERT_EQ(pieces.size(), 2u) << "a tiny distance gives a clone, appended";
    EXPECT_NEAR(AcDbCircle::cast(pieces[1])->radius(), 2.0, 1e-12);
    EXPECT_EQ(0, QzFun::ent::OffSetCurve(&circle, -3.0, pieces)) << "the circle would vanish";
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_EQ(0, QzFun::ent::OffSetCurve(nullptr, 1.0, pieces));
    for (AcDbCurve* c : pieces)
        Free(c);
}

// The side comes from the point and the sign of the distance is ignored: (5,3) lies above the
// line, so -2 gives y = 2.
TEST_F(Offset, BySidePointRunsTheOffsetCommand)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::OffSetCurve(line, -2.0, P3(5, 3, 0), ids));
    ASSERT_EQ(ids.length(), 1);
    AcDbLine* l = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(l, ids[0], AcDb::kForRead));
    ExpectPoint(l->startPoint(), 0, 2, "towards the side point, by the size of the distance");
    l->close();
    const std::vector<std::wstring> run = host::sim::commandsRun();
    ASSERT_FALSE(run.empty());
    // The whole command line is compared, so the number format, the order of the answers and the
    // closing space are part of what is fixed here. The distance appears without its sign.
    EXPECT_EQ(run.back(), L"OFFSET 2.000000 <对象> 5,3 ");
    EXPECT_EQ(CmdEcho(), 1) << "the echo comes back";
    AcArray<AcDbObjectId> none;
    none.append(line);
    // The same 1e-7 that makes the curve overload append a clone is refused here, and the array
    // keeps what it held.
    EXPECT_EQ(0, QzFun::ent::OffSetCurve(line, 1e-7, P3(5, 3, 0), none));
    EXPECT_EQ(none.length(), 1);
}

// ---- OffSetLine and OffSetArc by points -----------------------------------------------

TEST_F(Offset, LineByPointsUsesOnlyTheSizeOfTheDistance)
{
    // c and d go in with z = 0 and are expected to come out equal to a and b, whose z is 5. So z
    // is taken from the given line and not from what the output points held before.
    P3 a(0, 0, 5), b(0, 0, 5), c(0, 0, 0), d(0, 0, 0);
    ASSERT_EQ(1, QzFun::ent::OffSetLine(P3(0, 0, 5), P3(10, 0, 5), -2.0, QZE::eTrendLeft, a, b));
    ASSERT_EQ(1, QzFun::ent::OffSetLine(P3(0, 0, 5), P3(10, 0, 5), 2.0, QZE::eTrendLeft, c, d));
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
    EXPECT_EQ(a, P3(0, 2, 5)) << "z kept";
    P3 s(7, 7, 7), e(7, 7, 7);
    // Equal ends give no direction to move square to, and 5e-9 is too small a distance. Both are
    // refused without a log entry; the wrong trend further down is refused with one.
    EXPECT_EQ(0, QzFun::ent::OffSetLine(P3(1, 1, 0), P3(1, 1, 0), 2.0, QZE::eTrendLeft, s, e));
    EXPECT_EQ(0, QzFun::ent::OffSetLine(P3(0, 0, 0), P3(1, 0, 0), 5e-9, QZE::eTrendLeft, s, e));
    EXPECT_FALSE(LogHas(L"偏移方向错误!"));
    EXPECT_EQ(0, QzFun::ent::OffSetLine(P3(0, 0, 0), P3(1, 0, 0), 2.0, static_cast<QZE::ETrend_T>(0), s, e));
    EXPECT_TRUE(LogHas(L"偏移方向错误!"));
    EXPECT_EQ(s, P3(7, 7, 7)) << "untouched";
    AcDbObjectId id;
    ASSERT_EQ(1, QzFun::ent::OffSetLine(P3(0, 0, 0), P3(10, 0, 0), 3.0, QZE::eTrendRight, id));
    AcDbObjectId fromLine;
    // A round trip: 3 to the right puts the new line on y = -3, and 3 to the left of that line
    // leads back to y = 0.
    ASSERT_EQ(1, QzFun::ent::OffSetLine(id, 3.0, QZE::eTrendLeft, fromLine));
    AcDbLine* l = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(l, fromLine, AcDb::kForRead));
    EXPECT_TRUE(l->startPoint().isEqualTo(P3(0, 0, 0)));
    l->close();
}

// From (5,0) to (-5,0) with bulge 1 is a counter-clockwise half circle of radius 5 about the
// origin. The ends move along their radii, outward to 6 on the right and inward to 4 on the left.
// Unlike the line version, z stays what the output points held: the input has 0, they keep 9.
TEST_F(Offset, ArcByPointsChangesTheRadiusAndKeepsZ)
{
    struct Case {
        QZE::ETrend_T trend;
        double radius;
    } cases[] = {{QZE::eTrendRight, 6}, {QZE::eTrendLeft, 4}};
    for (const Case& c : cases) {
        P3 s(0, 0, 9), e(0, 0, 9);
        ASSERT_EQ(1, QzFun::ent::OffSetArc(P3(5, 0, 0), P3(-5, 0, 0), 1.0, 1.0, c.trend, s, e));
        ExpectPoint(s, c.radius, 0, "start");
        ExpectPoint(e, -c.radius, 0, "end");
        EXPECT_EQ(s.z, 9.0);
        EXPECT_EQ(e.z, 9.0);
    }
}

// A bulge of 0 has no centre and equal ends leave no chord to derive a radius from. The other two
// move left, towards the centre, where 5 - 5 = 0 and 5 - 8 = -3 leave no arc. The outputs keep
// their old values in each case.
TEST_F(Offset, ArcByPointsAnswers0ForNoArcOrAVanishingRadius)
{
    struct Case {
        const char* name;
        P3 start, end;
        double bulge, distance;
    } cases[] = {
        {"straight segment", {0, 0, 0}, {10, 0, 0}, 0.0, 1.0},
        {"equal ends", {3, 3, 0}, {3, 3, 0}, 1.0, 1.0},
        {"radius used up", {5, 0, 0}, {-5, 0, 0}, 1.0, 5.0},
        {"radius overdrawn", {5, 0, 0}, {-5, 0, 0}, 1.0, 8.0},
    };
    for (const Case& c : cases) {
        P3 s(7, 7, 7), e(7, 7, 7);
        EXPECT_EQ(0, QzFun::ent::OffSetArc(c.start, c.end, c.bulge, c.distance, QZE::eTrendLeft, s, e)) << c.name;
        EXPECT_EQ(s, P3(7, 7, 7)) << c.name;
        EXPECT_EQ(e, P3(7, 7, 7)) << c.name;
    }
}

// The given arc itself is changed, as reopening the same id shows; no new id is handed out. The
// point (0,9) lies outside radius 5, so the arc grows to 6.
TEST_F(Offset, ArcByIdGrowsTowardsThePickedPoint)
{
    const AcDbObjectId arc = Add(new AcDbArc({0, 0, 0}, 5.0, 0.0, kPi));
    ASSERT_EQ(1, QzFun::ent::OffSetArc(arc, 1.0, P3(0, 9, 0)));
    AcDbArc* a = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, arc, AcDb::kForRead));
    EXPECT_NEAR(a->radius(), 6.0, 1e-12);
    a->close();
    EXPECT_EQ(0, QzFun::ent::OffSetArc(AcDbObjectId(), 1.0, P3(0, 9, 0)));
}

// ---- copies ---------------------------------------------------------------------------

TEST_F(Offset, CopyMakesFullCopiesAndCopyGeoOnlyLinesAndArcs)
{
    auto* line = new AcDbLine({0, 0, 0}, {4, 0, 0});
    line->setColorIndex(3);
    const AcDbObjectId lineId = Add(line);
    AcDbObjectId copy, bare;
    ASSERT_EQ(1, QzFun::ent::Copy(lineId, copy));
    ASSERT_EQ(1, QzFun::ent::CopyGeo(lineId, bare));
    EXPECT_NE(copy, lineId);
    AcDbLine* l = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(l, copy, AcDb::kForRead));
    EXPECT_EQ(l->colorIndex(), 3) << "a full copy keeps the properties";
    l->close();
    ASSERT_EQ(Acad::eOk, acdbOpenObject(l, bare, AcDb::kForRead));
    EXPECT_NE(l->colorIndex(), 3) << "a bare copy has a new entity's properties";
    EXPECT_TRUE(l->endPoint().isEqualTo(P3(4, 0, 0)));
    l->close();

    AcArray<AcDbObjectId> circles, out;
    circles.append(Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.0)));
    circles.append(Add(new AcDbCircle({5, 0, 0}, AcGeVector3d::kZAxis, 1.0)));
    // Starts as a valid id so that the reset can be seen: after a refusal the caller is left with
    // a null id, not a stale one. Copy accepts the same circles that CopyGeo turns down.
    AcDbObjectId none = lineId;
    EXPECT_EQ(0, QzFun::ent::CopyGeo(circles[0], none));
    EXPECT_TRUE(none.isNull()) << "cleared first";
    EXPECT_EQ(1, QzFun::ent::Copy(circles, out));
    EXPECT_EQ(out.length(), 2);
    AcArray<AcDbObjectId> empty;
    EXPECT_EQ(0, QzFun::ent::Copy(empty, out));
    EXPECT_EQ(0, QzFun::ent::CopyGeo(empty, out));
}

TEST_F(Offset, CopyGeoOfOnlyUncopyableKindsAnswers0)
{
    AcArray<AcDbObjectId> circles, out;
    circles.append(Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.0)));
    out.append(circles[0]);
    EXPECT_EQ(0, QzFun::ent::CopyGeo(circles, out)) << "no copy was made";
    EXPECT_EQ(out.length(), 0);
    // With one circle and one line the answer is 1 and a single id comes back. An answer of 1
    // therefore means that at least one copy was made, not that each source has one; outputs
    // cannot be matched to inputs by index.
    circles.append(Line({0, 0, 0}, {1, 1, 0}));
    EXPECT_EQ(1, QzFun::ent::CopyGeo(circles, out));
    EXPECT_EQ(out.length(), 1);
}

// With its normal along -z the arc's own x axis points to world -x, so angles 0 to 90 degrees
// cover the quarter from (-2,0) to (0,2). Reusing the angles with an upward normal would land in
// another quarter, which the extents reveal. Running between the right ends the wrong way round
// would give a length of 3 pi instead of pi, which the length check reveals.
TEST_F(Offset, CopyGeoOfAnArcWithADownwardNormalCoversTheSameCurve)
{
    const AcDbObjectId arc = Add(new AcDbArc({0, 0, 0}, AcGeVector3d(0, 0, -1), 2.0, 0.0, kPi / 2));
    AcDbObjectId copy;
    ASSERT_EQ(1, QzFun::ent::CopyGeo(arc, copy));
    AcDbArc *a = nullptr, *b = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(a, arc, AcDb::kForRead));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(b, copy, AcDb::kForRead));
    AcDbExtents ea, eb;
    a->getGeomExtents(ea);
    b->getGeomExtents(eb);
    EXPECT_TRUE(ea.minPoint().isEqualTo(eb.minPoint()));
    EXPECT_TRUE(ea.maxPoint().isEqualTo(eb.maxPoint()));
    double la = 0, lb = 0, pa = 0, pb = 0;
    a->getEndParam(pa);
    b->getEndParam(pb);
    a->getDistAtParam(pa, la);
    b->getDistAtParam(pb, lb);
    EXPECT_NEAR(la, lb, 1e-9) << "a quarter circle, not three quarters";
    a->close();
    b->close();
}

// ---- boundaries and regions -----------------------------------------------------------

TEST_F(Offset, BoundaryByPointMakesOnePolyline)
{
    AcArray<AcDbObjectId> ids;
    // The lines overrun the corners by 1 and do not meet end to end, so the boundary has to be
    // found from their crossings. What they enclose is the 10 by 10 square, area 100.
    for (auto [a, b] : std::vector<std::pair<P3, P3>>{{{-1, 0, 0}, {11, 0, 0}},
                                                      {{10, -1, 0}, {10, 11, 0}},
                                                      {{11, 10, 0}, {-1, 10, 0}},
                                                      {{0, 11, 0}, {0, -1, 0}}})
        ids.append(Line(a, b));
    AcDbObjectId id;
    ASSERT_EQ(1, QzFun::ent::CreateBoundary(ids, P3(5, 5, 0), id));
    EXPECT_NEAR(Area(id), 100.0, 1e-9);
    EXPECT_EQ(CmdEcho(), 1);
    const std::vector<std::wstring> run = host::sim::commandsRun();
    // The letters answer the prompts of -BOUNDARY: advanced options, boundary set, new set. The
    // search is thereby limited to the entities passed in, so other drawing content does not take
    // part.
    EXPECT_EQ(run.back(), L"-BOUNDARY A B N <对象>   5,5 ");
    EXPECT_EQ(host::sim::openSelectionSets(), 0);
    AcArray<AcDbObjectId> empty;
    EXPECT_EQ(0, QzFun::ent::CreateBoundary(empty, P3(5, 5, 0), id));
}

// The point (1,1) is inside the square and outside the circle, so the host makes two boundaries,
// the outline and the island. One id cannot carry both, so the call answers 0 with a null id and
// removes what was made; the two entities left are the inputs.
TEST_F(Offset, BoundaryErasesExtraBoundariesItCannotReturn)
{
    AcArray<AcDbObjectId> ids;
    ids.append(Pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true));
    ids.append(Add(new AcDbCircle({5, 5, 0}, AcGeVector3d::kZAxis, 2.0)));  // an island
    AcDbObjectId id;
    EXPECT_EQ(0, QzFun::ent::CreateBoundary(ids, P3(1, 1, 0), id));
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(ModelSpaceIds().length(), 2) << "the two boundaries made are gone again";
}

TEST_F(Offset, RegionsFromCopiesLeaveTheGivenEntities)
{
    AcArray<AcDbObjectId> ids, regions;
    ids.append(Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.0)));
    ids.append(Pline({{5, 0, 0}, {8, 0, 0}, {8, 3, 0}}, true));
    // The last argument 0 works on copies. Two inputs and two regions make the four entities
    // counted below. The regions come in the order of the inputs: pi for the unit circle, then 3 *
    // 3 / 2 = 4.5 for the triangle.
    ASSERT_EQ(1, QzFun::ent::CreateBoundary(ids, regions, 0));
    ASSERT_EQ(regions.length(), 2);
    EXPECT_NEAR(Area(regions[0]), kPi, 1e-9);
    EXPECT_NEAR(Area(regions[1]), 4.5, 1e-9);
    EXPECT_TRUE(IsLive(ids[0]) && IsLive(ids[1]));
    EXPECT_EQ(ModelSpaceIds().length(), 4) << "the copies are gone";
    EXPECT_EQ(host::sim::openSelectionSets(), 0);
}

// DELOBJ decides whether the host deletes the source objects of a command. With 0 it keeps them,
// so the given circle disappears only if the library erases it; the outcome has to be the same
// under both settings.
TEST_F(Offset, RegionsFromTheGivenEntitiesConsumeThem)
{
    for (short delobj : {short(1), short(0)}) {
        SCOPED_TRACE(delobj);
        ASSERT_TRUE(host::sim::setVar(L"DELOBJ", delobj));
        AcArray<AcDbObjectId> ids, regions;
        ids.append(Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.0)));
        ASSERT_EQ(1, QzFun::ent::CreateBoundary(ids, regions, 1));
        EXPECT_EQ(regions.length(), 1);
        EXPECT_FALSE(IsLive(ids[0]));
    }
}

TEST_F(Offset, RegionsThatFailKeepTheGivenEntities)
{
    AcArray<AcDbObjectId> ids, regions;
    ids.append(Line({0, 0, 0}, {5, 0, 0}));  // closes no loop
    EXPECT_EQ(0, QzFun::ent::CreateBoundary(ids, regions, 1));
    EXPECT_TRUE(IsLive(ids[0])) << "nothing was made, so nothing of the caller's is lost";
    EXPECT_EQ(regions.length(), 0);
}

// ---- GetOrigin and FindHandle ---------------------------------------------------------

TEST_F(Offset, OriginOfArcsAndFirstArcSegments)
{
    struct Case {
        const char* name;
        AcDbObjectId id;
        int result;
        double x, y;
    };
    // Half circle from (0,0) to (10,0): the centre is the middle of the chord, (5,0). An arc in
    // the second segment does not count, and a single vertex with a bulge has no segment to bend.
    const std::vector<Case> cases = {
        {"arc", Add(new AcDbArc({3, 4, 2}, 1.0, 0.0, 1.0)), 1, 3, 4},
        {"first segment a half circle", Pline({{0, 0, 1}, {10, 0, 0}, {10, 5, 0}}, false), 1, 5, 0},
        {"first segment straight", Pline({{0, 0, 0}, {10, 0, 1}, {10, 5, 0}}, false), 0, 0, 0},
        {"one vertex only", Pline({{0, 0, 1}}, false), 0, 0, 0},
        {"line", Line({0, 0, 0}, {1, 0, 0}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        AcDbObjectId id = c.id;
        AcGePoint3d origin(-7, -7, -7);
        EXPECT_EQ(c.result, QzFun::ent::GetOrigin(id, origin)) << c.name;
        // The point is compared on success alone; what a refused call leaves in it is not fixed by
        // this test.
        if (c.result)
            ExpectPoint(origin, c.x, c.y, c.name);
    }
}

TEST_F(Offset, FindHandleGivesTheFirstIndexOrMinusOne)
{
    AcArray<AcDbObjectId> ids;
    const AcDbObjectId a = Line({0, 0, 0}, {1, 0, 0}), b = Line({0, 1, 0}, {1, 1, 0});
    EXPECT_EQ(-1, QzFun::ent::FindHandle(a.handle(), ids));
    // b is stored at indexes 1 and 2, so the answer 1 shows that the first match wins. A default
    // handle matches no entry and gives -1, the same answer as for an empty array.
    ids.append(a);
    ids.append(b);
    ids.append(b);
    EXPECT_EQ(1, QzFun::ent::FindHandle(b.handle(), ids));
    EXPECT_EQ(-1, QzFun::ent::FindHandle(AcDbHandle(), ids));
}
