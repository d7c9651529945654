// The table store: rows by index, the header chain, the schema, cells of every kind and
// the row chains they make, as a save into a memory store shows them.
#include <algorithm>
#include <cstring>
#include <string>

#include <qzbase/arxdbg/CArxDbgHandle.h>

#include "QzTestFixture.h"
#include "memory_store.h"

using namespace QzData;

namespace {

// A table "T" with one field of each kind.
class TestTable : public CArxDbgTableData {
public:
    // One field for each accessor family: 1071 for setInteger, 1040 for setDouble, 1000 for
    // setString and setBlob, 1002 for setArray, 1004 for setBinary. An accessor used on a field of
    // another code answers false.
    TestTable() : CArxDbgTableData(L"T")
    {
        addField(L"N", 1071);
        addField(L"R", 1040);
        addField(L"S", 1000);
        addField(L"L", 1002);
        addField(L"B", 1004);
    }
};

// Holds one table in h_ and a memory store to save it into. The tests change the table through
// t(), save it, and compare the stored chains as text.
class Table : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        // Made after the base SetUp and released before the base TearDown, so the table's whole
        // life lies inside what the library fixture watches.
        h_ = CArxDbgHandle(new TestTable);
    }
    void TearDown() override
    {
        // The members themselves die only with the fixture object, after TearDown. Table and
        // stored chains must go here, or the leak checks of QzLibTest would still find them.
        h_ = CArxDbgHandle(static_cast<CArxDbgTableData*>(nullptr));
        store_.clear();
        QzLibTest::TearDown();
    }
    // A borrowed pointer: it holds no share and is good only while h_ keeps the same table.
    CArxDbgTableData* t() { return h_.operator->(); }
    // Saves and answers the header chain as stored.
    std::string Saved()
    {
        // A save also trims and renumbers the rows in h_ itself, so a test that calls this changes
        // the table it goes on with. A failed save is reported, but the header text is still
        // returned.
        EXPECT_TRUE(store_ >> h_);
        return store_.text(L"T");
    }
    // Loads the header chain given as (type, value) pairs and the rows put in store_.
    bool Load(resbuf* header)
    {
        // The chain is handed to the store and not released here. Rows must be put before this
        // call, since the load looks them up by the names in the header.
        store_.put(L"T", header);
        return store_ << h_;
    }
    // The letters run in a cycle of 26, so chunks start differently: character 0 is 'a', character
    // 250 is 'q' (250 % 26 = 16) and character 500 is 'g'. Chunks joined in the wrong order would
    // not compare equal.
    static std::wstring Text(int length, wchar_t first = L'a')
    {
        std::wstring s;
        for (int i = 0; i < length; ++i)
            s += static_cast<wchar_t>(first + i % 26);
        return s;
    }

    MemoryStore store_;
    // Starts without a table, because a default-made handle creates one of its own, and that would
    // happen before SetUp.
    CArxDbgHandle h_{static_cast<CArxDbgTableData*>(nullptr)};
};

// Shows the stored form the other tests rely on. A header is the table name (1001), version 1, the
// row counter and one 1001 node for each row; a row is its own name, a 1070 node and then its
// fields.
TEST_F(Table, ANewTableNamesItsFirstRowAfterItself)
{
    CArxDbgHandle plain;
    EXPECT_EQ(CString(L"CArxDbgTableDataTable"), plain->getTableName());
    EXPECT_EQ(0, t()->getRowCount());
    EXPECT_EQ(0, t()->addRow());
    EXPECT_EQ(1, t()->getRowCount());
    EXPECT_EQ("1001:T 1070:1 1070:1 1001:TRow0", Saved());
    EXPECT_EQ("1001:TRow0 1070:1", store_.text(L"TRow0"));
}

