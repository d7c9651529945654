// wblock and insert: entities copied between databases with the records they use.
#include "db_fixture.h"

namespace {
// EXPECT is used because GoogleTest's ASSERT macros return without a value and so don't compile in
// a function that returns one. A failed step is recorded and the helper goes on.
AcDbObjectId addLayer(AcDbDatabase* db, const wchar_t* name, Adesk::UInt16 color)
{
    AcDbLayerTable* lt = nullptr;
    EXPECT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcCmColor c;
    c.setColorIndex(color);
    rec->setColor(c);
    AcDbObjectId id;
    EXPECT_EQ(lt->add(id, rec), Acad::eOk);
    rec->close();
    lt->close();
    return id;
}

// Gives the ids of the entities not erased, in block order. A model space that can't be opened
// gives an empty list, so callers check the size before they index.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return out;
    for (const AcDbObjectId& id : ms->entityIds())
        if (!id.isErased())
            out.push_back(id);
    ms->close();
    return out;
}
}  // namespace

TEST_F(DbTest, WblockCopiesTheEntitiesWithTheirLayersAndExtensionDictionaries)
{
    const AcDbObjectId walls = addLayer(db, L"Walls", 3);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    // Set before the append, so the line keeps Walls instead of taking the current layer.
    line->setLayer(walls);
    const AcDbObjectId lineId = addToModelSpace(line);
    addLine(AcGePoint3d(9, 9, 0), AcGePoint3d(10, 10, 0));  // not asked for
    // An xrecord under the line's extension dictionary.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, lineId, AcDb::kForWrite), Acad::eOk);
    // The dictionary has to exist before extensionDictionary() can supply an id to open.
    e->createExtensionDictionary();
    AcDbDictionary* ext = nullptr;
    ASSERT_EQ(acdbOpenObject(ext, e->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
    e->close();
    auto* xrec = new AcDbXrecord;
    resbuf* chain = acutBuildList(1, L"payload", 0);
    xrec->setFromRbChain(*chain);
    // The chain is freed right after the xrecord was filled from it. The text read back at the end
    // must therefore come from the xrecord's own data.
    acutRelRb(chain);
    AcDbObjectId xid;
    ASSERT_EQ(ext->setAt(L"QZ", xrec, xid), Acad::eOk);
    xrec->close();
    ext->close();

    // A marker that is not a real database and must not be dereferenced; the call has to replace
    // it with its result.
    AcDbDatabase* out = reinterpret_cast<AcDbDatabase*>(0x1);
    ASSERT_EQ(db->wblock(out, AcDbObjectIdArray{lineId}, AcGePoint3d(1, 2, 0)), Acad::eOk);
    ASSERT_NE(out, nullptr);
    const auto copies = modelSpace(out);
    // One copy: the second line lies in the same model space but was not in the id list.
    ASSERT_EQ(copies.size(), 1u);
    AcDbLine* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, copies[0], AcDb::kForRead), Acad::eOk);
    // The base point (1,2,0) does not move the geometry. It is stored as the new database's
    // insertion base, checked further down.
    EXPECT_EQ(copy->endPoint(), AcGePoint3d(5, 0, 0));
    EXPECT_EQ(copy->layerId().database(), out) << "the layer is the copy's own";
    ACHAR* layer = copy->layer();
    EXPECT_STREQ(layer, L"Walls");
    acutDelString(layer);
    AcDbDictionary* copiedExt = nullptr;
    ASSERT_EQ(acdbOpenObject(copiedExt, copy->extensionDictionary(), AcDb::kForRead), Acad::eOk);
    copy->close();
    AcDbObject* copiedObject = nullptr;
    // Stored under QZ and fetched as qz, since dictionary keys are matched without regard to case.
    ASSERT_EQ(copiedExt->getAt(L"qz", copiedObject, AcDb::kForRead), Acad::eOk);
    AcDbXrecord* copiedX = AcDbXrecord::cast(copiedObject);
    ASSERT_NE(copiedX, nullptr);
    copiedExt->close();
    resbuf* back = nullptr;
    copiedX->rbChain(back);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->resval.rstring, L"payload");
    acutRelRb(back);
    copiedX->close();
    EXPECT_EQ(out->insbase(), AcGePoint3d(1, 2, 0));
    // The caller owns the database that wblock() returns, and deletes it once the objects opened
    // in it are closed.
    delete out;

    AcDbDatabase* none = reinterpret_cast<AcDbDatabase*>(0x1);
    // A layer record is not an entity, so the list is refused. The marker must become null, so
    // that a caller isn't left holding a stale pointer.
    EXPECT_EQ(db->wblock(none, AcDbObjectIdArray{db->layerZero()}, AcGePoint3d::kOrigin), Acad::eInvalidInput);
    EXPECT_EQ(none, nullptr);
}

