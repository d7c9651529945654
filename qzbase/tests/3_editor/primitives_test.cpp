// Editor and entity primitives: the tolerance comparison, the line and arc kind tests,
// the visible drawing window, handle / entity-name / selection-set conversions and the
// command-echo guard.
#include <memory>

#include <host/db/dbents.h>
#include <host/sim/db.h>
#include <host/sim/ed.h>

#include "EditorTest.h"
#include "qzbase/editor/QzCloseCmdEcho.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzSysVar.h"

namespace {

class EdPrimitiveTest : public EditorTest {
protected:
    // Without a database the line goes into the working one. Passing another lets a test destroy
    // the line's database while an id or name still refers to it.
    static AcDbObjectId Line(AcDbDatabase* db = nullptr)
    {
        return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), db);
    }
    static AcDbObjectId Arc()
    {
        return Append(new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, 1.0));
    }
    // An erased object keeps its id and handle, so callers can still hand them to the functions
    // that are expected to refuse them.
    static void Erase(AcDbObjectId id)
    {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
        ASSERT_EQ(Acad::eOk, ent->erase());
        ent->close();
    }
    static int CmdEcho()
    {
        // Starts at -1 so that a read which wrote nothing cannot pass for an echo of 0 or 1.
        int value = -1;
        EXPECT_EQ(Acad::eOk, QzFun::cad::getSysVar(L"CMDECHO", value));
        return value;
    }
};

struct QualCase {
    const char* name;
    double a, b;
    int expected;
};

TEST_F(EdPrimitiveTest, IsQualComparesWithinTheDrawingToleranceStrictly)
{
    // The rows bracket a tolerance of 1e-6: differences of 5e-7 and 0.9e-6 count as equal, 2e-6
    // does not. The last row differs by 2e-7 across a change of sign.
    const QualCase cases[] = {
        {"equal", 1.0, 1.0, 1},
        {"half the tolerance", 1.0, 1.0000005, 1},
        {"twice the tolerance", 1.0, 1.000002, 0},
        {"below, just inside", -3.0, -3.0 - 0.9e-6, 1},
        {"far apart", 0.0, 10.0, 0},
        {"around zero", 1e-7, -1e-7, 1},
    };
    for (const QualCase& c : cases)
        EXPECT_EQ(c.expected, QzFun::oth::IsQual(c.a, c.b)) << c.name;
}

TEST_F(EdPrimitiveTest, KindTestsAnswerForLinesAndArcsOnly)
{
    const AcDbObjectId line = Line(), arc = Arc();
    const AcDbObjectId circle = Append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
    EXPECT_EQ(1, QzFun::ent::IsLine(line));
    EXPECT_EQ(0, QzFun::ent::IsArc(line));
    EXPECT_EQ(1, QzFun::ent::IsArc(arc));
    EXPECT_EQ(0, QzFun::ent::IsLine(arc));
    EXPECT_EQ(0, QzFun::ent::IsArc(circle)) << "a circle is no arc";
    EXPECT_EQ(0, QzFun::ent::IsLine(AcDbObjectId::kNull));
    EXPECT_EQ(0, QzFun::ent::IsArc(AcDbObjectId::kNull));
    // A layer record is a valid database object, so this reaches the case where the id opens but
    // not as an entity.
    EXPECT_EQ(0, QzFun::ent::IsLine(Db()->layerZero())) << "not an entity";
    // The same arc answered 1 above, so the 0 that follows comes from the erasure alone.
    Erase(arc);
    EXPECT_EQ(0, QzFun::ent::IsArc(arc)) << "an erased arc";
}

TEST_F(EdPrimitiveTest, KindTestOfAnEntityOpenForWriteAnswersZero)
{
    const AcDbObjectId line = Line();
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, line, AcDb::kForWrite));
    // An object open for write cannot be opened for read, so 0 also means that the kind could not
    // be determined. Callers must close the entity before asking.
    EXPECT_EQ(0, QzFun::ent::IsLine(line));
    ent->close();
}

