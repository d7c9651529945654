// The default drawing, symbol-table names and the open/add rules of tables.
#include "db_fixture.h"

namespace {
// Checks what a new drawing contains and how symbol tables handle names, access modes, erased
// records and renaming. The layer table serves as the usual example: a test opens it, adds a
// record built with new, and closes both by hand. Once add succeeds the database owns the record,
// so it is closed and not deleted. tableHas opens and closes a table within one question, so
// nothing stays open between the checks that use it.
template <class Table>
bool tableHas(AcDbDatabase* db, const wchar_t* name)
{
    Table* t = nullptr;
    // Table occurs in no parameter, so callers have to name it; the type of t then selects which
    // symbol table is opened.
    if (db->getSymbolTable(t, AcDb::kForRead) != Acad::eOk)
        return false;
    // The answer is fetched first because t must not be used after close.
    const bool has = t->has(name);
    t->close();
    return has;
}
}  // namespace

TEST_F(DbTest, DefaultDrawingHoldsTheStandardRecords)
{
    EXPECT_TRUE(tableHas<AcDbBlockTable>(db, L"*Model_Space"));
    EXPECT_TRUE(tableHas<AcDbBlockTable>(db, L"*Paper_Space"));
    EXPECT_TRUE(tableHas<AcDbLayerTable>(db, L"0"));
    EXPECT_TRUE(tableHas<AcDbLinetypeTable>(db, L"ByBlock"));
    EXPECT_TRUE(tableHas<AcDbLinetypeTable>(db, L"ByLayer"));
    EXPECT_TRUE(tableHas<AcDbLinetypeTable>(db, L"Continuous"));
    EXPECT_TRUE(tableHas<AcDbTextStyleTable>(db, L"Standard"));
    EXPECT_TRUE(tableHas<AcDbRegAppTable>(db, L"ACAD"));
    EXPECT_TRUE(tableHas<AcDbDimStyleTable>(db, L"Standard"));
    EXPECT_TRUE(tableHas<AcDbViewportTable>(db, L"*Active"));
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    nod->close();
    EXPECT_EQ(db->clayer(), db->layerZero());
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
    host::sim::setPaperSpace(db, true);
    EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());
    AcDbBlockTableRecord* ps = nullptr;
    ASSERT_EQ(acdbOpenObject(ps, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ps->isLayout());
    ps->close();

    // The false asks for no default contents, so this database has no block table to open, and the
    // failed call must null the junk pointer.
    AcDbDatabase empty(false, true);
    AcDbBlockTable* bt = reinterpret_cast<AcDbBlockTable*>(0x1);
    EXPECT_EQ(empty.getBlockTable(bt, AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_EQ(bt, nullptr);
}

TEST_F(DbTest, NamesMatchWithoutCaseAndKeepTheirCase)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    ASSERT_EQ(rec->setName(L"Walls_墙"), Acad::eOk);
    AcDbObjectId id;
    // Ownership passes to the database here, so rec is closed below and not deleted.
    ASSERT_EQ(lt->add(id, rec), Acad::eOk);
    rec->close();
    AcDbObjectId found;
    EXPECT_EQ(lt->getAt(L"WALLS_墙", found), Acad::eOk);
    EXPECT_EQ(found, id);
    EXPECT_TRUE(lt->has(L"walls_墙"));
    EXPECT_TRUE(lt->has(id));

    auto* dup = new AcDbLayerTableRecord;
    // Differs from the stored name in case alone, which is enough to count as a duplicate.
    dup->setName(L"WALLS_墙");
    EXPECT_EQ(lt->add(dup), Acad::eDuplicateRecordName);
    EXPECT_FALSE(dup->isDatabaseResident()) << "a refused record stays the caller's";
    delete dup;
    lt->close();

    AcDbLayerTableRecord* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
    const ACHAR* name = nullptr;
    back->getName(name);
    EXPECT_STREQ(name, L"Walls_墙");
    back->close();
}

TEST_F(DbTest, InvalidNamesAreRefusedAndLeaveTheNameUnchanged)
{
    // Covers the empty name, one forbidden character at a time, and a leading '*', which a layer
    // may not have although a block may.
    const wchar_t* bad[] = {L"", L"a<b", L"a>b", L"a/b", L"a\\b", L"a\"b", L"a:b", L"a;b", L"a?b",
                            L"a*b", L"a|b", L"a,b", L"a=b", L"a`b", L"*lead"};
    AcDbLayerTableRecord rec;
    ASSERT_EQ(rec.setName(L"Good"), Acad::eOk);
    for (const wchar_t* n : bad) {
        EXPECT_EQ(rec.setName(n), Acad::eInvalidSymbolTableName) << std::wstring(n).size();
        // Tested after each refusal: setName has to validate before it stores anything.
        EXPECT_EQ(rec.name(), CString(L"Good"));
    }
    AcDbBlockTableRecord block;
    EXPECT_EQ(block.setName(L"*U12"), Acad::eOk) << "blocks may start with '*'";
    EXPECT_TRUE(block.isAnonymous());
}

TEST_F(DbTest, TableAddNeedsWriteAndTheRightRecordClass)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForRead), Acad::eOk);
    // Records on the stack work here because both adds must be refused; an accepted one would
    // belong to the database, which would later delete it.
    AcDbLayerTableRecord rec;
    rec.setName(L"L1");
    EXPECT_EQ(lt->add(&rec), Acad::eNotOpenForWrite);
    // With write access granted, the next refusal can no longer be due to the open mode and has to
    // come from the record's class.
    lt->upgradeOpen();
    AcDbTextStyleTableRecord style;
    style.setName(L"L2");
    // The qualified call picks the base class's add, which accepts a text style at compile time
    // and leaves the class check to run time.
    EXPECT_EQ(lt->AcDbSymbolTable::add(&style), Acad::eNotThatKindOfClass);
    EXPECT_FALSE(lt->has(L"L1"));
    lt->close();
}

