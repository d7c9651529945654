// Entity copies, decomposition of hatches, multi-line texts and polylines, arrays of
// open and owned entities, block names, layer switches and centres.
#include <cmath>
#include <string>

#include <companion/QZBaseOpr.h>
#include <qzbase/entity/CEntityAction.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

// Exercises the static helpers of CEntityAction against a simulated host: copying entities,
// breaking up composites, opening and releasing arrays, and small look-ups. A test builds entities
// on the stack, on the heap or through AddLine in the fixture's database, calls one helper, then
// reads back the output array, the status and the entities. Much of the checking is about
// ownership: Tracked reads the live count of the memory manager, which tells registered results
// from plain heap objects that a test has to delete itself. Output arguments are often filled
// beforehand, so that a helper that overwrites or empties them is noticed.
class EntityClone : public QzLibTest {
protected:
    // The base set-up has to run first, since it prepares what the tests work on. Releasing the
    // load-time services afterwards matters for the count behind Tracked: some tests compare it
    // with fixed numbers such as 3 or 0 and not with an earlier reading.
    void SetUp() override
    {
        QzLibTest::SetUp();
        ReleaseLoadTimeServices();
    }
protected:
    // A line appended to model space (closed); its id.
    static AcDbObjectId AddLine(double y)
    {
        AcDbObjectId id;
        // The new line goes through QZ_TRACK before it is appended, so a test that counts live
        // objects has to take its first reading after calls to AddLine, not before.
        CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0))), id);
        return id;
    }
    // A polyline (0,0) -(straight)- (10,0) -(half circle)- (10,10) -(straight)- (0,10).
    static AcDbPolyline* NewPolyline()
    {
        auto* p = new AcDbPolyline;
        p->addVertexAt(0, AcGePoint2d(0, 0));
        // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
        // starts at its vertex. Here 1.0 = tan(45°) gives 180° from (10,0) to (10,10), so the
        // chord of 10 is a diameter and the radius is 5.
        p->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
        p->addVertexAt(2, AcGePoint2d(10, 10));
        p->addVertexAt(3, AcGePoint2d(0, 10));
        return p;
    }
    // Counts across the whole process, as the manager is a singleton; tests either compare two
    // readings or rely on starting from zero.
    static int Tracked() { return CQZMemoryManager::Instance()->LiveCount(); }
};

// Builds one hatch whose loop i is a rectangle at x = 10·i, 1 + i wide and 1 high. For i = 2 it
// spans x from 20 to 23 and has area 3, so both the first vertex and the area tell which loop a
// piece came from. The caller owns the hatch.
AcDbHatch* NewHatchOfSquares(int count)
{
    auto* hatch = new AcDbHatch;
    for (int i = 0; i < count; ++i) {
        AcGePoint2dArray v;
        const double x = 10.0 * i;
        v.append(AcGePoint2d(x, 0));
        v.append(AcGePoint2d(x + 1 + i, 0));
        v.append(AcGePoint2d(x + 1 + i, 1));
        v.append(AcGePoint2d(x, 1));
        // The empty bulge array stands for straight edges throughout.
        hatch->appendLoop(AcDbHatch::kExternal, v, AcGeDoubleArray());
    }
    return hatch;
}

// For arrays that own plain heap entities. The elements are void pointers, so they must be cast
// back to AcDbEntity for the virtual destructor to run; the length is then reset so that no
// deleted pointer stays reachable.
void DeleteAll(AcArray<void*>& entities)
{
    for (void* p : entities)
        delete static_cast<AcDbEntity*>(p);
    entities.setLogicalLength(0);
}

}  // namespace

// ---- copies ------------------------------------------------------------------------------

