// The scoped editor guards: document locks, undo groups, undo recording, the capture
// of the entities a host command creates, the zoom guards and the layer-status record.
// Each test checks the host state inside the guard and the state it leaves behind,
// and the host commands it ran (in order, with what the command line echoed).
#include <string>
#include <vector>

#include <host/sim/ap.h>
#include <host/sim/db.h>
#include <host/sim/ed.h>

#include "QzTestFixture.h"
#include "qzbase/editor/QzEdGuard.h"

using namespace QzCls::cad;

namespace {

// The helpers talk to the host directly, never through the guards, so what they report is
// independent of the code being tested.
class Guards : public QzLibTest {
protected:
    // Reads through the same host call that GetVar faults hit, so a fault still queued would fail
    // this read too. It uses EXPECT because a fatal assertion cannot return from a function with a
    // result.
    static int CmdEcho()
    {
        resbuf rb{};
        EXPECT_EQ(acedGetVar(L"CMDECHO", &rb), RTNORM);
        return rb.resval.rint;
    }
    // ASSERT is possible here because the function returns void, but a failure only leaves this
    // helper and the calling test goes on.
    static void SetCmdEcho(short value) { ASSERT_TRUE(host::sim::setVar(L"CMDECHO", value)); }

    // Appends a line to the working database's model space and closes it.
    static AcDbObjectId AddLine(double y)
    {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbLine* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
        AcDbObjectId id;
        // Once appended, the line belongs to the database, so it is closed and not deleted.
        // Leaving it open would make a later open for write fail, as in the test that erases an
        // entity.
        EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        ms->close();
        return id;
    }

    // True when an injected fault of the kind is still waiting (and takes it).
    static bool FaultStillPending(host::sim::Fault kind)
    {
        int status = 0;
        // The status is of no interest here. The answer alone tells whether some host call already
        // used the fault up.
        return host::sim::takeFault(kind, status);
    }

    static AcApDocument* Cur() { return acDocManager->curDocument(); }
};

using Commands = std::vector<std::wstring>;

}  // namespace

// ---- CDocLock --------------------------------------------------------------------------

TEST_F(Guards, DocLockWithoutADocumentLocksTheCurrentOneUntilItGoes)
{
    AcApDocument* doc = Cur();
    {
        CDocLock lock;
        EXPECT_EQ(host::sim::lockCount(doc), 1);
        EXPECT_EQ(doc->myLockMode(), AcAp::kWrite);
    }
    EXPECT_EQ(host::sim::lockCount(doc), 0);
}

TEST_F(Guards, DocLocksNestAndEachReleasesItsOwn)
{
    AcApDocument* other = host::sim::openNewDocument(false);
    // Read after the second document has been opened, so doc is whichever document is current when
    // the guards are built.
    AcApDocument* doc = Cur();
    {
        CDocLock outer;
        {
            CDocLock inner;
            CDocLock onOther(other);
            // outer and inner both lock the current document, giving 2, while onOther counts on
            // its own document. When the inner block ends the counts must fall to 1 and 0, so each
            // guard has to remember which document it locked.
            EXPECT_EQ(host::sim::lockCount(doc), 2);
            EXPECT_EQ(host::sim::lockCount(other), 1);
            EXPECT_EQ(Cur(), doc) << "locking another document does not make it current";
        }
        EXPECT_EQ(host::sim::lockCount(doc), 1);
        EXPECT_EQ(host::sim::lockCount(other), 0);
    }
    EXPECT_EQ(host::sim::lockCount(doc), 0);
}

