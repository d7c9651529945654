// Open guards and the registry of objects left open: guards close in their destructors,
// reopening closes first, wrong classes answer 46, the host's open rules come through
// unchanged, and the report of what is still open when the registry is released.
#include <string>
#include <vector>

#include <companion/Telvance.h>
#include <host/sim/db.h>
#include <host/sim/win.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzOpenAction.h>

#include "QzTestFixture.h"

namespace {

using host::sim::Shown;

// Never dereferenced: shows that a call left the caller's pointer alone.
AcDbObject* const kSentinel = reinterpret_cast<AcDbObject*>(std::uintptr_t(0x5E5E0));
// The same kind of marker for OpenEntity, which takes an entity pointer. It has its own value, so
// the two cannot be confused.
AcDbEntity* const kEntitySentinel = reinterpret_cast<AcDbEntity*>(std::uintptr_t(0x5E5F0));

// The tests watch two separate counts: Opens asks the host how often an object is open, and
// Records asks the registry how many guards hold something. A correct close lowers both.
class OpenTracking : public QzLibTest {
protected:
    // Every call adds a new line with its own id, even for the same y.
    static AcDbObjectId AddLine(double y)
    {
        AcDbObjectId id;
        EXPECT_EQ(QzFun::ent::CreateLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0), id), 1);
        return id;
    }
    // Layer "0" serves as a valid object that is not an entity. The table is closed again before
    // returning, so that it does not stay behind as an open object. On failure the result is a
    // null id.
    static AcDbObjectId LayerZero()
    {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        if (Db()->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
            table->getAt(L"0", id);
            table->close();
        }
        return id;
    }
    // Outstanding opens of the object now (any mode).
    static int Opens(AcDbObjectId id)
    {
        // The host may list one object more than once, so the counts of all entries with this id
        // are added up.
        int count = 0;
        for (const host::sim::OpenObjectInfo& open : host::sim::openObjects())
            if (open.id == id)
                count += open.count;
        return count;
    }
    // Instance makes the registry if there is none, so asking after a release gives 0 and leaves a
    // new, empty registry behind.
    static int Records() { return CQzAcDbOpenActionManage::Instance()->GetNoClosedLength(); }
};

}  // namespace

TEST_F(OpenTracking, GuardHandsOutTheObjectAndClosesItInItsDestructor)
{
    const AcDbObjectId id = AddLine(0);
    {
        // The block ends the guard's life before the last two checks, which look at what its
        // destructor did.
        CQzAcDbOpenAction guard;
        AcDbObject* object = nullptr;
        // The file name and line are kept in the registry's record and show up again in the report
        // of objects left open.
        ASSERT_EQ(guard.OpenObject(object, id, AcDb::kForWrite, false, L"caller.cpp", 12), Acad::eOk);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->objectId(), id);
        EXPECT_TRUE(object->isWriteEnabled());
        EXPECT_EQ(guard.HeldObject(), object);
        EXPECT_EQ(Records(), 1);
    }
    EXPECT_EQ(Opens(id), 0);
    EXPECT_EQ(Records(), 0);
}

TEST_F(OpenTracking, TypedGuardClosesInItsDestructor)
{
    const AcDbObjectId id = AddLine(0);
    {
        TQzAcDbOpenAcTion<AcDbLine> guard;
        AcDbLine* line = nullptr;
        ASSERT_EQ(guard.Open(line, id, AcDb::kForRead, false, L"", 0), Acad::eOk);
        EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
        EXPECT_EQ(Opens(id), 1);
    }
    EXPECT_EQ(Opens(id), 0);
    EXPECT_EQ(Records(), 0);
}

TEST_F(OpenTracking, CloseActionClosesAndForgetsOnceOnly)
{
    const AcDbObjectId id = AddLine(0);
    CQzAcDbOpenAction guard;
    AcDbObject* object = nullptr;
    ASSERT_EQ(guard.OpenObject(object, id, AcDb::kForRead, false, L"", 0), Acad::eOk);
    guard.CloseAction();
    EXPECT_EQ(Opens(id), 0);
    // The guard also forgets its pointer. Without that, the second CloseAction and the destructor
    // would close the object again.
    EXPECT_EQ(guard.HeldObject(), nullptr);
    EXPECT_EQ(Records(), 0);
    guard.CloseAction();  // nothing held: nothing happens
    EXPECT_EQ(Records(), 0);
}