// The value 11 is written at index 1 and moves to index 0 when the first row goes. The save then
// renames the two remaining rows to TRow0 and TRow1 and sets the counter to 2; their order stays.
TEST_F(Table, RemovedRowsKeepTheirNumbersUntilTheTrimRenumbers)
{
    t()->addRow();
    t()->addRow();
    t()->setInteger(L"N", 1, 11);
    EXPECT_TRUE(t()->removeRow(0));
    EXPECT_EQ(1, t()->addRow());
    t()->setInteger(L"N", 1, 22);
    EXPECT_EQ("1001:T 1070:1 1070:2 1001:TRow0 1001:TRow1", Saved());
    EXPECT_EQ("1001:TRow0 1070:1 1000:N 1071:11", store_.text(L"TRow0")) << "the old second row comes first";
    EXPECT_EQ("1001:TRow1 1070:1 1000:N 1071:22", store_.text(L"TRow1"));
    EXPECT_EQ(11, t()->getInteger(L"N", 0));
}

TEST_F(Table, InsertRowPlacesTheNewRow)
{
    for (int i = 0; i < 3; ++i)
        t()->setInteger(L"N", t()->addRow(), i);
    // From the values 0 1 2, inserting at 0 gives - 0 1 2, inserting at 2 gives - 0 - 1 2, and an
    // index past the end appends: - 0 - 1 2 -. A negative index is refused and adds nothing.
    EXPECT_EQ(0, t()->insertRow(0));
    EXPECT_EQ(2, t()->insertRow(2));
    EXPECT_EQ(5, t()->insertRow(t()->getRowCount() + 5)) << "appended: the new last index";
    EXPECT_EQ(-1, t()->insertRow(-1));
    EXPECT_EQ(6, t()->getRowCount());
    const int expected[] = {-1, 0, -1, 1, 2, -1};  // -1: a new row without value
    for (int i = 0; i < 6; ++i) {
        // A read that fails leaves v alone, so -1 marks a row that has no N.
        int v = -1;
        t()->getInteger(L"N", i, v);
        EXPECT_EQ(expected[i], v) << "row " << i;
    }
}

TEST_F(Table, RemoveRowRangeIsLimitedToTheLastRow)
{
    for (int i = 0; i < 4; ++i)
        t()->setInteger(L"N", t()->addRow(), i);
    // The second argument is the last index, not a count: 1 to 100 is limited to 1 to 3, which
    // leaves only row 0.
    EXPECT_TRUE(t()->removeRow(1, 100));
    EXPECT_EQ(1, t()->getRowCount());
    EXPECT_EQ(0, t()->getInteger(L"N", 0));
    // A range that ends before it begins removes nothing and still answers true, while a single
    // index past the end, as in removeRow(5), answers false.
    EXPECT_TRUE(t()->removeRow(3, 2)) << "an empty range";
    EXPECT_FALSE(t()->removeRow(-1, 0));
    EXPECT_FALSE(t()->removeRow(5));
    EXPECT_FALSE(t()->removeRow(-1));
    EXPECT_EQ(1, t()->getRowCount());
}

TEST_F(Table, CellsNeedTheFieldDeclaredWithTheAccessorsKind)
{
    t()->addRow();
    EXPECT_TRUE(t()->setInteger(L"N", 0, 5));
    EXPECT_FALSE(t()->setInteger(L"X", 0, 5)) << "not declared";
    EXPECT_FALSE(t()->setDouble(L"N", 0, 5.0)) << "declared as an integer";
    EXPECT_FALSE(t()->setInteger(L"N", 1, 5)) << "no such row";
    int v = -7;
    double d = -7.0;
    // Failed reads must not touch the caller's variable, hence the start values of -7, which no
    // cell holds.
    EXPECT_FALSE(t()->getDouble(L"N", 0, d));
    EXPECT_EQ(-7.0, d);
    EXPECT_FALSE(t()->getInteger(L"R", 0, v)) << "declared, never written";
    EXPECT_EQ(-7, v);

    // Rows that hold a field the reading table does not declare as such.
    Saved();
    // The schema is not stored, so a second table of the same name can load the row 1000:N 1071:5
    // while declaring N as 1040. getDouble then fits the schema but not the stored node, and
    // getInteger fits the node but not the schema; both fail.
    CArxDbgHandle other(new CArxDbgTableData(L"T"));
    other->addField(L"N", 1040);
    ASSERT_TRUE(store_ << other);
    EXPECT_FALSE(other->getDouble(L"N", 0, d));
    EXPECT_FALSE(other->getInteger(L"N", 0, v));
    // The form that returns the value cannot report a failure; it gives 0.
    EXPECT_EQ(0, other->getInteger(L"N", 0));
}