TEST_F(Guards, ARefusedDocLockLeavesTheDocumentAloneAtDestruction)
{
    AcApDocument* doc = Cur();
    ASSERT_EQ(acDocManager->lockDocument(doc), Acad::eOk);  // a lock the caller holds
    // Queued only after the caller's own lock succeeded, otherwise that lock would take the fault.
    // The count then stays at 1 throughout; a destructor that unlocked regardless would bring it
    // to 0.
    host::sim::failNext(host::sim::Fault::DocLock, Acad::eLockViolation);
    {
        CDocLock refused;
        EXPECT_EQ(host::sim::lockCount(doc), 1);
    }
    EXPECT_EQ(host::sim::lockCount(doc), 1) << "the guard released a lock it never got";
    // This succeeds only if the caller's lock is still there, and it balances the lock taken at
    // the start.
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_TRUE(host::sim::shown().empty()) << "a refused lock is not reported";
}

TEST_F(Guards, DocLockWithNoDocumentOpenDoesNothing)
{
    ASSERT_EQ(host::sim::closeDocument(Cur()), Acad::eOk);
    CDocLock lock;  // nothing to lock, nothing to unlock
    // The guard is still alive here. Its destructor runs when the test body ends, so a crash there
    // would also fail the test.
    EXPECT_EQ(acDocManager->documentCount(), 0);
}

// ---- CUndoGroup ------------------------------------------------------------------------

TEST_F(Guards, UndoGroupRunsUndoBeginAndEndWithTheEchoOff)
{
    // Starting from 1 makes both halves visible: the commands must run silently, yet the value
    // must read 1 again after each of them.
    SetCmdEcho(1);
    {
        CUndoGroup group;
        EXPECT_EQ(host::sim::undoGroupDepth(), 1);
        EXPECT_EQ(CmdEcho(), 1) << "the echo is back between the commands";
    }
    EXPECT_EQ(host::sim::undoGroupDepth(), 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // lists with one element do without them.
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"UNDO BE", L"UNDO E"}));
    EXPECT_EQ(host::sim::commandLine(), L"") << "the commands were echoed";
    EXPECT_EQ(CmdEcho(), 1);
}

TEST_F(Guards, UndoGroupsNestInsideUndoGroups)
{
    {
        CUndoGroup outer;
        {
            CUndoGroup inner;
            // The command list alone cannot tell which group an end belongs to, so the depth is
            // checked at each level: 2, then 1, then 0.
            EXPECT_EQ(host::sim::undoGroupDepth(), 2);
        }
        EXPECT_EQ(host::sim::undoGroupDepth(), 1);
    }
    EXPECT_EQ(host::sim::undoGroupDepth(), 0);
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"UNDO BE", L"UNDO BE", L"UNDO E", L"UNDO E"}));
}

TEST_F(Guards, UndoGroupKeepsACmdEchoOfZero)
{
    // With 0 as the starting value, a guard that put back a fixed 1 instead of the value it read
    // would fail.
    SetCmdEcho(0);
    {
        CUndoGroup group;
    }
    EXPECT_EQ(CmdEcho(), 0);
}

TEST_F(Guards, UndoGroupDoesNotWriteBackAnUnreadCmdEcho)
{
    SetCmdEcho(1);
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR, 100);  // every read of CMDECHO fails
    host::sim::failNext(host::sim::Fault::SetVar, RTERROR);       // taken only if CMDECHO is written
    {
        CUndoGroup group;
        EXPECT_EQ(host::sim::undoGroupDepth(), 1) << "the group still begins";
    }
    // The fault is still waiting only if nothing tried to set a variable during the guard's whole
    // life, destructor included.
    EXPECT_TRUE(FaultStillPending(host::sim::Fault::SetVar)) << "CMDECHO was written without being read";
    // Must come before the next CmdEcho(), which would otherwise run into the read failures left
    // over from the hundred.
    host::sim::clearFaults();
    EXPECT_EQ(CmdEcho(), 1);
    EXPECT_EQ(host::sim::undoGroupDepth(), 0);
}

// ---- CQZUndoGroup ----------------------------------------------------------------------

namespace {
// A plain counter at namespace scope, because the command registry takes a bare function pointer
// that cannot carry state. It outlives a test, so the test that uses it sets it to zero first.
int s_undoFunctionCalls = 0;
void UndoFunction() { ++s_undoFunctionCalls; }
}  // namespace

