// Extended data of database objects: open rules, registered applications, groups by
// application, removal by a lone 1001 node, the size limit; acdbRegApp; status texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "host/arx.h"
#include "host/rb/xdatastore.h"
#include "host/sim/db.h"
#include "host/sim/rb.h"
#include "host/sim/sim.h"

namespace {

// A line in model space of the working database, closed, plus leak accounting.
class Xdata : public ::testing::Test {
protected:
    // The live counts are taken after the reset and before the first chain is built, so TearDown
    // can compare against a clean start. Both applications are registered here because setXData
    // refuses a group whose name is not registered.
    void SetUp() override
    {
        host::sim::resetSession();
        before_ = host::sim::rbLive();
        db_ = acdbHostApplicationServices()->workingDatabase();
        ASSERT_NE(nullptr, db_);
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(Acad::eOk, db_->getBlockTable(bt, AcDb::kForRead));
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(Acad::eOk, bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite));
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        // The database owns the line from here on, and the tests reach it again through id_.
        ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(id_, line));
        line->close();
        ms->close();
        bt->close();
        ASSERT_EQ(RTNORM, acdbRegApp(L"APP_A"));
        ASSERT_EQ(RTNORM, acdbRegApp(L"APP_B"));
    }
    // The order matters: open objects are looked for before the reset takes the database away, and
    // the resbuf counts are compared after it, when the stored chains are gone too.
    void TearDown() override
    {
        EXPECT_TRUE(host::sim::openObjects().empty()) << "objects left open";
        host::sim::resetSession();  // the objects and their stored chains go with the database
        host::sim::RbCounts after = host::sim::rbLive();
        EXPECT_EQ(before_.nodes, after.nodes) << "nodes leaked";
        EXPECT_EQ(before_.strings, after.strings) << "strings leaked";
        EXPECT_EQ(before_.chunks, after.chunks) << "chunks leaked";
    }

    // The caller has to close the object; one left open makes TearDown fail.
    AcDbObject* open(AcDb::OpenMode mode)
    {
        AcDbObject* obj = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, id_, mode));
        return obj;
    }
    // Sets the chain (released afterwards) on the line opened for write.
    Acad::ErrorStatus set(resbuf* chain)
    {
        AcDbObject* obj = open(AcDb::kForWrite);
        Acad::ErrorStatus es = obj->setXData(chain);
        obj->close();
        // The chain can go at once because setXData keeps a copy of its own. Releasing it here,
        // whether accepted or refused, lets tests build chains directly in the argument.
        acutRelRb(chain);
        return es;
    }
    // The stored chain as "code:value" items, e.g. "1001:APP_A 1070:1 1040:2.5".
    std::string stored()
    {
        AcDbObject* obj = open(AcDb::kForRead);
        // Reads the object's own chain and not a copy, so there is nothing to release.
        std::string text = describe(host::db::XDataAccess::stored(*obj));
        obj->close();
        return text;
    }
    // Walks the chain without changing or releasing it. A null chain gives "", which is how the
    // tests recognise an object without extended data. Characters are narrowed one by one, which
    // is enough for the ASCII values used here, and a binary chunk shows its length alone: three
    // bytes under 1004 print as "1004:3".
    static std::string describe(const resbuf* rb)
    {
        std::ostringstream out;
        for (; rb; rb = rb->rbnext) {
            out << rb->restype << ':';
            // resval is a union, so the code in restype decides which member may be read.
            switch (host::rb::valueKind(rb->restype)) {
            case host::rb::ValueKind::Text:
                for (const ACHAR* p = rb->resval.rstring; p && *p; ++p)
                    out << static_cast<char>(*p);
                break;
            case host::rb::ValueKind::Real: out << rb->resval.rreal; break;
            case host::rb::ValueKind::Short: out << rb->resval.rint; break;
            case host::rb::ValueKind::Long: out << rb->resval.rlong; break;
            case host::rb::ValueKind::Binary: out << rb->resval.rbinary.clen; break;
            default: break;
            }
            if (rb->rbnext)
                out << ' ';
        }
        return out.str();
    }

    AcDbDatabase* db_ = nullptr;
    AcDbObjectId id_;
    host::sim::RbCounts before_;
};

TEST_F(Xdata, GroupsAreKeptPerApplicationAndReplacedInPlace)
{
    EXPECT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1070, 1, 1040, 2.5, 0)));
    EXPECT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_B", 1000, L"b", 0)));
    EXPECT_EQ("1001:APP_A 1070:1 1040:2.5 1001:APP_B 1000:b", stored());
    // Replacing A keeps A first and B untouched.
    EXPECT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1071, 70000, 0)));
    // 70000 does not fit the 16 bits of a 1070 value, so this also shows that 1071 is kept and
    // read as a long.
    EXPECT_EQ("1001:APP_A 1071:70000 1001:APP_B 1000:b", stored());
}

