// PEDIT run from a program: Multiple selection, lines and arcs converted, Join with a fuzz
// distance and the join type Both. Checked: the polylines made (vertices, bulges, closure,
// layer), the pieces erased or left, the status, and the command-line echo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A piece to draw: a line (a to b), an arc (centre, radius, angles in radians, counter-
// clockwise) or an open lightweight polyline (points with bulges).
struct Shape {
    // Add reads n by position according to kind: a Line needs four numbers and an Arc five, and
    // neither length is checked before indexing. A Pline takes triples.
    enum Kind { Line, Arc, Pline } kind;
    std::vector<double> n;  // Line: x0 y0 x1 y1; Arc: cx cy r a0 a1; Pline: x y bulge ...
};

// A polyline expected: its vertices as x y bulge triples, and whether it is closed.
struct Result {
    // A bulge belongs to the segment that starts at its vertex. In {5, 0, 1, -5, 0, 0, 4.9, 0, 0}
    // the 1 makes the segment from (5, 0) to (-5, 0) a half circle. On the last vertex of an open
    // polyline it shapes no segment, and the expected lists hold 0 there.
    std::vector<double> xyb;
    // When true, the segment from the last vertex back to the first is implied, so the start point
    // is not listed again: four lines around a square give four vertices, not five.
    bool closed;
};

// Fixture for one drawing per test: Add draws the pieces and returns their ids, Join or a
// hand-built item list runs the command on a selection set of them, then Polylines reads the model
// space back and Erased tells what became of the pieces.
class Pedit : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { host::sim::clearFaults(); }

    static AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }

    // A failing ASSERT_EQ returns from this helper alone, so the calling test goes on without the
    // layer. The record belongs to the table once it is added, which is why it is closed here and
    // not deleted.
    static void AddLayer(const wchar_t* name)
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Acad::eOk, Db()->getLayerTable(table, AcDb::kForWrite));
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        EXPECT_EQ(Acad::eOk, table->add(rec));
        rec->close();
        table->close();
    }

    // Draws the shape in the model space on the layer; the database owns it.
    static AcDbObjectId Add(const Shape& s, const wchar_t* layer = L"0")
    {
        AcDbEntity* e = nullptr;
        // The angles of an arc run counter-clockwise from n[3] to n[4], so a start of 3π/2 and an
        // end of π/2 means the half circle through angle zero.
        const std::vector<double>& n = s.n;
        if (s.kind == Shape::Line) {
            e = new AcDbLine(AcGePoint3d(n[0], n[1], 0), AcGePoint3d(n[2], n[3], 0));
        } else if (s.kind == Shape::Arc) {
            e = new AcDbArc(AcGePoint3d(n[0], n[1], 0), n[2], n[3], n[4]);
        } else {
            auto* pl = new AcDbPolyline;
            // Takes whole triples; one or two numbers left at the end are ignored. Passing
            // numVerts() as the index appends, so the vertices keep the order of the list.
            for (std::size_t i = 0; i + 2 < n.size(); i += 3)
                pl->addVertexAt(pl->numVerts(), AcGePoint2d(n[i], n[i + 1]), n[i + 2]);
            e = pl;
        }
        // The layer is given by name, so a layer other than "0" must be in the table first; the
        // layer test calls AddLayer before Add for this reason.
        e->setLayer(layer);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite));
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, e));
        // Both objects are closed before the id goes back. Left open for write, they could not be
        // opened again by the next Add or by the command under test.
        e->close();
        space->close();
        return id;
    }

    // The live polylines of the model space, as results, in creation order.
    static std::vector<Result> Polylines(std::vector<std::wstring>* layers = nullptr)
    {
        // Walks the database entity by entity and keeps what opens as an AcDbPolyline. With layers
        // given, the layer names are appended in step with the results, so layers[k] goes with
        // result k as long as the layer records open.
        std::vector<Result> out;
        ads_name e = {0, 0}, prev = {0, 0};
        bool first = true;
        while (acdbEntNext(first ? nullptr : prev, e) == RTNORM) {
            first = false;
            // The position is saved before the open is tried: the continue below would otherwise
            // ask for the successor of the same entity again and the loop would not end.
            prev[0] = e[0], prev[1] = e[1];
            AcDbObjectId id;
            acdbGetObjectId(id, e);
            AcDbPolyline* pl = nullptr;
            // The typed open fails for an entity of another class, and that is how lines and arcs
            // are passed over.
            if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk)
                continue;
            Result r{{}, pl->isClosed()};
            for (unsigned int i = 0; i < pl->numVerts(); ++i) {
                AcGePoint2d p;
                double b = 0;
                pl->getPointAt(i, p);
                pl->getBulgeAt(i, b);
                r.xyb.insert(r.xyb.end(), {p.x, p.y, b});
            }
            if (layers) {
                AcDbLayerTableRecord* rec = nullptr;
                if (acdbOpenObject(rec, pl->layerId(), AcDb::kForRead) == Acad::eOk) {
                    const ACHAR* name = nullptr;
                    rec->getName(name);
                    // The name is copied into a wstring while the record is still open, because
                    // the pointer from getName refers to the record's own text.
                    layers->push_back(name ? name : L"");
                    rec->close();
                }
            }
            pl->close();
            out.push_back(r);
        }
        return out;
    }

    static bool Erased(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        // The last argument lets an erased object be opened. Without it the open would fail for
        // the very pieces this must detect, and the answer would be false. An id that cannot be
        // opened at all counts as not erased.
        if (acdbOpenAcDbEntity(e, id, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool erased = e->isErased();
        e->close();
        return erased;
    }

    // Makes a selection set of a and b (the caller frees it); the status of making it.
    static int SetOfTwo(AcDbObjectId a, AcDbObjectId b, ads_name set)
    {
        ads_name e = {0, 0};
        acdbGetAdsName(e, a);
        // A null set argument makes a new set holding e. If that fails there is no set to fill or
        // free, so the status goes straight back.
        const int rc = acedSSAdd(e, nullptr, set);
        if (rc != RTNORM)
            return rc;
        acdbGetAdsName(e, b);
        // The set is both input and output here, so b is added in place and the order is a, then
        // b.
        acedSSAdd(e, set, set);
        return rc;
    }

    // Runs the item list the library's polyline toolkit sends, over a set of the ids (the
    // list here ends with 0).
    static int Join(const std::vector<AcDbObjectId>& ids, double fuzz)
    {
        // Starts from an empty set, so an empty id list still gives the command a set to work on.
        // The order of ids is the order of the members, which decides the first piece of a chain.
        ads_name set = {0, 0};
        EXPECT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, set));
        for (const AcDbObjectId& id : ids) {
            ads_name e;
            acdbGetAdsName(e, id);
            acedSSAdd(e, set, set);
        }
        // In order: the command, Multiple, the set, an empty string to end the selection, Y to
        // convert, J for Join, J again for the join type, B for Both, the fuzz, and an empty
        // string to leave the command. The final 0 ends the argument list of acutBuildList and is
        // no item.
        resbuf* list = acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y",
                                     RTSTR, L"J", RTSTR, L"J", RTSTR, L"B", RTREAL, fuzz, RTSTR, L"", 0);
        // The status is kept before the list and the set are released, so both are given back
        // whether or not the command succeeded.
        const int status = acedCmd(list);
        acutRelRb(list);
        acedSSFree(set);
        return status;
    }
};

