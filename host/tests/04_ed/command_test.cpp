// Host commands from a program: ZOOM and UNDO change the view and the undo state, the
// command echo follows CMDECHO, faults and unknown commands change nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Runs host commands through both entry points, the variadic acedCommand and the list-taking
// acedCmd, and checks the state they leave: view centre and height, undo groups and marks, and
// recorded text. That state belongs to the simulated session, so the fixture resets it, fixes the
// screen at 1000 by 500 and clears injected faults afterwards. Tests compare the view as one
// string, taken before and after a command.
class Command : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        host::sim::setScreenSize(1000, 500);
    }
    void TearDown() override { host::sim::clearFaults(); }

    // Opens the block table only long enough to reach model space, appends the line and closes
    // each object after use. The database owns the line once it is appended, so it is closed here
    // and not deleted.
    static void AddLine(double x0, double y0, double x1, double y1)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
        ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(line));
        line->close();
        space->close();
    }
    // Joins centre and height into one text, so a single comparison catches a change in either.
    static std::wstring View() { return host::sim::varText(L"VIEWCTR") + L" " + host::sim::varText(L"VIEWSIZE"); }
};

TEST_F(Command, ZoomExtentsFitsTheDrawingAndPreviousGoesBack)
{
    AddLine(0, 0, 100, 20);
    AddLine(50, -30, 60, 40);
    const std::wstring before = View();
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._zoom", RTSTR, L"e", 0));
    // The lines span x 0 to 100 and y -30 to 40, which gives the centre (50,5) and the height 70.
    // At two pixels across for each one down, the width asks for 100 / 2 = 50.
    EXPECT_EQ(L"(50,5,0) 70", View()) << "height 70 fits; width 100 needs only 50";
    resbuf* list = acutBuildList(RTSTR, L"._zoom", RTSTR, L"_p", 0);
    EXPECT_EQ(RTNORM, acedCmd(list));
    // The list still belongs to the caller after acedCmd, so it is released here.
    acutRelRb(list);
    EXPECT_EQ(before, View());
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._zoom", RTSTR, L"p", RTNONE));
    EXPECT_EQ(before, View()) << "no earlier view: nothing changes";
}

TEST_F(Command, ZoomWindowAndCenter)
{
    const ads_point a = {0, 0, 0}, b = {100, 10, 0};
    resbuf* list = acutBuildList(RTSTR, L"._zoom", RTSTR, L"W", RT3DPOINT, a, RT3DPOINT, b, 0);
    EXPECT_EQ(RTNORM, acedCmd(list));
    acutRelRb(list);
    EXPECT_EQ(L"(50,5,0) 50", View()) << "the width decides: 100 * 500 / 1000";
    const ads_point c = {7, 8, 0};
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_C", RT3DPOINT, c, RTREAL, 12.5, 0));
    EXPECT_EQ(L"(7,8,0) 12.5", View());
}

TEST_F(Command, ZoomExtentsOfAnEmptyDrawingShowsItsLimits)
{
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"ZOOM", RTSTR, L"EXTENTS", 0));
    // A centre of (210,148.5) with height 297 fits a sheet of 420 by 297 from the origin; the
    // width would need only 420 / 2 = 210.
    EXPECT_EQ(L"(210,148.5,0) 297", View());
}

TEST_F(Command, UndoGroupsNestAndMarksCount)
{
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"BE", 0));
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"BE", 0));
    EXPECT_EQ(2, host::sim::undoGroupDepth());
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"E", 0));
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"End", 0));
    // This third end has no open group left, since the two before it closed both; the depth must
    // stay at 0 and not go negative.
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"E", 0));
    EXPECT_EQ(0, host::sim::undoGroupDepth()) << "an END without a group changes nothing";
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"M", 0));
    EXPECT_EQ(1, host::sim::undoMarks());
    // Five group commands and one mark make six: the end without a group is still recorded as run.
    EXPECT_EQ(6u, host::sim::commandsRun().size());
    // The record holds the name without its "._" prefix, while the echo on the command line keeps
    // the prefix as given.
    EXPECT_EQ(L"UNDO BE", host::sim::commandsRun()[0]);
}