// The guard depends on a registered undo command. With none found it sends neither the begin nor
// the end answer.
TEST_F(Guards, QZUndoGroupWithoutAnUndoCommandDoesNothing)
{
    {
        CQZUndoGroup group;
    }
    EXPECT_TRUE(host::sim::commandsRun().empty());
}

TEST_F(Guards, QZUndoGroupCallsTheRegisteredUndoAndAnswersBeginAndEnd)
{
    s_undoFunctionCalls = 0;
    // The name is in mixed case here and in capitals in the next test; the guard finds the command
    // either way.
    ASSERT_EQ(acedRegCmds->addCommand(L"SIBLING", L"Undo", L"Undo", ACRX_CMD_MODAL, UndoFunction), Acad::eOk);
    {
        CQZUndoGroup group;
        EXPECT_EQ(s_undoFunctionCalls, 1);
        // Only the answer BE is recorded, without the word UNDO, because the command's function is
        // called directly and not through the command line.
        EXPECT_EQ(host::sim::commandsRun(), Commands{L"BE"});
    }
    // Still 1: at destruction the guard sends END without calling the function a second time.
    EXPECT_EQ(s_undoFunctionCalls, 1);
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"BE", L"END"}));
}

TEST_F(Guards, QZUndoGroupWithAnUndoCommandWithoutFunctionOnlyBegins)
{
    ASSERT_EQ(acedRegCmds->addCommand(L"SIBLING", L"UNDO", L"UNDO", ACRX_CMD_MODAL, nullptr), Acad::eOk);
    {
        CQZUndoGroup group;
    }
    // The entry is found, so BE goes out, but over the guard's whole life no END follows when
    // there is no function to call.
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"BE"});
}

// ---- CDbUndoCtrl -----------------------------------------------------------------------

TEST_F(Guards, DbUndoCtrlSwitchesRecordingAndRestoresTheStateItFound)
{
    struct Case {
        const char* name;
        bool recordingBefore;
        int mode;
        bool recordingInside;
    };
    // Mode 1 turns recording off whatever it was. Mode 0 leaves it as found, and the last row
    // shows that this does not mean switching it on.
    const Case cases[] = {
        {"recording on, mode 1", true, 1, false},
        {"recording off, mode 1", false, 1, false},
        {"recording on, mode 0", true, 0, true},
        {"recording off, mode 0", false, 0, false},
    };
    for (const Case& c : cases) {
        // The host call takes "disable", hence the negation. Setting the state on every pass keeps
        // one row from depending on the one before.
        Db()->disableUndoRecording(!c.recordingBefore);
        {
            CDbUndoCtrl guard(c.mode);
            EXPECT_EQ(Db()->undoRecording(), c.recordingInside) << c.name;
        }
        EXPECT_EQ(Db()->undoRecording(), c.recordingBefore) << c.name;
    }
}

TEST_F(Guards, DbUndoCtrlRestoresRecordingThatWasAlreadyOff)
{
    Db()->disableUndoRecording(true);
    {
        CDbUndoCtrl guard;
    }
    EXPECT_FALSE(Db()->undoRecording()) << "recording was switched on though the guard found it off";
}

TEST_F(Guards, DbUndoCtrlActsOnTheGivenDatabaseOnly)
{
    // Declared outside the block so that it outlives the guard, which still has to restore its
    // recording at destruction.
    AcDbDatabase other;
    {
        CDbUndoCtrl guard(1, &other);
        EXPECT_FALSE(other.undoRecording());
        EXPECT_TRUE(Db()->undoRecording());
        guard.disableUndo(false);
        EXPECT_TRUE(other.undoRecording());
        // Turns recording off once more just before the guard goes, so the final true can only
        // come from the destructor. The sequence is off, on, off, then restored to on.
        guard.disableUndo(true);
    }
    EXPECT_TRUE(other.undoRecording());
}