// Compares by position, so want must list the polylines in creation order. Names lead the failure
// texts because many table cases share this function.
void ExpectSame(const std::vector<Result>& want, const std::vector<Result>& got, const std::string& name)
{
    // The two size checks are ASSERTs because the loops below index both vectors by the size of
    // want; a mismatch returns from here before an index can run past the end.
    ASSERT_EQ(want.size(), got.size()) << name << ": number of polylines";
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(want[k].closed, got[k].closed) << name << ": closure of polyline " << k;
        ASSERT_EQ(want[k].xyb.size(), got[k].xyb.size()) << name << ": vertices of polyline " << k;
        // The flat index is turned back into a vertex for the message: i = 5 is vertex 1 and, as 5
        // % 3 is 2, its bulge.
        for (std::size_t i = 0; i < want[k].xyb.size(); ++i)
            EXPECT_NEAR(want[k].xyb[i], got[k].xyb[i], 1e-9)
                << name << ": polyline " << k << " vertex " << i / 3 << (i % 3 == 2 ? " bulge" : " coordinate");
    }
}

struct JoinCase {
    const char* name;
    // Order matters: the chain takes its direction from the first piece, and the expected vertices
    // are listed in that direction.
    std::vector<Shape> pieces;
    // The largest gap between two ends that may still be joined: 0.5 is bridged with a fuzz of
    // 1.0, while a gap of 2 is not.
    double fuzz;
    std::vector<Result> want;  // the polylines of the model space afterwards
};

