// The document manager: the first document, lock counts, refused calls, reactor
// notifications in order, opening and closing documents, the resource stack, the scoped
// document lock and the command stack.
#include <string>
#include <vector>

#include "db_fixture.h"
#include "host/sim/ap.h"
#include "host/sim/win.h"

namespace {

// Writes every notification as one line, e.g. "created Drawing2.dwg".
class Recorder : public AcApDocManagerReactor {
public:
    std::vector<std::string> log;

    static std::string name(const AcApDocument* doc)
    {
        const std::wstring w = doc ? doc->docTitle() : L"<null>";
        return std::string(w.begin(), w.end());
    }
    static std::string mode(AcAp::DocLockMode m) { return std::to_string(static_cast<int>(m)); }

    void documentCreateStarted(AcApDocument* d) override { log.push_back("createStarted " + name(d)); }
    void documentCreated(AcApDocument* d) override { log.push_back("created " + name(d)); }
    void documentToBeDestroyed(AcApDocument* d) override
    {
        log.push_back("toBeDestroyed " + name(d) + (d->database() ? "" : " without database"));
    }
    void documentDestroyed(const ACHAR* file) override
    {
        const std::wstring w = file;
        log.push_back("destroyed " + std::string(w.begin(), w.end()));
    }
    void documentLockModeWillChange(AcApDocument* d, AcAp::DocLockMode my, AcAp::DocLockMode next, AcAp::DocLockMode,
                                    const ACHAR*) override
    {
        log.push_back("lockWillChange " + name(d) + " " + mode(my) + "->" + mode(next));
    }
    void documentLockModeChanged(AcApDocument* d, AcAp::DocLockMode prev, AcAp::DocLockMode my, AcAp::DocLockMode,
                                 const ACHAR*) override
    {
        log.push_back("lockChanged " + name(d) + " " + mode(prev) + "->" + mode(my));
    }
    void documentBecameCurrent(AcApDocument* d) override { log.push_back("current " + name(d)); }
    void documentToBeActivated(AcApDocument* d) override { log.push_back("toBeActivated " + name(d)); }
    void documentToBeDeactivated(AcApDocument* d) override { log.push_back("toBeDeactivated " + name(d)); }
    void documentActivated(AcApDocument* d) override { log.push_back("activated " + name(d)); }
    void documentActivationModified(bool on) override { log.push_back(on ? "activation on" : "activation off"); }
};

class DocManager : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        first = acDocManager->curDocument();
        ASSERT_NE(first, nullptr);
    }
    void TearDown() override
    {
        acDocManager->removeReactor(&recorder);
        DbTest::TearDown();
    }
    void listen()
    {
        acDocManager->addReactor(&recorder);
        recorder.log.clear();
    }

    AcApDocument* first = nullptr;
    Recorder recorder;
};

const std::string kWrite = std::to_string(AcAp::kWrite), kRead = std::to_string(AcAp::kRead),
                  kNotLocked = std::to_string(AcAp::kNotLocked);

}  // namespace

TEST_F(DocManager, AFreshSessionHasDrawing1OnTheWorkingDatabase)
{
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), first);
    EXPECT_EQ(curDoc(), first);
    EXPECT_STREQ(first->fileName(), L"Drawing1.dwg");
    EXPECT_STREQ(first->docTitle(), L"Drawing1.dwg");
    EXPECT_EQ(first->database(), db);
    EXPECT_EQ(acDocManager->document(db), first);
    EXPECT_EQ(first->myLockMode(), AcAp::kNotLocked);
    EXPECT_TRUE(first->isQuiescent());
    EXPECT_FALSE(acDocManager->isApplicationContext());
}

TEST_F(DocManager, NestedLocksCountAndTheInnermostModeIsAnswered)
{
    ASSERT_EQ(acDocManager->lockDocument(first), Acad::eOk);
    ASSERT_EQ(acDocManager->lockDocument(first, AcAp::kRead), Acad::eOk);
    EXPECT_EQ(host::sim::lockCount(first), 2);
    EXPECT_EQ(first->myLockMode(), AcAp::kRead);

    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
    EXPECT_EQ(host::sim::lockCount(first), 1);
    EXPECT_EQ(first->myLockMode(), AcAp::kWrite);
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
    EXPECT_EQ(host::sim::lockCount(first), 0);
    EXPECT_EQ(first->myLockMode(), AcAp::kNotLocked);
}