TEST_F(DbTest, InsertTransformsTheSourceAndKeepsTheTargetsRecords)
{
    // The two databases have the same layer name in different case and with different colours, 1
    // here and 5 in the source. That shows later whose record was kept.
    addLayer(db, L"Walls", 1);
    // The first argument builds the default drawing, which gives the source its model space and
    // layer table.
    AcDbDatabase source(true, true);
    const AcDbObjectId sourceWalls = addLayer(&source, L"WALLS", 5);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    // The layer id has to come from the source, because an append refuses references into another
    // database.
    circle->setLayer(sourceWalls);
    ASSERT_EQ(ms->appendAcDbEntity(circle), Acad::eOk);
    circle->close();
    ms->close();

    ASSERT_EQ(db->insert(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)), &source), Acad::eOk);
    const auto here = modelSpace(db);
    ASSERT_EQ(here.size(), 1u);
    AcDbCircle* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, here[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(c->center(), AcGePoint3d(10, 0, 0));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, c->layerId(), AcDb::kForRead), Acad::eOk);
    c->close();
    // Both the spelling Walls and colour 1 are the target's; taking over the source's record would
    // show WALLS and 5.
    EXPECT_EQ(layer->name(), CString(L"Walls")) << "the target's record of that name is used";
    EXPECT_EQ(layer->color().colorIndex(), 1);
    layer->close();
    EXPECT_EQ(modelSpace(&source).size(), 1u) << "the source keeps its entities";

    // The fault hits the next insert and is then spent, so the squash case below fails for its own
    // reason.
    host::sim::failNext(host::sim::Fault::DeepClone, Acad::eOutOfMemory);
    EXPECT_EQ(db->insert(AcGeMatrix3d::kIdentity, &source), Acad::eOutOfMemory);
    AcGeMatrix3d squash;
    // Scales y by 0.5 and leaves x at 1, which would turn the circle into an ellipse that
    // AcDbCircle can't hold.
    squash.entry[1][1] = 0.5;
    EXPECT_EQ(db->insert(squash, &source), Acad::eCannotScaleNonUniformly);
    // Still the one circle from the first insert: neither refused call left part of its work
    // behind.
    EXPECT_EQ(modelSpace(db).size(), 1u) << "refused inserts copy nothing";
}

TEST_F(DbTest, InsertBringsBlockDefinitionsAndAttributesOfReferences)
{
    AcDbDatabase source(true, true);
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(source.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"DOOR");
    AcDbObjectId blockId;
    // The definition stays open for write after the table is closed, ready to receive its line.
    ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
    bt->close();
    auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(block->appendAcDbEntity(inner), Acad::eOk);
    inner->close();
    block->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* ref = new AcDbBlockReference(AcGePoint3d(5, 5, 0), blockId);
    // The reference joins the database before its attribute is appended, so that the attribute can
    // get an id and an owner there. It stays open after model space is closed.
    ASSERT_EQ(ms->appendAcDbEntity(ref), Acad::eOk);
    ms->close();
    auto* att = new AcDbAttribute(AcGePoint3d(5, 6, 0), L"D1", L"NO");
    ASSERT_EQ(ref->appendAttribute(att), Acad::eOk);
    att->close();
    ref->close();

    ASSERT_EQ(db->insert(AcGeMatrix3d::translation(AcGeVector3d(0, 10, 0)), &source), Acad::eOk);
    const auto here = modelSpace(db);
    // One entity: the definition's line and the attribute go to their own owners and not into
    // model space.
    ASSERT_EQ(here.size(), 1u);
    AcDbBlockReference* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, here[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->blockTableRecord().database(), db) << "the definition was copied, not referred to";
    EXPECT_EQ(copy->position(), AcGePoint3d(5, 15, 0));
    ASSERT_EQ(copy->attributeIds().length(), 1);
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, copy->attributeIds()[0], AcDb::kForRead), Acad::eOk);
    // The attribute moves once, from y = 6 to 16. If the reference's move and a move of its own
    // both applied, it would end at 26.
    EXPECT_EQ(a->position(), AcGePoint3d(5, 16, 0));
    // The owner must be the copied reference; an id left over from the source would show up here.
    EXPECT_EQ(a->ownerId(), copy->objectId());
    a->close();
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, copy->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(def->name(), CString(L"DOOR"));
    EXPECT_EQ(def->entityIds().length(), 1);
    def->close();
    copy->close();
}
