// The selection engine: filters with -4 groups, the option switches of user selection,
// removing, typed selection keywords, graphics markers, a point without a mode, and the
// spatial index following the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbsymtb.h"
#include "host/sim/db.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

using Ids = std::vector<AcDbObjectId>;

// Each test draws into the session's working database, scripts the user's input first, and then
// runs a selection that consumes it. The helpers hand back object ids, so expected results compare
// as ordered vectors and a change in selection order fails a test just as a wrong member does.
class SSGetEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        host::sim::setScreenSize(1000, 1000);
        host::sim::setView(0, 0, 100);  // 0.1 units a pixel: pick box of 3 pixels is 0.3
    }
    // Both counts must be zero after a test. A test that takes a set directly from acedSSGet has
    // to free it, and a selection that ends one prompt too early fails here through the input it
    // did not read.
    void TearDown() override
    {
        EXPECT_EQ(0, host::sim::openSelectionSets()) << "a set was left open";
        EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over";
    }

    static AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }

    // Takes an entity made with new, hands it to the database and closes it. The entity and its
    // block table record must not stay open, or later opens for selecting, moving or erasing would
    // meet an object already open for write.
    static AcDbObjectId Append(AcDbEntity* ent, const ACHAR* spaceName = ACDB_MODEL_SPACE)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, Db()->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(spaceName, space, AcDb::kForWrite));
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        ent->close();
        space->close();
        return id;
    }
    static AcDbObjectId Line(double x0, double y0, double x1, double y1, AcDbObjectId layer = AcDbObjectId())
    {
        auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
        // With a null id the line keeps the layer a new entity gets by default.
        if (!layer.isNull())
            line->setLayer(layer);
        return Append(line);
    }
    // Colour 256 is ByLayer, the colour index an entity has when none is set; the filter test
    // counts on it comparing as a plain number.
    static AcDbObjectId Circle(double x, double y, double r, int colour = 256)
    {
        auto* c = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
        c->setColorIndex(static_cast<Adesk::UInt16>(colour));
        return Append(c);
    }
    static AcDbObjectId Layer(const wchar_t* name, bool locked)
    {
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(Acad::eOk, Db()->getLayerTable(layers, AcDb::kForWrite));
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        rec->setIsLocked(locked);
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, layers->add(id, rec));
        rec->close();
        layers->close();
        return id;
    }

    // Reads the set in its own order. The length starts at zero, so if acedSSLength fails the
    // result is empty. The set is not freed here.
    static Ids Members(ads_name ss)
    {
        Ids ids;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            acedSSName(ss, i, e);
            acdbGetObjectId(id, e);
            ids.push_back(id);
        }
        return ids;
    }
    // The members of the selection (the set is freed); empty when the call fails, which
    // must then be expectedRc.
    static Ids Select(const wchar_t* mode, const void* a = nullptr, const void* b = nullptr,
                      const resbuf* filter = nullptr, int expectedRc = RTNORM)
    {
        // The -7 values are a marker: if they are still there after a failed call, the engine
        // wrote no set name.
        ads_name ss = {-7, -7};
        const int rc = acedSSGet(mode, a, b, filter, ss);
        // A std::wstring must not be built from a null pointer, and null is a mode the tests
        // really pass.
        EXPECT_EQ(expectedRc, rc) << "mode " << testing::PrintToString(std::wstring(mode ? mode : L"(null)"));
        if (rc != RTNORM) {
            EXPECT_EQ(-7, ss[0]) << "no set on failure";
            return {};
        }
        // The ids are copied out before the set is freed, since its name is of no use afterwards.
        Ids ids = Members(ss);
        acedSSFree(ss);
        return ids;
    }
    static std::vector<std::wstring> Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
};

// Found by a session: a point with no mode text asked the user instead of picking.
TEST_F(SSGetEngine, NullModeWithAPointPicksThereWithoutPrompting)
{
    const AcDbObjectId a = Line(0, 0, 10, 0);
    // The first point is 0.1 from the line, inside the 0.3 pick box; the second is 5 units away.
    const ads_point on = {5, 0.1, 0}, off = {5, 5, 0};
    host::sim::clearShown();
    EXPECT_EQ(Ids{a}, Select(nullptr, on));
    EXPECT_TRUE(Select(nullptr, off, nullptr, nullptr, RTERROR).empty());
    EXPECT_TRUE(Prompts().empty()) << "nothing is asked";
}