// The held object is closed before the second open, so the same guard can reopen the
// object it holds for write (the host would refuse a second writer).
TEST_F(OpenTracking, ReopeningAHeldGuardClosesTheFirstObjectFirst)
{
    const AcDbObjectId a = AddLine(0);
    const AcDbObjectId b = AddLine(1);
    CQzAcDbOpenAction guard;
    AcDbObject* object = nullptr;
    ASSERT_EQ(guard.OpenObject(object, a, AcDb::kForWrite, false, L"", 1), Acad::eOk);
    ASSERT_EQ(guard.OpenObject(object, a, AcDb::kForWrite, false, L"", 2), Acad::eOk);
    // One open and one record, not two: the second open replaced the first, and the old record
    // went with it.
    EXPECT_EQ(Opens(a), 1);
    EXPECT_EQ(Records(), 1);

    ASSERT_EQ(guard.OpenObject(object, b, AcDb::kForRead, false, L"", 3), Acad::eOk);
    EXPECT_EQ(object->objectId(), b);
    EXPECT_EQ(Opens(a), 0);
    EXPECT_EQ(Opens(b), 1);
    EXPECT_EQ(Records(), 1);
}

TEST_F(OpenTracking, InvalidIdAnswers3AndKeepsTheHeldObject)
{
    const AcDbObjectId a = AddLine(0);
    CQzAcDbOpenAction guard;
    AcDbObject* object = nullptr;
    ASSERT_EQ(guard.OpenObject(object, a, AcDb::kForRead, false, L"", 0), Acad::eOk);
    AcDbObject* const held = object;

    // This guard checks the id before it closes anything, so a bad id changes nothing: pointer,
    // held object, host count and record all stay.
    EXPECT_EQ(guard.OpenObject(object, AcDbObjectId::kNull, AcDb::kForRead, false, L"", 0), Acad::eInvalidInput);
    EXPECT_EQ(object, held);
    EXPECT_EQ(guard.HeldObject(), held);
    EXPECT_EQ(Opens(a), 1);
    EXPECT_EQ(Records(), 1);

    AcDbEntity* entity = kEntitySentinel;
    EXPECT_EQ(guard.OpenEntity(entity, AcDbObjectId::kNull, AcDb::kForRead, false, L"", 0), Acad::eInvalidInput);
    // The marker is unchanged, so OpenEntity did not write to the caller's pointer before
    // rejecting the id.
    EXPECT_EQ(entity, kEntitySentinel);
    EXPECT_EQ(Opens(a), 1);
}

// The typed guard closes what it holds before it looks at the id.
TEST_F(OpenTracking, TypedOpenWithAnInvalidIdHasClosedTheHeldObject)
{
    const AcDbObjectId a = AddLine(0);
    TQzAcDbOpenAcTion<AcDbLine> guard;
    AcDbLine* line = nullptr;
    ASSERT_EQ(guard.Open(line, a, AcDb::kForRead, false, L"", 0), Acad::eOk);
    EXPECT_EQ(guard.Open(line, AcDbObjectId::kNull, AcDb::kForRead, false, L"", 0), Acad::eInvalidInput);
    // The opposite of what OpenObject does with a bad id. A caller that reuses a typed guard must
    // therefore not count on the old object after a failed Open.
    EXPECT_EQ(Opens(a), 0);
    EXPECT_EQ(Records(), 0);
    EXPECT_EQ(line, nullptr) << "the pointer no longer names the closed line";
}

