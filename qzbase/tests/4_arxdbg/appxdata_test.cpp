// ArxDbgAppXdata, ArxDbgAppXdataList and its iterator: tagged items, lists, malformed
// and missing tags, writing to and reading from objects, the split per application.
#include <qzbase/arxdbg/ArxDbgAppXdata.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"
#include "chain_text.h"

using namespace QzData;

namespace {

// Compared letter by letter with what the record prints, so the spelling and the leading line
// break have to match the message in the library.
const wchar_t kMalformed1[] = L"\nERROR: malfomed Xdata tag: 1";

// A record of application "QZ_TEST" registered in the working database, and a line in
// model space to write it to.
class AppXdata : public QzLibTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the record and the line below need its database.
        QzLibTest::SetUp();
        rec_ = new ArxDbgAppXdata(L"QZ_TEST", Db());
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(Acad::eOk, Db()->getBlockTable(bt, AcDb::kForRead));
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(Acad::eOk, bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite));
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        // From here on the database owns the line; it is closed below and not deleted.
        ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(id_, line));
        line->close();
        ms->close();
        bt->close();
        // Drops whatever the preparation printed, so that printed() starts out empty in each test.
        host::sim::clearShown();
    }
    void TearDown() override
    {
        // The record was made against the fixture's database, so it goes before the base class
        // tears down.
        delete rec_;
        QzLibTest::TearDown();
    }
    // The chain as text, one "group code:value" per node. Code 1001 is the application name, 1070
    // a 16-bit integer, 1040 a real, 1000 a string and 1002 a brace. The chain handed out is a
    // copy that the caller releases, so calling this does not disturb the record.
    std::string items() const
    {
        resbuf* chain = rec_->allocResbufChain();
        std::string text = ChainText(chain);
        acutRelRb(chain);
        return text;
    }
    static std::wstring printed() { return host::sim::commandLine(); }

    // Runs fn on the line opened in mode and closes it again.
    template <class Fn>
    void withLine(AcDb::OpenMode mode, Fn fn)
    {
        AcDbObject* obj = nullptr;
        // A failed assert returns only from this helper: fn is then not run, but the calling test
        // goes on.
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, id_, mode));
        fn(obj);
        obj->close();
    }

    ArxDbgAppXdata* rec_ = nullptr;
    AcDbObjectId id_;
};

TEST_F(AppXdata, ConstructionRegistersTheNameAndMakesTheApplicationNode)
{
    EXPECT_STREQ(L"QZ_TEST", rec_->getAppName());
    EXPECT_TRUE(rec_->isEmpty());
    EXPECT_EQ("1001:QZ_TEST", items());
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, Db()->getRegAppTable(table, AcDb::kForRead));
    EXPECT_TRUE(table->has(L"QZ_TEST"));
    table->close();

    ArxDbgAppXdata other;
    EXPECT_EQ(nullptr, other.getAppName());
    // Without a database there is nowhere to register the name, so the answer is 0 and the record
    // stays without a name.
    EXPECT_EQ(0, other.SetAppName(L"QZ_OTHER", nullptr));
    EXPECT_EQ(nullptr, other.getAppName());
    EXPECT_EQ(1, other.SetAppName(L"QZ_OTHER", Db()));
    EXPECT_EQ(1, other.SetAppName(L"QZ_OTHER", Db()));  // already registered: still 1
    EXPECT_STREQ(L"QZ_OTHER", other.getAppName());
}

// The return value reports the registration, not the name: it is 0 here, yet the record has its
// application node and can be filled.
TEST_F(AppXdata, RegisteringWhileTheTableCannotOpenStillMakesTheNode)
{
    ArxDbgAppXdata other;
    // Makes the next open fail, which is the one SetAppName needs for the table of registered
    // applications.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    EXPECT_EQ(0, other.SetAppName(L"QZ_LOCKED", Db()));
    EXPECT_STREQ(L"QZ_LOCKED", other.getAppName());
}

