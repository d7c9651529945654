// Xrecords in drawing files: their data may hold any group code a file can carry,
// extended-data codes and application names included, and reads back unchanged; what a
// file cannot carry is refused at the save.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "dxf_fixture.h"
#include "host/db/dbdict.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

class DxfXrecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dxftest::freshSessionPath(L"xrecord.dwg");
        db_ = new AcDbDatabase(true, true);
    }
    void TearDown() override
    {
        delete db_;
        host::sim::resetSession();
    }

    // A new xrecord under key of the named-objects dictionary holding chain; its handle.
    AcDbHandle AddXrecord(const wchar_t* key, const resbuf* chain)
    {
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(nod, AcDb::kForWrite));
        auto* x = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, nod->setAt(key, x, id));
        nod->close();
        if (chain) {
            EXPECT_EQ(Acad::eOk, x->setFromRbChain(*chain));
        }
        x->close();
        return id.handle();
    }

    // The data of the xrecord with handle h in db as file text; its own extended data
    // goes to xdata.
    static std::string DataOf(AcDbDatabase* db, AcDbHandle h, std::string& xdata)
    {
        AcDbObjectId id;
        AcDbXrecord* x = nullptr;
        if (db->getAcDbObjectId(id, false, h) != Acad::eOk || acdbOpenObject(x, id, AcDb::kForRead) != Acad::eOk)
            return "(no xrecord)";
        resbuf* xd = x->xData(nullptr);
        xdata = dxftest::chainText(xd);
        acutRelRb(xd);
        std::string data = dxftest::chainText(x->chain());
        x->close();
        return data;
    }

    bool FileExists() const
    {
        std::string p = host::sim::sandboxDir() + "/C/xrecord.dwg";
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0;
    }

    std::wstring path_;
    AcDbDatabase* db_ = nullptr;
};

// Drawing-file text of pairs written with '|' for the line ends (CR LF, as files are
// written).
std::string Text(const char* pairs)
{
    std::string s;
    for (const char* p = pairs; *p; ++p) {
        if (*p == '|')
            s += "\r\n";
        else
            s += *p;
    }
    return s;
}

// A drawing of a named-objects dictionary (A) holding one xrecord (C) whose record
// pairs after its handle and owner are `body`.
std::string DrawingWithXrecord(const std::string& body)
{
    return Text("  0|SECTION|  2|HEADER|  9|$ACADVER|  1|AC1024|  9|$HANDSEED|  5|20|  0|ENDSEC|"
                "  0|SECTION|  2|TABLES|  0|TABLE|  2|LAYER|  5|2|330|0| 70|1|  0|LAYER|  5|10|330|2|  2|0| 70|0|"
                " 62|7|  6|Continuous|  0|ENDTAB|  0|TABLE|  2|BLOCK_RECORD|  5|1|330|0| 70|1|  0|BLOCK_RECORD|"
                "  5|11|330|1|  2|*Model_Space|  0|ENDTAB|  0|ENDSEC|"
                "  0|SECTION|  2|ENTITIES|  0|LINE|  5|12|330|11|  8|0| 10|0| 20|0| 30|0| 11|1| 21|1| 31|0|"
                "  0|ENDSEC|  0|SECTION|  2|OBJECTS|  0|DICTIONARY|  5|A|330|0|  3|X|350|C|"
                "  0|XRECORD|  5|C|") +
           body + Text("|  0|ENDSEC|  0|EOF|");
}

// chain followed by a code-0 node (which a built list cannot hold: 0 ends it).
resbuf* WithRecordStart(resbuf* chain)
{
    resbuf* zero = acutNewRb(0);
    zero->resval.rstring = acutNewString(L"LINE");
    chain->rbnext = zero;
    return chain;
}

}  // namespace

// Chains holding extended-data codes, application names first or among other data,
// save and reload node for node, as data and never as the xrecord's extended data.
TEST_F(DxfXrecord, DataHoldingExtendedDataCodesReadsBackUnchanged)
{
    ads_point p = {1.5, -2, 3};
    ads_binary bin = {2, const_cast<char*>("\x7F\x80")};
    AcDbObjectId lineId;
    {
        AcDbBlockTableRecord* ms = nullptr;
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(Acad::eOk, db_->getBlockTable(bt, AcDb::kForRead));
        ASSERT_EQ(Acad::eOk, bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite));
        bt->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(lineId, line));
        line->close();
        ms->close();
    }
    ads_name lineName = {lineId.asOldId(), 0};
    struct Case {
        const char* name;
        resbuf* chain;
    } cases[] = {
        {"an application name first", acutBuildList(1001, L"QZ_TABLE", 1070, 1, 1071, 7, 0)},
        {"application names among other data",
         acutBuildList(1, L"v", 1001, L"A", 1000, L"x", 1001, L"B", 70, 2, 1001, L"C", 0)},
        {"every extended-data kind",
         acutBuildList(1001, L"应用", 1000, L"中文 text", 1002, L"{", 1003, L"0", 1004, &bin, 1005, L"2A",
                       1010, p, 1011, p, 1012, p, 1013, p, 1040, 0.125, 1041, 2.0, 1042, 0.5, 1070, -3,
                       1071, 123456, 1002, L"}", 0)},
        {"a pointer after an application name", acutBuildList(1001, L"A", 330, lineName, 1000, L"after", 0)},
        {"subclass and group markers inside the data",
         acutBuildList(100, L"QzRow", 102, L"{QZ", 1000, L"in", 102, L"}", 5, L"2B", 0)},
        {"only an application name", acutBuildList(1001, L"LONE", 0)},
    };
    std::vector<AcDbHandle> handles;
    std::vector<std::string> stored;
    int i = 0;
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.chain) << c.name;
        handles.push_back(AddXrecord((L"K" + std::to_wstring(i++)).c_str(), c.chain));
        stored.push_back(dxftest::chainText(c.chain));
        acutRelRb(c.chain);
    }
    ASSERT_EQ(Acad::eOk, db_->saveAs(path_.c_str(), false, AcDb::kDHL_CURRENT));
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, back.readDwgFile(path_.c_str(), _SH_DENYNO));
    for (std::size_t k = 0; k < handles.size(); ++k) {
        std::string xdata = "(sentinel)";
        EXPECT_EQ(stored[k], DataOf(&back, handles[k], xdata)) << cases[k].name;
        EXPECT_EQ("", xdata) << cases[k].name;
    }
    dxftest::expectSameDatabase(db_, &back);
}

