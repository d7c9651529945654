// OFFSET, -BOUNDARY and REGION run from a program. Checked: the entities made (kind,
// geometry, area), what was erased or left, the status and the command-line report; the
// boundaries' areas against Boost.Geometry (the face that holds the point is the part of
// every loop around it less every loop beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "../oracle/bulge_polygon.h"

namespace {

namespace bg = boost::geometry;
using oracle::BMulti;
using oracle::BPoint;
using oracle::BPolygon;
using oracle::V;

// Builds small drawings in the simulated session, runs the construction commands on them and
// inspects the entities that result. The usual path is to add the inputs, note the last entity,
// run the command, then collect what was made after that mark. The mark must be taken after the
// inputs are added and before the command runs, or inputs would count as results. Areas are
// checked against closed formulas, against polygon operations in Boost.Geometry and, for a saved
// drawing, against ezdxf.
constexpr double kPi = 3.14159265358979323846;

class Construct : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // A fresh session with the command echo off, as the library runs these commands.
    static void Reset()
    {
        // Tests that loop over cases call this again for each one. The echo has to be off because
        // several tests compare the complete list of command-line texts, which an echoed command
        // would lengthen.
        host::sim::resetSession();
        host::sim::setVar(L"CMDECHO", short(0));
    }
    void TearDown() override
    {
        // Selection sets are not released with the list that carries them, so a test or helper
        // that forgets acedSSFree fails here.
        EXPECT_EQ(host::sim::openSelectionSets(), 0);
        host::sim::clearFaults();
    }

    static AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }

    // Appends the entity to the current space and returns its id. The database owns the entity
    // from then on, and the pointer is closed here, so callers keep only the id and open the
    // object again when they need it.
    static AcDbObjectId Add(AcDbEntity* e)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite));
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, e));
        // An entity left open for write could not be opened again by the command or by the checks.
        e->close();
        space->close();
        return id;
    }
    static AcDbObjectId Line(double x0, double y0, double x1, double y1)
    {
        return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
    static AcDbObjectId Circle(double x, double y, double r)
    {
        return Add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r));
    }
    // Each vertex carries the bulge of the side that starts at it: the tangent of a quarter of the
    // arc's angle. 0 is a straight side, 1 a half circle turning counter-clockwise, and a negative
    // value turns clockwise.
    static AcDbObjectId Pline(const std::vector<V>& v, bool closed)
    {
        auto* pl = new AcDbPolyline;
        for (const V& p : v)
            pl->addVertexAt(pl->numVerts(), AcGePoint2d(p.x, p.y), p.bulge);
        pl->setClosed(closed);
        return Add(pl);
    }

    // The live entities made after the given one (or all), in creation order.
    static std::vector<AcDbObjectId> After(const ads_name last)
    {
        std::vector<AcDbObjectId> out;
        ads_name cur = {last[0], last[1]}, next = {0, 0};
        // The name (0,0) stands for "no entity yet". A null argument then makes acdbEntNext begin
        // with the first entity of the drawing, so the result holds all of them.
        bool fromStart = last[0] == 0 && last[1] == 0;
        while (acdbEntNext(fromStart ? nullptr : cur, next) == RTNORM) {
            fromStart = false;
            // The entity just found becomes the starting point of the next step; without this the
            // loop would find the same one forever.
            cur[0] = next[0];
            cur[1] = next[1];
            AcDbObjectId id;
            acdbGetObjectId(id, next);
            out.push_back(id);
        }
        return out;
    }
    static void Last(ads_name n)
    {
        // Cleared first, so that in an empty drawing, where acdbEntLast finds nothing, the name
        // stays (0,0) and After starts from the beginning.
        n[0] = n[1] = 0;
        acdbEntLast(n);
    }
    static bool IsErased(AcDbObjectId id)
    {
        AcDbObject* o = nullptr;
        // The last argument allows erased objects to be opened; without it an erased entity would
        // fail to open and be reported as not erased. An id that cannot be opened at all counts as
        // not erased.
        if (acdbOpenObject(o, id, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool erased = o->isErased();
        o->close();
        return erased;
    }
    static double AreaOf(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbEntity(e, id, AcDb::kForRead));
        // Stays -1 for an entity that is neither a curve nor a region, which no expected area can
        // match.
        double a = -1;
        // A region is not a curve in the class tree, so it needs its own cast; cast gives null
        // when the class does not fit.
        if (auto* c = AcDbCurve::cast(e))
            c->getArea(a);
        else if (auto* r = AcDbRegion::cast(e))
            r->getArea(a);
        e->close();
        return a;
    }
    // A selection set of the ids; the caller frees it.
    static void SetOf(const std::vector<AcDbObjectId>& ids, ads_name set)
    {
        // The set comes back through the parameter because the ASSERT macros below return without
        // a value and so need a void function.
        set[0] = set[1] = 0;
        for (const AcDbObjectId& id : ids) {
            ads_name e;
            ASSERT_EQ(Acad::eOk, acdbGetAdsName(e, id));
            // The first call passes no set, which creates one holding the entity; later calls add
            // to that set. With no ids the name stays (0,0).
            ASSERT_EQ(RTNORM, acedSSAdd(e, set[0] == 0 && set[1] == 0 ? nullptr : set, set));
        }
    }
    static resbuf* Str(const wchar_t* s) { return acutBuildList(RTSTR, s, 0); }
};

