// The table handle: shared ownership, and saving and loading tables through memory
// stores, the storage containers and a drawing file.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <companion/QZBaseOpr.h>
#include <qzbase/arxdbg/CArxDbgHandle.h>

#include <host/sim/win.h>

#include "QzCommandOutput.h"
#include "memory_store.h"
#include "storage_fixture.h"

using namespace QzData;

namespace {

// The table of the handle and storage tests. Its name T makes the stored keys T, TRow0, TRow1 and
// so on.
class PipeTable : public CArxDbgTableData {
public:
    PipeTable() : CArxDbgTableData(L"T")
    {
        addField(L"N", 1071);
        addField(L"S", 1000);
        addField(L"L", 1002);
    }
};

// Takes a plain address and does not read through it, so it can be asked about a table that has
// already been deleted.
bool Tracked(const void* p) { return CQZMemoryManager::Instance()->Contains(p); }

// ---- shared ownership -----------------------------------------------------------------

using Handle = QzLibTest;

TEST_F(Handle, TheLastCopyDeletesTheTable)
{
    CArxDbgTableData* table = nullptr;
    {
        // Kept by pointer so that the first handle can be destroyed while its copy lives on. The
        // table then has one share left, and the end of the block gives that up too.
        auto first = std::make_unique<CArxDbgHandle>(new PipeTable);
        table = first->operator->();
        CArxDbgHandle copy(*first);
        EXPECT_TRUE(copy == *first);
        EXPECT_TRUE(copy == table);
        first.reset();
        EXPECT_TRUE(Tracked(table)) << "the copy keeps the table alive";
        EXPECT_EQ(CString(L"T"), copy->getTableName());
    }
    EXPECT_FALSE(Tracked(table));
}

TEST_F(Handle, AssignmentMovesTheShare)
{
    CArxDbgHandle a;
    CArxDbgHandle b;
    EXPECT_FALSE(a == b) << "each default handle made its own table";
    const CArxDbgTableData* old = b.operator->();
    // b gives up its share of the old table, which was the only one, and joins a's table.
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(Tracked(old)) << "b's old table had no other handle";
    // Assigning a handle to itself, or to one that already shares the same table, must not drop
    // the last share on the way.
    b = b;
    a = b;
    EXPECT_TRUE(a == b);
    CArxDbgHandle empty(static_cast<CArxDbgTableData*>(nullptr));
    CArxDbgHandle emptyCopy(empty);
    EXPECT_TRUE(empty == static_cast<const CArxDbgTableData*>(nullptr));
    EXPECT_TRUE(emptyCopy == empty);
    // Only b holds the table now, so it must still be alive.
    a = empty;
    EXPECT_TRUE(Tracked(b.operator->()));
    MemoryStore store;
    // Without a table there is nothing to save or to load into; both operators answer false.
    EXPECT_FALSE(store >> empty);
    EXPECT_FALSE(store << empty);
}

// ---- save and load through a memory store ---------------------------------------------

class HandleStore : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        h_ = CArxDbgHandle(new PipeTable);
    }
    void TearDown() override
    {
        // Handle and store are emptied before the leak checks of the base class, as the members
        // outlive TearDown.
        h_ = CArxDbgHandle(static_cast<CArxDbgTableData*>(nullptr));
        store_.clear();
        QzLibTest::TearDown();
    }
    // Row i gets N = 10 * i, so a value tells which row it was even after a renumbering: 20 is
    // always the third row added.
    void Rows(int n)
    {
        for (int i = 0; i < n; ++i)
            h_->setInteger(L"N", h_->addRow(), i * 10);
    }
    MemoryStore store_;
    CArxDbgHandle h_{static_cast<CArxDbgTableData*>(nullptr)};
};

// Nothing was stored before, so the save has no old keys to erase and the erase count stays 0.
TEST_F(HandleStore, SavingIntoAnEmptyStoreWritesHeaderAndRows)
{
    Rows(2);
    EXPECT_TRUE(store_ >> h_);
    EXPECT_EQ(0, store_.eraseLists());
    EXPECT_EQ("T TRow0 TRow1", store_.keys());
    EXPECT_EQ("1001:TRow1 1070:1 1000:N 1071:10", store_.text(L"TRow1"));
}