TEST_F(Guards, DbUndoCtrlWithoutAnyDatabaseDoesNothing)
{
    AcDbDatabase* working = Db();
    host::sim::setWorkingDatabase(nullptr);
    {
        CDbUndoCtrl guard;
        guard.disableUndo(true);
    }
    // The working database is put back only after the guard has gone, so the destructor too runs
    // without one.
    host::sim::setWorkingDatabase(working);
    EXPECT_TRUE(working->undoRecording());
}

// ---- CNewEntByCmd ----------------------------------------------------------------------

TEST_F(Guards, NewEntByCmdCollectsTheEntitiesMadeAfterItInOrder)
{
    AddLine(0);
    AddLine(1);
    // Construction marks the end of the drawing. The two lines added before it must not be
    // collected.
    CNewEntByCmd capture;
    const AcDbObjectId a = AddLine(2), b = AddLine(3);  // as a command would make them
    AcDbObjectIdArray ids;
    // The answer is a yes or no and not a count: two new entities still give 1.
    EXPECT_EQ(capture.GetNewEnt(ids), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
    // The call neither empties the array nor moves the mark, so 2 ids become 4. A caller that
    // wants a fresh list has to empty the array itself.
    EXPECT_EQ(capture.GetNewEnt(ids), 1);
    EXPECT_EQ(ids.length(), 4) << "a second call appends the same entities again";
}

TEST_F(Guards, NewEntByCmdWhoseCommandMadeNothing)
{
    AddLine(0);
    const AcDbObjectId earlier = AddLine(1);
    CNewEntByCmd capture;
    AcDbObjectIdArray ids;
    EXPECT_EQ(capture.GetNewEnt(ids), 0);
    EXPECT_EQ(ids.length(), 0);
    // The answer follows the length of the array and not what the call added: nothing new was
    // made, yet one id already present turns 0 into 1.
    ids.append(earlier);
    EXPECT_EQ(capture.GetNewEnt(ids), 1) << "the caller's ids count";
    EXPECT_EQ(ids.length(), 1);
}

TEST_F(Guards, NewEntByCmdInAnEmptyDrawingCollectsEveryEntity)
{
    // There is no last entity to mark here, so everything found later counts as new.
    CNewEntByCmd capture;
    const AcDbObjectId a = AddLine(0);
    AcDbObjectIdArray ids;
    EXPECT_EQ(capture.GetNewEnt(ids), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], a);
}

TEST_F(Guards, NewEntByCmdSkipsErasedEntities)
{
    CNewEntByCmd capture;
    // The declarators run from left to right, so the erased line is the first entity after the
    // mark and the collection has to step past it to reach the other.
    const AcDbObjectId gone = AddLine(0), kept = AddLine(1);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, gone, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
    AcDbObjectIdArray ids;
    EXPECT_EQ(capture.GetNewEnt(ids), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], kept);
}

TEST_F(Guards, NewEntByCmdClosesTheEchoAndGivesItBack)
{
    SetCmdEcho(1);
    // The test owns this list. The guard only passes it to the host, so it is released here after
    // use.
    resbuf* cmd = acutBuildList(RTSTR, L"._ZOOM", RTSTR, L"E", 0);
    {
        CNewEntByCmd capture;
        EXPECT_EQ(CmdEcho(), 0);
        EXPECT_EQ(capture.ExcuteCmd(cmd), RTNORM);
    }
    EXPECT_EQ(CmdEcho(), 1);
    // The recorded command has lost its "._" prefix, whereas the echoed text in the next test
    // keeps it as typed.
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"ZOOM E"});
    EXPECT_EQ(host::sim::commandLine(), L"") << "the command was echoed";
    acutRelRb(cmd);
}

