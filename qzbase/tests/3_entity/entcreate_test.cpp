// Entity creation and the two append roads: the current space of the working database
// (which takes ownership in every case) and the model space of a given database (which
// leaves a failed entity with its caller).
#include <host/sim/db.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

// Drives both append roads with lines that are tracked but belong to no database, then checks the
// answer, the id, the alerts and the model space. After AddToDb a test no longer touches its
// entity, because success gives it to the drawing and failure deletes it. After a failed
// CGUtilDb::append the test still owns the entity and must reuse it or untrack and delete it.
// Simulated faults are armed right before the call they are meant for.
class EntityCreation : public QzLibTest {};

// A tracked line not in any database, as callers hand them over.
AcDbLine* NewLine(double y)
{
    // QZ_TRACK hands the pointer back after registering it, so the result can go straight into an
    // append call. Only y varies, which gives several lines in one test different places.
    return QZ_TRACK(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0)));
}

void DeleteTracked(AcDbEntity* entity)
{
    // Untracking comes first, so that the tracker never lists a pointer whose memory is already
    // freed.
    QZ_UNTRACK(entity);
    delete entity;
}

template <class T>
AcGePoint3d StartOf(AcDbObjectId id)
{
    // T needs a startPoint() method. If the open fails the answer is the origin, so a check that
    // uses this helper should expect some other point.
    T* entity = nullptr;
    AcGePoint3d p;
    if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk) {
        p = entity->startPoint();
        entity->close();
    }
    return p;
}

}  // namespace

TEST_F(EntityCreation, AddToDbWithANullEntityAnswersZeroSilently)
{
    // The database is present here, so the zero comes from the null entity alone.
    AcDbObjectId id;
    EXPECT_EQ(QzFun::ent::AddToDb(nullptr, id), 0);
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(EntityCreation, AddToDbWithoutWorkingDatabaseAlertsAndDeletesTheEntity)
{
    // The line is created inside the call and no pointer to it is kept. Only AddToDb can free it
    // on this path.
    host::sim::setWorkingDatabase(nullptr);
    AcDbObjectId id;
    EXPECT_EQ(QzFun::ent::AddToDb(NewLine(0), id), 0);
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"No database!"});
    // The fixture checks that the tracker holds nothing: the entity is gone.
}

TEST_F(EntityCreation, AddToDbAppendsToTheCurrentSpaceAndClosesTheEntity)
{
    AcDbObjectId id;
    // The answer 1 means appended. The id is the test's only way back to the line.
    ASSERT_EQ(QzFun::ent::AddToDb(NewLine(1), id), 1);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{id});

    // From here the current space is a paper space, so the second line must miss the model space,
    // whose count stays at 1.
    host::sim::setPaperSpace(Db(), true);
    AcDbObjectId paperId;
    ASSERT_EQ(QzFun::ent::AddToDb(NewLine(2), paperId), 1);
    EXPECT_EQ(ModelSpaceIds().length(), 1);
    AcDbEntity* entity = nullptr;
    // This open would fail if AddToDb had left the entity open for write, so it also proves that
    // the entity was closed.
    ASSERT_EQ(acdbOpenObject(entity, paperId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), Db()->currentSpaceId());
    entity->close();
}

TEST_F(EntityCreation, FailedAppendDeletesTheEntityAndLeavesTheDrawingUnchanged)
{
    // The fault hits the next append, after the space record has been opened. The line is passed
    // inline again, so a leak would show up in the tracker.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    AcDbObjectId id;
    EXPECT_EQ(QzFun::ent::AddToDb(NewLine(1), id), 0);
    EXPECT_TRUE(ModelSpaceIds().isEmpty());

    // The current-space record does not open: the entity is deleted as well.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    EXPECT_EQ(QzFun::ent::AddToDb(NewLine(2), id), 0);
    EXPECT_TRUE(ModelSpaceIds().isEmpty());
}