TEST_F(DocManager, UnlockingAnUnlockedDocumentIsRefusedAndTellsNobody)
{
    listen();
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eNotApplicable);
    EXPECT_EQ(host::sim::lockCount(first), 0);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(DocManager, RefusedLockRequestsChangeNothing)
{
    AcApDocument* closed = host::sim::openNewDocument(false);
    ASSERT_EQ(host::sim::closeDocument(closed), Acad::eOk);
    struct Case {
        const char* name;
        AcApDocument* doc;
        AcAp::DocLockMode mode;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"null document", nullptr, AcAp::kWrite, Acad::eNoDocument},
        {"closed document", closed, AcAp::kWrite, Acad::eInvalidInput},
        {"mode kNone", first, AcAp::kNone, Acad::eInvalidInput},
        {"mode kNotLocked", first, AcAp::kNotLocked, Acad::eInvalidInput},
    };
    listen();
    for (const Case& c : cases) {
        EXPECT_EQ(acDocManager->lockDocument(c.doc, c.mode), c.expected) << c.name;
        EXPECT_EQ(host::sim::lockCount(first), 0) << c.name;
    }
    EXPECT_EQ(acDocManager->unlockDocument(nullptr), Acad::eNoDocument);
    EXPECT_EQ(acDocManager->unlockDocument(closed), Acad::eInvalidInput);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(DocManager, AnInjectedLockFaultAnswersItsStatusOnce)
{
    listen();
    host::sim::failNext(host::sim::Fault::DocLock, Acad::eLockViolation);
    EXPECT_EQ(acDocManager->lockDocument(first), Acad::eLockViolation);
    EXPECT_EQ(host::sim::lockCount(first), 0);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(acDocManager->lockDocument(first), Acad::eOk);
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
}

TEST_F(DocManager, ReactorsHearLocksOpensActivationsAndClosesInOrder)
{
    listen();
    acDocManager->lockDocument(first);
    acDocManager->lockDocument(first, AcAp::kRead);
    acDocManager->unlockDocument(first);
    acDocManager->unlockDocument(first);
    AcApDocument* second = host::sim::openNewDocument();
    acDocManager->activateDocument(first);
    acDocManager->activateDocument(first);  // already active: nothing to tell
    host::sim::closeDocument(first);
    const std::vector<std::string> expected = {
        "lockWillChange Drawing1.dwg " + kNotLocked + "->" + kWrite,
        "lockChanged Drawing1.dwg " + kNotLocked + "->" + kWrite,
        "lockWillChange Drawing1.dwg " + kWrite + "->" + kRead,
        "lockChanged Drawing1.dwg " + kWrite + "->" + kRead,
        "lockWillChange Drawing1.dwg " + kRead + "->" + kWrite,
        "lockChanged Drawing1.dwg " + kRead + "->" + kWrite,
        "lockWillChange Drawing1.dwg " + kWrite + "->" + kNotLocked,
        "lockChanged Drawing1.dwg " + kWrite + "->" + kNotLocked,
        "createStarted Drawing2.dwg",
        "toBeDeactivated Drawing1.dwg",
        "toBeActivated Drawing2.dwg",
        "current Drawing2.dwg",
        "created Drawing2.dwg",
        "activated Drawing2.dwg",
        "toBeDeactivated Drawing2.dwg",
        "toBeActivated Drawing1.dwg",
        "current Drawing1.dwg",
        "activated Drawing1.dwg",
        "toBeDestroyed Drawing1.dwg",
        "destroyed Drawing1.dwg",
        "toBeActivated Drawing2.dwg",
        "current Drawing2.dwg",
        "activated Drawing2.dwg",
    };
    EXPECT_EQ(recorder.log, expected);
    EXPECT_EQ(curDoc(), second);
}

TEST_F(DocManager, TheWorkingDatabaseFollowsTheCurrentDocument)
{
    AcApDocument* second = host::sim::openNewDocument();
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_NE(second->database(), db);
    ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
    EXPECT_EQ(curDoc(), first);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
}