// A bulge is the tangent of a quarter of the included angle, positive for counter-clockwise: π/2
// gives tan(π/8), about 0.4142, and a half circle gives tan(π/4) = 1.
const double kQuarter = std::tan(kPi / 8);  // bulge of a quarter circle

TEST_F(Pedit, JoinsChainsOfLinesArcsAndPolylines)
{
    // Traced: the arc about (10, 5) with radius 5 from -π/2 to 0 runs from (10, 0) to (15, 5), so
    // the line's end takes bulge +kQuarter. From π to 3π/2 it runs from (5, 5) to (10, 0); the
    // chain enters at its end, hence -kQuarter. With the ends 0.5 apart, lines in line share one
    // vertex at 10.5, while lines at an angle keep both ends and gain a segment. The half circle
    // closes although the line stops at 4.9, as the gap of 0.1 is below 0.2.
    const std::vector<JoinCase> cases = {
        {"two lines end to end", {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {10, 0, 10, 5}}}, 0.01,
         {{{0, 0, 0, 10, 0, 0, 10, 5, 0}, false}}},
        {"a line and an arc", {{Shape::Line, {0, 0, 10, 0}}, {Shape::Arc, {10, 5, 5, -kPi / 2, 0}}}, 0.01,
         {{{0, 0, 0, 10, 0, kQuarter, 15, 5, 0}, false}}},
        {"an arc across angle zero keeps its counter-clockwise sweep",
         {{Shape::Line, {-5, -5, 0, -5}}, {Shape::Arc, {0, 0, 5, 3 * kPi / 2, kPi / 2}}}, 0.01,
         {{{-5, -5, 0, 0, -5, 1, 0, 5, 0}, false}}},
        {"a reversed piece: the arc runs back to the line's end",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Arc, {10, 5, 5, -kPi / 2, 0}}, {Shape::Line, {15, 20, 15, 5}}},
         0.01,
         {{{0, 0, 0, 10, 0, kQuarter, 15, 5, 0, 15, 20, 0}, false}}},
        {"a reversed arc turns clockwise",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Arc, {10, 5, 5, kPi, 3 * kPi / 2}}}, 0.01,
         {{{0, 0, 0, 10, 0, -kQuarter, 5, 5, 0}, false}}},
        {"a piece joined at the chain's start",
         {{Shape::Line, {10, 0, 20, 0}}, {Shape::Pline, {0, 5, 1, 10, 0, 0}}}, 0.01,
         {{{0, 5, 1, 10, 0, 0, 20, 0, 0}, false}}},
        {"a gap within the fuzz between lines at an angle adds a segment",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {10, 0.5, 10, 5}}}, 1.0,
         {{{0, 0, 0, 10, 0, 0, 10, 0.5, 0, 10, 5, 0}, false}}},
        {"a gap within the fuzz between lines in line is closed by extending",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {10.5, 0, 20, 0}}}, 1.0,
         {{{0, 0, 0, 10.5, 0, 0, 20, 0, 0}, false}}},
        {"a gap beyond the fuzz joins nothing; lines still become polylines",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {12, 0, 20, 0}}}, 1.0,
         {{{0, 0, 0, 10, 0, 0}, false}, {{12, 0, 0, 20, 0, 0}, false}}},
        {"a closed chain",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {10, 0, 10, 10}}, {Shape::Line, {0, 10, 10, 10}},
          {Shape::Line, {0, 0, 0, 10}}},
         0.01,
         {{{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}, true}}},
        {"a half circle and a line close within the fuzz",
         {{Shape::Arc, {0, 0, 5, 0, kPi}}, {Shape::Line, {-5, 0, 4.9, 0}}}, 0.2,
         {{{5, 0, 1, -5, 0, 0, 4.9, 0, 0}, true}}},
        {"a line drawn twice folds back into one closed polyline",
         {{Shape::Line, {0, 0, 5, 0}}, {Shape::Line, {0, 0, 5, 0}}}, 1e-7, {{{0, 0, 0, 5, 0, 0}, true}}},
        {"two separate chains give two polylines",
         {{Shape::Line, {0, 0, 10, 0}}, {Shape::Line, {0, 50, 10, 50}}, {Shape::Line, {10, 0, 10, 5}},
          {Shape::Line, {10, 50, 10, 55}}},
         0.01,
         {{{0, 0, 0, 10, 0, 0, 10, 5, 0}, false}, {{0, 50, 0, 10, 50, 0, 10, 55, 0}, false}}},
    };
    for (const JoinCase& c : cases) {
        // SetUp runs once for the whole test, not once per case. Without this reset the polylines
        // of earlier cases would be counted in the next one.
        host::sim::resetSession();
        std::vector<AcDbObjectId> ids;
        for (const Shape& s : c.pieces)
            ids.push_back(Add(s));
        EXPECT_EQ(RTNORM, Join(ids, c.fuzz)) << c.name;
        ExpectSame(c.want, Polylines(), c.name);
        // Holds for the case that joins nothing too: converting a line already replaces it with a
        // new polyline, so the old id is erased.
        for (std::size_t k = 0; k < ids.size(); ++k)
            EXPECT_TRUE(Erased(ids[k])) << c.name << ": piece " << k << " is replaced";
    }
}

