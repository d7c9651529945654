// Scoped entity guards (layer unlocking, hiding, highlighting, erasing at scope end) and
// queued draw-order changes applied through the model space's sort-entities table.
#include <host/sim/db.h>
#include <host/sim/rb.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/entity/QzEntGuard.h>
#include <qzbase/entity/QzEntGuardDrawOrder.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

using QzCls::ent::CChangeEntDrawOrder;

// Tests guards by looking at the drawing inside an inner block and again after it, since the
// guard's destructor does the second half of the work. The static helpers open an object, read or
// change one thing and close it before they return, so that no open object gets in the way of the
// guard under test. The draw-order tests apply the queue either by leaving the block or by calling
// ForceRegen.
class EntGuard : public QzLibTest {
protected:
    static AcDbObjectId AddLine(double y)
    {
        AcDbObjectId id;
        // The append's answer is not looked at here. If it fails, the id stays null and the line
        // stays tracked, which the fixture's final check would report.
        CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0))), id);
        return id;
    }
    static AcDbObjectId AddLayer(const wchar_t* name, bool locked)
    {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        if (Db()->getLayerTable(table, AcDb::kForWrite) != Acad::eOk)
            return id;
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        record->setIsLocked(locked);
        // A successful add makes the table the record's owner, so the record is only closed. After
        // a failed add it still belongs to this function and is deleted.
        if (table->add(id, record) == Acad::eOk)
            record->close();
        else
            delete record;
        table->close();
        return id;
    }
    static bool IsLocked(AcDbObjectId layer)
    {
        AcDbLayerTableRecord* record = nullptr;
        // A layer that cannot be opened reads as unlocked, so only the answer true proves that the
        // layer was really read.
        if (acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool locked = record->isLocked();
        record->close();
        return locked;
    }
    static bool IsVisible(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        // An erased entity does not open this way and therefore counts as not visible.
        // IsHighlighted behaves alike.
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool visible = e->visibility() == AcDb::kVisible;
        e->close();
        return visible;
    }
    static void SetVisible(AcDbObjectId id, bool visible)
    {
        AcDbEntity* e = nullptr;
        // ASSERT may stand here because the function returns void. It leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
        e->close();
    }
    static bool IsHighlighted(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool lit = e->isHighlighted();
        e->close();
        return lit;
    }
    // The id itself knows whether its object is erased, so nothing is opened and this also works
    // for objects that no longer open normally.
    static bool IsErased(AcDbObjectId id) { return id.isErased(); }

    static AcDbObjectId ModelSpaceId()
    {
        AcDbObjectId id;
        // The owner of model space entities is the model space block table record, so this id
        // serves to open the space.
        CGUtilDb::GetRecordOwnerId(Db(), id);
        return id;
    }
    // The model space's draw order through its table (creation order when there is none).
    static AcDbObjectIdArray DrawOrder()
    {
        AcDbObjectIdArray order;
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, ModelSpaceId(), AcDb::kForRead) != Acad::eOk)
            return order;
        AcDbSortentsTable* table = nullptr;
        // The last argument, false, forbids creating a table. Otherwise looking at the order would
        // itself add what HasSortentsTable tests for. The list runs from the bottom to the top.
        if (space->getSortentsTable(table, AcDb::kForRead, false) == Acad::eOk && table) {
            table->getFullDrawOrder(order);
            table->close();
        } else {
            order = ModelSpaceIds();
        }
        space->close();
        return order;
    }
    static bool HasSortentsTable()
    {
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, ModelSpaceId(), AcDb::kForRead) != Acad::eOk)
            return false;
        const bool has = !space->extensionDictionary().isNull();
        // The dictionary's id is copied out while the record is still open, because the record is
        // closed before the dictionary is opened.
        AcDbObjectId dictId = space->extensionDictionary();
        space->close();
        if (!has)
            return false;
        AcDbDictionary* dict = nullptr;
        if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
            return false;
        // The table lives in the space's extension dictionary under this key. A missing dictionary
        // therefore already means that there is no table.
        const bool found = dict->has(L"ACAD_SORTENTS");
        dict->close();
        return found;
    }
    static int SortentsVar()
    {
        resbuf rb{};
        acedGetVar(L"SORTENTS", &rb);
        return rb.resval.rint;
    }
    static void SetSortentsVar(int value)
    {
        resbuf rb{};
        // acedSetVar uses restype to tell which member of the union holds the value, so it must
        // match the rint set below.
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
        acedSetVar(L"SORTENTS", &rb);
    }
    // A call wraps the braces, so lists with commas can be used inside the test macros.
    static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) { return AcDbObjectIdArray(ids); }
};

