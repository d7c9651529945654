// Opening, closing, erasing and identity of database objects.
#include <map>

#include "db_fixture.h"

namespace {

// These tests drive the life cycle of database objects: they add a line, open it by id in some
// mode, and check the status, the returned pointer and what stays open. An open that succeeds must
// be paired with a close, because held opens decide whether later ones are allowed. Erasing only
// marks an object, so its id can still be opened on request. The closing tests cover session
// resets, cancel and the command line listing.
struct ConflictCase {
    const char* name;
    std::vector<AcDb::OpenMode> held;
    AcDb::OpenMode requested;
    Acad::ErrorStatus expected;
};

}  // namespace

// Many readers or one writer: each case holds some opens and asks for one more.
TEST_F(DbTest, OpenConflictsFollowManyReadersOrOneWriter)
{
    // Notify is the one mode here that gets in beside a writer; a second writer or a reader does
    // not.
    const std::vector<ConflictCase> cases = {
        {"read after nothing", {}, AcDb::kForRead, Acad::eOk},
        {"write after nothing", {}, AcDb::kForWrite, Acad::eOk},
        {"read after read", {AcDb::kForRead}, AcDb::kForRead, Acad::eOk},
        {"write after read", {AcDb::kForRead}, AcDb::kForWrite, Acad::eWasOpenForRead},
        {"read after write", {AcDb::kForWrite}, AcDb::kForRead, Acad::eWasOpenForWrite},
        {"write after write", {AcDb::kForWrite}, AcDb::kForWrite, Acad::eWasOpenForWrite},
        {"notify after write", {AcDb::kForWrite}, AcDb::kForNotify, Acad::eOk},
        {"write after two reads", {AcDb::kForRead, AcDb::kForRead}, AcDb::kForWrite, Acad::eWasOpenForRead},
    };
    // One line serves all cases, so each case must close everything it opened or the next would
    // start with opens left over.
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    for (const ConflictCase& c : cases) {
        std::vector<AcDbObject*> held;
        for (AcDb::OpenMode m : c.held) {
            AcDbObject* o = nullptr;
            ASSERT_EQ(acdbOpenAcDbObject(o, id, m), Acad::eOk) << c.name;
            held.push_back(o);
        }
        // The pointer starts at a junk value, so a null afterwards proves that the failed open
        // wrote it.
        AcDbObject* o = reinterpret_cast<AcDbObject*>(0x1);
        EXPECT_EQ(acdbOpenAcDbObject(o, id, c.requested), c.expected) << c.name;
        if (c.expected == Acad::eOk) {
            EXPECT_NE(o, nullptr) << c.name;
            o->close();
        } else {
            EXPECT_EQ(o, nullptr) << c.name << ": the out pointer is null after a failed open";
        }
        // The opens held before the request must still close normally, even when the request
        // itself failed.
        for (AcDbObject* h : held)
            EXPECT_EQ(h->close(), Acad::eOk) << c.name;
    }
}

// An object takes 256 simultaneous readers; the 257th open fails and sets no pointer.
TEST_F(DbTest, At256ReadersTheNextReadIsRefused)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    std::vector<AcDbObject*> held;
    for (int i = 0; i < 256; ++i) {
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
        held.push_back(o);
    }
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eAtMaxReaders);
    EXPECT_EQ(o, nullptr);
    for (AcDbObject* h : held)
        h->close();
}

TEST_F(DbTest, OpenRefusesNullIdsErasedObjectsAndWrongClasses)
{
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});

    // The id names a line, so opening it as a circle must fail. The junk start value shows that
    // the typed open clears its pointer too.
    AcDbCircle* circle = reinterpret_cast<AcDbCircle*>(0x1);
    EXPECT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(circle, nullptr);
    EXPECT_TRUE(host::sim::openObjects().empty()) << "a refused class leaves the object closed";

    AcDbEntity* ent = nullptr;
    // A layer record is a database object but not an entity, so the entity open turns it down.
    EXPECT_EQ(acdbOpenAcDbEntity(ent, db->layerZero(), AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(ent, nullptr);

    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eOk);
    // The object is closed after erasing, so the next open fails because of the erasure and not
    // because of a writer.
    ent->close();
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(ent, nullptr);
    // The last argument asks for erased objects as well; without it the erased line could not be
    // reached to bring it back.
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(ent->erase(false), Acad::eOk) << "unerase";
    ent->close();
    EXPECT_FALSE(id.isErased());
}