// An item is a 1070 node holding the tag, followed by its value. An integer value is a 1070 node
// as well, so "1070:2 1070:7" is tag 2 with the value 7, and the nodes can be told apart only by
// their position. Writing a tag again with the same kind changes the value node where it stands.
TEST_F(AppXdata, OverwritingKeepsTheItemInItsPlace)
{
    rec_->setReal(1, 2.5);
    rec_->setInteger(2, 7);
    rec_->setReal(1, 3.0);
    EXPECT_EQ("1001:QZ_TEST 1070:1 1040:3 1070:2 1070:7", items());
    EXPECT_TRUE(printed().empty());
}

// The kind is known only from the node behind the tag, here 1040 where an integer needs 1070. The
// setter has no status to return, so the printed message is the only sign of the refusal.
TEST_F(AppXdata, WritingAnotherKindIsMalformedAndKeepsTheOldValue)
{
    rec_->setReal(1, 2.5);
    rec_->setInteger(1, 7);
    EXPECT_EQ(kMalformed1, printed());
    double v = 0;
    EXPECT_TRUE(rec_->getReal(1, v));
    EXPECT_EQ(2.5, v);
}

TEST_F(AppXdata, EveryTypedValueReadsBack)
{
    rec_->setInteger(1, -5);
    // Does not fit into the 16 bits of a 1070 node, so it cannot be stored the way setInteger
    // stores its value.
    rec_->setLong(2, 100000);
    rec_->setReal(3, 1.25);
    rec_->setDistance(4, 2.25);
    rec_->setScale(5, 3.25);
    rec_->setString(6, L"文字");
    // Layer "0" exists in every drawing; a layer the database does not have would be refused.
    rec_->setLayer(7, L"0");
    rec_->setHandle(8, AcDbHandle(0x1F));
    rec_->setPoint(9, AcGePoint3d(1, 2, 3));
    rec_->setPosition(10, AcGePoint3d(4, 5, 6));
    rec_->setDisplacement(11, AcGePoint3d(7, 8, 9));
    rec_->setDirection(12, AcGeVector3d(0, 1, 0));
    int i = 0;
    LONG l = 0;
    double r = 0, d = 0, s = 0;
    CString str, layer;
    AcDbHandle h;
    AcGePoint3d p, pos, disp;
    AcGeVector3d dir;
    EXPECT_TRUE(rec_->getInteger(1, i));
    EXPECT_TRUE(rec_->getLong(2, l));
    EXPECT_TRUE(rec_->getReal(3, r));
    EXPECT_TRUE(rec_->getDistance(4, d));
    EXPECT_TRUE(rec_->getScale(5, s));
    EXPECT_TRUE(rec_->getString(6, str));
    EXPECT_TRUE(rec_->getLayer(7, layer));
    EXPECT_TRUE(rec_->getHandle(8, h));
    EXPECT_TRUE(rec_->getPoint(9, p));
    EXPECT_TRUE(rec_->getPosition(10, pos));
    EXPECT_TRUE(rec_->getDisplacement(11, disp));
    EXPECT_TRUE(rec_->getDirection(12, dir));
    EXPECT_EQ(-5, i);
    EXPECT_EQ(100000, l);
    EXPECT_EQ(1.25, r);
    EXPECT_EQ(2.25, d);
    EXPECT_EQ(3.25, s);
    EXPECT_EQ(L"文字", str.str());
    EXPECT_EQ(L"0", layer.str());
    EXPECT_EQ(AcDbHandle(0x1F), h);
    EXPECT_EQ(AcGePoint3d(1, 2, 3), p);
    EXPECT_EQ(AcGePoint3d(4, 5, 6), pos);
    EXPECT_EQ(AcGePoint3d(7, 8, 9), disp);
    EXPECT_EQ(1.0, dir.y);
    EXPECT_TRUE(printed().empty());
}