TEST_F(HandleStore, SavingErasesTheRowsRemovedSinceTheLastSave)
{
    Rows(3);
    ASSERT_TRUE(store_ >> h_);
    // The rows left hold 0 and 20. The save stores them as TRow0 and TRow1, which leaves the
    // earlier TRow2 without a row, and its key is erased.
    h_->removeRow(1);
    EXPECT_TRUE(store_ >> h_);
    EXPECT_EQ(1, store_.eraseLists());
    EXPECT_EQ("T TRow0 TRow1", store_.keys());
    EXPECT_EQ("1001:T 1070:1 1070:2 1001:TRow0 1001:TRow1", store_.text(L"T"));
    EXPECT_EQ("1001:TRow1 1070:1 1000:N 1071:20", store_.text(L"TRow1")) << "renumbered";
}

TEST_F(HandleStore, LoadingReplacesRowsAndKeepsTheSchema)
{
    Rows(2);
    h_->setString(L"S", 1, L"one");
    ASSERT_TRUE(store_ >> h_);
    // The new table brings its own three fields, since the stored chains hold names and values but
    // no declarations. The load replaces its one row with the two stored ones.
    CArxDbgHandle back(new PipeTable);
    back->addRow();  // replaced by the load
    ASSERT_TRUE(store_ << back);
    EXPECT_EQ(2, back->getRowCount());
    EXPECT_EQ(10, back->getInteger(L"N", 1));
    EXPECT_EQ(CString(L"one"), back->getString(L"S", 1));
    EXPECT_EQ(3, back->getColCount());
}

TEST_F(HandleStore, RowsMissingFromTheStoreLoadAsNamesWithoutCells)
{
    Rows(3);
    ASSERT_TRUE(store_ >> h_);
    // The header still names TRow1, so the load counts three rows, but index 1 has no cells and
    // takes none, although N is declared. The next save drops the name, and the row with 20 moves
    // from index 2 to index 1.
    store_.eraseData(L"TRow1");
    ASSERT_TRUE(store_ << h_);
    EXPECT_EQ(3, h_->getRowCount());
    int v = -1;
    EXPECT_FALSE(h_->getInteger(L"N", 1, v));
    EXPECT_FALSE(h_->setInteger(L"N", 1, 5)) << "a name without row takes no cell";
    EXPECT_TRUE(store_ >> h_);
    EXPECT_EQ("1001:T 1070:1 1070:2 1001:TRow0 1001:TRow1", store_.text(L"T"));
    EXPECT_EQ(20, h_->getInteger(L"N", 1));
}

// Holds a function instead of a chain, so each chain is built only when its case runs and goes
// straight to the store.
struct HeaderCase {
    const char* name;
    resbuf* (*make)();
};

TEST_F(HandleStore, AMalformedStoredHeaderIsRefusedAndTheTableStays)
{
    // The final 0 of each list ends it for acutBuildList. In "1070, 0, 0" the first 0 is therefore
    // the counter's value, and in "1070, 1, 0" the counter is missing.
    const HeaderCase cases[] = {
        {"first node no application name", [] { return acutBuildList(1000, L"T", 1070, 1, 1070, 0, 0); }},
        {"application name without text", [] { return acutBuildList(1001, nullptr, 1070, 1, 1070, 0, 0); }},
        {"version 2", [] { return acutBuildList(1001, L"T", 1070, 2, 1070, 0, 0); }},
        {"no counter", [] { return acutBuildList(1001, L"T", 1070, 1, 0); }},
        {"counter of another code", [] { return acutBuildList(1001, L"T", 1070, 1, 1071, 0, 0); }},
        {"a text after the counter", [] { return acutBuildList(1001, L"T", 1070, 1, 1070, 1, 1000, L"TRow0", 0); }},
    };
    Rows(2);
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        store_.put(L"T", c.make());
        // The header is checked before the table is changed: a refused load leaves both rows and
        // their values as they were.
        EXPECT_FALSE(store_ << h_);
        EXPECT_EQ(2, h_->getRowCount());
        EXPECT_EQ(10, h_->getInteger(L"N", 1));
    }
    store_.clear();
    EXPECT_FALSE(store_ << h_) << "nothing stored";
    EXPECT_EQ(2, h_->getRowCount());
}

