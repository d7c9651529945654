// Picking by the user as scripted sessions: the recorded prompts and command-line text
// are compared with the exact expected sequence.
#include <vector>

#include <host/db/dbents.h>
#include <host/sim/ed.h>

#include "QzTestFixture.h"
#include "qzbase/editor/QzSelect.h"

namespace {

class PickTest : public QzLibTest {
protected:
    static AcDbObjectId Append(AcDbEntity* ent)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, Db()->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        ent->close();
        space->close();
        return id;
    }
    void TearDown() override
    {
        EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over";
        QzLibTest::TearDown();
    }
    static std::vector<AcDbObjectId> Vec(const AcDbObjectIdArray& ids)
    {
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    static std::vector<std::wstring> Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
};

TEST_F(PickTest, WindowOrCrossingFromAGivenCorner)
{
    // The line crosses the rectangle (0..10, 10..20) only; the small circle lies inside.
    const AcDbObjectId inside = Append(new AcDbCircle(AcGePoint3d(5, 15, 0), AcGeVector3d::kZAxis, 1));
    const AcDbObjectId across = Append(new AcDbLine(AcGePoint3d(-5, 12, 0), AcGePoint3d(5, 12, 0)));
    AcDbObjectIdArray ids;
    ids.append(AcDbObjectId());  // emptied first
    AcGePoint3d other(-1, -1, -1);

    host::sim::inputPoint(0, 20);  // to the left: a crossing
    EXPECT_EQ(RTNORM, QzFun::cad::WOrCSel(AcGePoint3d(10, 10, 0), other, ids));
    EXPECT_EQ((std::vector<AcDbObjectId>{inside, across}), Vec(ids));
    EXPECT_TRUE(other.isEqualTo(AcGePoint3d(0, 20, 0)));

    host::sim::inputPoint(10, 20);  // to the right: a window
    EXPECT_EQ(RTNORM, QzFun::cad::WOrCSel(AcGePoint3d(0, 10, 0), ids));
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Vec(ids));

    host::sim::inputPoint(100, 120);  // nothing there: still RTNORM
    EXPECT_EQ(RTNORM, QzFun::cad::WOrCSel(AcGePoint3d(90, 110, 0), ids));
    EXPECT_TRUE(ids.isEmpty());

    host::sim::inputEsc();
    EXPECT_EQ(RTCAN, QzFun::cad::WOrCSel(AcGePoint3d(0, 10, 0), ids));
    EXPECT_EQ(std::vector<std::wstring>(4, L""), Prompts()) << "the corner is asked without a prompt";
    EXPECT_EQ(0, host::sim::openSelectionSets());
}

TEST_F(PickTest, LinesAndArcsOnly)
{
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(5, 5, 0), 2, 0, 3));
    Append(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1));
    AcDbObjectIdArray ids;

    host::sim::inputPoint(-1, -1);
    host::sim::inputPoint(20, 20);
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, QzFun::cad::SelectLineAndArcFromUser(ids, L"", false));
    EXPECT_EQ((std::vector<AcDbObjectId>{line, arc}), Vec(ids));
    EXPECT_EQ((std::vector<std::wstring>{L"请选择对象：", L"\n指定对角点: ", L"请选择对象："}), Prompts());
    EXPECT_EQ(std::vector<std::wstring>{L"找到 2 个"}, host::sim::shown(host::sim::Shown::CommandLine));

    // Single: the first pick ends it; a missed point starts no window.
    host::sim::inputMiss(50, 50);
    host::sim::inputPick(arc, 7, 5);
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, QzFun::cad::SelectLineAndArcFromUser(ids, L"\n选择轴线: ", true));
    EXPECT_EQ(std::vector<AcDbObjectId>{arc}, Vec(ids));
    EXPECT_EQ(std::vector<std::wstring>(2, L"\n选择轴线: "), Prompts());

    host::sim::inputEnter();
    EXPECT_EQ(RTNONE, QzFun::cad::SelectLineAndArcFromUser(ids, L"", true));
    EXPECT_TRUE(ids.isEmpty());
    host::sim::inputEsc();
    EXPECT_EQ(RTCAN, QzFun::cad::SelectLineAndArcFromUser(ids, L"", false));
    EXPECT_EQ(0, host::sim::openSelectionSets());
}

}  // namespace

#include <host/sim/ui.h>

#include "qzbase/editor/QzWinMsgFilter.h"

namespace {

// Single picks and picks that become windows, driven by clicks in the drawing view.
class SinglePickTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        host::sim::setScreenSize(1600, 900);
        host::sim::setView(10, 10, 90);  // 10 pixels a drawing unit
    }
    // A left click in the view at the world point.
    static void ClickAt(double x, double y)
    {
        CPoint px;
        ASSERT_TRUE(acedCoordFromWorldToPixel(0, AcGePoint3d(x, y, 0), px));
        POINT p = {px.x, px.y};
        ClientToScreen(adsw_acadDocWnd(), &p);
        host::sim::inputLeftClickAt(p.x, p.y);
    }
    static void RightClick()
    {
        POINT c = host::sim::centreOf(adsw_acadDocWnd());
        host::sim::inputRightClickAt(c.x, c.y);
    }
};