// The boundary command over a set of entities and a point: "-boundary" "A" "B" "N" set
// "" "" point "".
int RunBoundary(const std::vector<AcDbObjectId>& ids, double x, double y, bool islands = true)
{
    // Built in the same way as in SetOf, with the first entity creating the set.
    ads_name set = {0, 0};
    for (const AcDbObjectId& id : ids) {
        ads_name e;
        acdbGetAdsName(e, id);
        acedSSAdd(e, set[0] == 0 && set[1] == 0 ? nullptr : set, set);
    }
    const ads_point p = {x, y, 0};
    // Island detection is on unless switched off, so only the second form sends "I" and "N", and
    // it does so before the boundary set is chosen.
    resbuf* list = islands
                       ? acutBuildList(RTSTR, L"-boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set,
                                       RTSTR, L"", RTSTR, L"", RTPOINT, p, RTSTR, L"", 0)
                       : acutBuildList(RTSTR, L"-boundary", RTSTR, L"A", RTSTR, L"I", RTSTR, L"N", RTSTR, L"B",
                                       RTSTR, L"N", RTPICKS, set, RTSTR, L"", RTSTR, L"", RTPOINT, p, RTSTR, L"", 0);
    const int rc = acedCmd(list);
    acutRelRb(list);
    // The list and the set are released separately, after the status has been saved; TearDown
    // counts any set still open.
    acedSSFree(set);
    return rc;
}

}  // namespace

// ---- OFFSET ---------------------------------------------------------------------------

TEST_F(Construct, OffsetPutsTheParallelOnTheSideOfThePoint)
{
    const AcDbObjectId line = Line(0, 0, 10, 0);
    // Both rounds offset the same source line. The parallel made in the first round is still in
    // the drawing during the second, which is why the mark is taken anew inside the loop.
    for (double side : {3.0, -3.0}) {
        ads_name before, n;
        Last(before);
        acdbGetAdsName(n, line);
        // The point lies 3 away while the offset distance is 2. The result must be at 2 or -2, so
        // the point chooses the side and has no say in the distance.
        const ads_point p = {5, side, 0};
        resbuf* list = acutBuildList(RTSTR, L"._Offset", RTREAL, 2.0, RTENAME, n, RTPOINT, p, RTSTR, L"", 0);
        EXPECT_EQ(RTNORM, acedCmd(list));
        acutRelRb(list);
        const std::vector<AcDbObjectId> made = After(before);
        ASSERT_EQ(made.size(), 1u);
        AcDbLine* l = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(l, made[0], AcDb::kForRead));
        const double y = side > 0 ? 2 : -2;
        EXPECT_TRUE(l->startPoint().isEqualTo({0, y, 0})) << side;
        EXPECT_TRUE(l->endPoint().isEqualTo({10, y, 0})) << side;
        l->close();
    }
}