TEST_F(HandleStore, LoadDropsAMalformedRowChain)
{
    store_.put(L"T", acutBuildList(1001, L"T", 1070, 1, 1070, 2, 1001, L"TRow0", 1001, L"TRow1", 0));
    // This chain begins with 1070 where the row's name should be, so its cells are dropped. The
    // load still succeeds with two names, and the other row can be read at index 1.
    store_.put(L"TRow0", acutBuildList(1070, 5, 1000, L"N", 1071, 1, 0));
    store_.put(L"TRow1", acutBuildList(1001, L"TRow1", 1070, 1, 1000, L"N", 1071, 2, 0));
    ASSERT_TRUE(store_ << h_);
    EXPECT_EQ(2, h_->getRowCount());
    EXPECT_EQ(2, h_->getInteger(L"N", 1));
    // The save removes the name without cells, so the row holding 2 is stored as TRow0 and the
    // counter falls from 2 to 1.
    ASSERT_TRUE(store_ >> h_);
    EXPECT_EQ("1001:T 1070:1 1070:1 1001:TRow0", store_.text(L"T"));
    EXPECT_EQ("1001:TRow0 1070:1 1000:N 1071:2", store_.text(L"TRow0"));
}

TEST_F(HandleStore, TrimDropsASecondNameOfTheSameRow)
{
    // The header names TRow0 twice. The load takes both names, and the trim at the save keeps only
    // the first, so the row count goes from 2 to 1.
    store_.put(L"T", acutBuildList(1001, L"T", 1070, 1, 1070, 1, 1001, L"TRow0", 1001, L"TRow0", 0));
    store_.put(L"TRow0", acutBuildList(1001, L"TRow0", 1070, 1, 1000, L"N", 1071, 7, 0));
    ASSERT_TRUE(store_ << h_);
    EXPECT_EQ(2, h_->getRowCount());
    ASSERT_TRUE(store_ >> h_);
    EXPECT_EQ("1001:T 1070:1 1070:1 1001:TRow0", store_.text(L"T"));
    EXPECT_EQ(1, h_->getRowCount());
    EXPECT_EQ(7, h_->getInteger(L"N", 0));
}

// A store that refuses one key.
class RefusingStore : public MemoryStore {
public:
    explicit RefusingStore(const wchar_t* refused) : refused_(refused) {}
    Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const override
    {
        // Compares the text of the key, not the pointer. A refused chain is not released here.
        if (refused_ == key)
            return Acad::eInvalidInput;
        return MemoryStore::setData(key, data);
    }

private:
    std::wstring refused_;
};

// A save does not stop at the first failure. With TRow1 refused the header and the other rows are
// stored, and with the header refused all three rows are; both times the answer is false.
TEST_F(HandleStore, ARowThatCannotBeStoredFailsTheSaveButTheOthersAreWritten)
{
    Rows(3);
    RefusingStore store(L"TRow1");
    EXPECT_FALSE(store >> h_);
    EXPECT_EQ("T TRow0 TRow2", store.keys());
    RefusingStore noHeader(L"T");
    EXPECT_FALSE(noHeader >> h_);
    EXPECT_EQ("TRow0 TRow1 TRow2", noHeader.keys());
}

// ---- save and load through the storage containers and a drawing file -------------------

class HandleDrawing : public StorageTest {
protected:
    // Builds three rows with N = 100, 101 and 102 and removes the first, so 101 and 102 remain at
    // index 0 and 1. The text of 300 characters belongs to i = 1, which ends up at index 0, and is
    // long enough to need chunks.
    static CArxDbgHandle Filled()
    {
        CArxDbgHandle h(new PipeTable);
        CStringArray list;
        list.Add(L"甲");
        list.Add(L"b");
        for (int i = 0; i < 3; ++i) {
            const int row = h->addRow();
            h->setInteger(L"N", row, 100 + i);
            h->setString(L"S", row, i == 1 ? CString(std::wstring(300, L'长').c_str()) : CString(L"短"));
            h->setArray(L"L", row, list);
        }
        h->removeRow(0);  // renumbered at the save
        return h;
    }
    // The counts are asserted before the items are read, so a short list is not read past its end.
    // A failed ASSERT leaves only this helper.
    static void ExpectFilled(const CArxDbgHandle& h)
    {
        ASSERT_EQ(2, h->getRowCount());
        EXPECT_EQ(101, h->getInteger(L"N", 0));
        EXPECT_EQ(102, h->getInteger(L"N", 1));
        EXPECT_EQ(CString(std::wstring(300, L'长').c_str()), h->getString(L"S", 0));
        EXPECT_EQ(CString(L"短"), h->getString(L"S", 1));
        CStringArray list;
        EXPECT_TRUE(h->getArray(L"L", 1, list));
        ASSERT_EQ(2, list.GetSize());
        EXPECT_EQ(CString(L"甲"), list[0]);
    }
    // Saves the working database and reads it back into a new database.
    std::unique_ptr<AcDbDatabase> Reload()
    {
        EXPECT_EQ(Acad::eOk, db_->saveAs(L"C:\\table.dwg", false, AcDb::kDHL_CURRENT));
        // Made without the default drawing, because readDwgFile needs an empty database to read
        // into.
        auto back = std::make_unique<AcDbDatabase>(false, true);
        EXPECT_EQ(Acad::eOk, back->readDwgFile(L"C:\\table.dwg", _SH_DENYNO));
        return back;
    }
    // An object id belongs to one database, while the handle is saved in the file. The handle
    // therefore finds the same object in the reloaded database; the id stays null when there is
    // none.
    static AcDbObjectId SameObject(AcDbDatabase* db, AcDbObjectId id)
    {
        AcDbObjectId found;
        db->getAcDbObjectId(found, false, id.handle());
        return found;
    }
};

