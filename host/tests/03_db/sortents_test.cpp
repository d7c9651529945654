// Draw order through the block's sort-entities table.
#include "db_fixture.h"

// Gives each test four lines in model space and their sort table, open for write from SetUp until
// TearDown. The tests move lines through the table and compare the outcome with order(), which
// turns the ids of the full draw order back into the indexes 0 to 3, first drawn first.
class SortTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (int i = 0; i < 4; ++i)
            ids[i] = addLine({0, 0, 0}, {double(i + 1), 0, 0});
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // A junk non-null value, so that the null check below proves the failed call reset the
        // pointer.
        AcDbSortentsTable* missing = reinterpret_cast<AcDbSortentsTable*>(0x1);
        EXPECT_EQ(ms->getSortentsTable(missing, AcDb::kForWrite), Acad::eKeyNotFound);
        EXPECT_EQ(missing, nullptr);
        // The extra true creates the table, which the call above has just shown to be absent.
        ASSERT_EQ(ms->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
        ms->close();
    }
    void TearDown() override
    {
        // Still null if SetUp stopped at an ASSERT before the table was opened.
        if (table)
            table->close();
        DbTest::TearDown();
    }
    std::vector<int> order()
    {
        AcDbObjectIdArray full;
        EXPECT_EQ(table->getFullDrawOrder(full), Acad::eOk);
        std::vector<int> out;
        for (const AcDbObjectId& id : full)
            for (int i = 0; i < 4; ++i)
                if (ids[i] == id)
                    out.push_back(i);
        return out;
    }
    AcDbObjectId ids[4];
    AcDbSortentsTable* table = nullptr;
};

TEST_F(SortTest, MovesChangeTheDrawOrder)
{
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3})) << "append order at first";
    EXPECT_EQ(table->moveToTop(AcDbObjectIdArray{ids[0]}), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 0}));
    // The ids go in as 3, 2 but come out as 2, 3: the current draw order decides, not the order of
    // the argument.
    EXPECT_EQ(table->moveToBottom(AcDbObjectIdArray{ids[3], ids[2]}), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1, 0})) << "moved ids keep their relative order";
    EXPECT_EQ(table->moveBelow(AcDbObjectIdArray{ids[0]}, ids[3]), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 3, 1}));
    EXPECT_EQ(table->moveAbove(AcDbObjectIdArray{ids[2]}, ids[1]), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 1, 2}));
    // The named ids trade the places they already hold. In {0, 3, 1, 2} they hold the first and
    // last place, so 2 goes first and 0 last, while 3 and 1 stay put.
    EXPECT_EQ(table->setRelativeDrawOrder(AcDbObjectIdArray{ids[2], ids[0]}), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1, 0}));
    bool before = false;
    EXPECT_EQ(table->firstEntityIsDrawnBeforeSecond(ids[2], ids[0], before), Acad::eOk);
    EXPECT_TRUE(before);
}

TEST_F(SortTest, RefusedMovesLeaveTheOrder)
{
    // Three refusals in turn: a line placed relative to itself, an id that is a layer and not an
    // entity of the block, and an empty list.
    EXPECT_EQ(table->moveBelow(AcDbObjectIdArray{ids[0]}, ids[0]), Acad::eInvalidInput);
    EXPECT_EQ(table->moveToTop(AcDbObjectIdArray{db->layerZero()}), Acad::eInvalidInput);
    EXPECT_EQ(table->moveToTop(AcDbObjectIdArray()), Acad::eInvalidInput);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
}