TEST_F(Construct, OffsetOfACircleThatWouldVanishIsReportedAndMakesNothing)
{
    const AcDbObjectId circle = Circle(0, 0, 5);
    ads_name before, n;
    Last(before);
    acdbGetAdsName(n, circle);
    const ads_point inside = {1, 0, 0};
    // Going 6 inwards from a radius of 5 would leave a radius of -1, so there is no parallel
    // circle to make.
    resbuf* list = acutBuildList(RTSTR, L"._Offset", RTREAL, 6.0, RTENAME, n, RTPOINT, inside, RTSTR, L"", 0);
    host::sim::clearShown();
    // The command itself counts as completed: the failure shows only in the reported text and in
    // the absence of a new entity.
    EXPECT_EQ(RTNORM, acedCmd(list));
    acutRelRb(list);
    EXPECT_TRUE(After(before).empty());
    EXPECT_EQ(host::sim::shown(host::sim::Shown::CommandLine), std::vector<std::wstring>{L"\n无法偏移该对象。"});
}

TEST_F(Construct, OffsetWithMissingItemsChangesNothing)
{
    const AcDbObjectId line = Line(0, 0, 10, 0);
    ads_name before, n;
    Last(before);
    acdbGetAdsName(n, line);
    // The side point is left out, so a string follows the entity where a point is needed. Unlike
    // the vanishing circle, this is an error in the status.
    resbuf* list = acutBuildList(RTSTR, L"._Offset", RTREAL, 2.0, RTENAME, n, RTSTR, L"", 0);
    EXPECT_EQ(RTERROR, acedCmd(list));
    acutRelRb(list);
    EXPECT_TRUE(After(before).empty());
}

// ---- -BOUNDARY ------------------------------------------------------------------------

TEST_F(Construct, BoundaryOfCrossingLinesIsTheirInnerSquare)
{
    // A '#' of four lines reaching past the corners: the ends sticking out are dropped.
    const std::vector<AcDbObjectId> ids = {Line(-2, 0, 12, 0), Line(-2, 10, 12, 10), Line(0, -2, 0, 12),
                                           Line(10, -2, 10, 12)};
    ads_name before;
    Last(before);
    host::sim::clearShown();
    // The lines run from -2 to 12 and cross at (0,0), (10,0), (10,10) and (0,10); the point (5,5)
    // lies in the cell between them.
    ASSERT_EQ(RTNORM, RunBoundary(ids, 5, 5));
    const std::vector<AcDbObjectId> made = After(before);
    ASSERT_EQ(made.size(), 1u);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pl, made[0], AcDb::kForRead));
    EXPECT_TRUE(pl->isClosed());
    // Four vertices, not five: the polyline is closed by its flag and does not repeat the first
    // point.
    EXPECT_EQ(pl->numVerts(), 4u);
    double area = 0;
    pl->getArea(area);
    EXPECT_NEAR(area, 100.0, 1e-9);
    pl->close();
    EXPECT_EQ(host::sim::shown(host::sim::Shown::CommandLine),
              std::vector<std::wstring>{L"\nBOUNDARY 已创建 1 个多段线"});
    // The boundary is a new entity beside its sources, which must all survive.
    for (const AcDbObjectId& id : ids)
        EXPECT_FALSE(IsErased(id));
}