// A missing tag is an ordinary answer, false with the caller's variable unchanged. The last
// argument decides only whether a warning is printed.
TEST_F(AppXdata, MissingTagsWarnOnlyWhenAsked)
{
    double v = 9.0;
    EXPECT_FALSE(rec_->getReal(1, v, false));
    EXPECT_TRUE(printed().empty());
    EXPECT_FALSE(rec_->getReal(1, v, true));
    EXPECT_EQ(L"\nWARNING: Xdata tag missing: 1", printed());
    EXPECT_EQ(9.0, v);
}

TEST_F(AppXdata, ReadingTheWrongKindReportsAsEachReaderDoes)
{
    rec_->setReal(1, 2.5);
    rec_->setInteger(2, 3);
    int i = 42;
    EXPECT_FALSE(rec_->getInteger(1, i, false));  // integer reads are quiet without warn
    EXPECT_TRUE(printed().empty());
    EXPECT_FALSE(rec_->getInteger(1, i, true));
    EXPECT_EQ(kMalformed1, printed());
    // Forgets the message for tag 1, so that the next comparison sees only what the real reader
    // prints.
    host::sim::clearShown();
    double d = 42;
    EXPECT_FALSE(rec_->getReal(2, d, false));  // other reads always report
    EXPECT_EQ(L"\nERROR: malfomed Xdata tag: 2", printed());
    EXPECT_EQ(42, i);
    EXPECT_EQ(42, d);
}

// A list is stored between two brace nodes, so its values are at depth 1 and a search for tags has
// to pass over them. The braces belong to the stored item: they appear neither in the caller's
// list nor in the one read back.
TEST_F(AppXdata, ListsAreCopiedOutAndTheirValuesAreNeverTakenForTags)
{
    rec_->setReal(1, 2.5);
    ArxDbgXdataList values;
    values.appendInteger(10);
    values.appendInteger(1);  // equal to tag 1: must not hide it
    values.appendInteger(20);
    rec_->setList(2, values);
    rec_->setString(3, L"after");
    EXPECT_EQ("1001:QZ_TEST 1070:1 1040:2.5 1070:2 1002:{ 1070:10 1070:1 1070:20 1002:} 1070:3 1000:after",
              items());
    EXPECT_EQ("1070:10 1070:1 1070:20", ChainText(values.data())) << "the caller's list is unchanged";

    ArxDbgXdataList got;
    got.appendReal(99);  // emptied first
    EXPECT_TRUE(rec_->getList(2, got));
    EXPECT_EQ("1070:10 1070:1 1070:20", ChainText(got.data()));
    double d = 0;
    EXPECT_TRUE(rec_->getReal(1, d));
    EXPECT_EQ(2.5, d);
    CString s;
    EXPECT_TRUE(rec_->getString(3, s));
    int v = 0;
    // The node behind tag 2 is a brace and not a 1070, so an integer read reports the item as
    // malformed instead of returning the first list value, 10.
    EXPECT_FALSE(rec_->getInteger(2, v, true));
    EXPECT_EQ(L"\nERROR: malfomed Xdata tag: 2", printed());
}

// The braces are written even with nothing between them. That keeps an empty list, read as true
// with no nodes, apart from a missing tag, read as false.
TEST_F(AppXdata, AnEmptyListIsStoredAndReadBackEmpty)
{
    ArxDbgXdataList empty;
    rec_->setList(4, empty);
    EXPECT_EQ("1001:QZ_TEST 1070:4 1002:{ 1002:}", items());
    ArxDbgXdataList got;
    EXPECT_TRUE(rec_->getList(4, got));
    EXPECT_EQ(nullptr, got.data());
}

// Unlike the setters for single values, setList takes the old item out and appends the new one, so
// tag 1 moves behind tag 2. The old item may be of another kind, here a real.
TEST_F(AppXdata, SetListReplacesTheOldItemAndPutsTheNewOneAtTheEnd)
{
    rec_->setReal(1, 1.0);
    rec_->setReal(2, 2.0);
    ArxDbgXdataList values;
    values.appendInteger(5);
    rec_->setList(1, values);
    EXPECT_EQ("1001:QZ_TEST 1070:2 1040:2 1070:1 1002:{ 1070:5 1002:}", items());
}