// After the guard closed the object it held, a failed open used to leave the caller's
// pointer on that closed object; it is now cleared. A guard that held nothing leaves
// the pointer as it was.
TEST_F(OpenTracking, FailedOpenAfterClosingTheHeldObjectClearsThePointer)
{
    const AcDbObjectId a = AddLine(0);
    const AcDbObjectId b = AddLine(1);
    // Opened directly with the host and not through a guard. It makes every open of b fail, has no
    // record in the registry, and has to be closed by hand at the end.
    AcDbObject* writer = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(writer, b, AcDb::kForWrite), Acad::eOk);

    CQzAcDbOpenAction guard;
    AcDbObject* object = nullptr;
    ASSERT_EQ(guard.OpenObject(object, a, AcDb::kForRead, false, L"", 0), Acad::eOk);
    // The guard closes a, then the host refuses b. The pointer still named a at that moment, so it
    // has to become null.
    EXPECT_EQ(guard.OpenObject(object, b, AcDb::kForRead, false, L"", 0), Acad::eWasOpenForWrite);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(guard.HeldObject(), nullptr);
    EXPECT_EQ(Opens(a), 0);
    EXPECT_EQ(Records(), 0);

    AcDbObject* untouched = kSentinel;
    // The same failure with an empty guard. Nothing was closed, so the caller's pointer cannot
    // have gone stale and is left alone.
    EXPECT_EQ(guard.OpenObject(untouched, b, AcDb::kForRead, false, L"", 0), Acad::eWasOpenForWrite);
    EXPECT_EQ(untouched, kSentinel);

    TQzAcDbOpenAcTion<AcDbLine> typed;
    AcDbLine* line = nullptr;
    ASSERT_EQ(typed.Open(line, a, AcDb::kForRead, false, L"", 0), Acad::eOk);
    EXPECT_EQ(typed.Open(line, b, AcDb::kForRead, false, L"", 0), Acad::eWasOpenForWrite);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(Opens(a), 0);

    AcDbEntity* entity = nullptr;
    ASSERT_EQ(guard.OpenEntity(entity, a, AcDb::kForRead, false, L"", 0), Acad::eOk);
    // Here the host does open the layer, and the class check fails afterwards. The held line was
    // closed before that, so the pointer is cleared in this path too.
    EXPECT_EQ(guard.OpenEntity(entity, LayerZero(), AcDb::kForRead, false, L"", 0), Acad::eNotThatKindOfClass);
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(Opens(a), 0);

    writer->close();
}