// The injected fault is used up by one open, whether it comes by id, from the database or from a
// symbol table. Each failure must also null the pointer passed in.
TEST_F(DbTest, InjectedOpenFaultFailsTheNextOpenOfAnyKind)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    host::sim::failNext(host::sim::Fault::Open, Acad::eInvalidOpenState);
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eInvalidOpenState);
    EXPECT_EQ(o, nullptr);

    host::sim::failNext(host::sim::Fault::Open, Acad::eInvalidOpenState);
    AcDbBlockTable* bt = reinterpret_cast<AcDbBlockTable*>(0x1);
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eInvalidOpenState);
    EXPECT_EQ(bt, nullptr);

    // The table has to be open before the fault is set, or this open would consume it instead of
    // the record lookup below.
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
    host::sim::failNext(host::sim::Fault::Open, Acad::eInvalidOpenState);
    AcDbBlockTableRecord* ms = reinterpret_cast<AcDbBlockTableRecord*>(0x1);
    EXPECT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead), Acad::eInvalidOpenState);
    EXPECT_EQ(ms, nullptr);
    EXPECT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead), Acad::eOk) << "only the next open fails";
    ms->close();
    bt->close();
}

// The same pointer changes mode in place without being closed, and the new mode counts at once for
// others who open the object.
TEST_F(DbTest, UpgradeAndDowngradeChangeTheOpenMode)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(o->isWriteEnabled());
    EXPECT_EQ(o->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(o->isWriteEnabled());
    AcDbObject* other = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(other, id, AcDb::kForRead), Acad::eWasOpenForWrite);
    // Going back to read lets the second reader in, which the write mode had just kept out.
    EXPECT_EQ(o->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(o->isWriteEnabled());
    ASSERT_EQ(acdbOpenAcDbObject(other, id, AcDb::kForRead), Acad::eOk);
    // An upgrade needs the caller to be the sole reader; with two readers it fails and both stay
    // open for read.
    EXPECT_EQ(o->upgradeOpen(), Acad::eHadMultipleReaders);
    other->close();
    o->close();
    EXPECT_EQ(o->close(), Acad::eNotOpenForRead) << "closing a closed object is refused";
}

// An object that was never added has no id and no owner database. It is writable without an open,
// while close and erase report that it is not in a database.
TEST_F(DbTest, ObjectOutsideDatabaseIsWritableAndCloseChangesNothing)
{
    AcDbLine line({0, 0, 0}, {3, 4, 0});
    EXPECT_TRUE(line.isWriteEnabled());
    EXPECT_TRUE(line.objectId().isNull());
    EXPECT_EQ(line.database(), nullptr);
    EXPECT_EQ(line.close(), Acad::eNotInDatabase);
    EXPECT_TRUE(line.isWriteEnabled());
    EXPECT_EQ(line.erase(), Acad::eNotInDatabase);
}

// A resident object belongs to its database and is given back with close; deleting it through the
// pointer ends the process.
TEST_F(DbTest, DeletingAResidentObjectStopsTheHost)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    // The statement runs in a child process, so the open and the delete made there do not reach
    // this one. The second argument must match what the child prints.
    EXPECT_DEATH(
        {
            AcDbObject* o = nullptr;
            acdbOpenAcDbObject(o, id, AcDb::kForRead);
            delete o;
        },
        "deleted directly");
}

// A setter has no way to return this misuse, so calling it on an object open for read ends the
// process with a message.
TEST_F(DbTest, NotOpenForWriteStopsTheHostOnASetter)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    EXPECT_DEATH(
        {
            AcDbLine* l = nullptr;
            acdbOpenObject(l, id, AcDb::kForRead);
            l->setStartPoint({5, 5, 5});
        },
        "not open for write");
}