TEST_F(EdPrimitiveTest, VisibleWindowFollowsTheViewWithoutTheRightEdge)
{
    host::sim::setScreenSize(1000, 500);
    host::sim::setView(100, 50, 250);  // 0.5 units per pixel
    AcGePoint3d ll(-1, -1, -1), ur(-1, -1, -1);
    QzFun::cad::GetScreemPt(ll, ur);
    // The view is 250 high over 500 pixels, hence 500 wide over 1000. The left edge is 100 - 250 =
    // -150 and the bottom is 50 - 125 = -75.
    EXPECT_NEAR(-150, ll.x, 1e-9);
    EXPECT_NEAR(-75, ll.y, 1e-9);
    EXPECT_EQ(0, ll.z);
    // The right edge is taken at pixel 984 and not 1000, which gives 342 where the full width
    // would give 350. The top has no such reduction.
    EXPECT_NEAR(100 + (984 - 500) * 0.5, ur.x, 1e-9);
    EXPECT_NEAR(175, ur.y, 1e-9);
    EXPECT_EQ(0, ur.z);
}

TEST_F(EdPrimitiveTest, VisibleWindowIsInWorldCoordinatesForAViewWithATarget)
{
    host::sim::setScreenSize(400, 400);
    host::sim::setView(0, 0, 100);
    const double dir[3] = {0, 0, 1}, target[3] = {1000, 2000, 0};
    ASSERT_TRUE(host::sim::setViewDirection(dir, target, 0));
    AcGePoint3d ll, ur;
    QzFun::cad::GetScreemPt(ll, ur);
    // At 100 units over 400 pixels a pixel is 0.25 units. The target moves the window by (1000,
    // 2000), so the left is 1000 - 50 and the right is 1050 less 16 pixels, or 1046.
    EXPECT_NEAR(950, ll.x, 1e-9);
    EXPECT_NEAR(1950, ll.y, 1e-9);
    EXPECT_NEAR(1000 + 50 - 16 * 0.25, ur.x, 1e-9);
    EXPECT_NEAR(2050, ur.y, 1e-9);
}

TEST_F(EdPrimitiveTest, VisibleWindowWithoutADocumentWindowLeavesThePoints)
{
    host::sim::setDocWindow(false);
    AcGePoint3d ll(1, 2, 3), ur(4, 5, 6);
    QzFun::cad::GetScreemPt(ll, ur);
    EXPECT_EQ(AcGePoint3d(1, 2, 3), ll);
    EXPECT_EQ(AcGePoint3d(4, 5, 6), ur);
}

TEST_F(EdPrimitiveTest, Handle2IdFindsLiveObjectsOnly)
{
    const AcDbObjectId line = Line(), erased = Line();
    Erase(erased);
    // A real id and not a null one, so that a refused call which cleared its output would be
    // noticed.
    const AcDbObjectId sentinel = Db()->layerZero();

    AcDbObjectId id = sentinel;
    EXPECT_EQ(1, QzFun::cad::Handle2Id(Db(), line.handle(), id));
    EXPECT_EQ(line, id);

    // Each row has one reason to fail; the null database, for instance, is paired with the handle
    // of a live line.
    struct Case {
        const char* name;
        AcDbDatabase* db;
        AcDbHandle handle;
    } refused[] = {
        {"null database", nullptr, line.handle()},
        {"erased object", Db(), erased.handle()},
        {"unknown handle", Db(), AcDbHandle(L"FFFFFF")},
        {"null handle", Db(), AcDbHandle()},
    };
    for (const Case& c : refused) {
        id = sentinel;
        EXPECT_EQ(0, QzFun::cad::Handle2Id(c.db, c.handle, id)) << c.name;
        EXPECT_EQ(sentinel, id) << c.name;
    }
}

TEST_F(EdPrimitiveTest, EntityNameConvertsToItsId)
{
    const AcDbObjectId line = Line();
    ads_name name;
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(name, line));
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, QzFun::cad::enameToObjId(name, id));
    EXPECT_EQ(line, id);
    ads_name nothing = {0, 0};
    EXPECT_NE(Acad::eOk, QzFun::cad::enameToObjId(nothing, id));
    // The id still holds the line from the first call: a failed conversion leaves the output
    // untouched.
    EXPECT_EQ(line, id);
}