TEST_F(EntityCreation, CreateLineClearsTheIdFirst)
{
    // The id starts as a real, non-null one. Otherwise the null check after the failed call would
    // pass even if CreateLine never touched it.
    AcDbObjectId id = Db()->blockTableId();
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    EXPECT_EQ(QzFun::ent::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), id), 0);
    EXPECT_TRUE(id.isNull());

    ASSERT_EQ(QzFun::ent::CreateLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6), id), 1);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    // Six different coordinates reveal swapped end points as well as mixed-up axes.
    EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 5, 6));
    line->close();
}

TEST_F(EntityCreation, CreateLineArr)
{
    // The sentinel shows whether the array was emptied: it survives a refused call and is gone
    // after a successful one.
    const AcDbObjectId sentinel = Db()->blockTableId();
    AcDbObjectIdArray ids;
    ids.append(sentinel);

    AcGePoint3dArray one;
    one.append(AcGePoint3d(0, 0, 0));
    // One point makes no segment, so the call is refused before the ids are touched.
    EXPECT_EQ(QzFun::ent::CreateLineArr(one, ids), 0);
    EXPECT_EQ(ids, AcDbObjectIdArray{sentinel});

    AcGePoint3dArray three;
    three.append(AcGePoint3d(0, 0, 0));
    three.append(AcGePoint3d(5, 0, 0));
    three.append(AcGePoint3d(5, 0, 0));  // a zero-length segment is not skipped
    // Points are joined as an open chain, so n points give n - 1 lines. Here three points give
    // (0,0,0)-(5,0,0) and (5,0,0)-(5,0,0).
    ASSERT_EQ(QzFun::ent::CreateLineArr(three, ids), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ModelSpaceIds(), ids);
    // The second line starts at the second point. StartOf answers the origin when it cannot open
    // the line, so (5,0,0) cannot come from a failed open.
    EXPECT_EQ(StartOf<AcDbLine>(ids[1]), AcGePoint3d(5, 0, 0));
}

TEST_F(EntityCreation, CreateLineArrStopsAtTheFirstFailureKeepingTheLinesMade)
{
    AcGePoint3dArray points;
    for (int i = 0; i < 4; ++i)
        points.append(AcGePoint3d(i, 0, 0));
    // The last argument lets one append through before the fault strikes. Four points need three
    // lines: the first is made and the second fails. Had the loop gone on, the third would have
    // succeeded and the model space would hold two.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1, 1);
    AcDbObjectIdArray ids;
    EXPECT_EQ(QzFun::ent::CreateLineArr(points, ids), 0);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ModelSpaceIds(), ids);
}