TEST_F(DocManager, SetCurDocumentCanLockAndActivate)
{
    AcApDocument* second = host::sim::openNewDocument(false);
    EXPECT_EQ(curDoc(), first);
    ASSERT_EQ(acDocManager->setCurDocument(second, AcAp::kWrite, true), Acad::eOk);
    EXPECT_EQ(curDoc(), second);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
    EXPECT_EQ(host::sim::lockCount(second), 1);
    EXPECT_EQ(acDocManager->unlockDocument(second), Acad::eOk);
}

TEST_F(DocManager, ActivationCanBeDisabled)
{
    AcApDocument* second = host::sim::openNewDocument(false);
    listen();
    EXPECT_EQ(acDocManager->disableDocumentActivation(), Acad::eOk);
    EXPECT_FALSE(acDocManager->isDocumentActivationEnabled());
    EXPECT_EQ(acDocManager->activateDocument(second), Acad::eInvalidContext);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), first);
    EXPECT_EQ(acDocManager->enableDocumentActivation(), Acad::eOk);
    EXPECT_EQ(acDocManager->activateDocument(second), Acad::eOk);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), second);
    ASSERT_GE(recorder.log.size(), 2u);
    EXPECT_EQ(recorder.log[0], "activation off");
    EXPECT_EQ(recorder.log[1], "activation on");
}

TEST_F(DocManager, ClosingADocumentDeletesItsDatabase)
{
    AcApDocument* second = host::sim::openNewDocument();
    const int live = host::sim::liveDatabaseCount();
    ASSERT_EQ(host::sim::closeDocument(second), Acad::eOk);
    EXPECT_EQ(host::sim::liveDatabaseCount(), live - 1);
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(curDoc(), first);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
}

TEST_F(DocManager, ALockedDocumentCannotBeClosed)
{
    ASSERT_EQ(acDocManager->lockDocument(first), Acad::eOk);
    listen();
    EXPECT_EQ(host::sim::closeDocument(first), Acad::eLockViolation);
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(curDoc(), first);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
}

TEST_F(DocManager, ClosingTheLastDocumentLeavesNoCurrentDocument)
{
    ASSERT_EQ(host::sim::closeDocument(first), Acad::eOk);
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_EQ(curDoc(), nullptr);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_EQ(host::sim::closeDocument(first), Acad::eInvalidInput);
}

TEST_F(DocManager, ADocumentOpensOnADrawingFile)
{
    addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    ASSERT_EQ(db->saveAs(L"C:\\plan.dwg"), Acad::eOk);
    Acad::ErrorStatus es = Acad::eNotImplementedYet;
    AcApDocument* doc = host::sim::openDocument(L"C:\\plan.dwg", true, &es);
    ASSERT_EQ(es, Acad::eOk);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->docTitle(), L"plan.dwg");
    EXPECT_EQ(std::wstring(doc->fileName()).substr(0, 3), L"C:\\");
    EXPECT_EQ(curDoc(), doc);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, doc->database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(ms->newIterator(it), Acad::eOk);
    EXPECT_FALSE(it->done());
    delete it;
    ms->close();
}