TEST_F(HandleDrawing, ARoundTripThroughExtensionDictionaryXrecordsAndTheFile)
{
    {
        CArxDbgHandle h = Filled();
        ASSERT_TRUE(CConArxDbgXrecond(line_) >> h);
        // A second table is filled from the store, so the check cannot pass on values still held
        // by h.
        CArxDbgHandle back(new PipeTable);
        ASSERT_TRUE(CConArxDbgXrecond(line_) << back);
        ExpectFilled(back);
    }
    // Two rows remained after Filled removed one of three, and they are stored under the new
    // numbers 0 and 1.
    EXPECT_EQ("T TRow0 TRow1", ExtDictKeys(line_));
    std::unique_ptr<AcDbDatabase> file = Reload();
    CArxDbgHandle back(new PipeTable);
    // Reads from the line in the reloaded database, not from line_, so what arrives here has been
    // through the file.
    const bool loaded = CConArxDbgXrecond(SameObject(file.get(), line_)) << back;
    ASSERT_TRUE(loaded);
    ExpectFilled(back);
}

TEST_F(HandleDrawing, ARoundTripThroughTheNamedObjectsDictionaryAndTheFile)
{
    {
        CArxDbgHandle h = Filled();
        CConArxDbgNamedDict store(db_, L"QZ_TABLES");
        ASSERT_TRUE(store >> h);
        CArxDbgHandle back(new PipeTable);
        ASSERT_TRUE(store << back);
        ExpectFilled(back);
    }
    EXPECT_EQ("T TRow0 TRow1", DictKeys(NodEntry(L"QZ_TABLES")));
    std::unique_ptr<AcDbDatabase> file = Reload();
    CArxDbgHandle back(new PipeTable);
    const bool loaded = CConArxDbgNamedDict(file.get(), L"QZ_TABLES") << back;
    ASSERT_TRUE(loaded);
    ExpectFilled(back);
}

TEST_F(HandleDrawing, ExtendedDataHoldsATableOnlyWithoutRows)
{
    CArxDbgHandle h = Filled();
    // In extended data a 1001 node opens a new application's group, and a table's header has one
    // for each row. The save is refused and leaves no extended data on the line.
    EXPECT_FALSE(CConArxDbgXData(line_) >> h) << "each row name would start an application group";
    EXPECT_EQ("", XdataOf(line_));

    // Without rows the header has a single 1001 node, the table's name, and fits into one
    // application group.
    CArxDbgHandle empty(new PipeTable);
    ASSERT_TRUE(CConArxDbgXData(line_) >> empty);
    EXPECT_EQ("1001:T 1070:1 1070:0", XdataOf(line_));
    std::unique_ptr<AcDbDatabase> file = Reload();
    CArxDbgHandle back(new PipeTable);
    // The stored table has no rows, so this row must be gone after the load.
    back->addRow();
    ASSERT_TRUE(CConArxDbgXData(SameObject(file.get(), line_)) << back);
    EXPECT_EQ(0, back->getRowCount());
}