TEST_F(AppXdata, NestedListsAreOneItem)
{
    ArxDbgXdataList inner;
    inner.appendInteger(1);
    resbuf* nested = acutBuildList(1002, L"{", 1070, 7, 1002, L"}", 0);
    // The nodes now belong to the list, so they are not released here.
    inner.adoptResbufChain(nested);
    rec_->setList(5, inner);
    rec_->setInteger(7, 70);
    int v = 0;
    EXPECT_TRUE(rec_->getInteger(7, v));  // the inner 1070 7 is not the tag
    EXPECT_EQ(70, v);
    // The stored item is the tag and { 1070:1 { 1070:7 } }, seven nodes in all. The first closing
    // brace ends only the inner group; stopping there would leave a stray brace behind.
    EXPECT_TRUE(rec_->remove(5));
    EXPECT_EQ("1001:QZ_TEST 1070:7 1070:70", items());
}

// Does the work of getList and remove in one call: the values end up in the caller's list and the
// tag goes together with both braces.
TEST_F(AppXdata, DetachListMovesTheValuesOutAndRemovesTheItem)
{
    ArxDbgXdataList values;
    values.appendInteger(10);
    values.appendInteger(20);
    rec_->setList(2, values);
    rec_->setReal(3, 1.0);
    ArxDbgXdataList got;
    EXPECT_TRUE(rec_->detachList(2, got));
    EXPECT_EQ("1070:10 1070:20", ChainText(got.data()));
    EXPECT_EQ("1001:QZ_TEST 1070:3 1040:1", items());
    EXPECT_FALSE(rec_->detachList(2, got));  // gone now; no message
    EXPECT_TRUE(printed().empty());
}

// The kind is checked before anything is taken out, so a refused call costs no data.
TEST_F(AppXdata, DetachListOfAnItemThatIsNotAListLeavesItInPlace)
{
    rec_->setReal(1, 2.5);
    ArxDbgXdataList got;
    EXPECT_FALSE(rec_->detachList(1, got));
    EXPECT_EQ(kMalformed1, printed());
    double v = 0;
    EXPECT_TRUE(rec_->getReal(1, v));
    EXPECT_EQ(2.5, v);
}

// Removing a tag that is not there answers false without a message; a message is printed only for
// an item whose end cannot be determined.
TEST_F(AppXdata, RemoveAnswersWhetherAnItemWent)
{
    rec_->setReal(1, 1.0);
    rec_->setReal(2, 2.0);
    EXPECT_TRUE(rec_->remove(1));
    EXPECT_EQ("1001:QZ_TEST 1070:2 1040:2", items());
    EXPECT_FALSE(rec_->remove(1));
    EXPECT_TRUE(printed().empty());
    // A tag node that is the last node is malformed.
    rec_->adoptResbufChain(acutBuildList(1070, 9, 0));
    EXPECT_FALSE(rec_->remove(9));
    EXPECT_EQ(L"\nERROR: malfomed Xdata tag: 9", printed());
}

// Without the closing brace there is no telling where the item ends, so it can be neither copied
// nor removed. Both calls print the message, hence the text twice.
TEST_F(AppXdata, ListWithoutItsClosingBraceIsMalformed)
{
    rec_->adoptResbufChain(acutBuildList(1070, 1, 1002, L"{", 1070, 5, 0));
    ArxDbgXdataList got;
    EXPECT_FALSE(rec_->getList(1, got));
    EXPECT_FALSE(rec_->remove(1));
    EXPECT_EQ(std::wstring(kMalformed1) + kMalformed1, printed());
}