TEST_F(Xdata, OneCallMaySetSeveralGroupsAfterTheStartMarker)
{
    // The leading -3 is accepted as a start marker but is not stored, as the expected text shows.
    EXPECT_EQ(Acad::eOk, set(acutBuildList(-3, 1001, L"APP_A", 1070, 1, 1001, L"APP_B", 1070, 2, 0)));
    EXPECT_EQ("1001:APP_A 1070:1 1001:APP_B 1070:2", stored());
}

TEST_F(Xdata, LoneApplicationNodeRemovesOnlyThatGroup)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1070, 1, 1001, L"APP_B", 1070, 2, 0)));
    // The name is in lower case on purpose: removal has to match it without regard to case, just
    // as storing does.
    EXPECT_EQ(Acad::eOk, set(acutBuildList(1001, L"app_a", 0)));
    EXPECT_EQ("1001:APP_B 1070:2", stored());
    // Removing a group that is not there changes nothing.
    EXPECT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 0)));
    EXPECT_EQ("1001:APP_B 1070:2", stored());
}

TEST_F(Xdata, NamesMatchWithoutCaseAndAreStoredAsRegistered)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"app_a", 1070, 1, 0)));
    EXPECT_EQ("1001:APP_A 1070:1", stored());
    AcDbObject* obj = open(AcDb::kForRead);
    // xData answers a copy, so it can still be read after the object is closed and must be
    // released by the test.
    resbuf* group = obj->xData(L"App_A");
    obj->close();
    EXPECT_EQ("1001:APP_A 1070:1", describe(group));
    acutRelRb(group);
}

TEST_F(Xdata, ReadingAnswersACopyOfOneGroupOrOfAll)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1000, L"a", 1001, L"APP_B", 1070, 2, 0)));
    AcDbObject* obj = open(AcDb::kForRead);
    resbuf* b = obj->xData(L"APP_B");
    resbuf* all = obj->xData();
    // ACAD is registered in the default drawing, but this line has no group for it, so the answer
    // is null.
    resbuf* none = obj->xData(L"ACAD");
    obj->close();
    EXPECT_EQ("1001:APP_B 1070:2", describe(b));
    EXPECT_EQ("1001:APP_A 1000:a 1001:APP_B 1070:2", describe(all));
    EXPECT_EQ(nullptr, none);
    // The copies are the caller's: changing one leaves the stored data alone.
    b->rbnext->resval.rint = 99;
    // The stored 1070 value is still 2, although the copy now holds 99.
    EXPECT_EQ("1001:APP_A 1000:a 1001:APP_B 1070:2", stored());
    acutRelRb(b);
    acutRelRb(all);
}

TEST_F(Xdata, RefusedCallsLeaveTheStoredDataUnchanged)
{
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1070, 1, 0)));
    char bytes[4] = {};
    // Built with its true length of 4, so that acutBuildList copies a well-formed chunk; the
    // length is spoiled in the finished chain.
    ads_binary badChunk = {4, bytes};
    // Each chain is built once with the table and released by set(), so a row can be run a single
    // time.
    struct Case {
        const char* name;
        resbuf* chain;
        Acad::ErrorStatus status;
    } cases[] = {
        {"unregistered application", acutBuildList(1001, L"NOT_REGISTERED", 1070, 1, 0), Acad::eRegappIdNotFound},
        {"second group unregistered", acutBuildList(1001, L"APP_B", 1070, 1, 1001, L"NOPE", 0), Acad::eRegappIdNotFound},
        {"values before any application", acutBuildList(1070, 1, 1001, L"APP_A", 0), Acad::eBadDxfSequence},
        {"not an extended-data code", acutBuildList(1001, L"APP_A", 70, 1, 0), Acad::eInvalidDxfCode},
        {"null application name", acutBuildList(1001, static_cast<const ACHAR*>(nullptr), 0), Acad::eRegappIdNotFound},
        {"chunk with negative length", acutBuildList(1001, L"APP_A", 1004, &badChunk, 0), Acad::eInvalidInput},
    };
    // Index 5 is the chunk row and rbnext its 1004 node, so a row inserted before it would shift
    // the index.
    cases[5].chain->rbnext->resval.rbinary.clen = -3;  // damaged after building
    for (Case& c : cases) {
        // The second row starts with a valid APP_B group. Since that must not be stored either,
        // the whole chain has to be checked before anything changes.
        EXPECT_EQ(c.status, set(c.chain)) << c.name;
        EXPECT_EQ("1001:APP_A 1070:1", stored()) << c.name;
    }
}

