// Appending entities to blocks, the defaults they take, and walking a block.
#include "db_fixture.h"

namespace {
// Returns -1 when the block can't be opened, so a failed open can't pass for an empty block, which
// gives 0. The count is the plain length of entityIds(); the ids are not tested for erasure here.
int countEntities(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* b = nullptr;
    if (acdbOpenObject(b, blockId, AcDb::kForRead) != Acad::eOk)
        return -1;
    int n = b->entityIds().length();
    b->close();
    return n;
}
}  // namespace

TEST_F(DbTest, AppendGivesIdHandleOwnerAndDatabaseDefaults)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Current");
    AcDbObjectId layerId;
    ASSERT_EQ(lt->add(layerId, layer), Acad::eOk);
    layer->close();
    lt->close();
    // With the new layer current, the layer check after the append can tell "the current layer"
    // apart from layer 0.
    ASSERT_EQ(db->setClayer(layerId), Acad::eOk);

    auto* line = new AcDbLine({0, 0, 0}, {1, 0, 0});
    // A new entity has no layer yet, so the layer found further down must have come from the
    // append.
    EXPECT_TRUE(line->layerId().isNull());
    // Read after the layer was added, because adding a record can use up a handle too. The seed is
    // the next handle to be given out, so the line must get exactly this value.
    const AcDbHandle seed = db->handseed();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    // Closing the block does not close the line: the two are open independently, and the line is
    // still read through its own pointer below.
    ms->close();
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(line->handle(), seed);
    EXPECT_EQ(line->ownerId(), db->modelSpaceId());
    EXPECT_EQ(line->blockId(), db->modelSpaceId());
    EXPECT_EQ(line->database(), db);
    EXPECT_EQ(line->layerId(), layerId);
    EXPECT_EQ(line->linetypeId(), db->byLayerLinetype());
    EXPECT_EQ(line->colorIndex(), 256);
    ACHAR* name = line->layer();
    EXPECT_STREQ(name, L"Current");
    // The string from layer() belongs to the caller, so it is compared first and then freed.
    acutDelString(name);
    EXPECT_TRUE(line->isWriteEnabled()) << "the appended entity is left open for write";
    line->close();
}

TEST_F(DbTest, AppendKeepsPropertiesTheEntityAlreadyHas)
{
    // The counterpart of the defaults test: colour 3 is set before the append, and the append must
    // fill in missing values without overwriting this one. Reading it back through a fresh open
    // checks the stored entity.
    auto* line = new AcDbLine({0, 0, 0}, {1, 0, 0});
    line->setColorIndex(3);
    const AcDbObjectId id = addToModelSpace(line);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->colorIndex(), 3);
    e->close();
}

TEST_F(DbTest, RefusedAppendsLeaveEntityAndDatabaseUnchanged)
{
    const AcDbHandle seed = db->handseed();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // This line can live on the stack because every append of it is refused. An accepted entity
    // passes to the database, which is why the one further down comes from new.
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, &line), Acad::eNotOpenForWrite);
    EXPECT_EQ(ms->appendAcDbEntity(id, nullptr), Acad::eNullEntityPointer);
    // Turns the same read open into a write open, so the refusals that follow can't be put down to
    // the open mode.
    ASSERT_EQ(ms->upgradeOpen(), Acad::eOk);

    // Arms a single failure for the next append. The later append of the other line succeeds on
    // the same block without any reset, so the fault is spent by one call.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    EXPECT_EQ(ms->appendAcDbEntity(id, &line), Acad::eOutOfMemory);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(line.isDatabaseResident());
    EXPECT_TRUE(line.layerId().isNull()) << "no defaults given on a refused append";
    EXPECT_EQ(ms->entityIds().length(), 0);
    // A refused append must not use up a handle either, so the seed still has the value read at
    // the top of the test.
    EXPECT_EQ(db->handseed(), seed);

    auto* other = new AcDbLine;
    ASSERT_EQ(ms->appendAcDbEntity(id, other), Acad::eOk);
    other->close();
    AcDbObjectId second;
    // The line is closed but still belongs to the database, so a second append is refused. The
    // separate id variable shows that a refusal leaves it null, which the already filled id could
    // not show.
    EXPECT_EQ(ms->appendAcDbEntity(second, other), Acad::eAlreadyInDb);
    EXPECT_TRUE(second.isNull());
    ms->close();
    EXPECT_EQ(countEntities(db->modelSpaceId()), 1);
}