TEST_F(SSGetEngine, AClickOnAnEntityPicksItAndAClickBesideItMisses)
{
    const AcDbObjectId a = Line(0, 0, 10, 0), b = Line(20, 0, 30, 0);
    ads_name e = {-1, -1};
    ads_point at = {0, 0, 0};
    host::sim::inputPoint(5, 0.2);
    EXPECT_EQ(RTNORM, acedEntSel(L"\n选择: ", e, at));
    AcDbObjectId id;
    acdbGetObjectId(id, e);
    EXPECT_EQ(a, id);
    // The point handed back is the click itself, with y 0.2, not the nearest point on the line,
    // which would have y 0.
    EXPECT_EQ(0.2, at[Y]);

    host::sim::inputPoint(5, 3);
    EXPECT_EQ(RTERROR, acedEntSel(L"\n选择: ", e, at));
    resbuf errNo{};
    ASSERT_EQ(RTNORM, acedGetVar(L"ERRNO", &errNo));
    EXPECT_EQ(7, errNo.resval.rint) << "the pick found no entity";

    // In a user selection a click on an entity picks it; beside one it starts a window.
    host::sim::inputPoint(25, 0.1);
    // This click hits nothing, so it becomes the first corner. The second corner lies to its
    // right, which makes a window: line a, from x 0 to 10, fits inside (-1,-1) to (11,1), while b
    // starts at x 20. The first click already took b, hence the order b, a.
    host::sim::inputPoint(-1, -1);
    host::sim::inputPoint(11, 1);
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ((Ids{b, a}), Select(L"_")) << "in the order found";
    EXPECT_EQ((std::vector<std::wstring>{L"\n选择对象: ", L"\n选择对象: ", L"\n指定对角点: ", L"\n选择对象: "}),
              Prompts());
}

TEST_F(SSGetEngine, FilterGroupsAndRelationalTests)
{
    // The line has no colour set and so counts as 256. That is why it passes "greater than 1" and
    // fails "unequal to 256".
    const AcDbObjectId red = Circle(0, 0, 1, 1), green = Circle(5, 0, 1, 3), line = Line(0, 5, 1, 5);
    struct Case {
        const char* name;
        resbuf* filter;
        Ids expected;
        int rc;
    };
    // A trailing 0 ends an acutBuildList call, so the entity type has to be given as RTDXF0. Tests
    // side by side must all hold unless a group says otherwise. Worked example for XOR of CIRCLE
    // and colour 1: red meets both and drops out, green meets one and stays, the line meets
    // neither. The malformed cases fail the whole call with RTERROR instead of selecting nothing
    // quietly.
    const Case cases[] = {
        {"or of two types", acutBuildList(-4, L"<OR", RTDXF0, L"LINE", 62, 1, -4, L"OR>", 0), {red, line}, RTNORM},
        {"not", acutBuildList(-4, L"<NOT", RTDXF0, L"CIRCLE", -4, L"NOT>", 0), {line}, RTNORM},
        {"and inside or",
         acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"CIRCLE", 62, 3, -4, L"AND>", RTDXF0, L"LINE", -4, L"OR>", 0),
         {green, line}, RTNORM},
        {"xor", acutBuildList(-4, L"<XOR", RTDXF0, L"CIRCLE", 62, 1, -4, L"XOR>", 0), {green}, RTNORM},
        {"colour greater than", acutBuildList(-4, L">", 62, 1, 0), {green, line}, RTNORM},
        {"colour unequal", acutBuildList(-4, L"!=", 62, 256, 0), {red, green}, RTNORM},
        {"type unequal", acutBuildList(-4, L"<>", RTDXF0, L"CIRC*", 0), {line}, RTNORM},
        {"any type", acutBuildList(-4, L"*", RTDXF0, L"", 0), {red, green, line}, RTNORM},
        {"wild-card list", acutBuildList(RTDXF0, L"line,arc", 0), {line}, RTNORM},
        {"unbalanced", acutBuildList(-4, L"<OR", RTDXF0, L"LINE", 0), {}, RTERROR},
        {"closed without opening", acutBuildList(RTDXF0, L"LINE", -4, L"OR>", 0), {}, RTERROR},
        {"not of two", acutBuildList(-4, L"<NOT", RTDXF0, L"LINE", 62, 1, -4, L"NOT>", 0), {}, RTERROR},
        {"empty group", acutBuildList(-4, L"<AND", -4, L"AND>", 0), {}, RTERROR},
        {"relation at the end", acutBuildList(RTDXF0, L"LINE", -4, L"=", 0), {}, RTERROR},
        {"unknown operator", acutBuildList(-4, L"<MAYBE", 0), {}, RTERROR},
        {"greater on a text", acutBuildList(-4, L">", RTDXF0, L"LINE", 0), {}, RTERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Select(L"_X", nullptr, nullptr, c.filter, c.rc));
        // The lists were all built when the table was initialised, so each one is released here
        // after its only use.
        acutRelRb(c.filter);
    }
    EXPECT_TRUE(host::sim::shown(host::sim::Shown::Note).empty()) << "malformed filters are no gaps";
}