TEST_F(Guards, NewEntByCmdWithTheFlagOffNeitherChangesNorRestoresTheEcho)
{
    SetCmdEcho(1);
    resbuf* cmd = acutBuildList(RTSTR, L"._ZOOM", RTSTR, L"E", 0);
    {
        CNewEntByCmd capture(false);
        EXPECT_EQ(CmdEcho(), 1);
        EXPECT_EQ(capture.ExcuteCmd(cmd), RTNORM);
        // Changed while the guard is alive, so a destructor that wrote back the earlier 1 would
        // show.
        SetCmdEcho(0);
    }
    EXPECT_EQ(CmdEcho(), 0) << "the guard wrote CMDECHO though it never closed it";
    EXPECT_EQ(host::sim::commandLine(), L"\n命令: ._ZOOM E");
    acutRelRb(cmd);
}

TEST_F(Guards, SetCloseEchoTwiceKeepsTheFirstSavedValue)
{
    SetCmdEcho(1);
    {
        CNewEntByCmd capture;
        // The constructor has already closed the echo by default, so this is the second close and
        // CMDECHO reads 0 by now.
        capture.SetCloseEcho(true);
        EXPECT_EQ(CmdEcho(), 0);
    }
    EXPECT_EQ(CmdEcho(), 1) << "the second call saved the 0 the first one set";
}

TEST_F(Guards, SetCloseEchoFalseAfterTrueGivesTheEchoBackAtOnce)
{
    SetCmdEcho(1);
    {
        CNewEntByCmd capture;
        capture.SetCloseEcho(false);
        EXPECT_EQ(CmdEcho(), 1);
        // The echo was given back by the call above. Setting 0 now reveals any second restore by
        // the destructor.
        SetCmdEcho(0);
    }
    EXPECT_EQ(CmdEcho(), 0) << "the destructor restored an echo it no longer held";
}

TEST_F(Guards, NewEntByCmdLeavesAnUnreadableEchoAlone)
{
    SetCmdEcho(1);
    // One failure only, used up by the constructor's read, so the CmdEcho() calls that follow read
    // normally.
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
    {
        CNewEntByCmd capture;
        EXPECT_EQ(CmdEcho(), 1);
    }
    EXPECT_EQ(CmdEcho(), 1) << "an echo never read was written back as 0";
}

// ---- CLayerStatus ----------------------------------------------------------------------

TEST_F(Guards, LayerStatusStartsEmptyWithStatusOneAndCopiesWhole)
{
    CLayerStatus status;
    EXPECT_TRUE(status.m_strLayerName.IsEmpty());
    EXPECT_EQ(status.m_nStatus, 1);
    // Both values differ from the defaults, so a copy that was merely default constructed would
    // not pass.
    status.m_strLayerName = L"墙";
    status.m_nStatus = 0;
    CLayerStatus copy(status), assigned;
    assigned = status;
    EXPECT_EQ(copy.m_strLayerName, CString(L"墙"));
    EXPECT_EQ(assigned.m_nStatus, 0);
}

// ---- CZoomE, CZoom, CZoomEByEnt --------------------------------------------------------

namespace {

// The zoom guards keep a static count and a single shared instance that outlive a test. This
// fixture clears both, because a count left over would stop the next CZoomE from zooming.
class ZoomGuards : public Guards {
protected:
    void SetUp() override
    {
        Guards::SetUp();
        // The view covers y from 495 to 505, so a line at y = 0 is out of sight and ShowMe has a
        // reason to zoom.
        host::sim::setView(500, 500, 10);  // a small view far from the drawing
        host::sim::clearShown();
    }
    void TearDown() override
    {
        QzCls::cad::CZoomEByEnt::Release();
        QzCls::cad::CZoomE::s_nCount = 0;
        Guards::TearDown();
    }
    static AcGePoint3d ViewCentre()
    {
        resbuf rb{};
        EXPECT_EQ(acedGetVar(L"VIEWCTR", &rb), RTNORM);
        return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    }
    static double ViewHeight()
    {
        resbuf rb{};
        EXPECT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
        return rb.resval.rreal;
    }
    static void ExpectOriginalView(const char* what)
    {
        EXPECT_NEAR(ViewCentre().x, 500, 1e-9) << what;
        EXPECT_NEAR(ViewCentre().y, 500, 1e-9) << what;
        EXPECT_NEAR(ViewHeight(), 10, 1e-9) << what;
    }
};

}  // namespace