TEST_F(EntityCreation, CreateRayKeepsTheDirectionAsGiven)
{
    AcDbObjectId id;
    // The 2D base point and direction are lifted to z = 0.
    ASSERT_EQ(QzFun::ent::CreateRay(AcGePoint2d(1, 2), AcGeVector2d(3, 4), id), 1);
    AcDbRay* ray = nullptr;
    ASSERT_EQ(acdbOpenObject(ray, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ray->basePoint(), AcGePoint3d(1, 2, 0));
    // The direction (3, 4) has length 5. A normalised ray would answer (0.6, 0.8, 0) here, so this
    // check fixes that the vector is stored with its length.
    EXPECT_EQ(ray->unitDir(), AcGeVector3d(3, 4, 0));
    ray->close();
}

TEST_F(EntityCreation, CreateTextJustificationTable)
{
    struct Case {
        int justification;
        AcDb::TextVertMode vertical;
        AcDb::TextHorzMode horizontal;
    };
    // Values 1 to 9 cover the nine pairs of bottom, middle or top with left, middle or right. The
    // values outside that range, 0, 10 and -1, fall back to base line and left.
    const Case cases[] = {
        {1, AcDb::kTextVertMid, AcDb::kTextLeft},  {2, AcDb::kTextVertMid, AcDb::kTextMid},
        {3, AcDb::kTextBottom, AcDb::kTextMid},    {4, AcDb::kTextTop, AcDb::kTextMid},
        {5, AcDb::kTextBottom, AcDb::kTextRight},  {6, AcDb::kTextBottom, AcDb::kTextLeft},
        {7, AcDb::kTextTop, AcDb::kTextRight},     {8, AcDb::kTextVertMid, AcDb::kTextRight},
        {9, AcDb::kTextTop, AcDb::kTextLeft},      {0, AcDb::kTextBase, AcDb::kTextLeft},
        {10, AcDb::kTextBase, AcDb::kTextLeft},    {-1, AcDb::kTextBase, AcDb::kTextLeft},
    };
    const AcGePoint3d at(3, 4, 0);
    for (const Case& c : cases) {
        AcDbObjectId id;
        // The height goes in as -2.5 and is expected back as 2.5, so its sign is dropped, while
        // the rotation passes unchanged. The cast lets values outside 1 to 9 reach the function. A
        // failed ASSERT ends the whole test, so the message names the row.
        ASSERT_EQ(QzFun::ent::CreateText(L"文字", at, -2.5, 0.25,
                                         static_cast<QZE::EAlign_T>(c.justification), id), 1)
            << "justification " << c.justification;
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(text->verticalMode(), c.vertical) << "justification " << c.justification;
        EXPECT_EQ(text->horizontalMode(), c.horizontal) << "justification " << c.justification;
        EXPECT_DOUBLE_EQ(text->height(), 2.5);
        EXPECT_DOUBLE_EQ(text->rotation(), 0.25);
        // Both points must equal the given one for each justification, not just for the modes that
        // are placed by the alignment point.
        EXPECT_EQ(text->alignmentPoint(), at);
        EXPECT_EQ(text->position(), at);
        EXPECT_STREQ(text->textStringConst(), L"文字");
        text->close();
    }
}

TEST_F(EntityCreation, UtilDbAppendWorker)
{
    AcDbObjectId id;
    EXPECT_EQ(CGUtilDb::append(Db(), nullptr, id), 0);
    EXPECT_TRUE(Alerts().empty());

    // This one line goes through the failures below in the order in which the append runs its
    // steps: database, block table, space record, append. Using it again is only allowed because a
    // failed append neither frees it nor leaves it in the drawing.
    AcDbLine* line = NewLine(0);
    EXPECT_EQ(CGUtilDb::append(nullptr, line, id), 0);
    EXPECT_EQ(Alerts().back(), L"No database!");

    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    EXPECT_EQ(CGUtilDb::append(Db(), line, id), 0);
    EXPECT_EQ(Alerts().back(), L"Failed to get block table!");

    // One open is let through, so the block table opens and the record behind it fails.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite, 1, 1);
    EXPECT_EQ(CGUtilDb::append(Db(), line, id), 0);
    // Alerts are compared as whole text: this one has a space before its number, the append alert
    // below has none.
    EXPECT_EQ(Alerts().back(), L"Failed to get block table record! 28");

    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    EXPECT_EQ(CGUtilDb::append(Db(), line, id), 0);
    EXPECT_EQ(Alerts().back(), L"Failed to append entity!6");
    EXPECT_TRUE(ModelSpaceIds().isEmpty());

    // Every failure left the line with the caller; now it goes in.
    ASSERT_EQ(CGUtilDb::append(Db(), line, id), 1);
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{id});
}

TEST_F(EntityCreation, UtilDbAppendGoesToModelSpaceEvenInPaperSpace)
{
    host::sim::setPaperSpace(Db(), true);
    AcDbObjectId id;
    // This overload takes no database, yet the line lands in the model space of Db() although a
    // paper space is current. AddToDb would have put it on the paper.
    ASSERT_EQ(CGUtilDb::append(NewLine(0), id), 1);
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{id});
}