// Files of other programs may follow an xrecord's data with extended data of its own;
// such pairs read as data (kept, not dropped), and the pairs before the subclass marker
// stay the record's own, marker or not.
TEST_F(DxfXrecord, PairsAfterTheDataMarkerAreAllData)
{
    struct Case {
        const char* name;
        const char* body;
        const char* data;  // expected data as pairs, '|' for line ends
    } cases[] = {
        {"extended data written after the data",
         "330|A|100|AcDbXrecord|280|1|  1|a|1070|1|1001|ACAD|1000|own", "  1|a|1070|1|1001|ACAD|1000|own|"},
        {"reactors and the owner before the marker",
         "102|{ACAD_REACTORS|330|A|102|}|330|A|100|AcDbXrecord|280|1|1001|Q|330|12",
         "1001|Q|330|12|"},
        {"no marker: the data starts at the first pair of its own",
         "330|A|280|1|  1|v|1001|Q|1000|x", "  1|v|1001|Q|1000|x|"},
        {"data that is only extended-data codes",
         "330|A|100|AcDbXrecord|280|1|1001|T|1070|1|1070|0", "1001|T|1070|1|1070|0|"},
    };
    for (const Case& c : cases) {
        AcDbDatabase db(false, true);
        ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(DrawingWithXrecord(Text(c.body)), &db)) << c.name;
        std::string xdata = "(sentinel)";
        EXPECT_EQ(Text(c.data), DataOf(&db, AcDbHandle(0xC), xdata)) << c.name;
        EXPECT_EQ("", xdata) << c.name;
        AcDbObjectId id, owner;
        ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(id, false, AcDbHandle(0xC))) << c.name;
        AcDbObject* o = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(o, id, AcDb::kForRead)) << c.name;
        EXPECT_EQ(0xAu, o->ownerId().handle().value()) << c.name;
        o->close();
    }
}

// The file has no place for an xrecord's own extended data (every pair after its data
// marker reads back as data): such a drawing is refused at the save with a note, nothing
// is written, and the xrecord keeps its data and extended data.
TEST_F(DxfXrecord, AnXrecordWithExtendedDataOfItsOwnIsNotSaved)
{
    resbuf* data = acutBuildList(1, L"v", 0);
    AcDbHandle h = AddXrecord(L"OWN", data);
    acutRelRb(data);
    {
        AcDbRegAppTable* apps = nullptr;
        ASSERT_EQ(Acad::eOk, db_->getRegAppTable(apps, AcDb::kForWrite));
        auto* app = new AcDbRegAppTableRecord;
        app->setName(L"QZAPP");
        AcDbObjectId appId;
        Acad::ErrorStatus added = apps->add(appId, app);
        apps->close();
        ASSERT_EQ(Acad::eOk, added);
        app->close();
    }
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db_->getAcDbObjectId(id, false, h));
    AcDbObject* o = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(o, id, AcDb::kForWrite));
    resbuf* xd = acutBuildList(1001, L"QZAPP", 1000, L"own", 0);
    Acad::ErrorStatus set = o->setXData(xd);
    acutRelRb(xd);
    o->close();
    ASSERT_EQ(Acad::eOk, set);
    host::sim::clearShown();

    EXPECT_EQ(Acad::eNotImplementedYet, db_->saveAs(path_.c_str(), false, AcDb::kDHL_CURRENT));
    EXPECT_FALSE(FileExists());
    std::string text = "(sentinel)";
    EXPECT_EQ(Acad::eNotImplementedYet, host::dxf::writeDrawing(db_, text));
    EXPECT_EQ("", text);
    const auto notes = host::sim::shown(host::sim::Shown::Note);
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(std::wstring::npos, notes.back().find(L"extended data on an xrecord"));
    std::string xdata;
    EXPECT_EQ(Text("  1|v|"), DataOf(db_, h, xdata));
    EXPECT_EQ(Text("1001|QZAPP|1000|own|"), xdata);
}

// Group codes 0 and 999 cannot stand inside a record's pairs (one starts a record, the
// other is a comment a reader skips): data holding them is refused at the save.
TEST_F(DxfXrecord, DataThatAFileCannotCarryIsRefusedAtTheSave)
{
    struct Case {
        const char* name;
        resbuf* chain;
    } cases[] = {
        {"a record start inside the data", WithRecordStart(acutBuildList(1, L"a", 0))},
        {"a comment inside the data", acutBuildList(999, L"note", 1, L"a", 0)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.chain) << c.name;
        AcDbDatabase* db = db_;
        db_ = new AcDbDatabase(true, true);
        AddXrecord(L"BAD", c.chain);
        acutRelRb(c.chain);
        std::string text = "(sentinel)";
        EXPECT_EQ(Acad::eInvalidInput, host::dxf::writeDrawing(db_, text)) << c.name;
        EXPECT_NE(Acad::eOk, db_->saveAs(path_.c_str(), false, AcDb::kDHL_CURRENT)) << c.name;
        EXPECT_FALSE(FileExists()) << c.name;
        delete db_;
        db_ = db;
    }
}