// ---- layers ------------------------------------------------------------------------------

TEST_F(EntGuard, UnlockLayerRelocksOnlyWhatItUnlocked)
{
    const AcDbObjectId locked = AddLayer(L"Walls", true);
    const AcDbObjectId open = AddLayer(L"Doors", false);
    AcDbObjectId madeInside;
    {
        QzCls::ent::CUnLockLayer guard(Db());
        EXPECT_FALSE(IsLocked(locked));
        EXPECT_FALSE(IsLocked(open));
        // This layer appears after the guard has noted which layers it unlocked. It is made locked
        // and must neither be unlocked nor noted.
        madeInside = AddLayer(L"Late", true);
    }
    EXPECT_TRUE(IsLocked(locked)) << "a layer locked before the guard is locked again";
    EXPECT_FALSE(IsLocked(open)) << "a layer unlocked before the guard stays unlocked";
    EXPECT_TRUE(IsLocked(madeInside)) << "a layer made meanwhile is untouched";
}

TEST_F(EntGuard, UnlockLayerWithoutDatabaseOrTableDoesNothing)
{
    const AcDbObjectId locked = AddLayer(L"Walls", true);
    { QzCls::ent::CUnLockLayer guard(nullptr); }
    // The fault is meant for the guard's own open of the layer table. Had the guard opened
    // nothing, the fault would hit IsLocked instead, which would then answer false and fail the
    // check.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    {
        QzCls::ent::CUnLockLayer guard(Db());
        EXPECT_TRUE(IsLocked(locked)) << "a table that does not open unlocks nothing";
    }
    EXPECT_TRUE(IsLocked(locked));
}

// ---- hiding and highlighting -----------------------------------------------------------

TEST_F(EntGuard, HideGuardLeavesHiddenEntityHidden)
{
    const AcDbObjectId shown = AddLine(1);
    const AcDbObjectId hidden = AddLine(2);
    // The entity is hidden before the guard exists, so hiding it again changes nothing and the
    // guard must not count it as its own.
    SetVisible(hidden, false);
    {
        QzCls::ent::CHideEnt guard(Ids({shown, hidden}));
        EXPECT_FALSE(IsVisible(shown));
        EXPECT_FALSE(IsVisible(hidden));
    }
    EXPECT_TRUE(IsVisible(shown));
    EXPECT_FALSE(IsVisible(hidden)) << "the guard shows only what it hid";
}

TEST_F(EntGuard, HideGuardOfOneIdAndItsCopy)
{
    const AcDbObjectId id = AddLine(1);
    {
        QzCls::ent::CHideEnt guard(id);
        EXPECT_FALSE(IsVisible(id));
        { QzCls::ent::CHideEnt copy(guard); }
        EXPECT_TRUE(IsVisible(id)) << "a copy shows the entity again when it ends";
    }
    // The first guard now shows the entity a second time, which changes nothing on a visible
    // entity.
    EXPECT_TRUE(IsVisible(id));
}

TEST_F(EntGuard, HighlightGuardListsWhatItTriedAndUnlightsAtEnd)
{
    const AcDbObjectId a = AddLine(1);
    const AcDbObjectId gone = AddLine(2);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, gone, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    {
        QzCls::ent::CHightEnt guard;
        EXPECT_EQ(guard.AddEnt(AcDbObjectId()), 0) << "an invalid id";
        // The overload for one id answers the host's code, so success is RTNORM and not 1.
        EXPECT_EQ(guard.AddEnt(a), RTNORM);
        EXPECT_TRUE(IsHighlighted(a));
        EXPECT_EQ(guard.AddEnt(gone), RTERROR) << "an erased entity does not highlight";
        EXPECT_EQ(guard.AddEnt(AcDbObjectIdArray()), 0);
        // The overload for arrays answers 1 for a list with ids and 0 for an empty one. The same
        // entity is now listed twice, and must still end up unlit.
        EXPECT_EQ(guard.AddEnt(Ids({a})), 1);
    }
    EXPECT_FALSE(IsHighlighted(a));
}

// ---- erasing at scope end --------------------------------------------------------------