TEST_F(DocManager, AFailedReadOpensNothing)
{
    listen();
    const int live = host::sim::liveDatabaseCount();
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ(host::sim::openDocument(L"C:\\missing.dwg", true, &es), nullptr);
    EXPECT_NE(es, Acad::eOk);
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(host::sim::liveDatabaseCount(), live);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(DocManager, TheIteratorWalksOpenDocumentsInOrderAndSkipsClosedOnes)
{
    AcApDocument* second = host::sim::openNewDocument(false);
    AcApDocument* third = host::sim::openNewDocument(false);
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    ASSERT_EQ(host::sim::closeDocument(second), Acad::eOk);
    std::vector<AcApDocument*> seen;
    for (; !it->done(); it->step())
        seen.push_back(it->document());
    delete it;
    EXPECT_EQ(seen, (std::vector<AcApDocument*>{first, third}));
}

TEST_F(DocManager, ANewSessionClosesTheOldDocumentsAndStartsOnDrawing1)
{
    host::sim::openNewDocument();
    listen();
    host::sim::resetSession();
    const std::vector<std::string> expected = {
        "toBeDestroyed Drawing2.dwg", "destroyed Drawing2.dwg",
        "toBeDestroyed Drawing1.dwg", "destroyed Drawing1.dwg",
    };
    EXPECT_EQ(recorder.log, expected);
    ASSERT_EQ(acDocManager->documentCount(), 1);
    AcApDocument* fresh = curDoc();
    EXPECT_STREQ(fresh->fileName(), L"Drawing1.dwg");
    EXPECT_EQ(fresh->database(), acdbHostApplicationServices()->workingDatabase());
    EXPECT_EQ(host::sim::openNewDocument(false)->docTitle(), std::wstring(L"Drawing2.dwg"));
    db = acdbHostApplicationServices()->workingDatabase();
}

TEST_F(DocManager, CommandsMakeTheCurrentDocumentBusy)
{
    host::sim::beginCommand(L"LINE");
    EXPECT_FALSE(first->isQuiescent());
    EXPECT_EQ(host::sim::activeCommand(), L"LINE");
    host::sim::endCommand();
    EXPECT_TRUE(first->isQuiescent());
    host::sim::endCommand();  // none running: nothing happens
    EXPECT_TRUE(first->isQuiescent());
}

TEST_F(DocManager, TheResourceStackBringsBackWhatWasCurrent)
{
    const HINSTANCE module = host::sim::registerModule(L"C:\\apps\\mine.arx");
    EXPECT_EQ(host::sim::currentResourceHandle(), host::sim::hostModule());
    EXPECT_FALSE(acDocManager->popResourceHandle());
    EXPECT_TRUE(acDocManager->pushResourceHandle(module));
    EXPECT_TRUE(acDocManager->pushAcadResourceHandle());
    EXPECT_EQ(host::sim::currentResourceHandle(), host::sim::hostModule());
    EXPECT_EQ(host::sim::resourceStackDepth(), 2);
    EXPECT_TRUE(acDocManager->popResourceHandle());
    EXPECT_EQ(host::sim::currentResourceHandle(), module);
    EXPECT_TRUE(acDocManager->popResourceHandle());
    EXPECT_EQ(host::sim::currentResourceHandle(), host::sim::hostModule());
    EXPECT_EQ(host::sim::resourceStackDepth(), 0);
}

TEST_F(DocManager, UnbuiltEntryPointsFailLoudly)
{
    EXPECT_EQ(acDocManager->sendStringToExecute(first, L"_LINE "), Acad::eNotImplementedYet);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Note).size(), 1u);
}

TEST_F(DocManager, TheScopedLockLocksTheDocumentOfADatabaseAndCanSwitchToIt)
{
    AcApDocument* second = host::sim::openNewDocument(false);
    {
        AcAxDocLock lock(second->database(), AcAxDocLock::kCurDocSwitch);
        EXPECT_EQ(lock.lockStatus(), Acad::eOk);
        EXPECT_EQ(host::sim::lockCount(second), 1);
        EXPECT_EQ(curDoc(), second);
    }
    EXPECT_EQ(host::sim::lockCount(second), 0);
    EXPECT_EQ(curDoc(), first);
    {
        AcAxDocLock lock;
        EXPECT_EQ(host::sim::lockCount(first), 1);
    }
    EXPECT_EQ(host::sim::lockCount(first), 0);
}

TEST_F(DocManager, TheScopedLockWithoutADocumentOrWithARefusedLockUnlocksNothing)
{
    AcDbDatabase side;
    {
        AcAxDocLock lock(&side);
        EXPECT_EQ(lock.lockStatus(), Acad::eNoDocument);
    }
    host::sim::failNext(host::sim::Fault::DocLock, Acad::eLockViolation);
    {
        AcAxDocLock lock(db);
        EXPECT_EQ(lock.lockStatus(), Acad::eLockViolation);
    }
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eNotApplicable) << "the refused lock was released";
    EXPECT_EQ(host::sim::lockCount(first), 0);
}

namespace {
int s_undoCalls = 0;
void undoFunction() { ++s_undoCalls; }
}  // namespace