TEST_F(SSGetEngine, LockedLayersOtherSpacesAndEveryEntityAtThePickBox)
{
    const AcDbObjectId locked = Layer(L"Locked", true);
    const AcDbObjectId a = Line(0, 0, 10, 0), b = Line(0, 0.1, 10, 0.1, locked);
    // Halfway between the lines at y 0 and y 0.1, so both are 0.05 away and the choice depends on
    // the rules, not on distance.
    const ads_point both = {5, 0.05, 0};
    EXPECT_EQ(Ids{b}, Select(L"_", both)) << "the newest entity in the pick box";
    EXPECT_EQ((Ids{a, b}), Select(L"_:E", both)) << "every entity in the pick box";
    EXPECT_EQ(Ids{a}, Select(L"_:E:L", both)) << "locked layers left out";

    // At y 0.2 this line is 0.15 from the point, still inside the pick box. Being the newest, it
    // wins the plain pick even from paper space.
    auto* inPaper = new AcDbLine(AcGePoint3d(0, 0.2, 0), AcGePoint3d(10, 0.2, 0));
    const AcDbObjectId p = Append(inPaper, ACDB_PAPER_SPACE);
    EXPECT_EQ(Ids{p}, Select(L"_", both));
    EXPECT_EQ(Ids{b}, Select(L"_:C", both)) << "entities outside the current space left out";

    // A window in a user selection reports what the locked layer kept out.
    host::sim::inputPoint(-1, -1);
    // The top edge at 0.15 encloses the lines at 0 and 0.1 but not the paper space line at 0.2, so
    // exactly one entity is held back by its layer.
    host::sim::inputPoint(11, 0.15);
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ(Ids{a}, Select(L"_:L"));
    EXPECT_EQ((std::vector<std::wstring>{L"\n1 个在锁定的图层上。", L"找到 1 个"}),
              host::sim::shown(host::sim::Shown::CommandLine));
}