// Replacing would mean removing the old item first, which is impossible here. Appending the new
// list anyway would leave tag 1 in the chain twice, so nothing is changed.
TEST_F(AppXdata, SetListOverAMalformedItemIsRefused)
{
    rec_->adoptResbufChain(acutBuildList(1070, 1, 1002, L"{", 1070, 5, 0));
    std::string before = items();
    ArxDbgXdataList values;
    values.appendInteger(6);
    rec_->setList(1, values);
    EXPECT_EQ(kMalformed1, printed());
    EXPECT_EQ(before, items());
}

// The first brace closes nothing and must not take the depth below zero. At -1 the following "{"
// would bring it back to 0, and the 1070:1 inside the group would pass for the tag, with a brace
// as its value.
TEST_F(AppXdata, StrayClosingBraceDoesNotHideLaterTags)
{
    rec_->adoptResbufChain(acutBuildList(1002, L"}", 1002, L"{", 1070, 1, 1002, L"}", 1070, 1, 1040, 4.0, 0));
    double v = 0;
    EXPECT_TRUE(rec_->getReal(1, v));
    EXPECT_EQ(4.0, v);
}

// A tag has to fit into a 1070 node. Cut to 16 bits, 40000 would become 40000 - 65536 = -25536,
// which is why that tag is looked up at the end as well.
TEST_F(AppXdata, TagOutsideSixteenBitsIsRefusedInsteadOfAppendedUnreadable)
{
    rec_->setReal(40000, 1.0);
    rec_->setReal(-40000, 1.0);
    ArxDbgXdataList values;
    rec_->setList(70000, values);
    EXPECT_EQ(L"\nERROR: malfomed Xdata tag: 40000\nERROR: malfomed Xdata tag: -40000"
              L"\nERROR: malfomed Xdata tag: 70000",
              printed());
    EXPECT_TRUE(rec_->isEmpty());
    double v = 0;
    EXPECT_FALSE(rec_->getReal(40000, v, false));
    EXPECT_TRUE(rec_->getReal(-25536, v, false) == false);
}

// The layer is checked before the tag node is appended, so a refusal leaves no tag without a
// value.
TEST_F(AppXdata, InvalidLayerIsRefusedWithItsMessage)
{
    rec_->setLayer(1, L"NoSuchLayer");
    EXPECT_EQ(L"\nERROR: Invalid layer NoSuchLayer", printed());
    EXPECT_TRUE(rec_->isEmpty());
}

// A chain in the form a host object uses begins with a -3 marker and the application name. The
// record has its own application node, so keeping these two would double it.
TEST_F(AppXdata, AdoptDropsALeadingStartMarkerAndApplicationNode)
{
    rec_->adoptResbufChain(acutBuildList(-3, 1001, L"QZ_TEST", 1070, 1, 1040, 2.0, 0));
    EXPECT_EQ("1001:QZ_TEST 1070:1 1040:2", items());
}

TEST_F(AppXdata, WrittenRecordReadsBackFromTheObject)
{
    rec_->setReal(1, 2.5);
    ArxDbgXdataList values;
    values.appendInteger(10);
    rec_->setList(2, values);
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) { EXPECT_EQ(Acad::eOk, rec_->setXdata(obj)); });
    EXPECT_EQ("1001:QZ_TEST 1070:1 1040:2.5 1070:2 1002:{ 1070:10 1002:}", items()) << "the record keeps its nodes";

    // The name differs only in case from the one written: application names are matched without
    // regard to case.
    ArxDbgAppXdata back(L"qz_test", Db());
    withLine(AcDb::kForRead, [&](AcDbObject* obj) { back.getXdata(obj); });
    double v = 0;
    EXPECT_TRUE(back.getReal(1, v));
    EXPECT_EQ(2.5, v);
    // Read and written back, the chain holds one application node only.
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) { EXPECT_EQ(Acad::eOk, back.setXdata(obj)); });
    withLine(AcDb::kForRead, [&](AcDbObject* obj) {
        // The host hands out a copy of the chain, which the caller has to release.
        resbuf* chain = obj->xData(L"QZ_TEST");
        EXPECT_EQ("1001:QZ_TEST 1070:1 1040:2.5 1070:2 1002:{ 1070:10 1002:}", ChainText(chain));
        acutRelRb(chain);
    });
}