// Statuses of the host come back unchanged; a failed open leaves the guard empty, the
// registry unchanged and the caller's pointer as it was.
TEST_F(OpenTracking, HostOpenRulesComeThroughUnchanged)
{
    struct Case {
        const char* name;
        // Values from 0 up are cast to an open mode, so the number for no other open has to be
        // negative.
        int otherMode;  // an open held outside the guard: -1 none
        AcDb::OpenMode mode;
        bool erase;
        bool openErased;
        int fault;  // a status injected for the next open: 0 none
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {
        {"read beside a writer", AcDb::kForWrite, AcDb::kForRead, false, false, 0, Acad::eWasOpenForWrite},
        {"write beside a writer", AcDb::kForWrite, AcDb::kForWrite, false, false, 0, Acad::eWasOpenForWrite},
        {"write beside a reader", AcDb::kForRead, AcDb::kForWrite, false, false, 0, Acad::eWasOpenForRead},
        {"read beside a reader", AcDb::kForRead, AcDb::kForRead, false, false, 0, Acad::eOk},
        {"erased object", -1, AcDb::kForRead, true, false, 0, Acad::eWasErased},
        {"erased object with openErased", -1, AcDb::kForRead, true, true, 0, Acad::eOk},
        {"injected fault", -1, AcDb::kForRead, false, false, Acad::eOutOfMemory, Acad::eOutOfMemory},
    };
    for (const Case& c : cases) {
        const AcDbObjectId id = AddLine(0);
        // The erasing open is closed before the guard tries. Otherwise the host would answer that
        // the object is open for write, and the erased case would not be reached.
        if (c.erase) {
            AcDbObject* p = nullptr;
            ASSERT_EQ(acdbOpenAcDbObject(p, id, AcDb::kForWrite), Acad::eOk) << c.name;
            p->erase();
            p->close();
        }
        AcDbObject* other = nullptr;
        if (c.otherMode >= 0) {
            ASSERT_EQ(acdbOpenAcDbObject(other, id, static_cast<AcDb::OpenMode>(c.otherMode)), Acad::eOk) << c.name;
        }
        // Armed last, directly before the guard's open, because the fault hits the next open
        // whatever it is. Any earlier and one of the preparing opens would take it.
        if (c.fault != 0)
            host::sim::failNext(host::sim::Fault::Open, c.fault);
        {
            CQzAcDbOpenAction guard;
            // Starts from the marker, so an untouched pointer can be told from one that was set to
            // null.
            AcDbObject* object = kSentinel;
            EXPECT_EQ(guard.OpenObject(object, id, c.mode, c.openErased, L"", 0), c.expected) << c.name;
            if (c.expected == Acad::eOk) {
                EXPECT_EQ(guard.HeldObject(), object) << c.name;
                EXPECT_EQ(Records(), 1) << c.name;
            } else {
                EXPECT_EQ(object, kSentinel) << c.name;
                EXPECT_EQ(guard.HeldObject(), nullptr) << c.name;
                EXPECT_EQ(Records(), 0) << c.name;
            }
        }
        // The order matters: the guard's block has ended, any leftover fault is removed, then the
        // outside open is closed. The count of 0 can then be claimed for the object as a whole.
        host::sim::clearFaults();
        if (other)
            other->close();
        EXPECT_EQ(Opens(id), 0) << c.name;
    }
}

TEST_F(OpenTracking, WrongClassAnswers46AndLeavesTheGuardEmpty)
{
    const AcDbObjectId line = AddLine(0);
    const AcDbObjectId layer = LayerZero();
    ASSERT_TRUE(layer.isValid());

    CQzAcDbOpenAction guard;
    AcDbEntity* entity = kEntitySentinel;
    // The class is known only once the object is open, so the guard has to close it again before
    // it answers. The open count of 0 below shows that it did.
    EXPECT_EQ(guard.OpenEntity(entity, layer, AcDb::kForRead, false, L"", 0), Acad::eNotThatKindOfClass);
    EXPECT_EQ(entity, kEntitySentinel);
    EXPECT_EQ(guard.HeldObject(), nullptr);
    EXPECT_EQ(Opens(layer), 0);
    EXPECT_EQ(Records(), 0);

    TQzAcDbOpenAcTion<AcDbArc> arcGuard;
    AcDbArc* arc = nullptr;
    // Tried for write as well, where an open left behind would keep everyone else away from the
    // line.
    EXPECT_EQ(arcGuard.Open(arc, line, AcDb::kForWrite, false, L"", 0), Acad::eNotThatKindOfClass);
    EXPECT_EQ(arc, nullptr);
    EXPECT_EQ(Opens(line), 0);
    EXPECT_EQ(Records(), 0);

    // Checks one more entity class, since the typed guard is a template and does its class check
    // for the type it is given.
    TQzAcDbOpenAcTion<AcDbBlockReference> refGuard;
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(refGuard.Open(ref, line, AcDb::kForRead, false, L"", 0), Acad::eNotThatKindOfClass);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(Opens(line), 0);
}

TEST_F(OpenTracking, DerivedClassesAreAccepted)
{
    const AcDbObjectId line = AddLine(0);
    // AcDbCurve is a base class of AcDbLine. The guard has to ask whether the object is of that
    // kind, not whether its class is exactly the one named.
    TQzAcDbOpenAcTion<AcDbCurve> guard;
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(guard.Open(curve, line, AcDb::kForRead, false, L"", 0), Acad::eOk);
    EXPECT_EQ(curve->isA(), AcDbLine::desc());

    CQzAcDbOpenAction entityGuard;
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(entityGuard.OpenEntity(entity, line, AcDb::kForRead, false, L"", 0), Acad::eOk);
    // Two guards read the same line at once. Records are kept for each open and not for each
    // object, so there are two here as well.
    EXPECT_EQ(Opens(line), 2);
    EXPECT_EQ(Records(), 2);
}

// Records are searched from the last one, for the closing guard's own record; which
// record remains shows in the report.
TEST_F(OpenTracking, TwoGuardsClosedInEitherOrder)
{
    // Closing the second guard removes the last record, closing the first removes one in front of
    // another. Both must leave the right record behind.
    for (bool firstClosesFirst : {true, false}) {
        const AcDbObjectId a = AddLine(0);
        const AcDbObjectId b = AddLine(1);
        CQzAcDbOpenAction first;
        CQzAcDbOpenAction second;
        AcDbObject* pa = nullptr;
        AcDbObject* pb = nullptr;
        ASSERT_EQ(first.OpenObject(pa, a, AcDb::kForRead, false, L"first.cpp", 1), Acad::eOk);
        ASSERT_EQ(second.OpenObject(pb, b, AcDb::kForRead, false, L"second.cpp", 2), Acad::eOk);
        (firstClosesFirst ? first : second).CloseAction();
        EXPECT_EQ(Records(), 1);
        // The count shows that the right object was closed; the report further down shows that the
        // right record was removed with it.
        EXPECT_EQ(Opens(firstClosesFirst ? a : b), 0);
        EXPECT_EQ(Opens(firstClosesFirst ? b : a), 1);

        host::sim::clearShown();
        // Used here to read the remaining record through its report. The numbering starts at 0 for
        // whatever is left, so the line begins the same way in both rounds and differs in file
        // name and line.
        CQzAcDbOpenActionManage::Release();
        const std::wstring remaining = firstClosesFirst ? L"第0个未关闭实体: 文件名-second.cpp, 行-2 \n"
                                                        : L"第0个未关闭实体: 文件名-first.cpp, 行-1 \n";
        EXPECT_EQ(host::sim::shown(Shown::DebugOutput),
                  (std::vector<std::wstring>{L"当前共有 1 个实体没有关闭!\n", remaining}))
            << (firstClosesFirst ? "first closed first" : "second closed first");

        // One guard is empty by now, and for it the call does nothing. The other still holds its
        // object although its record went with the registry, and must close it all the same.
        first.CloseAction();
        second.CloseAction();
        EXPECT_EQ(Opens(a) + Opens(b), 0);
        EXPECT_EQ(Records(), 0);
    }
}

TEST_F(OpenTracking, ReleaseReportsTheObjectsLeftOpen)
{
    const AcDbObjectId a = AddLine(0);
    const AcDbObjectId b = AddLine(1);
    CQzAcDbOpenAction first;
    TQzAcDbOpenAcTion<AcDbLine> second;
    AcDbObject* pa = nullptr;
    AcDbLine* pb = nullptr;
    // The file name is recorded as given, with its whole path. The second one has Chinese
    // characters, which also tests the conversion on the way into the log.
    ASSERT_EQ(first.OpenObject(pa, a, AcDb::kForRead, false, L"D:\\src\\ExplodeBlock.cpp", 310), Acad::eOk);
    ASSERT_EQ(second.Open(pb, b, AcDb::kForWrite, false, L"图块.cpp", 42), Acad::eOk);
    // Output from the preparation is cleared, so that the exact lists below hold just what the
    // release shows.
    host::sim::clearShown();

    CQzAcDbOpenActionManage::Release();

    const std::wstring count = L"当前共有 2 个实体没有关闭!\n";
    const std::wstring line0 = L"第0个未关闭实体: 文件名-D:\\src\\ExplodeBlock.cpp, 行-310 \n";
    const std::wstring line1 = L"第1个未关闭实体: 文件名-图块.cpp, 行-42 \n";
    EXPECT_EQ(host::sim::shown(Shown::DebugOutput), (std::vector<std::wstring>{count, line0, line1}));
    // The message box gets the count alone, while the debug output and the error log get one more
    // line for each object.
    EXPECT_EQ(host::sim::shown(Shown::MessageBox), std::vector<std::wstring>{count});

    const std::string log = FileBytes(QZERROR::GetErrorLogPath());
    // The error log has its own stamp, with the level in brackets. Each text already ends in LF
    // and the log adds CR LF, so the expected bytes have both.
    const std::string stamp = "2024.3.5 7:8:9 [1] ";
    EXPECT_EQ(log, stamp + Gbk(count.c_str()) + "\r\n" + stamp + Gbk(line0.c_str()) + "\r\n" + stamp +
                       Gbk(line1.c_str()) + "\r\n");

    // Only reported: the objects are still open, and the guards close them later.
    EXPECT_EQ(Opens(a), 1);
    EXPECT_EQ(Opens(b), 1);
    // The guards must not depend on the registry they registered with: it is gone, and closing
    // still works.
    first.CloseAction();
    second.Close();
    EXPECT_EQ(Opens(a) + Opens(b), 0);
    EXPECT_EQ(Records(), 0);
}

TEST_F(OpenTracking, NothingIsReportedWhenEverythingWasClosed)
{
    {
        CQzAcDbOpenAction guard;
        AcDbObject* object = nullptr;
        // The guard ends with the block and removes its record, so the registry exists but is
        // empty when it is released.
        ASSERT_EQ(guard.OpenObject(object, AddLine(0), AcDb::kForRead, false, L"", 0), Acad::eOk);
    }
    host::sim::clearShown();
    CQzAcDbOpenActionManage::Release();
    CQzAcDbOpenActionManage::Release();  // nothing when absent
    EXPECT_TRUE(host::sim::shown().empty());
    EXPECT_TRUE(host::sim::messageBoxes().empty());
}

TEST_F(OpenTracking, AnOpenAfterReleaseCreatesTheRegistryAgain)
{
    CQzAcDbOpenActionManage::Release();
    CQzAcDbOpenAction guard;
    AcDbObject* object = nullptr;
    // The first release leaves no registry, so this open has to make one for its record. The guard
    // then closes the line at the end of the test.
    ASSERT_EQ(guard.OpenObject(object, AddLine(0), AcDb::kForRead, false, L"", 0), Acad::eOk);
    EXPECT_EQ(Records(), 1);
}