TEST_F(Table, ColumnsWalkTheSchemaInItsOwnOrder)
{
    EXPECT_EQ(5, t()->getColCount());
    std::string seen;
    for (int i = 0; i < t()->getColCount(); ++i)
        seen += static_cast<char>(t()->getColName(i)->first.GetString()[0]);
    // Sorted because the walk promises no particular order of the fields, only that each of them
    // comes up once.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ("BLNRS", seen);
    EXPECT_EQ(nullptr, t()->getColName(5));
    EXPECT_EQ(nullptr, t()->getColName(-1));
}

TEST_F(Table, ANewTableNameReachesTheRowsAtTheNextSave)
{
    t()->addRow();
    // The row was added while the table was still called T. Its stored name is built again at the
    // save, so it becomes PipesRow0.
    t()->setTableName(L"Pipes");
    EXPECT_EQ(CString(L"Pipes"), t()->getTableName());
    EXPECT_TRUE(store_ >> h_);
    EXPECT_EQ("1001:Pipes 1070:1 1070:1 1001:PipesRow0", store_.text(L"Pipes"));
    EXPECT_EQ("1001:PipesRow0 1070:1", store_.text(L"PipesRow0"));
}

struct TextCase {
    const char* name;
    int length;
    const char* stored;  // the field's nodes after its name
};