TEST(CommandStack, RegisteredCommandsAreFoundByNameWithoutRegardToCase)
{
    host::sim::resetSession();
    AcEdCommandStack* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
    ASSERT_EQ(stack, acedRegCmds);
    EXPECT_EQ(stack->lookupGlobalCmd(L"Undo"), nullptr);

    AcEdCommand* made = nullptr;
    ASSERT_EQ(stack->addCommand(L"MYGROUP", L"Undo", L"撤销", ACRX_CMD_MODAL, undoFunction, nullptr, -1, nullptr, &made),
              Acad::eOk);
    EXPECT_EQ(stack->addCommand(L"mygroup", L"UNDO", nullptr, ACRX_CMD_MODAL, nullptr), Acad::eDuplicateKey);
    EXPECT_EQ(stack->addCommand(L"MYGROUP", nullptr, nullptr, ACRX_CMD_MODAL, nullptr), Acad::eInvalidInput);
    AcEdCommand* found = stack->lookupGlobalCmd(L"undo");
    ASSERT_EQ(found, made);
    EXPECT_EQ(stack->lookupLocalCmd(L"撤销"), made);
    found->functionAddr()();
    EXPECT_EQ(s_undoCalls, 1);

    EXPECT_EQ(stack->removeCmd(L"MYGROUP", L"nothing"), Acad::eKeyNotFound);
    EXPECT_EQ(stack->removeGroup(L"MyGroup"), Acad::eOk);
    EXPECT_EQ(stack->lookupGlobalCmd(L"Undo"), nullptr);
    EXPECT_EQ(stack->removeGroup(L"MyGroup"), Acad::eKeyNotFound);
}

TEST(CommandStack, ANewSessionStartsWithNoRegisteredCommand)
{
    host::sim::resetSession();
    ASSERT_EQ(acedRegCmds->addCommand(L"G", L"MINE", L"MINE", ACRX_CMD_MODAL, undoFunction), Acad::eOk);
    host::sim::resetSession();
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"MINE"), nullptr);
}

TEST_F(DocManager, EachDocumentFlushesItsOwnGraphicsQueue)
{
    AcApDocument* second = host::sim::openNewDocument(false);
    ASSERT_EQ(actrTransactionManager, first->transactionManager());
    EXPECT_NE(second->transactionManager(), first->transactionManager());
    actrTransactionManager->queueForGraphicsFlush();
    EXPECT_EQ(first->transactionManager()->queued(), 1);
    EXPECT_EQ(actrTransactionManager->flushGraphics(), Acad::eOk);
    EXPECT_EQ(first->transactionManager()->queued(), 0);
    actrTransactionManager->enableGraphicsFlush(false);
    actrTransactionManager->flushGraphics();  // disabled: not counted
    EXPECT_EQ(host::sim::graphicsFlushes(first), 1);
    EXPECT_EQ(host::sim::graphicsFlushes(second), 0);
    ASSERT_EQ(host::sim::closeDocument(first), Acad::eOk);
    ASSERT_EQ(host::sim::closeDocument(second), Acad::eOk);
    EXPECT_EQ(actrTransactionManager, nullptr) << "no document, no transaction manager";
}

namespace {
// Removes itself and the other reactor when it hears the first notification.
class Remover : public AcApDocManagerReactor {
public:
    AcApDocManagerReactor* other = nullptr;
    int heard = 0;
    void documentToBeDestroyed(AcApDocument*) override
    {
        ++heard;
        acDocManager->removeReactor(this);
        acDocManager->removeReactor(other);
    }
};
}  // namespace

TEST_F(DocManager, AReactorRemovedDuringANotificationHearsNothingMore)
{
    Remover remover;
    remover.other = &recorder;
    acDocManager->addReactor(&remover);
    acDocManager->addReactor(&recorder);
    acDocManager->addReactor(&recorder);  // added once only
    AcApDocument* second = host::sim::openNewDocument();
    recorder.log.clear();
    ASSERT_EQ(host::sim::closeDocument(second), Acad::eOk);
    EXPECT_EQ(remover.heard, 1);
    EXPECT_TRUE(recorder.log.empty()) << "a removed reactor was still told";
}

TEST_F(DocManager, ClosingADocumentWhoseDatabaseWasDeletedElsewhereDeletesNothingTwice)
{
    AcApDocument* second = host::sim::openNewDocument();
    delete second->database();
    EXPECT_EQ(host::sim::closeDocument(second), Acad::eOk);
    EXPECT_EQ(curDoc(), first);
}