TEST_F(Xdata, OpenStateIsRequired)
{
    AcDbObject* obj = open(AcDb::kForRead);
    resbuf* chain = acutBuildList(1001, L"APP_A", 1070, 1, 0);
    EXPECT_EQ(Acad::eNotOpenForWrite, obj->setXData(chain));
    obj->close();
    // This test calls setXData directly and not through set(), so it releases the refused chain
    // itself.
    acutRelRb(chain);
    EXPECT_EQ("", stored());

    // A closed object reads nothing, and the refusal is noted.
    obj = open(AcDb::kForRead);
    obj->close();
    // Cleared first so that the single note counted below belongs to the refused read.
    host::sim::clearShown();
    EXPECT_EQ(nullptr, obj->xData());
    EXPECT_EQ(1u, host::sim::shown(host::sim::Shown::Note).size());
}

TEST_F(Xdata, SizeLimitCountsAllGroupsAndRefusesWithoutChange)
{
    // A group: its 1001 node (4 bytes), 40 strings of 100 characters (204 bytes each)
    // and one string of `extra` characters (4 + 2 * extra bytes).
    auto group = [](const ACHAR* app, int extra) {
        std::wstring text(100, L'x');
        resbuf* head = acutBuildList(1001, app, 0);
        resbuf* tail = head;
        // The assignment works from the right: the new node is linked behind the old tail and then
        // becomes the tail.
        for (int i = 0; i < 40; ++i)
            tail = tail->rbnext = acutBuildList(1000, text.c_str(), 0);
        tail->rbnext = acutBuildList(1000, std::wstring(extra, L'y').c_str(), 0);
        return head;
    };
    // A measures 4 + 8160 + 4 = 8168 bytes. B with 24 extra characters measures 4 + 8160 + 52 =
    // 8216, which makes 16384 together, and a 25th character adds 2 more. Replacing B by an
    // 8168-byte group gives 16336, whereas counting the old B as well would give 24552 and be
    // refused.
    resbuf* a = group(L"APP_A", 0);
    ASSERT_EQ(4 + 40 * 204 + 4, acdbXdSize(a));
    // set() releases a, so its size had to be taken before this call.
    EXPECT_EQ(Acad::eOk, set(a));
    // B brings the object to exactly 16384 bytes: allowed.
    EXPECT_EQ(Acad::eOk, set(group(L"APP_B", 24)));
    std::string full = stored();
    // One character more in B goes over: refused, nothing changed.
    EXPECT_EQ(Acad::eXdataSizeExceeded, set(group(L"APP_B", 25)));
    EXPECT_EQ(full, stored());
    // Replacing B by a smaller group is measured without the old B.
    EXPECT_EQ(Acad::eOk, set(group(L"APP_B", 0)));
}

TEST_F(Xdata, ObjectOutsideADatabaseChecksNamesInTheWorkingDatabase)
{
    // This line is never appended to a database, so it needs no opening before setXData, and its
    // names are looked up where SetUp registered them.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    resbuf* good = acutBuildList(1001, L"APP_A", 1070, 3, 0);
    resbuf* bad = acutBuildList(1001, L"NOT_REGISTERED", 1070, 3, 0);
    EXPECT_EQ(Acad::eOk, line.setXData(good));
    EXPECT_EQ(Acad::eRegappIdNotFound, line.setXData(bad));
    // Read after the refused call, so it also shows that the earlier group survived.
    EXPECT_EQ("1001:APP_A 1070:3", describe(host::db::XDataAccess::stored(line)));
    acutRelRb(good);
    acutRelRb(bad);
}

TEST_F(Xdata, StoredChainsAreTheObjectsAndNotCountedAsLive)
{
    host::sim::RbCounts start = host::sim::rbLive();
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1000, L"kept", 0)));
    // The chain that was passed in has been released by set(), so equal counts mean that the
    // stored copy is not among the live ones.
    EXPECT_EQ(start, host::sim::rbLive());
    AcDbObject* obj = open(AcDb::kForWrite);
    // Nothing releases this chain here because adopt takes it over as it is, which also removes it
    // from the live count. Unlike setXData it replaces the whole stored chain: APP_A is gone
    // afterwards.
    host::db::XDataAccess::adopt(*obj, acutBuildList(1001, L"APP_B", 1070, 1, 0));
    obj->close();
    EXPECT_EQ(start, host::sim::rbLive());
    EXPECT_EQ("1001:APP_B 1070:1", stored());
}