TEST_F(EntityCreation, AppendTRefusesAnObjectThatIsNoEntity)
{
    // An AcDbXrecord is a database object but not an AcDbEntity, so it compiles as an argument and
    // has to be refused at run time. The refusal leaves it with the test, which must untrack and
    // delete it.
    AcDbXrecord* record = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId id;
    EXPECT_EQ(CGUtilDb::appendT(record, id), 0);
    EXPECT_TRUE(id.isNull());
    QZ_UNTRACK(record);
    delete record;

    EXPECT_EQ(CGUtilDb::appendT(NewLine(0), id), 1);
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{id});
}

TEST_F(EntityCreation, UtilDbArrayAppendWithTheSecondOfThreeFailing)
{
    AcArray<void*> empty;
    AcDbObjectIdArray ids;
    EXPECT_EQ(CGUtilDb::append(empty, ids), 0);

    AcDbLine* lines[3] = {NewLine(0), NewLine(1), NewLine(2)};
    // The elements are void pointers, so the compiler cannot check that they point to entities.
    AcArray<void*> entities;
    for (AcDbLine* line : lines)
        entities.append(line);
    const AcDbObjectId sentinel = Db()->blockTableId();
    ids.append(sentinel);

    // The first append passes and the second fails. The third is not tried, as the fault is used
    // up by then and the line would have gone in.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1, 1);
    EXPECT_EQ(CGUtilDb::append(entities, ids), 0);
    // Ids are added behind what the array already holds: the sentinel, then the one line that was
    // appended.
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], sentinel);
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{ids[1]});
    EXPECT_EQ(lines[0]->objectId(), ids[1]);
    // The second and third stay with the caller, still tracked.
    for (AcDbLine* line : {lines[1], lines[2]}) {
        EXPECT_TRUE(line->objectId().isNull());
        EXPECT_TRUE(CQZMemoryManager::Instance()->Contains(line));
        // Without this the two lines would still be tracked when the fixture looks for leftovers.
        DeleteTracked(line);
    }
}

TEST_F(EntityCreation, ModelSpaceRecordQueries)
{
    AcDbObjectId owner;
    EXPECT_EQ(CGUtilDb::GetRecordOwnerId(nullptr, owner), 0);
    EXPECT_EQ(CGUtilDb::GetModelSpaceRecordIterator(nullptr), nullptr);

    ASSERT_EQ(CGUtilDb::GetRecordOwnerId(Db(), owner), 1);
    AcDbObjectId a, b, c;
    ASSERT_EQ(CGUtilDb::append(NewLine(0), a), 1);
    ASSERT_EQ(CGUtilDb::append(NewLine(1), b), 1);
    ASSERT_EQ(CGUtilDb::append(NewLine(2), c), 1);
    AcDbEntity* entity = nullptr;
    // The open is for write because erase() needs it. The erased line sits between two live ones,
    // so the walk below has to step over it.
    ASSERT_EQ(acdbOpenObject(entity, b, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), owner);
    entity->erase();
    entity->close();

    AcDbBlockTableRecordIterator* it = CGUtilDb::GetModelSpaceRecordIterator(Db());
    ASSERT_NE(it, nullptr);
    AcDbObjectIdArray seen;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        seen.append(id);
    }
    // The caller owns the iterator and has to delete it.
    delete it;
    // The extra parentheses keep the comma in the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(seen, (AcDbObjectIdArray{a, c}));

    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    EXPECT_EQ(CGUtilDb::GetRecordOwnerId(Db(), owner), 0);
    EXPECT_EQ(Alerts().back(), L"Error getting BlockTable of DWG");
    // Letting one open through moves the fault from the block table to the model space record,
    // which has its own alert.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite, 1, 1);
    EXPECT_EQ(CGUtilDb::GetRecordOwnerId(Db(), owner), 0);
    EXPECT_EQ(Alerts().back(), L"Error getting model space of DWG");
}