// The host's status is passed on to the caller and also printed by name.
TEST_F(AppXdata, WritingToAnObjectOpenForReadReportsTheHostStatus)
{
    rec_->setReal(1, 2.5);
    withLine(AcDb::kForRead, [&](AcDbObject* obj) { EXPECT_EQ(Acad::eNotOpenForWrite, rec_->setXdata(obj)); });
    EXPECT_EQ(L"\nERROR: could not set Xdata (eNotOpenForWrite)", printed());
}

TEST_F(AppXdata, RecordWithoutApplicationNodeReadsNothing)
{
    ArxDbgAppXdata other(L"QZ_OTHER", Db());
    other.setReal(1, 1.0);
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) { other.setXdata(obj); });

    // Without a name, the host's own xData call would return the data of all applications. The
    // record must not take that for its own, so it ends up empty; the item with tag 5 set before
    // the read is gone too.
    ArxDbgAppXdata nameless;
    nameless.setReal(5, 5.0);
    withLine(AcDb::kForRead, [&](AcDbObject* obj) { nameless.getXdata(obj); });
    EXPECT_TRUE(nameless.isEmpty()) << "no other application's data";
    EXPECT_EQ(nullptr, nameless.allocResbufChain());
    host::sim::clearShown();
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) { EXPECT_EQ(Acad::eInvalidInput, nameless.setXdata(obj)); });
    EXPECT_EQ(L"\nERROR: could not set Xdata (eInvalidInput)", printed());
}

TEST_F(AppXdata, ObjectDataSplitsIntoOneRecordPerApplicationInOrder)
{
    ArxDbgAppXdata b(L"QZ_B", Db());
    b.setInteger(1, 11);
    rec_->setInteger(1, 22);
    // This record is not written to the object, so the list below must not know its name.
    ArxDbgAppXdata empty(L"QZ_EMPTY", Db());
    // The order of these two writes is the order of the records in the list: QZ_B first, then
    // QZ_TEST.
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) {
        ASSERT_EQ(Acad::eOk, b.setXdata(obj));
        ASSERT_EQ(Acad::eOk, rec_->setXdata(obj));
    });
    withLine(AcDb::kForRead, [&](AcDbObject* obj) {
        ArxDbgAppXdataList list(obj);
        ASSERT_EQ(2, list.entries());
        EXPECT_STREQ(L"QZ_B", list.at(0)->getAppName());
        EXPECT_STREQ(L"QZ_TEST", list.at(1)->getAppName());
        int v = 0;
        EXPECT_TRUE(list.at(1)->getInteger(1, v));
        EXPECT_EQ(22, v);
        EXPECT_TRUE(list.contains(L"qz_b"));
        EXPECT_TRUE(list.contains(L"QZ_TEST"));
        EXPECT_FALSE(list.contains(L"QZ_EMPTY"));
        EXPECT_FALSE(list.contains(nullptr));

        // Matches QZ_B in spite of the small letter, which leaves QZ_TEST alone in the list. With
        // one record put in front and one behind, QZ_BACK then has index 2.
        list.removeAndDestroy(L"QZ_b");
        EXPECT_EQ(1, list.entries());
        list.prepend(QZ_TRACK(new ArxDbgAppXdata(L"QZ_FRONT", Db())));
        list.append(QZ_TRACK(new ArxDbgAppXdata(L"QZ_BACK", Db())));
        EXPECT_STREQ(L"QZ_FRONT", list.at(0)->getAppName());
        EXPECT_STREQ(L"QZ_BACK", list.at(2)->getAppName());
        // An unknown name removes nothing and is no error.
        list.removeAndDestroy(L"NOT_THERE");
        EXPECT_EQ(3, list.entries());
    });
    // The removals and additions above concern the list's own copies; the object still carries
    // both applications.
    withLine(AcDb::kForRead, [&](AcDbObject* obj) {
        resbuf* all = obj->xData();
        EXPECT_EQ("1001:QZ_B 1070:1 1070:11 1001:QZ_TEST 1070:1 1070:22", ChainText(all))
            << "the list writes nothing back";
        acutRelRb(all);
    });
}