TEST_F(EntGuard, EraseGuardsEraseWhatTheVariableHoldsAtTheEnd)
{
    const AcDbObjectId first = AddLine(1);
    const AcDbObjectId second = AddLine(2);
    const AcDbObjectId third = AddLine(3);
    {
        // The variable is declared before its guard. Locals are destroyed in reverse order, so it
        // is still alive when the guard's destructor reads it. The guard must see the variable
        // itself, not a copy: the id it was given is first, but second is the one erased.
        AcDbObjectId held = first;
        QzCls::ent::CEraseWhenQuit guard(held);
        held = second;
    }
    EXPECT_FALSE(IsErased(first));
    EXPECT_TRUE(IsErased(second));
    {
        AcDbObjectId held = third;
        QzCls::ent::CEraseWhenQuit guard(held);
        held = AcDbObjectId();
    }
    EXPECT_FALSE(IsErased(third)) << "a variable set to null erases nothing";
    {
        AcDbObjectIdArray held = Ids({first, third});
        QzCls::ent::CEraseArrWhenQuit guard(held);
        // Emptying the array before the block ends cancels the erasing altogether.
        held.setLogicalLength(0);
    }
    EXPECT_FALSE(IsErased(first)) << "an emptied array erases nothing";
    {
        AcDbObjectIdArray held = Ids({first});
        QzCls::ent::CEraseArrWhenQuit guard(held);
        // An id added after the guard was made is erased too, since the array is read only at the
        // end.
        held.append(third);
    }
    EXPECT_TRUE(IsErased(first));
    EXPECT_TRUE(IsErased(third));
}

TEST_F(EntGuard, ClassTestSetsEleven)
{
    // The variable starts at another value, so the 11 has to come from the call. The answer 0 is
    // separate from it.
    int n = 0;
    EXPECT_EQ(QzCls::ent::ClassTest::TestFun(n), 0);
    EXPECT_EQ(n, 11);
}

// ---- draw order ------------------------------------------------------------------------

TEST_F(EntGuard, DrawOrderMovesBelowAndAboveTargets)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2), c = AddLine(3), d = AddLine(4);
    {
        CChangeEntDrawOrder order;
        // Starting from a, b, c, d, bottom first: a above c gives b, c, a, d, then d below b gives
        // d, b, c, a. The other sequence gives the same result, so the test does not depend on
        // which queue is applied first.
        EXPECT_EQ(order.moveAbove(Ids({a}), c), 1);
        EXPECT_EQ(order.moveBelow(Ids({d}), b), 1);
        EXPECT_EQ(DrawOrder(), Ids({a, b, c, d})) << "nothing moves before the queue is applied";
    }
    EXPECT_EQ(DrawOrder(), Ids({d, b, c, a}));
}

TEST_F(EntGuard, DrawOrderSecondMoveBelowSameTargetReplacesFirst)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2), c = AddLine(3), t = AddLine(4);
    CChangeEntDrawOrder order;
    EXPECT_EQ(order.moveBelow(Ids({a}), t), 1);
    // The queue holds one list of ids for each target, so this call drops a from it. Only b moves:
    // a, b, c, t becomes a, c, b, t. Had both moved, c would be at the bottom.
    EXPECT_EQ(order.moveBelow(Ids({b}), t), 1);
    EXPECT_EQ(order.ForceRegen(), 1);
    EXPECT_EQ(DrawOrder(), Ids({a, c, b, t})) << "only the second ids went below the target";
}

TEST_F(EntGuard, DrawOrderRefusesDeadTargetsAndDeadIds)
{
    const AcDbObjectId a = AddLine(1), gone = AddLine(2), t = AddLine(3);
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, gone, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
    CChangeEntDrawOrder order;
    // Targets and ids are checked when a move is queued, so a refused move shows up at once as 0
    // and leaves nothing to apply later.
    EXPECT_EQ(order.moveBelow(Ids({a}), gone), 0) << "erased target";
    EXPECT_EQ(order.moveAbove(Ids({a}), AcDbObjectId()), 0) << "null target";
    EXPECT_EQ(order.moveBelow(Ids({gone}), t), 0) << "only erased ids";
    EXPECT_EQ(order.moveBelow(AcDbObjectIdArray(), t), 0) << "no ids";
    // The answer 1 also comes from an empty queue, so it does not mean that something was moved.
    EXPECT_EQ(order.ForceRegen(), 1);
    EXPECT_FALSE(HasSortentsTable()) << "nothing was queued, so no table was made";
}

TEST_F(EntGuard, DrawOrderWithEmptyQueuesFetchesNothing)
{
    AddLine(1);
    // Starting from 0 makes any write to the variable visible at the end.
    SetSortentsVar(0);
    {
        CChangeEntDrawOrder order;
        EXPECT_EQ(order.ForceRegen(), 1);
    }
    EXPECT_FALSE(HasSortentsTable());
    EXPECT_EQ(host::sim::regenCount(), 0) << "no regeneration";
    EXPECT_EQ(SortentsVar(), 0) << "SORTENTS is only set when a table is fetched";
}