// Up to 250 characters a text is a single 1000 node; from 251 on it becomes a group between 1002
// braces. At exactly 500 there are two full chunks and no empty third one.
TEST_F(Table, TextsLongerThan250CharactersAreCutIntoChunks)
{
    const TextCase cases[] = {
        {"empty text", 0, "1000:"},
        {"250 characters", 250, "1000:#250"},
        {"251 characters", 251, "1002:{ 1000:#250 1000:#1 1002:}"},
        {"500 characters", 500, "1002:{ 1000:#250 1000:#250 1002:}"},
        {"501 characters", 501, "1002:{ 1000:#250 1000:#250 1000:#1 1002:}"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table and a new store for each case, so the row is TRow0 every time and nothing is
        // left from the case before.
        CArxDbgHandle h(new TestTable);
        h->addRow();
        const std::wstring text = Text(c.length);
        ASSERT_TRUE(h->setString(L"S", 0, text.c_str()));
        MemoryStore store;
        ASSERT_TRUE(store >> h);
        // Texts show as their length here, so the chunk sizes can be read off.
        std::string row = store.text(L"TRow0");
        std::string shown;
        // Splitting at blanks works because Text makes only the letters a to z. After the last
        // item, end + 1 lies past the size and ends the loop.
        for (std::size_t at = 0; at < row.size();) {
            std::size_t end = row.find(' ', at);
            if (end == std::string::npos)
                end = row.size();
            std::string item = row.substr(at, end - at);
            // The field name S is kept as it is, and so is a bare "1000:", the empty text. An item
            // of 255 characters becomes 1000:#250, as the prefix takes 5.
            if (item.rfind("1000:", 0) == 0 && item != "1000:S" && item.size() > 5)
                item = "1000:#" + std::to_string(item.size() - 5);
            shown += (shown.empty() ? "" : " ") + item;
            at = end + 1;
        }
        EXPECT_EQ("1001:TRow0 1070:1 1000:S " + std::string(c.stored), shown);
        CString back;
        EXPECT_TRUE(h->getString(L"S", 0, back));
        EXPECT_EQ(CString(text.c_str()), back);
    }
}

TEST_F(Table, AShortTextReplacesAChunkGroupAtTheEndOfTheRow)
{
    t()->addRow();
    t()->setString(L"S", 0, Text(300).c_str());
    t()->setInteger(L"N", 0, 1);
    // The whole group of 250 and 50 characters goes and the new value is added at the end of the
    // row, so S now comes after N.
    t()->setString(L"S", 0, L"short");
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:N 1071:1 1000:S 1000:short", store_.text(L"TRow0"));
}

TEST_F(Table, BlobsAlwaysUseTheChunkGroup)
{
    t()->addRow();
    CString out = L"unchanged";
    // An empty blob is written as a group with nothing in it. Reading it answers false and leaves
    // out alone.
    EXPECT_TRUE(t()->setBlob(L"S", 0, L""));
    EXPECT_FALSE(t()->getBlob(L"S", 0, out)) << "an empty group";
    EXPECT_EQ(CString(L"unchanged"), out);
    // Three characters would fit in one node, but a blob gets its braces whatever its length.
    EXPECT_TRUE(t()->setBlob(L"S", 0, L"abc"));
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:S 1002:{ 1000:abc 1002:}", store_.text(L"TRow0"));
    EXPECT_TRUE(t()->getBlob(L"S", 0, out));
    EXPECT_EQ(CString(L"abc"), out);
    EXPECT_TRUE(t()->getString(L"S", 0, out)) << "getString reads either form";
}

TEST_F(Table, ArraysAreGroupsOfTextsAndAppendToTheCallersArray)
{
    t()->addRow();
    CStringArray in;
    in.Add(L"x");
    in.Add(L"y");
    EXPECT_TRUE(t()->setArray(L"L", 0, in));
    CStringArray out;
    out.Add(L"kept");
    // The two texts are added behind "kept", so a caller that wants only the field's texts must
    // pass an empty array.
    EXPECT_TRUE(t()->getArray(L"L", 0, out));
    ASSERT_EQ(3, out.GetSize());
    EXPECT_EQ(CString(L"kept"), out[0]);
    EXPECT_EQ(CString(L"y"), out[2]);
    // An empty array replaces the old texts with an empty group; the field itself stays in the
    // row.
    EXPECT_TRUE(t()->setArray(L"L", 0, CStringArray()));
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:L 1002:{ 1002:}", store_.text(L"TRow0"));
}

TEST_F(Table, BinaryDataIsCutIntoChunksOf250Bytes)
{
    t()->addRow();
    unsigned char bytes[300];
    for (int i = 0; i < 300; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    // A null pointer or a size of 0 is accepted but writes no field.
    EXPECT_TRUE(t()->setBinary(L"B", 0, nullptr, 10));
    EXPECT_TRUE(t()->setBinary(L"B", 0, bytes, 0));
    // Starts as a non-null address so the test can see that a failed read sets the pointer to null
    // and the size to 0.
    void* data = reinterpret_cast<void*>(0x1);
    int size = -1;
    EXPECT_FALSE(t()->getBinary(L"B", 0, data, size)) << "nothing was written";
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);

    // 300 bytes give chunks of 250 and 50. The values wrap at 256, so there is a zero byte at 0
    // and at 256, and neither may end the data.
    EXPECT_TRUE(t()->setBinary(L"B", 0, bytes, 300));
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:B 1002:{ 1004:#250 1004:#50 1002:}", store_.text(L"TRow0"));
    ASSERT_TRUE(t()->getBinary(L"B", 0, data, size));
    ASSERT_EQ(300, size);
    EXPECT_EQ(0, std::memcmp(bytes, data, 300));
    // The buffer belongs to the caller and is released as an array of char.
    delete[] static_cast<char*>(data);
}

// Rows loaded from stored chains, to reach the forms the accessors never write.
class LoadedTable : public Table {
protected:
    // Puts the row first and then loads a header that names it. A failed ASSERT leaves only this
    // helper; the test that called it goes on.
    void LoadRow(resbuf* row)
    {
        store_.put(L"TRow0", row);
        ASSERT_TRUE(Load(acutBuildList(1001, L"T", 1070, 1, 1070, 1, 1001, L"TRow0", 0)));
    }
};

// The search for a field steps over groups, so the N between the braces of L is only a text of
// that list. Setting N adds a real field behind the group and leaves the list whole.
TEST_F(LoadedTable, AFieldNameInsideAGroupIsNotAField)
{
    LoadRow(acutBuildList(1001, L"TRow0", 1070, 1, 1000, L"L", 1002, L"{", 1000, L"N", 1071, 5, 1002, L"}", 0));
    int v = -1;
    EXPECT_FALSE(t()->getInteger(L"N", 0, v));
    EXPECT_TRUE(t()->setInteger(L"N", 0, 6));
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:L 1002:{ 1000:N 1071:5 1002:} 1000:N 1071:6", store_.text(L"TRow0"));
}

TEST_F(LoadedTable, AValueOfAnotherKindStaysUntilALongTextReplacesIt)
{
    LoadRow(acutBuildList(1001, L"TRow0", 1070, 1, 1000, L"S", 1071, 5, 1000, L"R", 1071, 7, 0));
    EXPECT_TRUE(t()->setString(L"S", 0, L"short"));
    EXPECT_TRUE(t()->setDouble(L"R", 0, 1.5)) << "answers true, writes nothing";
    CStringArray list;
    EXPECT_FALSE(t()->getArray(L"S", 0, list)) << "S is no list field";
    Saved();
    EXPECT_EQ("1001:TRow0 1070:1 1000:S 1071:5 1000:R 1071:7", store_.text(L"TRow0"));
    // 260 characters need a group, so the old S and its 1071 value are taken out and the group is
    // added at the end, behind R.
    EXPECT_TRUE(t()->setString(L"S", 0, Text(260).c_str()));
    Saved();
    EXPECT_EQ(0u, store_.text(L"TRow0").find("1001:TRow0 1070:1 1000:R 1071:7 1000:S 1002:{"));
}

// The field and the group are there, but the group holds a 1000 node where 1004 nodes are needed,
// so there are no bytes to return.
TEST_F(LoadedTable, GetBinaryOfAGroupOfTextsAnswersFalse)
{
    LoadRow(acutBuildList(1001, L"TRow0", 1070, 1, 1000, L"B", 1002, L"{", 1000, L"not bytes", 1002, L"}", 0));
    void* data = nullptr;
    int size = 0;
    EXPECT_FALSE(t()->getBinary(L"B", 0, data, size));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);
}

TEST_F(LoadedTable, GetBlobOfAGroupOfBinaryChunksAnswersFalse)
{
    // acutBuildList takes a 1004 value as a pointer to an ads_binary, whose buffer is not const;
    // hence the cast.
    ads_binary chunk{3, const_cast<char*>("abc")};
    LoadRow(acutBuildList(1001, L"TRow0", 1070, 1, 1000, L"S", 1002, L"{", 1004, &chunk, 1002, L"}", 0));
    CString out = L"unchanged";
    EXPECT_FALSE(t()->getBlob(L"S", 0, out));
    EXPECT_FALSE(t()->getString(L"S", 0, out));
    EXPECT_EQ(CString(L"unchanged"), out);
}

TEST_F(Table, AddRowAfterClearTableGivesTheTableAHeaderAgain)
{
    t()->addRow();
    // Takes away the rows, the header and the table name but not the schema: N can be set again
    // below without being declared anew.
    t()->clearTable();
    EXPECT_EQ(0, t()->getRowCount());
    EXPECT_EQ(CString(), t()->getTableName());
    EXPECT_FALSE(store_ >> h_) << "no header: nothing to save";
    EXPECT_EQ("", store_.keys());
    t()->setTableName(L"T");
    EXPECT_EQ(0, t()->addRow());
    EXPECT_TRUE(t()->setInteger(L"N", 0, 3));
    EXPECT_EQ("1001:T 1070:1 1070:1 1001:TRow0", Saved());
}

TEST_F(Table, RowCounterAtItsLimitRenumbersInsteadOfWrapping)
{
    store_.put(L"TRow9", acutBuildList(1001, L"TRow9", 1070, 1, 1000, L"N", 1071, 9, 0));
    // The counter is a 16-bit 1070 value, so 32767 is the highest it can hold. Adding a row there
    // renumbers first: TRow9 becomes TRow0, the new row TRow1, and the counter goes back to 2.
    ASSERT_TRUE(Load(acutBuildList(1001, L"T", 1070, 1, 1070, 32767, 1001, L"TRow9", 0)));
    EXPECT_EQ(1, t()->addRow());
    EXPECT_EQ("1001:T 1070:1 1070:2 1001:TRow0 1001:TRow1", Saved());
    EXPECT_EQ("1001:TRow0 1070:1 1000:N 1071:9", store_.text(L"TRow0"));
}

}  // namespace