TEST_F(Pedit, ResultTakesTheFirstPiecesLayerAndTheCommandIsEchoed)
{
    AddLayer(L"墙");
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}}, L"墙");
    // Drawn on layer "0", so the two pieces disagree and the layer of the result shows which one
    // it came from.
    const AcDbObjectId b = Add({Shape::Line, {10, 0, 10, 5}});
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, Join({a, b}, 0.5));
    std::vector<std::wstring> layers;
    EXPECT_EQ(1u, Polylines(&layers).size());
    EXPECT_EQ(std::vector<std::wstring>{L"墙"}, layers);
    // The items are echoed with one space between them, the set as <对象> and the real with six
    // decimals. The empty strings leave their mark as the double space after the set and the space
    // at the end.
    EXPECT_EQ(L"\n命令: ._pedit m <对象>  Y J J B 0.500000 ", host::sim::commandLine());
    // Guards the call of back() below, which is undefined on an empty list.
    ASSERT_FALSE(host::sim::commandsRun().empty());
    // The command name is recorded in capitals without its "._" prefix, while the answers stay as
    // they were sent, here a small "m".
    EXPECT_EQ(L"PEDIT m <对象>  Y J J B 0.500000 ", host::sim::commandsRun().back());
}

TEST_F(Pedit, LonePolylineStaysAndTheStrayConvertAnswerIsRefused)
{
    // With only polylines selected there is no convert question: the "Y" is refused as
    // an option and the command goes on with the join.
    const AcDbObjectId a = Add({Shape::Pline, {0, 0, 0, 10, 0, 0}});
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, Join({a}, 0.5));
    // The polyline keeps its own id, unlike a converted line, which is erased and replaced.
    EXPECT_FALSE(Erased(a));
    ExpectSame({{{0, 0, 0, 10, 0, 0}, false}}, Polylines(), "lone polyline");
    // Searched for and not compared whole, since the refusal stands among the echoed items.
    EXPECT_NE(std::wstring::npos, host::sim::commandLine().find(L"无效选项关键字")) << host::sim::commandLine();
}

TEST_F(Pedit, JoinTypeAddBridgesEvenLinesInLine)
{
    // The same two lines that join type Both merges at 10.5. Here the vertices at 10 and 10.5 both
    // stay, with a segment of 0.5 between them, giving four vertices instead of three.
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}});
    const AcDbObjectId b = Add({Shape::Line, {10.5, 0, 20, 0}});
    ads_name set = {0, 0};
    ASSERT_EQ(RTNORM, SetOfTwo(a, b, set));
    // The second empty string answers the convert question with its default, which converts the
    // lines. The fuzz goes in as the text "1" and not as a real, and still covers the gap of 0.5.
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._pedit", RTSTR, L"M", RTPICKS, set, RTSTR, L"", RTSTR, L"", RTSTR,
                                  L"JOIN", RTSTR, L"JOINTYPE", RTSTR, L"ADD", RTSTR, L"1", RTSTR, L"", 0));
    acedSSFree(set);
    ExpectSame({{{0, 0, 0, 10, 0, 0, 10.5, 0, 0, 20, 0, 0}, false}}, Polylines(), "join type add");
}

TEST_F(Pedit, AnswerNoLeavesLinesAndArcsAlone)
{
    // The line ends exactly where the polyline starts, at (10, 0), so the two would join if the
    // line took part. The N keeps it out, and the polyline is left with no partner.
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}});
    const AcDbObjectId b = Add({Shape::Pline, {10, 0, 0, 20, 0, 0}});
    ads_name set = {0, 0};
    ASSERT_EQ(RTNORM, SetOfTwo(a, b, set));
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_PEDIT", RTSTR, L"_M", RTPICKS, set, RTSTR, L"", RTSTR, L"N", RTSTR,
                                  L"_J", RTREAL, 0.1, RTSTR, L"", 0));
    acedSSFree(set);
    EXPECT_FALSE(Erased(a));
    EXPECT_FALSE(Erased(b));
    // The line is still in the model space, but Polylines passes over it, so one unchanged result
    // is expected.
    ExpectSame({{{10, 0, 0, 20, 0, 0}, false}}, Polylines(), "answer no");
}