TEST_F(SSGetEngine, RemovingWithTheRemovePromptAndTypedSelectionKeywords)
{
    const AcDbObjectId a = Line(0, 0, 1, 1), b = Line(5, 5, 6, 6), c = Line(20, 0, 30, 0);
    // With ":$" the first text is shown while adding and the second while removing.
    const ACHAR* prompts[2] = {L"\n选择轴线: ", L"\n删除轴线: "};
    host::sim::inputText(L"ALL");
    host::sim::inputText(L"r");
    host::sim::inputPick(b, 5.5, 5.5);
    host::sim::inputText(L"a");
    host::sim::inputText(L"c");  // a crossing asked by keyword, drawn to the right
    // Without the keyword, corners drawn to the right would make a window, and line c, starting at
    // x 20, would not fit in it. As a crossing it is found, but it is already selected and counts
    // as a duplicate.
    host::sim::inputPoint(25, -1);
    host::sim::inputPoint(40, 1);
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ((Ids{a, c}), Select(L"_:$", prompts));
    // Eight prompts answer to the eight inputs. Switching to remove or back to add changes the
    // next prompt but reports nothing, so only "ALL", the pick and the crossing give a "found"
    // message.
    EXPECT_EQ((std::vector<std::wstring>{L"\n选择轴线: ", L"\n选择轴线: ", L"\n删除轴线: ", L"\n删除轴线: ",
                                         L"\n选择轴线: ", L"\n指定第一个角点: ", L"\n指定对角点: ",
                                         L"\n选择轴线: "}),
              Prompts());
    EXPECT_EQ((std::vector<std::wstring>{L"找到 3 个", L"找到 1 个, 删除 1 个", L"找到 1 个 (1 个重复)"}),
              host::sim::shown(host::sim::Shown::CommandLine));

    // Select has already freed the earlier set, so the previous selection must outlive the set it
    // came from.
    host::sim::inputText(L"P");  // the previous selection
    host::sim::inputEnter();
    EXPECT_EQ((Ids{a, c}), Select(L"_"));
    // "L" gives c, the entity created last.
    host::sim::inputText(L"L");
    host::sim::inputEnter();
    EXPECT_EQ(Ids{c}, Select(L"_"));
}

TEST_F(SSGetEngine, PointsOnlySingleSelectionAllowsLastOnlyWhenAsked)
{
    const AcDbObjectId a = Line(0, 0, 10, 0), b = Line(0, 5, 10, 5);
    // A missed point finds nothing and starts no window; "L" is refused without "+L".
    host::sim::inputMiss(-1, -1);
    host::sim::inputText(L"L");
    host::sim::inputPick(a, 5, 0);
    host::sim::clearShown();
    EXPECT_EQ(Ids{a}, Select(L"_+.:S"));
    // One prompt each for the miss, the refused "L" and the pick. The pick ends a ":S" selection,
    // so no Enter is scripted; one would be left over in TearDown.
    EXPECT_EQ(std::vector<std::wstring>(3, L"\n选择对象: "), Prompts());
    EXPECT_EQ((std::vector<std::wstring>{L"\n*无效选择*", L"找到 1 个"}),
              host::sim::shown(host::sim::Shown::CommandLine));

    host::sim::inputText(L"L");
    EXPECT_EQ(Ids{b}, Select(L"_+L+.:S"));
}

// Global because the keyword callback receives only the keyword text and has no other way to learn
// which entity to return.
AcDbObjectId g_handOut;

// Returns a new one-member set wrapped in an RTPICKS list, or null if either step fails. Neither
// set nor list is freed here; that falls to the receiver, and TearDown would count a set left
// open.
resbuf* AnswersTheHandedOutEntity(const ACHAR*)
{
    ads_name e, ss;
    if (acdbGetAdsName(e, g_handOut) != Acad::eOk || acedSSAdd(e, nullptr, ss) != RTNORM)
        return nullptr;
    return acutBuildList(RTPICKS, ss, 0);
}

TEST_F(SSGetEngine, SingleSelectionEndsOnARepeatedPickOnlyWithDuplicates)
{
    g_handOut = Line(0, 0, 10, 0);
    ASSERT_EQ(RTNORM, acedSSSetKwordCallbackPtr(AnswersTheHandedOutEntity));
    // The keyword adds the line; picking it again adds nothing, so ":S" goes on.
    host::sim::inputText(L"Take");
    host::sim::inputPick(g_handOut, 5, 0);
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ(Ids{g_handOut}, Select(L"_:S:K", nullptr, L"Take"));
    // Keyword, repeated pick and Enter. The entity the keyword added does not end the single
    // selection, and it prints no message of its own.
    EXPECT_EQ(3u, Prompts().size());
    EXPECT_EQ(std::vector<std::wstring>{L"找到 1 个 (1 个重复)"}, host::sim::shown(host::sim::Shown::CommandLine));
    // With ":D" the repeated pick counts and ends it.
    host::sim::inputText(L"Take");
    host::sim::inputPick(g_handOut, 5, 0);
    host::sim::clearShown();
    EXPECT_EQ(Ids{g_handOut}, Select(L"_:S:D:K", nullptr, L"Take"));
    // No Enter is scripted this time, because the repeated pick is the last input.
    EXPECT_EQ(2u, Prompts().size());
    acedSSSetKwordCallbackPtr(nullptr);
}