TEST_F(EdPrimitiveTest, ChangeSS2IDAppendsMembersInOrder)
{
    const AcDbObjectId a = Line(), b = Arc();
    ads_name na, nb, set;
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(na, a));
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(nb, b));
    // A null set creates a new one, and the next call adds to it. The arc goes in first although
    // it was created last, so the result must follow the order of the set and not that of the
    // drawing.
    ASSERT_EQ(RTNORM, acedSSAdd(nb, nullptr, set));
    ASSERT_EQ(RTNORM, acedSSAdd(na, set, set));

    AcDbObjectIdArray ids;
    ids.append(Db()->layerZero());  // kept: the array is not emptied
    EXPECT_EQ(RTNORM, QzFun::cad::ChangeSS2ID(set, ids));
    ASSERT_EQ(3, ids.length());
    EXPECT_EQ(Db()->layerZero(), ids[0]);
    EXPECT_EQ(b, ids[1]);
    EXPECT_EQ(a, ids[2]);
    acedSSFree(set);
}

TEST_F(EdPrimitiveTest, ChangeSS2IDOfAnUnknownSetAnswersTheHostCodeAndAddsNothing)
{
    ads_name set;
    // Two nulls create an empty set. Freeing it leaves a name the host no longer knows, which is a
    // different case from a live set without members.
    ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, set));
    ASSERT_EQ(RTNORM, acedSSFree(set));
    AcDbObjectIdArray ids;
    EXPECT_EQ(RTERROR, QzFun::cad::ChangeSS2ID(set, ids));
    EXPECT_EQ(0, ids.length());
}

TEST_F(EdPrimitiveTest, ChangeSS2IDSkipsAMemberThatDoesNotConvert)
{
    // Held by pointer so that it can be destroyed in the middle of the test. Both names have to be
    // taken before that, while each line still exists.
    auto side = std::make_unique<AcDbDatabase>();
    const AcDbObjectId gone = Line(side.get());
    const AcDbObjectId kept = Line();
    ads_name ng, nk, set;
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(ng, gone));
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(nk, kept));
    ASSERT_EQ(RTNORM, acedSSAdd(ng, nullptr, set));
    ASSERT_EQ(RTNORM, acedSSAdd(nk, set, set));
    side.reset();  // the first member's database is gone: its name names nothing

    AcDbObjectIdArray ids;
    // A skipped member does not change the answer; a caller sees the loss only in the length of
    // the array.
    EXPECT_EQ(RTNORM, QzFun::cad::ChangeSS2ID(set, ids));
    ASSERT_EQ(1, ids.length()) << "no null id for the member that did not convert";
    EXPECT_EQ(kept, ids[0]);
    acedSSFree(set);
}

TEST_F(EdPrimitiveTest, CloseCmdEchoSilencesTheEchoForItsLife)
{
    EXPECT_EQ(1, CmdEcho());
    {
        QzCls::cad::CCloseCmdEcho guard;
        EXPECT_EQ(0, CmdEcho());
    }
    EXPECT_EQ(1, CmdEcho());
}

TEST_F(EdPrimitiveTest, HostCommandsRunUnderTheGuardAreNotEchoed)
{
    {
        QzCls::cad::CCloseCmdEcho guard;
        EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._zoom", RTSTR, L"e", 0));
    }
    EXPECT_EQ(std::wstring(), host::sim::commandLine());
    // The same kind of command outside the guard does echo, which shows that the empty text above
    // was the guard's doing.
    EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"._zoom", RTSTR, L"p", 0));
    EXPECT_NE(std::wstring(), host::sim::commandLine()) << "echoed again after the guard";
}

TEST_F(EdPrimitiveTest, CloseCmdEchoThatCouldNotReadTheEchoLeavesItOff)
{
    // The single fault is used up by the guard's own read, so CmdEcho() works again afterwards.
    // The guard still sets 0, and with no value to put back the echo stays 0 after it has gone.
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
    {
        QzCls::cad::CCloseCmdEcho guard;
        EXPECT_EQ(0, CmdEcho());
    }
    EXPECT_EQ(0, CmdEcho());
}

}  // namespace