TEST_F(ZoomGuards, NestedZoomEOnlyTheOuterZoomsAndTheFirstDestroyedRestores)
{
    AddLine(0);
    // Created with new so that the outer guard can be destroyed first; objects in a block would
    // always go in reverse order.
    auto* outer = new QzCls::cad::CZoomE;
    EXPECT_EQ(QzCls::cad::CZoomE::s_nCount, 1);
    auto* inner = new QzCls::cad::CZoomE;
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"ZOOM e"});
    // The line runs from x = 0 to 10, so its extents are centred on 5.
    EXPECT_NEAR(ViewCentre().x, 5, 1e-9);
    delete outer;  // the first destroyed brings the view back
    EXPECT_EQ(QzCls::cad::CZoomE::s_nCount, 0);
    ExpectOriginalView("after the first destruction");
    delete inner;  // nothing left to do
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"ZOOM e", L"ZOOM p"}));
    EXPECT_EQ(host::sim::commandLine(), L"") << "the zoom commands were echoed";
}

TEST_F(ZoomGuards, ZoomWithNothingToShowNeitherZoomsNorGoesBack)
{
    struct Case {
        const char* name;
        AcGePoint3dArray points;
    };
    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 1, 0));
    const Case cases[] = {{"no point", AcGePoint3dArray()}, {"one point", one}};
    for (const Case& c : cases) {
        {
            QzCls::cad::CZoom zoom(c.points, true);
        }
        EXPECT_TRUE(host::sim::commandsRun().empty()) << c.name;
        ExpectOriginalView(c.name);
    }
    {
        QzCls::cad::CZoom zoom(AcDbObjectIdArray(), true);
    }
    EXPECT_TRUE(host::sim::commandsRun().empty()) << "empty id array";
    // CZoom sets its view through a view record and not a command, so an empty command list alone
    // would not prove that it did nothing.
    EXPECT_EQ(host::sim::lastSetCurrentView().calls, 0);
}

TEST_F(ZoomGuards, ForcedZoomOnEntitiesAddsThirtyUnitsOnEachSide)
{
    AddLine(0);
    AddLine(10);  // extents (0, 0) to (10, 10)
    AcGePoint3d lo, hi;
    ASSERT_EQ(QzCls::cad::CZoom::GetZoomPt(ModelSpaceIds(), lo, hi), 1);
    // The extents 0 to 10 grow by 30 on each side, to -30 and 40. The view is therefore 70 wide
    // and high and still centred on 5.
    EXPECT_EQ(lo, AcGePoint3d(-30, -30, 0));
    EXPECT_EQ(hi, AcGePoint3d(40, 40, 0));
    {
        QzCls::cad::CZoom zoom(ModelSpaceIds(), true);
        const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
        EXPECT_EQ(seen.calls, 1);
        EXPECT_NEAR(seen.width, 70, 1e-9);
        EXPECT_NEAR(seen.height, 70, 1e-9);
        EXPECT_NEAR(ViewCentre().x, 5, 1e-9);
        EXPECT_NEAR(ViewCentre().y, 5, 1e-9);
    }
    // Going in was a view record, so only the way back appears as a command.
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"ZOOM p"});
}