TEST_F(Pedit, UnfinishedOrWrongItemsChangeNothing)
{
    // The lines touch at (10, 0), so a complete list would convert and join them; that nothing
    // happens is due to the items alone.
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}});
    const AcDbObjectId b = Add({Shape::Line, {10, 0, 10, 5}});
    ads_name set = {0, 0};
    ASSERT_EQ(RTNORM, SetOfTwo(a, b, set));
    const ads_point p = {1, 2, 0};
    struct Wrong {
        const char* name;
        // Each entry owns its list until the loop releases it. The six lists share one set, which
        // therefore has to stay open until the loop is over.
        resbuf* list;
    } lists[] = {
        {"no end of the command",
         acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR, L"J", RTREAL,
                       0.1, 0)},
        {"no end of the selection", acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, 0)},
        {"a point where the fuzz goes",
         acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR, L"J",
                       RTPOINT, p, RTSTR, L"", 0)},
        {"a negative fuzz",
         acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR, L"J", RTREAL,
                       -1.0, RTSTR, L"", 0)},
        {"an option the host has not built",
         acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR, L"W", RTREAL,
                       1.0, RTSTR, L"", 0)},
        {"items after the end",
         acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR, L"", RTSTR,
                       L"J", 0)},
    };
    for (Wrong& w : lists) {
        EXPECT_EQ(RTERROR, acedCmd(w.list)) << w.name;
        acutRelRb(w.list);
        // The status alone would not show a command that converted the lines and failed
        // afterwards, so the drawing is checked after each list.
        EXPECT_FALSE(Erased(a)) << w.name;
        EXPECT_FALSE(Erased(b)) << w.name;
        EXPECT_TRUE(Polylines().empty()) << w.name;
    }
    acedSSFree(set);
    // Counted over the six lists together: the unbuilt option leaves one note, and the other five
    // refusals leave none.
    EXPECT_EQ(1u, host::sim::shown(host::sim::Shown::Note).size()) << "the unbuilt option is noted";
}

// A join fuzz that is not finite, typed as text or given as a number, is refused and
// nothing is joined.
TEST_F(Pedit, NonFiniteFuzzIsRefused)
{
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}});
    const AcDbObjectId b = Add({Shape::Line, {10, 0, 10, 5}});
    ads_name set = {0, 0};
    ASSERT_EQ(RTNORM, SetOfTwo(a, b, set));
    // "1e999" looks like an ordinary number but is too large for a double, so it belongs with the
    // spelled-out infinities.
    for (const wchar_t* typed : {L"nan", L"inf", L"-inf", L"1e999", L"infinity"}) {
        resbuf* list = acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR,
                                     L"J", RTSTR, typed, RTSTR, L"", 0);
        // Narrowing character by character is enough for the message because the typed texts are
        // plain ASCII.
        EXPECT_EQ(RTERROR, acedCmd(list)) << std::string(typed, typed + wcslen(typed));
        acutRelRb(list);
    }
    // The same values as reals, which reach the command without any parsing of text, so this path
    // needs its own check.
    for (double given : {HUGE_VAL, std::nan("")}) {
        resbuf* list = acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y", RTSTR,
                                     L"J", RTREAL, given, RTSTR, L"", 0);
        EXPECT_EQ(RTERROR, acedCmd(list));
        acutRelRb(list);
    }
    // One look after both loops covers the seven attempts: a single accepted fuzz would have
    // erased the lines and left a polyline behind.
    EXPECT_FALSE(Erased(a));
    EXPECT_FALSE(Erased(b));
    EXPECT_TRUE(Polylines().empty());
    acedSSFree(set);
}

TEST_F(Pedit, SinglePickIsNotBuilt)
{
    const AcDbObjectId a = Add({Shape::Line, {0, 0, 10, 0}});
    ads_name e = {0, 0};
    acdbGetAdsName(e, a);
    // Names the entity directly instead of going through Multiple. It is refused with a note, and
    // the line is not converted although Y was sent.
    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._pedit", RTENAME, e, RTSTR, L"Y", RTSTR, L"", 0));
    EXPECT_FALSE(Erased(a));
    EXPECT_EQ(1u, host::sim::shown(host::sim::Shown::Note).size());
}

}  // namespace