TEST_F(EntGuard, DrawOrderMakesTableAndTurnsOnSortents)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2);
    ASSERT_FALSE(HasSortentsTable());
    SetSortentsVar(0);
    CChangeEntDrawOrder order;
    // A move to the bottom needs no target. The drawing has no table yet, so applying it has to
    // create one first.
    order.moveToBottom(Ids({b}));
    EXPECT_EQ(order.ForceRegen(), 1);
    EXPECT_TRUE(HasSortentsTable()) << "model space got an extension dictionary and a table";
    EXPECT_EQ(SortentsVar(), 127);
    EXPECT_EQ(host::sim::regenCount(), 1);
    EXPECT_EQ(DrawOrder(), Ids({b, a}));
    EXPECT_EQ(order.ForceRegen(), 1) << "the queues were cleared: nothing more happens";
    // The count stays at 1, so neither the second call nor a repeated move costs a regeneration.
    EXPECT_EQ(host::sim::regenCount(), 1);
}

TEST_F(EntGuard, DrawOrderKeepsOtherSortentsBits)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2);
    // The variable already has the value that the previous test ends with, and fetching the table
    // must not switch any part of it off.
    SetSortentsVar(127);
    CChangeEntDrawOrder order;
    order.moveToTop(Ids({a}));
    order.ForceRegen();
    EXPECT_EQ(SortentsVar(), 127);
    EXPECT_EQ(DrawOrder(), Ids({b, a}));
}

TEST_F(EntGuard, DrawOrderRelativeThenTop)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2), c = AddLine(3);
    CChangeEntDrawOrder order;
    // Exchanging b and a within their own places would give b, a, c. The expected c, b, a shows
    // that the listed ids also end up above the one that was not listed, in the order given.
    order.setRelativeDrawOrder(Ids({b, a}));
    order.ForceRegen();
    EXPECT_EQ(DrawOrder(), Ids({c, b, a}));
}

TEST_F(EntGuard, DrawOrderNeverReplacesATableItCannotOpen)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2), c = AddLine(3);
    {
        CChangeEntDrawOrder order;
        // The move is applied when the block ends. It creates the table and gives the order c, a,
        // b, which differs from the creation order and so can be recognised later.
        order.moveToBottom(Ids({c}));
    }
    ASSERT_EQ(DrawOrder(), Ids({c, a, b}));
    AcDbObjectId tableId;
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, ModelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbSortentsTable* table = nullptr;
        ASSERT_EQ(space->getSortentsTable(table, AcDb::kForRead, false), Acad::eOk);
        // The id is kept to tell the same table from a new one with the same content.
        tableId = table->objectId();
        table->close();
        space->close();
    }
    // The table's own open fails (the entity, its block and the dictionary open first):
    // the drawing's order must survive instead of being swapped for a new, empty table.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite, 1, 3);
    {
        CChangeEntDrawOrder order;
        order.moveToBottom(Ids({b}));
        // The answer is 1 although the table could not be opened, so a caller cannot see from it
        // that the move was lost. The end of the block must not apply the move either, or b would
        // be at the bottom below.
        EXPECT_EQ(order.ForceRegen(), 1);
    }
    // Clears what may be left of the fault, as the checks that follow open objects themselves.
    host::sim::clearFaults();
    EXPECT_FALSE(tableId.isErased());
    EXPECT_EQ(DrawOrder(), Ids({c, a, b}));
    EXPECT_EQ(host::sim::regenCount(), 1) << "only the first queue was applied";
}

TEST_F(EntGuard, DrawOrderCopyAppliesItsOwnQueue)
{
    const AcDbObjectId a = AddLine(1), b = AddLine(2);
    CChangeEntDrawOrder order;
    order.moveToBottom(Ids({b}));
    {
        // The copy takes the queued move along and applies it when it ends, without a call to
        // ForceRegen.
        CChangeEntDrawOrder copy(order);
    }
    EXPECT_EQ(DrawOrder(), Ids({b, a}));
    // The first object still has its own queue and applies the same move again. As b is already at
    // the bottom, the order stays b, a.
    EXPECT_EQ(order.ForceRegen(), 1);
    EXPECT_EQ(DrawOrder(), Ids({b, a}));
}

}  // namespace