TEST_F(ZoomGuards, GetZoomPtOfPointsTakesTheirExtentsWithoutMargin)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(4, -2, 0));
    points.append(AcGePoint3d(-1, 3, 0));
    // The sevens are markers: the success case must replace even z, and the failure case must
    // leave them alone.
    AcGePoint3d lo(7, 7, 7), hi(7, 7, 7);
    ASSERT_EQ(QzCls::cad::CZoom::GetZoomPt(points, lo, hi), 1);
    // Each coordinate is taken separately: the lowest x comes from the second point and the lowest
    // y from the first.
    EXPECT_EQ(lo, AcGePoint3d(-1, -2, 0));
    EXPECT_EQ(hi, AcGePoint3d(4, 3, 0));
    points.setLogicalLength(1);
    lo = hi = AcGePoint3d(7, 7, 7);
    EXPECT_EQ(QzCls::cad::CZoom::GetZoomPt(points, lo, hi), 0);
    EXPECT_EQ(lo, AcGePoint3d(7, 7, 7)) << "corners written on failure";
}

TEST_F(ZoomGuards, ShowMeForEntitiesInViewChangesNothing)
{
    // The view now covers y from -50 to 50 and holds the line, so ShowMe answers 1 without
    // zooming.
    host::sim::setView(5, 0, 100);
    const AcDbObjectId line = AddLine(0);
    EXPECT_EQ(QzCls::cad::CZoomEByEnt::Instance()->ShowMe(line), 1);
    EXPECT_TRUE(host::sim::commandsRun().empty());
    EXPECT_EQ(QzCls::cad::CZoomE::s_nCount, 0);
}

TEST_F(ZoomGuards, ShowMeZoomsOutOnceAndTheReleaseInACommandGoesBack)
{
    const AcDbObjectId line = AddLine(0);
    QzCls::cad::CZoomEByEnt* zoom = QzCls::cad::CZoomEByEnt::Instance();
    EXPECT_EQ(zoom->ShowMe(line), 1);
    AcDbObjectIdArray ids;
    ids.append(line);
    host::sim::setView(500, 500, 10);  // out of view again: still nothing new
    // The instance already holds its zoom, so the call answers 1 and the command list still has a
    // single entry.
    EXPECT_EQ(zoom->ShowMe(ids), 1);
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"ZOOM e"});
    // Release runs the zoom back only while a command is in progress, so the test has to open one
    // around it.
    host::sim::beginCommand(L"SIBLINGCMD");
    QzCls::cad::CZoomEByEnt::Release();
    host::sim::endCommand();
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"ZOOM e", L"ZOOM p"}));
    EXPECT_EQ(QzCls::cad::CZoomE::s_nCount, 0);
}

TEST_F(ZoomGuards, ZoomEByEntReleaseAtUnloadRunsNoHostCommandOutsideACommand)
{
    EXPECT_EQ(QzCls::cad::CZoomEByEnt::Instance()->ShowMe(AddLine(0)), 1);
    ASSERT_EQ(host::sim::commandsRun(), Commands{L"ZOOM e"});
    QzCls::cad::CZoomEByEnt::Release();  // no command in progress, as at unload
    EXPECT_EQ(host::sim::commandsRun(), Commands{L"ZOOM e"}) << "a host command ran outside a command";
    EXPECT_EQ(QzCls::cad::CZoomE::s_nCount, 0) << "the dropped zoom still blocks the next one";
    QzCls::cad::CZoomE again;
    // The second zoom shows that the count was cleared. This guard is destroyed after the
    // comparison, so its own ZOOM p is not in the list.
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"ZOOM e", L"ZOOM e"}));
}

TEST_F(ZoomGuards, ReleaseWithoutInstanceDoesNothingAndInstanceIsOne)
{
    QzCls::cad::CZoomEByEnt::Release();
    QzCls::cad::CZoomEByEnt* a = QzCls::cad::CZoomEByEnt::Instance();
    EXPECT_EQ(QzCls::cad::CZoomEByEnt::Instance(), a);
    QzCls::cad::CZoomEByEnt::Release();
    EXPECT_TRUE(host::sim::commandsRun().empty());
}