TEST_F(DbTest, ErasedRecordsAreFoundOnlyWhenAsked)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"Gone");
    AcDbObjectId id;
    ASSERT_EQ(lt->add(id, rec), Acad::eOk);
    // Erasing marks the record and does not destroy it: its id remains valid, and getAt finds it
    // again when passed true.
    EXPECT_EQ(rec->erase(), Acad::eOk);
    rec->close();
    AcDbObjectId found;
    EXPECT_EQ(lt->getAt(L"Gone", found), Acad::eKeyNotFound);
    EXPECT_TRUE(found.isNull());
    EXPECT_EQ(lt->getAt(L"Gone", found, true), Acad::eOk);
    EXPECT_EQ(found, id);
    EXPECT_FALSE(lt->has(L"Gone"));

    AcDbLayerTableIterator* it = nullptr;
    ASSERT_EQ(lt->newIterator(it), Acad::eOk);
    int n = 0;
    // The iterator passes over erased records as well, so the erased id must not turn up among
    // those visited.
    for (; !it->done(); it->step()) {
        AcDbObjectId r;
        it->getRecordId(r);
        EXPECT_NE(r, id);
        ++n;
    }
    EXPECT_EQ(n, 1) << "only layer 0 is left";
    // newIterator hands over an object that the caller has to delete.
    delete it;
    lt->close();
}

TEST_F(DbTest, LayerRecordStoresItsProperties)
{
    AcDbLayerTableRecord rec;
    AcCmColor red;
    red.setColorIndex(1);
    rec.setColor(red);
    rec.setIsOff(true);
    rec.setIsLocked(true);
    // Accepted because this record is in no database and so cannot be the current layer; the
    // resident layer 0 below is refused the same call.
    EXPECT_EQ(rec.setIsFrozen(true), Acad::eOk);
    EXPECT_EQ(rec.setLineWeight(AcDb::kLnWt030), Acad::eOk);
    rec.setTransparency(AcCmTransparency(Adesk::UInt8(128)));
    EXPECT_EQ(rec.color().colorIndex(), 1);
    EXPECT_TRUE(rec.isOff());
    EXPECT_TRUE(rec.isLocked());
    EXPECT_TRUE(rec.isFrozen());
    EXPECT_EQ(rec.lineWeight(), AcDb::kLnWt030);
    EXPECT_EQ(rec.transparency().alpha(), 128);

    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(acdbOpenObject(zero, db->clayer(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(zero->setIsFrozen(true), Acad::eInvalidLayer) << "the current layer cannot be frozen";
    EXPECT_FALSE(zero->isFrozen());
    zero->close();
}

TEST_F(DbTest, RenamedRecordIsFoundUnderItsNewNameOnly)
{
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"Old");
    AcDbObjectId id;
    ASSERT_EQ(lt->add(id, rec), Acad::eOk);
    EXPECT_TRUE(lt->has(L"old"));
    // Renamed while resident and with the table open, so the look-up has to follow the record's
    // present name and not the one it was added under.
    ASSERT_EQ(rec->setName(L"New"), Acad::eOk);
    EXPECT_FALSE(lt->has(L"Old"));
    AcDbObjectId found;
    EXPECT_EQ(lt->getAt(L"NEW", found), Acad::eOk);
    EXPECT_EQ(found, id);
    // "0" is taken by the default layer. The refused rename must leave "New" in place.
    EXPECT_EQ(rec->setName(L"0"), Acad::eDuplicateRecordName);
    EXPECT_EQ(rec->name(), CString(L"New"));
    rec->close();
    lt->close();
}

TEST_F(DbTest, CloneOfARecordCopiesItsFieldsButNotItsIdentity)
{
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(acdbOpenObject(zero, db->layerZero(), AcDb::kForRead), Acad::eOk);
    // The clone is a separate object owned by the caller, so the original can be closed before the
    // copy is examined, and the copy is deleted at the end.
    auto* copy = AcDbLayerTableRecord::cast(zero->clone());
    zero->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), CString(L"0"));
    // The reference to the linetype is copied as an id, so the copy names the same linetype record
    // as the original.
    EXPECT_EQ(copy->linetypeObjectId(), db->continuousLinetype());
    EXPECT_FALSE(copy->isDatabaseResident());
    EXPECT_TRUE(copy->ownerId().isNull());
    delete copy;
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(bt->clone(), nullptr) << "tables are not copied";
    bt->close();
}