TEST_F(Construct, BoundaryKeepsArcsExact)
{
    // A circle cut by a line through its centre: the upper half is one line and one arc.
    const std::vector<AcDbObjectId> ids = {Circle(0, 0, 5), Line(-8, 0, 8, 0)};
    ads_name before;
    Last(before);
    // The line runs from -8 to 8, but only the diameter from -5 to 5 bounds the half disc, and
    // (1,2) picks the upper half.
    ASSERT_EQ(RTNORM, RunBoundary(ids, 1, 2));
    const std::vector<AcDbObjectId> made = After(before);
    ASSERT_EQ(made.size(), 1u);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pl, made[0], AcDb::kForRead));
    ASSERT_EQ(pl->numVerts(), 2u);
    double b0 = 0, b1 = 0;
    pl->getBulgeAt(0, b0);
    pl->getBulgeAt(1, b1);
    // Taking the sum of both sizes leaves open which side comes first and which way the arc turns:
    // 0 for the diameter plus 1 for a half circle.
    EXPECT_NEAR(std::fabs(b0) + std::fabs(b1), 1.0, 1e-12) << "one straight side, one half circle";
    double area = 0;
    pl->getArea(area);
    EXPECT_NEAR(area, kPi * 25 / 2, 1e-9);
    pl->close();
}

TEST_F(Construct, BoundaryWithAnIslandMakesTheIslandToo)
{
    const AcDbObjectId outer = Pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    const AcDbObjectId island = Circle(5, 5, 2);
    {
        ads_name before;
        Last(before);
        // The point (1,1) is about 5.66 from the circle's centre, so it is inside the square but
        // outside the island of radius 2.
        ASSERT_EQ(RTNORM, RunBoundary({outer, island}, 1, 1));
        const std::vector<AcDbObjectId> made = After(before);
        ASSERT_EQ(made.size(), 2u);
        // The outer loop comes first and keeps its full area of 100; the island is a polyline of
        // its own and is not subtracted from it.
        EXPECT_NEAR(AreaOf(made[0]), 100.0, 1e-9);
        EXPECT_NEAR(AreaOf(made[1]), kPi * 4, 1e-9);
    }
    // The polylines of the first run are still in the drawing. Taking a new mark keeps them out of
    // the second count, and the explicit boundary set keeps them out of the second search.
    ads_name before;
    Last(before);
    ASSERT_EQ(RTNORM, RunBoundary({outer, island}, 1, 1, false));
    const std::vector<AcDbObjectId> made = After(before);
    ASSERT_EQ(made.size(), 1u) << "island detection off";
    EXPECT_NEAR(AreaOf(made[0]), 100.0, 1e-9);
}

TEST_F(Construct, BoundaryAroundAPointOutsideEveryLoopMakesNothing)
{
    const std::vector<AcDbObjectId> ids = {Circle(0, 0, 5)};
    ads_name before;
    Last(before);
    host::sim::clearShown();
    // Finding no loop is a normal end of the command, as with the vanished circle: RTNORM plus a
    // message.
    EXPECT_EQ(RTNORM, RunBoundary(ids, 20, 0));
    EXPECT_TRUE(After(before).empty());
    EXPECT_EQ(host::sim::shown(host::sim::Shown::CommandLine), std::vector<std::wstring>{L"\n未找到有效的边界。"});
}