TEST_F(Xdata, RegAppAddsEachNameOnceWithoutRegardToCase)
{
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getRegAppTable(table, AcDb::kForRead));
    // The starting number is measured because the default drawing and SetUp have already
    // registered names.
    int count = table->recordIds().length();
    table->close();

    EXPECT_EQ(RTNORM, acdbRegApp(L"QZ_NEW"));
    EXPECT_EQ(RTNORM, acdbRegApp(L"qz_new"));  // already there: still usable
    EXPECT_EQ(RTERROR, acdbRegApp(L""));
    EXPECT_EQ(RTERROR, acdbRegApp(nullptr));
    EXPECT_EQ(RTERROR, acdbRegApp(L"bad<name"));

    ASSERT_EQ(Acad::eOk, db_->getRegAppTable(table, AcDb::kForRead));
    // Five calls add one record: the second finds the first one's name, and the three failures
    // leave nothing behind.
    EXPECT_EQ(count + 1, table->recordIds().length());
    EXPECT_TRUE(table->has(L"QZ_NEW"));
    table->close();
}

TEST(StatusText, EveryListedStatusHasItsOwnName)
{
    const char* root = std::getenv("QZ_SOURCE_DIR");
    // The test reads a source file at run time, so without the variable it is skipped and does not
    // fail.
    if (!root)
        GTEST_SKIP() << "QZ_SOURCE_DIR not set";
    std::ifstream in(std::string(root) + "/host/include/host/db/errorstatus.h");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    std::string src = text.str();
    // Matches a line such as "eName = 12," and captures the name and the number. Multiline lets ^
    // match at every line start, so entries that are commented out do not match. An entry without
    // an explicit value or a trailing comma is not checked.
    std::regex entry(R"(^\s*(e[A-Za-z0-9_]+)\s*=\s*(-?\d+)\s*,)", std::regex::multiline);
    int n = 0;
    for (auto it = std::sregex_iterator(src.begin(), src.end(), entry); it != std::sregex_iterator(); ++it, ++n) {
        std::string name = (*it)[1];
        auto status = static_cast<Acad::ErrorStatus>(std::stoi((*it)[2]));
        // Widening character by character is exact because the pattern admits ASCII names alone.
        std::wstring wide(name.begin(), name.end());
        EXPECT_EQ(wide, std::wstring(acadErrorStatusText(status)))
            << name << ": give it its text in host/src/db/statustext.cpp";
    }
    // Without this lower bound the test would pass without comparing anything if the pattern
    // stopped matching the header.
    EXPECT_GT(n, 50);
    // A number outside the list has to give the fallback text.
    EXPECT_STREQ(L"eUnknownErrorStatus", acadErrorStatusText(static_cast<Acad::ErrorStatus>(-12345)));
}

}  // namespace

// A copy of an object takes the stored extended data whatever the original's open state
// (the host copies closed resident objects when it moves them), and holds its chain as
// its own storage: making and dropping copies leaves the live resbuf counts as they were.
TEST_F(Xdata, CopyOfClosedResidentObjectKeepsExtendedDataAsItsOwnStorage)
{
    char bytes[3] = {1, 2, 3};
    ads_binary chunk = {3, bytes};
    ASSERT_EQ(Acad::eOk, set(acutBuildList(1001, L"APP_A", 1000, L"kept", 1004, &chunk, 0)));
    AcDbObject* obj = open(AcDb::kForRead);
    auto* line = AcDbLine::cast(obj);
    ASSERT_NE(nullptr, line);
    obj->close();  // resident and closed from here on

    // Taken after set() has released its chain, so any difference below comes from the copies.
    const host::sim::RbCounts beforeCopy = host::sim::rbLive();
    {
        AcDbLine copy(*line);
        EXPECT_EQ("1001:APP_A 1000:kept 1004:3", describe(host::db::XDataAccess::stored(copy)));
        // Starts without extended data, so this covers assignment into an empty object; the later
        // assignment from copy covers one that already holds a chain.
        AcDbLine assigned;
        assigned = *line;
        EXPECT_EQ("1001:APP_A 1000:kept 1004:3", describe(host::db::XDataAccess::stored(assigned)));
        EXPECT_EQ(beforeCopy, host::sim::rbLive()) << "the copies' stored chains were counted as live";
        assigned = copy;  // replaces a stored chain by another
        EXPECT_EQ("1001:APP_A 1000:kept 1004:3", describe(host::db::XDataAccess::stored(assigned)));
    }
    // Both copies are destroyed by now. Equal counts show that dropping their chains does not
    // subtract nodes that were never counted.
    EXPECT_EQ(beforeCopy, host::sim::rbLive());
    EXPECT_EQ("1001:APP_A 1000:kept 1004:3", stored());  // the original is untouched
}