TEST_F(EntityClone, CopyOfAnEntityIsAFullCopyOutsideTheDatabaseAndNotTracked)
{
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    line.setColorIndex(3);
    line.setThickness(2.5);
    // Taken after the source is built and before the copy, so the later comparison sees just what
    // the copy adds to the count.
    const int trackedBefore = Tracked();
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(CEntityAction::CloneAcDbEntity(copy, &line), Acad::eOk);
    auto* back = AcDbLine::cast(copy);
    ASSERT_NE(back, nullptr) << "the copy is of the entity's own class";
    EXPECT_NE(copy, static_cast<AcDbEntity*>(&line));
    EXPECT_EQ(back->startPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(back->endPoint(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(back->colorIndex(), 3);
    EXPECT_EQ(back->thickness(), 2.5);
    EXPECT_TRUE(back->objectId().isNull()) << "not in a database";
    EXPECT_EQ(Tracked(), trackedBefore) << "copies are not registered";
    // The copy is neither in a database nor registered, so nobody but the test will free it.
    delete copy;
}

TEST_F(EntityClone, CopyOfANullEntityOrABadIdAnswersTheFailureAndANullPointer)
{
    // A marker that is never dereferenced. Starting from a non-null value proves that the failing
    // call itself writes null, which a pointer that was null to begin with could not show.
    auto* sentinel = reinterpret_cast<AcDbEntity*>(0x1);
    AcDbEntity* copy = sentinel;
    // The cast picks the overload that takes an entity pointer; the second call below goes through
    // the overload that takes an id.
    EXPECT_EQ(CEntityAction::CloneAcDbEntity(copy, static_cast<const AcDbEntity*>(nullptr)), Acad::eInvalidInput);
    EXPECT_EQ(copy, nullptr);
    copy = sentinel;
    EXPECT_NE(CEntityAction::CloneAcDbEntity(copy, AcDbObjectId()), Acad::eOk);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(EntityClone, CopyByIdOpensCopiesAndClosesTheEntity)
{
    // The line's y of 7 is what identifies the copy as one of this database entity, since the
    // copy's own id is null.
    const AcDbObjectId id = AddLine(7);
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(CEntityAction::CloneAcDbEntity(copy, id), Acad::eOk);
    ASSERT_NE(AcDbLine::cast(copy), nullptr);
    EXPECT_EQ(AcDbLine::cast(copy)->startPoint(), AcGePoint3d(0, 7, 0));
    EXPECT_TRUE(copy->objectId().isNull());
    delete copy;
    // The fixture checks that the original was closed again.
}

TEST_F(EntityClone, ArrayCopiesAreAppendedInOrderBehindWhatTheArrayHeld)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2);
    AcDbLine held(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcArray<void*> out;
    out.append(&held);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    ASSERT_EQ(CEntityAction::CloneAcDbEntity(out, ids), Acad::eOk);
    ASSERT_EQ(out.length(), 3);
    EXPECT_EQ(out[0], &held);
    EXPECT_EQ(static_cast<AcDbLine*>(out[1])->startPoint().y, 1.0);
    EXPECT_EQ(static_cast<AcDbLine*>(out[2])->startPoint().y, 2.0);
    // Elements 1 and 2 are heap copies owned by the test. Element 0 points at a stack object and
    // must not be deleted, which is why the array is not passed to DeleteAll.
    delete static_cast<AcDbEntity*>(out[1]);
    delete static_cast<AcDbEntity*>(out[2]);
}

// A failing copy in the array forms once deleted every element of the output, the
// caller's own entities included (they may be open database entities or on the stack).
TEST_F(EntityClone, FailedArrayCopyKeepsTheEntitiesTheCallerHeld)
{
    AcDbLine held(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbLine source(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0));

    // The good source comes before the null one on purpose: one copy has already been made when
    // the call fails, so the test covers taking it back and not merely an early refusal.
    AcArray<void*> entities;
    entities.append(&source);
    entities.append(nullptr);  // this copy fails
    AcArray<void*> out;
    out.append(&held);
    EXPECT_EQ(CEntityAction::CloneAcDbEntity(out, entities), Acad::eInvalidInput);
    ASSERT_EQ(out.length(), 1) << "the copies of the failing call are gone";
    EXPECT_EQ(out[0], &held);

    // The same situation for the overload that takes ids: the valid id yields a copy first, then
    // the null id fails. The array still holds the stack line from before, which has to survive
    // this call too.
    AcDbObjectIdArray ids;
    ids.append(AddLine(3));
    ids.append(AcDbObjectId());
    EXPECT_NE(CEntityAction::CloneAcDbEntity(out, ids), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    EXPECT_EQ(out[0], &held);

    AcArray<void*> fresh;
    EXPECT_NE(CEntityAction::CloneAcDbEntity(fresh, ids), Acad::eOk);
    EXPECT_TRUE(fresh.isEmpty()) << "an array that was empty is left empty";
}

TEST_F(EntityClone, TargetTakesTheFiledStateOfTheSource)
{
    AcDbLine source(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 3, 0));
    source.setColorIndex(5);
    // Start, end and colour are set apart from the source's, so a value left over in the target
    // would show.
    AcDbLine target(AcGePoint3d(9, 9, 9), AcGePoint3d(8, 8, 8));
    ASSERT_EQ(CEntityAction::SetFromSameEntity(&target, &source), Acad::eOk);
    EXPECT_EQ(target.startPoint(), AcGePoint3d(1, 1, 0));
    EXPECT_EQ(target.endPoint(), AcGePoint3d(2, 3, 0));
    EXPECT_EQ(target.colorIndex(), 5);
}

// ---- decomposition -----------------------------------------------------------------------

TEST_F(EntityClone, HatchOfThreeLoopsBreaksIntoThreeOneLoopHatchesInLoopOrder)
{
    AcDbHatch* hatch = NewHatchOfSquares(3);
    AcArray<void*> out;
    ASSERT_EQ(CEntityAction::BreakHatch(out, hatch), Acad::eOk);
    ASSERT_EQ(out.length(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* piece = AcDbHatch::cast(static_cast<AcDbEntity*>(out[i]));
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->numLoops(), 1) << "piece " << i;
        Adesk::Int32 type = 0;
        AcGePoint2dArray v;
        AcGeDoubleArray b;
        ASSERT_EQ(piece->getLoopAt(0, type, v, b), Acad::eOk);
        // Loops start at x = 0, 10 and 20, and the areas checked below are 1, 2 and 3. Together
        // they pin down the order of the pieces and show that no piece mixes two loops.
        EXPECT_EQ(v[0], AcGePoint2d(10.0 * i, 0)) << "piece " << i << " holds loop " << i;
        double area = 0.0;
        piece->getArea(area);
        EXPECT_NEAR(area, 1.0 + i, 1e-9) << "piece " << i;
    }
    EXPECT_EQ(hatch->numLoops(), 3) << "the source is unchanged";
    // The pieces and the source hatch are separate heap objects, so they are freed separately.
    DeleteAll(out);
    delete hatch;
}

TEST_F(EntityClone, HatchWithoutLoopsOrNullAppendsNothing)
{
    AcDbHatch empty;
    AcArray<void*> out;
    // The two refusals carry different statuses: 420 for a hatch that has no loops, eInvalidInput
    // for a null pointer. The array is shared by both calls, so one check at the end covers both.
    EXPECT_EQ(CEntityAction::BreakHatch(out, &empty), static_cast<Acad::ErrorStatus>(420));
    EXPECT_EQ(CEntityAction::BreakHatch(out, nullptr), Acad::eInvalidInput);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(EntityClone, MultiLineTextBreaksIntoItsLinesAsTexts)
{
    AcDbMText mtext;
    mtext.setLocation(AcGePoint3d(0, 10, 0));
    mtext.setTextHeight(2.0);
    // In multi-line text the code \P ends a paragraph; the doubled backslash is C++ escaping. The
    // blank after it belongs to the second line and is expected to be kept, as in " second".
    mtext.setContents(L"第一行\\P second");
    QzArray<AcDbText*> texts;
    ASSERT_TRUE(CEntityAction::BreakMText(texts, &mtext));
    ASSERT_EQ(texts.length(), 2);
    EXPECT_STREQ(texts[0]->textStringConst(), L"第一行");
    EXPECT_STREQ(texts[1]->textStringConst(), L" second");
    EXPECT_GT(texts[0]->position().y, texts[1]->position().y) << "lines go downwards";

    QzArray<AcDbMText*> many;
    many.append(&mtext);
    many.append(&mtext);
    CEntityAction::BreakMText(texts, many);
    // The same text is listed twice and gives two lines each time: 2 already there + 2 × 2 = 6.
    EXPECT_EQ(texts.length(), 6) << "appended behind the first two";
    texts.deleteAll();
}

TEST_F(EntityClone, RegressionMultilineTextPiecesAreNotRegisteredWithTheTracker)
{
    AcDbMText mtext;
    mtext.setTextHeight(2.0);
    mtext.setContents(L"a\\Pb");
    const int before = Tracked();
    QzArray<AcDbText*> texts;
    ASSERT_TRUE(CEntityAction::BreakMText(texts, &mtext));
    ASSERT_EQ(texts.length(), 2);
    // These pieces are plain heap objects that the caller deletes, unlike the lines and arcs that
    // BreakPolyline hands out.
    EXPECT_EQ(Tracked(), before);
    texts.deleteAll();
}

TEST_F(EntityClone, PolylineBreaksIntoTrackedLinesAndArcs)
{
    AcDbPolyline* polyline = NewPolyline();
    QzArray<AcDbLine*> lines;
    QzArray<AcDbArc*> arcs;
    CEntityAction::BreakPolyline(lines, arcs, polyline);
    // Four vertices without closing make three segments: straight, arc, straight. The piece from
    // (0,10) back to (0,0) does not exist, hence two lines and not three.
    ASSERT_EQ(lines.length(), 2);
    ASSERT_EQ(arcs.length(), 1);
    EXPECT_EQ(lines[0]->endPoint(), AcGePoint3d(10, 0, 0));
    EXPECT_NEAR(arcs[0]->radius(), 5.0, 1e-9);
    // A fixed number, not a difference: two lines and one arc. The source polyline was made with
    // plain new, so it adds nothing to the count.
    EXPECT_EQ(Tracked(), 3) << "the pieces are registered";

    CEntityAction::BreakPolyline(lines, arcs, static_cast<const AcDbPolyline*>(nullptr));
    EXPECT_EQ(lines.length() + arcs.length(), 3) << "a null polyline adds nothing";
    lines.deleteAll();
    arcs.deleteAll();
    delete polyline;
}

TEST_F(EntityClone, PolylinesByIdBreakAndOtherEntitiesArePassedOver)
{
    AcDbObjectId polylineId;
    CGUtilDb::append(Db(), QZ_TRACK(NewPolyline()), polylineId);
    const AcDbObjectId lineId = AddLine(20);
    QzArray<AcDbLine*> lines;
    QzArray<AcDbArc*> arcs;

    CEntityAction::BreakPolyline(lines, arcs, lineId);
    EXPECT_EQ(lines.length(), 0) << "a line is no polyline";
    CEntityAction::BreakPolyline(lines, arcs, polylineId);
    EXPECT_EQ(lines.length(), 2);

    AcDbObjectIdArray ids;
    ids.append(lineId);
    ids.append(AcDbObjectId());
    ids.append(polylineId);
    ids.append(polylineId);
    CEntityAction::BreakPolyline(lines, arcs, ids);
    // Two lines from the single call above plus 2 × 2 from the list make 6, and the arcs likewise
    // 1 + 2 = 3. The line and the null id in the list add nothing and do not stop the polylines
    // behind them.
    EXPECT_EQ(lines.length(), 6) << "the polyline opened twice for read is broken twice";
    EXPECT_EQ(arcs.length(), 3);
    lines.deleteAll();
    arcs.deleteAll();
}

// ---- arrays of entities ------------------------------------------------------------------

TEST_F(EntityClone, EntitiesOpenForReadUntilClosedAndBadIdsArePassedOver)
{
    AcDbObjectIdArray ids;
    ids.append(AddLine(1));
    ids.append(AcDbObjectId());
    ids.append(AddLine(2));
    AcArray<void*> open;
    CEntityAction::OpenEntsForRead(open, ids);
    // Three ids go in and two pointers come out, so positions in the two arrays need not match:
    // open[1] belongs to ids[2].
    ASSERT_EQ(open.length(), 2);
    AcDbEntity* writer = nullptr;
    EXPECT_NE(acdbOpenObject(writer, ids[0], AcDb::kForWrite), Acad::eOk) << "still open for read";
    CEntityAction::CloseEntsPtr(open);
    // The pointers stay in the array after closing, but their entities are no longer open and must
    // not be used through it. The write access gained next shows that the read access has really
    // been given up.
    EXPECT_EQ(open.length(), 2) << "closing keeps the length";
    ASSERT_EQ(acdbOpenObject(writer, ids[0], AcDb::kForWrite), Acad::eOk);
    writer->close();
}

TEST_F(EntityClone, ReleaseUnregistersAndDeletesEveryElementAndEmptiesTheArray)
{
    AcArray<void*> none;
    // An array with nothing in it is accepted and stays that way.
    CEntityAction::ReleasePtrArray(none);
    EXPECT_TRUE(none.isEmpty());

    AcArray<void*> owned;
    owned.append(QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    owned.append(QZ_TRACK(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)));
    EXPECT_EQ(Tracked(), 2);
    // Both lines of the contract are checked here: the array loses its elements, and the count
    // drops from 2 to 0. It therefore suits owned entities and not ones that belong to a database.
    CEntityAction::ReleasePtrArray(owned);
    EXPECT_TRUE(owned.isEmpty());
    EXPECT_EQ(Tracked(), 0);
}

TEST_F(EntityClone, EntitiesAppendedToTheCurrentSpaceGiveTheirIds)
{
    AcArray<void*> entities;
    entities.append(QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    entities.append(QZ_TRACK(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0))));
    AcDbObjectIdArray ids;
    ids.append(AcDbObjectId());  // kept: ids are appended to
    CEntityAction::AddEntsToCurDatabase(ids, entities);
    // One id already there plus two new ones. New ids follow the order of the entities, so ids[2]
    // is the second line and matches index 1 in model space.
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ModelSpaceIds().length(), 2);
    EXPECT_EQ(ModelSpaceIds()[1], ids[2]);
}

TEST_F(EntityClone, EntitiesAppendedToAGivenDatabaseGoToItsModelSpace)
{
    QzArray<AcDbEntity*> entities;
    entities.append(QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    entities.append(QZ_TRACK(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0))));
    CEntityAction::AddEntsToCurDatabase(entities, Db());
    EXPECT_EQ(ModelSpaceIds().length(), 2);
    // This form returns no ids, so the entity itself is asked whether it became part of the
    // database.
    EXPECT_FALSE(entities[0]->objectId().isNull());
}

// ---- other services ----------------------------------------------------------------------

TEST_F(EntityClone, HighlightShowsEachEntity)
{
    AcDbObjectIdArray ids;
    ids.append(AddLine(1));
    ids.append(AddLine(2));
    CEntityAction::Highlight(ids);
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        // Highlighting is read from the entity again after the call; opening for read would fail
        // here if the helper had left it open for write.
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(e->isHighlighted());
        e->close();
    }
}