TEST_F(Construct, BoundaryUsesOnlyTheNewBoundarySet)
{
    const AcDbObjectId big = Circle(0, 0, 10);
    Circle(0, 0, 3);  // drawn, but not in the set
    ads_name before;
    Last(before);
    // The point (1,0) is inside the small circle too. Had the whole drawing been searched, the
    // nearer loop would give 9 * pi instead of 100 * pi.
    ASSERT_EQ(RTNORM, RunBoundary({big}, 1, 0));
    const std::vector<AcDbObjectId> made = After(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(AreaOf(made[0]), kPi * 100, 1e-9);
}


TEST_F(Construct, BoundaryAreasAgreeWithBoostGeometry)
{
    // Closed outlines (counter-clockwise vertices with bulges) and inner points; the face
    // of the point is the common part of the outlines around it less the others.
    struct Case {
        const char* name;
        std::vector<std::vector<V>> outlines;
        double px, py;
    };
    // The squares overlap from 4 to 6 on both axes: the lens has area 4, and the side holding
    // (1,1) has 36 - 4 = 32. Two vertices with bulge 1 make a full disc, so {3,3,1}, {9,3,1} has
    // centre (6,3) and radius 3.
    const std::vector<Case> cases = {
        {"two overlapping squares, the lens", {{{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}}, {{4, 4, 0}, {10, 4, 0}, {10, 10, 0}, {4, 10, 0}}}, 5, 5},
        {"two overlapping squares, one side", {{{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}}, {{4, 4, 0}, {10, 4, 0}, {10, 10, 0}, {4, 10, 0}}}, 1, 1},
        {"disc through a square", {{{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}}, {{3, 3, 1}, {9, 3, 1}}}, 5, 4},
        {"stadium less a disc", {{{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, {{4, 2, 1}, {6, 2, 1}}}, 8, 2},
        {"bulged bay and a square", {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, -0.6}, {3, 10, 0}, {0, 10, 0}}, {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}}, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        std::vector<AcDbObjectId> ids;
        BMulti face;
        // An empty face cannot serve as the sign that no outline has been taken yet, because an
        // intersection may also turn out empty.
        bool firstAround = true;
        std::vector<BPolygon> beside;
        for (const auto& o : c.outlines) {
            ids.push_back(Pline(o, true));
            // The Boost polygon has straight sides only, so arcs become many short chords. This is
            // why the final comparison allows a relative error of 1e-5.
            const BPolygon poly = oracle::densified(o, 2048);
            if (bg::within(BPoint(c.px, c.py), poly)) {
                if (firstAround) {
                    face.push_back(poly);
                    firstAround = false;
                } else {
                    BMulti cut;
                    // Boost adds its result to the output collection, so each step writes to a
                    // fresh one and then replaces the face.
                    bg::intersection(face, poly, cut);
                    face = cut;
                }
            } else {
                beside.push_back(poly);
            }
        }
        // Subtraction waits until every outline around the point has been intersected. Done in the
        // first loop, an outline listed early would be cut from a face that is still empty, and so
        // have no effect.
        for (const BPolygon& b : beside) {
            BMulti cut;
            bg::difference(face, b, cut);
            face = cut;
        }
        double theirs = 0;
        // Cutting can split the face into several pieces; only the piece that holds the point
        // corresponds to the command's result.
        for (const BPolygon& part : face)
            if (bg::within(BPoint(c.px, c.py), part))
                theirs = bg::area(part);
        ads_name before;
        Last(before);
        ASSERT_EQ(RTNORM, RunBoundary(ids, c.px, c.py));
        const std::vector<AcDbObjectId> made = After(before);
        ASSERT_FALSE(made.empty());
        double ours = AreaOf(made[0]);
        // The first polyline is the outer loop and the others are islands in it. For the stadium
        // with a disc this is (40 + 4 * pi) - pi, about 49.42.
        for (std::size_t k = 1; k < made.size(); ++k)
            ours -= AreaOf(made[k]);
        EXPECT_NEAR(ours, theirs, 1e-5 * theirs);
    }
}

// ---- REGION ---------------------------------------------------------------------------

TEST_F(Construct, RegionFromClosedCurvesAndChainsErasesWhatItUsedByDelobj)
{
    // Runs the same drawing with DELOBJ on and off; the regions made must be equal, and only the
    // fate of the source curves differs.
    for (short delobj : {short(1), short(0)}) {
        SCOPED_TRACE(delobj);
        Reset();
        ASSERT_TRUE(host::sim::setVar(L"DELOBJ", delobj));
        const AcDbObjectId circle = Circle(0, 0, 1);
        // The third line runs from (10,0) to (14,3), against the direction of the other two, so
        // the chain closes only if lines may be joined at either end. The triangle has area 4 * 3
        // / 2 = 6.
        const std::vector<AcDbObjectId> chain = {Line(10, 0, 14, 0), Line(14, 0, 14, 3), Line(10, 0, 14, 3)};
        const AcDbObjectId loose = Line(20, 0, 25, 0);
        std::vector<AcDbObjectId> all = chain;
        all.push_back(circle);
        all.push_back(loose);
        ads_name set, before;
        SetOf(all, set);
        // The circle, the chain and the loose line are already drawn, so only the regions come
        // after this mark.
        Last(before);
        host::sim::clearShown();
        resbuf* list = acutBuildList(RTSTR, L"._Region", RTPICKS, set, RTSTR, L"", 0);
        EXPECT_EQ(RTNORM, acedCmd(list));
        acutRelRb(list);
        acedSSFree(set);
        const std::vector<AcDbObjectId> made = After(before);
        ASSERT_EQ(made.size(), 2u);
        std::vector<double> areas = {AreaOf(made[0]), AreaOf(made[1])};
        // Sorted so that the test does not depend on which region is made first: pi comes before
        // 6.
        std::sort(areas.begin(), areas.end());
        EXPECT_NEAR(areas[0], kPi, 1e-9);
        EXPECT_NEAR(areas[1], 6.0, 1e-9);
        for (const AcDbObjectId& id : chain)
            EXPECT_EQ(IsErased(id), delobj != 0);
        EXPECT_EQ(IsErased(circle), delobj != 0);
        EXPECT_FALSE(IsErased(loose)) << "a curve in no loop stays";
        // The two loops are the circle and the triangle; the loose line adds nothing to either
        // count.
        EXPECT_EQ(host::sim::shown(host::sim::Shown::CommandLine),
                  (std::vector<std::wstring>{L"\n已提取 2 个环。", L"\n已创建 2 个面域。"}));
    }
}

// ---- an independent reader ------------------------------------------------------------

TEST_F(Construct, BoundaryPolylinesSavedToAFileReadTheSameInEzdxf)
{
    struct stat st {};
    // The import is tried only when the interpreter exists; a missing package skips the test and
    // does not fail it.
    if (::stat("/usr/bin/python3", &st) != 0 || std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // A stadium cut by a disc: the boundary holds arcs both ways.
    const std::vector<AcDbObjectId> ids = {Pline({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, true),
                                           Circle(5, 4, 2)};
    ads_name before;
    Last(before);
    // The circle meets the top side y = 4 at x = 3 and x = 7 and reaches down to y = 2. The point
    // (5,1) lies below it, so the face is the stadium less half a disc: 40 + 4 * pi - 2 * pi,
    // about 46.28.
    ASSERT_EQ(RTNORM, RunBoundary(ids, 5, 1));
    const std::vector<AcDbObjectId> made = After(before);
    ASSERT_EQ(made.size(), 1u);
    const double ours = AreaOf(made[0]);
    ASSERT_EQ(Acad::eOk, Db()->saveAs(L"C:\\boundary.dxf", false, AcDb::kDHL_CURRENT));
    // The drawing is saved under a Windows path of the simulation; the reader runs on the real
    // system and needs the actual file behind it.
    const std::string file = host::sim::realPath(L"C:\\boundary.dxf");
    // Prints the number of audit errors, then one area for each LWPOLYLINE in model space: the
    // stadium drawn first, then the boundary. The circle is not a polyline and adds no number.
    // Error output is merged in, so a failed run shows its message in the assertion below.
    const std::string cmd = "/usr/bin/python3 -c \"import sys, ezdxf; from ezdxf import path; from ezdxf.math import area; "
                            "d = ezdxf.readfile(sys.argv[1]); a = d.audit(); "
                            "print(len(a.errors), ' '.join('%.9f' % area(list(path.make_path(e).flattening(1e-5))) "
                            "for e in d.modelspace().query('LWPOLYLINE')))\" '" + file + "' 2>&1";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096] = {0};
    // One byte less than the buffer is read, so the text stays zero-terminated when it is printed
    // as a string.
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    ::pclose(p);
    int errors = -1;
    double stadium = 0, theirs = 0;
    // All three numbers must be read; a Python error message or a missing polyline stops the test
    // here.
    ASSERT_EQ(3, std::sscanf(std::string(buf, n).c_str(), "%d %lf %lf", &errors, &stadium, &theirs)) << buf;
    EXPECT_EQ(errors, 0);
    // ezdxf flattens arcs through curve approximations: close, not exact; chords alone
    // would miss by a quarter.
    EXPECT_NEAR(stadium, 40 + kPi * 4, 2e-4 * stadium);
    EXPECT_NEAR(theirs, ours, 2e-4 * ours);
}