TEST_F(DbTest, AppendRefusesReferencesIntoAnotherDatabase)
{
    AcDbDatabase side;
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    // A line outside any database accepts a layer id from any database; the mismatch with the
    // block's database comes to light at the append.
    ASSERT_EQ(line.setLayer(side.layerZero()), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(&line), Acad::eWrongDatabase);
    ms->close();
    EXPECT_FALSE(line.isDatabaseResident());
}

TEST_F(DbTest, SetLayerByNameLooksInTheWorkingDatabase)
{
    AcDbLine line;
    // The line has no database of its own, so the name has to be looked up in the working one. The
    // comparison with db->layerZero() below shows that this is the fixture's database.
    EXPECT_EQ(line.setLayer(L"NoSuchLayer"), Acad::eKeyNotFound);
    EXPECT_TRUE(line.layerId().isNull());
    EXPECT_EQ(line.setLayer(L"0"), Acad::eOk);
    EXPECT_EQ(line.layerId(), db->layerZero());
    EXPECT_EQ(line.setColorIndex(257), Acad::eInvalidInput);
    EXPECT_EQ(line.colorIndex(), 256);
    // Symbol names are matched without regard to case, so the lower-case spelling finds the
    // record.
    EXPECT_EQ(line.setLinetype(L"continuous"), Acad::eOk);
    EXPECT_EQ(line.linetypeId(), db->continuousLinetype());
}

TEST_F(DbTest, IteratorWalksInAppendOrderAndSkipsErasedWhenAsked)
{
    AcDbObjectId ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = addLine({0, 0, 0}, {double(i + 1), 0, 0});
    AcDbEntity* e = nullptr;
    // Erases entities 1 and 3, one in the middle and one at the tail. A backward walk that skips
    // erased entities therefore has to pass over the very first candidate, 3, and begin at 2.
    ASSERT_EQ(acdbOpenAcDbEntity(e, ids[1], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    ASSERT_EQ(acdbOpenAcDbEntity(e, ids[3], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    struct Case {
        const char* name;
        bool atBeginning, skip;
        // Holds indexes into ids in the order of the visit, so {2, 0} means the third line and
        // then the first.
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"forward, skipping", true, true, {0, 2}},
        {"forward, all", true, false, {0, 1, 2, 3}},
        {"backward, skipping", false, true, {2, 0}},
        {"backward, all", false, false, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(ms->newIterator(it, c.atBeginning, c.skip), Acad::eOk);
        std::vector<int> got;
        // step() takes the same direction and skip flag as newIterator(). With other values the
        // walk would start at one end and move by different rules.
        for (; !it->done(); it->step(c.atBeginning, c.skip)) {
            AcDbObjectId id;
            it->getEntityId(id);
            for (int i = 0; i < 4; ++i)
                if (ids[i] == id)
                    got.push_back(i);
        }
        EXPECT_EQ(got, c.expected) << c.name;
        // The iterator from newIterator() is the caller's to delete.
        delete it;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    // With the default arguments the walk starts at the front, and ids[0] is not erased, so it is
    // the entity expected.
    ASSERT_EQ(ms->newIterator(it), Acad::eOk);
    ASSERT_EQ(it->getEntity(e, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->objectId(), ids[0]);
    e->close();
    delete it;
    ms->close();
}

TEST_F(DbTest, AddAcDbObjectLeavesTheObjectOpenForWrite)
{
    auto* xrec = new AcDbXrecord;
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, xrec), Acad::eOk);
    EXPECT_EQ(xrec->objectId(), id);
    EXPECT_TRUE(xrec->isWriteEnabled());
    // The xrecord is still open and already has an id, so the second call is refused. The close
    // that follows ends the open left by the first call.
    EXPECT_EQ(db->addAcDbObject(xrec), Acad::eAlreadyInDb);
    xrec->close();
}