TEST_F(SSGetEngine, SelectionDetailsTellTheMethodAndThePolylineSegment)
{
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(10, 0));
    pl->addVertexAt(2, AcGePoint2d(10, 10));
    const AcDbObjectId poly = Append(pl);
    const AcDbObjectId line = Line(20, 0, 30, 0);
    // The second segment runs from (10,0) to (10,10), and segments are numbered from 1, so the
    // marker expected is 2.
    host::sim::inputPick(poly, 10, 5);  // on the second segment
    host::sim::inputPoint(19, -1);
    host::sim::inputPoint(31, 1);
    host::sim::inputEnter();
    ads_name ss;
    // Null mode with no point asks the user, unlike null mode with a point, which picks there
    // directly.
    ASSERT_EQ(RTNORM, acedSSGet(nullptr, nullptr, nullptr, nullptr, ss));
    struct Expect {
        AcDbObjectId id;
        int method, marker;
    };
    // Method 1 is a pick and 2 a window; a member found by window has no segment and so marker 0.
    const Expect expected[] = {{poly, 1, 2}, {line, 2, 0}};
    for (int i = 0; i < 2; ++i) {
        resbuf* chain = nullptr;
        ASSERT_EQ(RTNORM, acedSSNameX(&chain, ss, i));
        AcDbObjectId id;
        // The chain is read by position: after the first node come the method, the entity name and
        // the marker.
        acdbGetObjectId(id, chain->rbnext->rbnext->resval.rlname);
        EXPECT_EQ(expected[i].id, id);
        EXPECT_EQ(expected[i].method, chain->rbnext->resval.rint) << "member " << i;
        EXPECT_EQ(expected[i].marker, chain->rbnext->rbnext->rbnext->resval.rint) << "member " << i;
        acutRelRb(chain);
    }
    acedSSFree(ss);
}

TEST_F(SSGetEngine, TheIndexFollowsMovesErasesAndNewEntities)
{
    std::vector<AcDbObjectId> grid;
    // Circle (i, j) sits at index i * 100 + j, so grid[1] is at (0,10), grid[100] at (10,0) and
    // grid[9999] at (990,990). The window from -2 to 12 encloses the four circles around the
    // origin, whose extents run from -1 to 11.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            grid.push_back(Circle(i * 10.0, j * 10.0, 1.0));
    const ads_point lo = {-2, -2, 0}, hi = {12, 12, 0};
    EXPECT_EQ((Ids{grid[0], grid[1], grid[100], grid[101]}), Select(L"_W", lo, hi));
    EXPECT_LT(host::sim::selectionCandidatesLooked(), 100u) << "only entities near the window are looked at";

    // Moved out, erased, moved in, appended: the next selection sees each change.
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, grid[1], AcDb::kForWrite));
    ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5000, 0, 0)));
    ent->close();
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, grid[100], AcDb::kForWrite));
    ent->erase();
    ent->close();
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, grid[9999], AcDb::kForWrite));
    // Moves the far corner circle from (990,990) to (5,5), inside the window.
    ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-985, -985, 0)));
    ent->close();
    const AcDbObjectId added = Line(3, 3, 4, 4);
    // The circle moved in keeps its place by creation, before the added line and after grid[101].
    EXPECT_EQ((Ids{grid[0], grid[101], grid[9999], added}), Select(L"_W", lo, hi));
    const ads_point nearLo = {5000.5, 9.5, 0}, nearHi = {5001.5, 10.5, 0};  // over its rim at (5001, 10)
    EXPECT_EQ(Ids{grid[1]}, Select(L"_C", nearLo, nearHi)) << "found where it was moved to";

    // A whole new drawing in place of the old one.
    host::sim::resetSession();
    // The same corners held four entities a moment ago. A crossing is used so that even an entity
    // partly inside would show up if the old drawing's index were still answering.
    EXPECT_TRUE(Select(L"_C", lo, hi, nullptr, RTERROR).empty());
}

}  // namespace