// A drawing file keeps xrecord data that begins with an application name and holds
// extended-data codes: each header and row chain a table stores reads back from the file
// node for node, and the file keeps the xrecords free of extended data of their own.
TEST_F(HandleDrawing, DrawingFileKeepsXrecordDataStartingWithAnApplicationName)
{
    {
        CArxDbgHandle h = Filled();
        ASSERT_TRUE(CConArxDbgNamedDict(db_, L"QZ_TABLES") >> h);
    }
    // Returns the xrecord's data as text and puts its extended data in xdata. When it returns
    // early xdata keeps the caller's "(sentinel)", which cannot pass for empty extended data.
    auto chainOf = [](AcDbDatabase* db, AcDbObjectId dictId, const wchar_t* key, std::string& xdata) {
        AcDbDictionary* dict = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
            return std::string("(no dictionary)");
        dict->getAt(key, id);
        dict->close();
        AcDbXrecord* x = nullptr;
        if (acdbOpenObject(x, SameObject(db, id), AcDb::kForRead) != Acad::eOk)
            return std::string("(no xrecord)");
        resbuf* chain = nullptr;
        x->rbChain(chain);
        // Read while the xrecord is still open. Both chains belong to the caller, and Take
        // releases them.
        xdata = Take(x->xData(nullptr));
        x->close();
        return Take(chain);
    };
    const AcDbObjectId tables = NodEntry(L"QZ_TABLES");
    std::unique_ptr<AcDbDatabase> file = Reload();
    const struct {
        const char* name;
        const wchar_t* key;
    } entries[] = {{"header", L"T"}, {"first row", L"TRow0"}, {"second row", L"TRow1"}};
    for (const auto& e : entries) {
        std::string xdata = "(sentinel)", fileXdata = "(sentinel)";
        const std::string stored = chainOf(db_, tables, e.key, xdata);
        // Guards the comparison below: two failed lookups would both give "(no xrecord)" and
        // compare equal.
        ASSERT_EQ(0u, stored.rfind("1001:", 0)) << e.name << " begins with an application name: " << stored;
        EXPECT_EQ(stored, chainOf(file.get(), SameObject(file.get(), tables), e.key, fileXdata)) << e.name;
        EXPECT_EQ("", fileXdata) << e.name;
    }
}

// What an independent reader (python3-ezdxf) sees in a drawing holding a table header
// as extended data and a table in xrecords under the named-objects dictionary.
TEST_F(HandleDrawing, AnIndependentReaderSeesTheStoredTable)
{
    // The check needs a Python module that may not be installed; without it the test is skipped
    // and does not fail.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    {
        CArxDbgHandle h = Filled();
        ASSERT_TRUE(CConArxDbgNamedDict(db_, L"QZ_TABLES") >> h);
        CArxDbgHandle empty(new PipeTable);
        ASSERT_TRUE(CConArxDbgXData(line_) >> empty);
    }
    ASSERT_EQ(Acad::eOk, db_->saveAs(L"C:\\table.dwg", false, AcDb::kDHL_CURRENT));
    const std::string here = __FILE__;  // the script lies beside this file
    // The drive C: of the host is the directory C under the sandbox, so this is the file saved
    // above. Error output is caught too, so a failing script shows its message in the test's
    // report.
    const std::string cmd = "/usr/bin/python3 " + here.substr(0, here.rfind('/')) + "/ezdxf_check.py " +
                            host::sim::sandboxDir() + "/C/table.dwg 2>&1";
    const std::string out = CommandOutput(cmd);
    EXPECT_NE(std::string::npos, out.find("errors 0\n")) << out;
    // The line break right after the counter 0 shows that no row name follows.
    EXPECT_NE(std::string::npos, out.find(" 1001:T 1070:1 1070:0\n")) << out;
    // python3-ezdxf reads the 1001 pair that begins each xrecord's chain as the start of
    // the xrecord's extended data, so it shows the xrecords' data empty (the host reads
    // it back whole).
    int xrecords = 0;
    // Looks at one output line for each "xrecord ", cut at its line break, so a 1001 elsewhere in
    // the output, as in the line's extended data, does not count.
    for (std::size_t at = out.find("xrecord "); at != std::string::npos; at = out.find("xrecord ", at + 1)) {
        ++xrecords;
        EXPECT_EQ(std::string::npos, out.substr(at, out.find('\n', at) - at).find("1001:")) << out;
    }
    // Without this count the loop would also pass when the reader lists no xrecords at all.
    EXPECT_EQ(3, xrecords) << "the header and the two rows";
}

}  // namespace