// With no first or last record to stand on, the iterator is done from the start. Its item is null,
// and toLast does not change that.
TEST_F(AppXdata, ObjectWithoutDataGivesAnEmptyList)
{
    withLine(AcDb::kForRead, [&](AcDbObject* obj) {
        ArxDbgAppXdataList list(obj);
        EXPECT_TRUE(list.isEmpty());
        ArxDbgAppXdataListIterator it(list);
        EXPECT_TRUE(it.done());
        EXPECT_EQ(nullptr, it.item());
        it.toLast();
        EXPECT_TRUE(it.done());
    });
}

TEST_F(AppXdata, IteratorWalksBothWaysAndStaysDone)
{
    ArxDbgAppXdata b(L"QZ_B", Db());
    ArxDbgAppXdata c(L"QZ_C", Db());
    rec_->setInteger(1, 1);
    b.setInteger(1, 2);
    c.setInteger(1, 3);
    withLine(AcDb::kForWrite, [&](AcDbObject* obj) {
        rec_->setXdata(obj);
        b.setXdata(obj);
        c.setXdata(obj);
    });
    withLine(AcDb::kForRead, [&](AcDbObject* obj) {
        ArxDbgAppXdataList list(obj);
        ArxDbgAppXdataListIterator it(list);
        std::wstring order;
        for (; !it.done(); it.next())
            order += std::wstring(it.item()->getAppName()) + L" ";
        EXPECT_EQ(L"QZ_TEST QZ_B QZ_C ", order);
        it.next();
        EXPECT_TRUE(it.done()) << "done stays done";
        it.toLast();
        EXPECT_STREQ(L"QZ_C", it.item()->getAppName());
        it.previous();
        it.previous();
        EXPECT_STREQ(L"QZ_TEST", it.item()->getAppName());
        // A step back from the first record ends in the same done state as a step past the last
        // one. Neither next nor previous leads out of it; toFirst and toLast do.
        it.previous();
        EXPECT_TRUE(it.done());
        it.previous();
        EXPECT_TRUE(it.done());
        it.toFirst();
        EXPECT_STREQ(L"QZ_TEST", it.item()->getAppName());
    });
}

}  // namespace

namespace {

// The first top-level tag node of the tag in the items, found by walking them from the
// start: the record's answers are checked against it.
const resbuf* WalkToTag(const resbuf* rb, int tag)
{
    // Number of groups open at the current node; only a 1070 node at depth 0 can be a tag.
    int depth = 0;
    while (rb) {
        if (rb->restype == 1002) {
            // A brace node without text is read as an empty string and changes the depth in
            // neither direction.
            const std::wstring text = rb->resval.rstring ? rb->resval.rstring : L"";
            if (text == L"{")
                ++depth;
            else if (text == L"}" && depth > 0)
                --depth;
            rb = rb->rbnext;
        } else if (rb->restype == 1070 && depth == 0) {
            if (rb->resval.rint == tag)
                return rb;
            // The value of a tag that does not match is skipped, or an integer value would be
            // taken for the next tag: in 1070:1 1070:7 the 7 is no tag. A brace is left for the
            // next round, which has to count it.
            rb = rb->rbnext;
            if (rb && rb->restype != 1002)
                rb = rb->rbnext;
        } else {
            // Values, strings and the 1070 nodes inside groups come through here and are passed
            // over singly.
            rb = rb->rbnext;
        }
    }
    return nullptr;
}

}  // namespace