TEST_F(EntityClone, BlockNameOfAReferenceAndNoneForOtherEntities)
{
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"门窗");
    AcDbObjectId blockId;
    // The block needs its id before a reference to it can be made. Once added it belongs to the
    // database, so it is closed and not deleted.
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    block->close();
    table->close();
    AcDbObjectId refId;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId)), refId);

    CString name = L"unchanged";
    EXPECT_TRUE(CEntityAction::GetBlockName(name, refId));
    EXPECT_EQ(name, CString(L"门窗"));
    name = L"unchanged";
    // The text is set back first, because the successful call has replaced it. Neither a line's id
    // nor a null reference may then touch it.
    EXPECT_FALSE(CEntityAction::GetBlockName(name, AddLine(1)));
    EXPECT_FALSE(CEntityAction::GetBlockName(name, static_cast<const AcDbBlockReference*>(nullptr)));
    EXPECT_EQ(name, CString(L"unchanged"));
}

TEST_F(EntityClone, LayerSwitchesFreezeAndTurnOffExistingLayersOnly)
{
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(L"WALL");
    ASSERT_EQ(table->add(record), Acad::eOk);
    record->close();
    table->close();
    // Reads both flags fresh from the database. The results come back through references because
    // ASSERT_EQ returns without a value and so needs a function returning void.
    auto state = [](const wchar_t* name, bool& off, bool& frozen) {
        AcDbLayerTable* t = nullptr;
        AcDbLayerTableRecord* r = nullptr;
        Db()->getLayerTable(t, AcDb::kForRead);
        ASSERT_EQ(t->getAt(name, r, AcDb::kForRead), Acad::eOk);
        off = r->isOff();
        frozen = r->isFrozen();
        r->close();
        t->close();
    };
    bool off = false, frozen = false;

    EXPECT_TRUE(CEntityAction::SetLayerIsClose(true, L"wall")) << "names match in any case";
    EXPECT_TRUE(CEntityAction::SetLayerIsClose(true, L"WALL")) << "already off: still true";
    state(L"WALL", off, frozen);
    EXPECT_TRUE(off);
    EXPECT_TRUE(CEntityAction::SetLayerIsFrozen(true, L"WALL"));
    state(L"WALL", off, frozen);
    EXPECT_TRUE(frozen);
    // Off and frozen are independent flags, so undoing them takes two calls. The state is read
    // after both.
    EXPECT_TRUE(CEntityAction::SetLayerIsFrozen(false, L"WALL"));
    EXPECT_TRUE(CEntityAction::SetLayerIsClose(false, L"WALL"));
    state(L"WALL", off, frozen);
    EXPECT_FALSE(off);
    EXPECT_FALSE(frozen);

    EXPECT_FALSE(CEntityAction::SetLayerIsClose(true, L"NOSUCH"));
    EXPECT_FALSE(CEntityAction::SetLayerIsFrozen(true, L"NOSUCH"));
}