TEST_F(Command, EchoFollowsCmdecho)
{
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"BE", 0));
    EXPECT_EQ(L"\n命令: ._UNDO BE", host::sim::commandLine());
    // Drops the first echo, so the empty text expected below can only come from the second
    // command.
    host::sim::clearShown();
    ASSERT_TRUE(host::sim::setVar(L"CMDECHO", short(0)));
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._UNDO", RTSTR, L"E", 0));
    EXPECT_EQ(L"", host::sim::commandLine());
}

TEST_F(Command, RefusedCommandsChangeNothing)
{
    const std::wstring before = View();
    // The injected fault makes the next host command return RTCAN. It is used up by that one call:
    // the refusals further down return RTERROR instead.
    host::sim::failNext(host::sim::Fault::HostCommand, RTCAN);
    EXPECT_EQ(RTCAN, acedCommand(RTSTR, L"._UNDO", RTSTR, L"BE", 0));
    EXPECT_EQ(0, host::sim::undoGroupDepth());
    EXPECT_TRUE(host::sim::commandsRun().empty());

    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._zoom", 0)) << "no option";
    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._zoom", RTSTR, L"W", 0)) << "no corners";
    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._zoom", RTSTR, L"C", RTSTR, L"abc", 0)) << "no centre";
    EXPECT_EQ(RTERROR, acedCmd(nullptr));
    EXPECT_EQ(before, View());

    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._NOSUCHCOMMAND", 0));
    // The count covers the whole test, so the malformed ZOOM calls and the unknown command
    // together leave just one note.
    EXPECT_EQ(1u, host::sim::shown(host::sim::Shown::Note).size());
}

// A number or point that is not finite (given as a value or typed as text) is refused as
// typed input refuses it, and the view stays as it was.
TEST_F(Command, NonFiniteNumbersAndPointsAreRefused)
{
    const double inf = HUGE_VAL, nan = std::nan("");
    // nanZ is undefined in Z alone, so a check of X and Y only would let it through, even though a
    // plan view hardly depends on Z.
    const ads_point fine = {1, 2, 0}, infPoint = {inf, 0, 0}, nanPoint = {0, nan, 0}, nanZ = {0, 0, nan};
    const std::wstring before = View();
    struct Case {
        const char* name;
        resbuf* list;
    } cases[] = {
        {"centre height typed as nan", acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, fine, RTSTR, L"nan", 0)},
        {"centre height typed as inf", acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, fine, RTSTR, L"inf", 0)},
        {"centre height typed out of range",
         acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, fine, RTSTR, L"1e999", 0)},
        {"centre height infinite", acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, fine, RTREAL, inf, 0)},
        {"centre infinite", acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, infPoint, RTREAL, 5.0, 0)},
        {"centre undefined", acutBuildList(RTSTR, L"._zoom", RTSTR, L"C", RTPOINT, nanPoint, RTREAL, 5.0, 0)},
        {"window corner undefined",
         acutBuildList(RTSTR, L"._zoom", RTSTR, L"W", RT3DPOINT, fine, RT3DPOINT, nanZ, 0)},
        {"window corner infinite",
         acutBuildList(RTSTR, L"._zoom", RTSTR, L"W", RT3DPOINT, infPoint, RT3DPOINT, fine, 0)},
    };
    // Each list is built in the table and released here after its call, refused or not. The view
    // is compared after each case, so a change is reported under the name of the case that caused
    // it.
    for (Case& c : cases) {
        EXPECT_EQ(RTERROR, acedCmd(c.list)) << c.name;
        acutRelRb(c.list);
        EXPECT_EQ(before, View()) << c.name;
    }
    // The same refusal must hold for the variadic call, which gets its point from the arguments
    // and not from a ready list.
    EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"._zoom", RTSTR, L"C", RT3DPOINT, nanPoint, RTREAL, 5.0, 0));
    EXPECT_EQ(before, View());
}

}  // namespace