TEST_F(SinglePickTest, AClickOnAnEntityAMissEnterARightClickAndEsc)
{
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    AcDbObjectId id;
    AcGePoint3d at(9, 9, 9);

    ClickAt(5, 0);
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, QzFun::cad::SingleSel(id, at, L"\n选择轴线: "));
    EXPECT_EQ(line, id);
    EXPECT_NEAR(5.0, at.x, 1e-9);
    EXPECT_EQ(std::vector<std::wstring>{L"\n选择轴线: "}, Prompts());

    ClickAt(4, 6);  // nothing there: the point of the click comes back
    EXPECT_EQ(RTERROR, QzFun::cad::SingleSel(id, at, L""));
    EXPECT_TRUE(id.isNull());
    EXPECT_NEAR(4.0, at.x, 1e-9);
    EXPECT_NEAR(6.0, at.y, 1e-9);

    host::sim::inputEnter();
    EXPECT_EQ(RTNONE, QzFun::cad::SingleSel(id, at, L""));
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d::kOrigin));
    RightClick();
    EXPECT_EQ(RTNONE, QzFun::cad::SingleSel(id, at, L""));
    host::sim::inputEsc();
    EXPECT_EQ(RTCAN, QzFun::cad::SingleSel(id, at, L""));
    EXPECT_EQ(0, QzCls::cad::CRightBtForComplete::s_ObjCount) << "the guards are gone";
}

// Found by a session: a right click answered to an earlier prompt, under a guard the
// caller still held, made the next pick answer Enter whatever the user did.
TEST_F(SinglePickTest, SingleSelClearsTheRightClickFlagWhenItStarts)
{
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    QzCls::cad::CRightBtForComplete outer;
    RightClick();
    ads_point p;
    ASSERT_EQ(RTNONE, acedGetPoint(nullptr, L"\n点:", p));
    ASSERT_EQ(1, outer.HasClickRightBt());
    ClickAt(5, 0);
    AcDbObjectId id;
    AcGePoint3d at;
    EXPECT_EQ(RTNORM, QzFun::cad::SingleSel(id, at, L""));
    EXPECT_EQ(line, id);
}

TEST_F(SinglePickTest, OneSelPicksOrDragsAWindowFromTheMissedClick)
{
    // The rectangle between (10, 10) and (0, 20): the line crosses it, the circle lies
    // inside, the arc lies outside.
    const AcDbObjectId across = Append(new AcDbLine(AcGePoint3d(-5, 12, 0), AcGePoint3d(5, 12, 0)));
    const AcDbObjectId inside = Append(new AcDbCircle(AcGePoint3d(5, 15, 0), AcGeVector3d::kZAxis, 1));
    Append(new AcDbArc(AcGePoint3d(30, 30, 0), 2, 0, 3));
    AcDbObjectIdArray ids;
    AcGePoint3d first, second;

    ClickAt(10, 10);  // misses every entity
    ClickAt(0, 20);   // the other corner, to the left: a crossing
    host::sim::clearShown();
    EXPECT_EQ(RTNORM, QzFun::cad::OneSel(ids, first, second, L"\n选择: "));
    EXPECT_EQ((std::vector<AcDbObjectId>{across, inside}), Vec(ids));
    EXPECT_TRUE(first.isEqualTo(AcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(second.isEqualTo(AcGePoint3d(0, 20, 0)));
    EXPECT_EQ((std::vector<std::wstring>{L"\n选择: ", L""}), Prompts());

    ClickAt(0, 12);  // on the line
    EXPECT_EQ(RTNORM, QzFun::cad::OneSel(ids, first, second, L""));
    EXPECT_EQ(std::vector<AcDbObjectId>{across}, Vec(ids));
    EXPECT_TRUE(second.isEqualTo(first)) << "the pick point";

    ClickAt(-10, 30);  // a window to the right holding only the circle
    ClickAt(7, 13.5);
    EXPECT_EQ(RTNORM, QzFun::cad::OneSel(ids, L""));
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Vec(ids));

    RightClick();
    EXPECT_EQ(RTNONE, QzFun::cad::OneSel(ids, first, L""));
    EXPECT_TRUE(ids.isEmpty());
    host::sim::inputEsc();
    EXPECT_EQ(RTCAN, QzFun::cad::OneSel(ids, L""));
    ClickAt(40, 40);
    host::sim::inputEsc();  // Esc at the other corner
    EXPECT_EQ(RTCAN, QzFun::cad::OneSel(ids, L""));
    EXPECT_EQ(0, host::sim::openSelectionSets());
}

}  // namespace