TEST_F(DbTest, StandardObjectsCannotBeErased)
{
    // Layer "0" is opened for write, so the refusal comes from the layer itself and not from the
    // open mode.
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(acdbOpenObject(zero, db->layerZero(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(zero->erase(), Acad::eCannotBeErasedByCaller);
    EXPECT_FALSE(zero->isErased());
    zero->close();
}

// Erasing a block leaves its entities unmarked: the id of the line tells its own state apart from
// the state inherited from its owner.
TEST_F(DbTest, ErasedOwnerMakesItsObjectsEffectivelyErased)
{
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    ASSERT_EQ(block->setName(L"B1"), Acad::eOk);
    AcDbObjectId blockId;
    ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
    // The table can be closed at once, because the new block record stays open on its own after
    // being added.
    bt->close();
    auto* line = new AcDbLine({0, 0, 0}, {1, 1, 0});
    AcDbObjectId lineId;
    ASSERT_EQ(block->appendAcDbEntity(lineId, line), Acad::eOk);
    EXPECT_TRUE(line->isNewObject());
    EXPECT_TRUE(line->isWriteEnabled()) << "an appended entity stays open for write";
    // Closing ends the new state. The pointer can still be asked afterwards because the database
    // keeps the object in memory.
    line->close();
    EXPECT_FALSE(line->isNewObject());
    EXPECT_EQ(block->erase(), Acad::eOk);
    block->close();
    EXPECT_FALSE(lineId.isErased());
    EXPECT_TRUE(lineId.isEffectivelyErased());
}

TEST_F(DbTest, OpenObjectsAreListedForTheFixture)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(a, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbObject(b, id, AcDb::kForRead), Acad::eOk);
    // The list has one entry per object and not per open: two reads of the line give one entry
    // with count 2.
    const auto open = host::sim::openObjects();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].id, id);
    EXPECT_EQ(open[0].className, L"AcDbLine");
    EXPECT_EQ(open[0].mode, AcDb::kForRead);
    EXPECT_EQ(open[0].count, 2);
    a->close();
    b->close();
}

TEST_F(DbTest, FreshSessionDeletesOldDatabasesAndMakesANewWorkingOne)
{
    // Together with the working database of the fixture this makes two live ones, and the reset
    // brings the count back to one.
    new AcDbDatabase;  // left for the reset
    EXPECT_EQ(host::sim::liveDatabaseCount(), 2);
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    // The number is saved before the reset to show that it cannot be turned back into an id once
    // its database is gone.
    const Adesk::IntDbId number = id.asOldId();
    host::sim::resetSession();
    EXPECT_EQ(host::sim::liveDatabaseCount(), 1);
    EXPECT_FALSE(id.isValid()) << "ids of a deleted database are dead, not dangling";
    AcDbObjectId back;
    EXPECT_TRUE(back.setFromOldId(number).isNull());
    EXPECT_NE(acdbHostApplicationServices()->workingDatabase(), nullptr);
    // The member still points at the deleted database, so it is renewed before anything uses it
    // again.
    db = acdbHostApplicationServices()->workingDatabase();

    // Having no working database is a permitted state, and the services then return null.
    host::sim::setWorkingDatabase(nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

// Cancelling a read is the same as closing it. Cancelling a write also closes the object, but
// returns a status and leaves a note, since the changes are not rolled back.
TEST_F(DbTest, CancelClosesAndSaysWhenChangesCannotBeUndone)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(o->cancel(), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForWrite), Acad::eOk);
    // Messages shown earlier are dropped, so a note found below can only come from this cancel.
    host::sim::clearShown();
    EXPECT_EQ(o->cancel(), Acad::eNotImplementedYet);
    EXPECT_FALSE(host::sim::shown(host::sim::Shown::Note).empty());
    EXPECT_TRUE(host::sim::openObjects().empty()) << "the object is closed all the same";
}

TEST_F(DbTest, ListWritesTheKindHandleAndLayerOnTheCommandLine)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {3, 4, 0});
    // The output is cleared first, so the text searched below was written by this listing.
    host::sim::clearShown();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    e->list();
    e->close();
    const std::wstring text = host::sim::commandLine();
    ACHAR handle[20];
    id.handle().getIntoAsciiBuffer(handle, 20);
    EXPECT_NE(text.find(L"AcDbLine"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(handle), std::wstring::npos);
    EXPECT_NE(text.find(L"Layer: \"0\""), std::wstring::npos);
    // The line runs from (0,0,0) to (3,4,0), so its length is 5, printed with four decimals.
    EXPECT_NE(text.find(L"Length = 5.0000"), std::wstring::npos);
}