TEST_F(EntityClone, PolylineCentreIsTheAreaCentroidOrTheMiddleOfFewVertices)
{
    // One row per polyline. The z values matter as well: 7 in a good row means that the passed
    // height is kept, while the rows of one and two vertices expect it to become 0.
    struct Case {
        const char* name;
        std::vector<AcGePoint2d> vertices;
        bool ok;
        AcGePoint3d centre;  // (9, 9, 9) where the point stays as passed
    };
    // The L is a 4 × 1 bar plus a 1 × 3 bar, area 7. Its x is (4·2 + 3·0.5) / 7 = 9.5 / 7 = 19/14,
    // and y is the same by symmetry. The two squares differ just in direction, so the sign of the
    // area must cancel out.
    const Case cases[] = {
        {"square counter-clockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, {1, 1, 7}},
        {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, {1, 1, 7}},
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, true, {19.0 / 14, 19.0 / 14, 7}},
        {"two vertices", {{0, 0}, {4, 2}}, true, {2, 1, 0}},
        {"one vertex", {{3, 5}}, true, {3, 5, 0}},
        {"collinear: no area", {{0, 0}, {1, 1}, {2, 2}}, false, {9, 9, 9}},
        {"no vertex", {}, false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        AcDbPolyline polyline;
        for (const AcGePoint2d& v : c.vertices)
            polyline.addVertexAt(polyline.numVerts(), v);
        // Good rows start at height 7 and refused rows at (9, 9, 9), so a kept coordinate can be
        // told from a computed one.
        AcGePoint3d point = c.ok ? AcGePoint3d(9, 9, 7) : AcGePoint3d(9, 9, 9);
        EXPECT_EQ(CEntityAction::GetPolylineCenter(point, &polyline), c.ok) << c.name;
        EXPECT_NEAR(point.x, c.centre.x, 1e-12) << c.name;
        EXPECT_NEAR(point.y, c.centre.y, 1e-12) << c.name;
        EXPECT_NEAR(point.z, c.centre.z, 1e-12) << c.name;
    }
}

TEST_F(EntityClone, ExtentsCentreIsTheMiddleOfTheBox)
{
    AcDbCircle circle(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2.0);
    AcGePoint3d centre(9, 9, 9);
    ASSERT_TRUE(CEntityAction::GetGeomExtentsCenter(centre, &circle));
    // The box runs from (1,2) to (5,6), whose middle is the circle's own centre.
    EXPECT_NEAR(centre.distanceTo(AcGePoint3d(3, 4, 0)), 0.0, 1e-9);

    AcDbBlockReference empty;  // of no block: no extents
    // The first call has overwritten the point, so it needs a known value again before the refusal
    // can be checked.
    centre.set(9, 9, 9);
    EXPECT_FALSE(CEntityAction::GetGeomExtentsCenter(centre, &empty));
    EXPECT_EQ(centre, AcGePoint3d(9, 9, 9));
}