// Look-ups go through an index of the tags that appends extend and removals drop; every
// answer must be the one a walk from the start gives, on awkward chains too.
TEST_F(AppXdata, LookUpsAnswerAsAWalkFromTheStartDoes)
{
    // Compares the record with the walk over a fresh copy of its chain. The range runs from -1 to
    // 12 so that it also covers tags no step writes. Both readers are asked for each tag, so a
    // value of the wrong kind must be refused as well as the right one found.
    auto expectSameAnswers = [&](const char* step) {
        resbuf* chain = rec_->allocResbufChain();
        for (int tag = -1; tag <= 12; ++tag) {
            // The walk starts behind the application node; a record without any nodes gives a null
            // chain.
            const resbuf* node = WalkToTag(chain ? chain->rbnext : nullptr, tag);
            const resbuf* value = node ? node->rbnext : nullptr;
            int i = -99;
            double r = -99;
            const bool isInt = value && value->restype == 1070;
            const bool isReal = value && value->restype == 1040;
            EXPECT_EQ(isInt, rec_->getInteger(tag, i)) << step << ", tag " << tag;
            EXPECT_EQ(isReal, rec_->getReal(tag, r)) << step << ", tag " << tag;
            if (isInt) {
                EXPECT_EQ(value->resval.rint, i) << step << ", tag " << tag;
            }
            if (isReal) {
                EXPECT_EQ(value->resval.rreal, r) << step << ", tag " << tag;
            }
        }
        acutRelRb(chain);
    };

    // A 1070 value that looks like a tag, a list holding a tag, a stray "}", a tag
    // written twice, and a tag whose value is another tag node.
    rec_->adoptResbufChain(acutBuildList(1070, 1, 1070, 7, 1070, 2, 1002, L"{", 1070, 3, 1040, 9.0, 1002, L"}",
                                         1002, L"}", 1070, 3, 1040, 3.5, 1070, 1, 1040, 99.0, 1070, 4, 1070, 5,
                                         1040, 5.0, 0));
    // By the walk, tag 1 is the integer 7, and its later value 99.0 stays hidden behind the first.
    // Tag 3 is 3.5, not the 9.0 inside the list. Tag 4 is the integer 5, so that node is a value
    // and tag 5 does not exist, although a real follows it.
    expectSameAnswers("adopted");
    rec_->setReal(6, 6.0);
    // Overwrites the 7 at the first tag 1; the later item with the same tag is not touched.
    rec_->setInteger(1, 11);
    expectSameAnswers("appended and overwritten");
    ArxDbgXdataList values;
    values.appendInteger(8);
    // Takes the item out of the middle of the chain and appends the new one, so positions
    // remembered for the tags behind it must not be used any more.
    rec_->setList(2, values);
    expectSameAnswers("list replaced");
    // Takes away the top-level 3.5, so the next write finds no tag 3 and has to append a new item.
    EXPECT_TRUE(rec_->remove(3));
    rec_->setReal(3, 33.0);
    expectSameAnswers("removed and written again");

    // Appended behind a tag that has no value yet: the new tag node is read as its value.
    rec_->adoptResbufChain(acutBuildList(1070, 1, 0));
    int i = 0;
    rec_->getInteger(1, i);  // the index is made before the append
    // The chain is now 1070:1 1070:2 1040:2. Tag 1 reads as the integer 2, and tag 2 cannot be
    // found although it has just been written.
    rec_->setReal(2, 2.0);
    expectSameAnswers("behind a tag without value");

    // Appended inside a group left open: not at the top level.
    rec_->adoptResbufChain(acutBuildList(1070, 1, 1040, 1.0, 1002, L"{", 0));
    double r = 0;
    rec_->getReal(1, r);
    // Both writes land at depth 1 behind the open brace. The walk finds no tag 2 at the top level
    // after either of them, so getReal(2) has to go on answering false while tag 1 still reads
    // 1.0.
    rec_->setReal(2, 2.0);
    rec_->setReal(2, 4.0);
    expectSameAnswers("inside an open group");
}
