// Loading line types from a line-type file.
#include <cmath>

#include "db_fixture.h"
#include "host/sim/win.h"

namespace {
// These tests load line types from a line-type file into a database and read them back through the
// line type table. The file text is written first, because the loader takes a path and not a
// string. Loading either picks one definition by name or takes them all with "*". Later tests
// check the default file a session puts beside the host program and the rejection of lengths that
// are not finite numbers. Sessions are reset on the way, which replaces the working database.
const char* kLin =
    ";; line types for the tests\r\n"
    "*DASHED,Dashed __ __ __\r\n"
    "A,12.7,-6.35\r\n"
    "*CENTER,Center ____ _ ____\r\n"
    "A,31.75,-6.35,6.35,-6.35\r\n"
    "*GAS_LINE,Gas line ----GAS----\r\n"
    "A,12.7,-5.08,[\"GAS\",STANDARD,S=2.54,R=0.0,X=-2.54,Y=-1.27],-6.35\r\n";
}

TEST_F(DbTest, LineTypeIsLoadedWithItsDescriptionAndDashes)
{
    ASSERT_TRUE(host::sim::writeFile(L"C:\\cad\\acadiso.lin", kLin));
    // The name is asked for in lower case while the file spells it CENTER, so the match must
    // ignore case.
    ASSERT_EQ(db->loadLineTypeFile(L"center", L"C:\\cad\\acadiso.lin"), Acad::eOk);
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"CENTER", rec, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(rec->comments(), L"Center ____ _ ____");
    // Every number after the leading A is one element, with gaps kept negative. The pattern length
    // sums magnitudes: 31.75 + 6.35 + 6.35 + 6.35 = 50.8.
    ASSERT_EQ(rec->numDashes(), 4);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(0), 31.75);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(1), -6.35);
    EXPECT_DOUBLE_EQ(rec->patternLength(), 50.8);
    rec->close();
    EXPECT_FALSE(table->has(L"DASHED")) << "only the asked line type";
    table->close();

    // CENTER is already in the table, so asking for it by name again is an error in any letter
    // case.
    EXPECT_EQ(db->loadLineTypeFile(L"Center", L"C:\\cad\\acadiso.lin"), Acad::eDuplicateRecordName);
    EXPECT_EQ(db->loadLineTypeFile(L"NOPE", L"C:\\cad\\acadiso.lin"), Acad::eUndefinedLineType);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHED", L"C:\\cad\\missing.lin"), Acad::eFileNotFound);
    // Unlike a load by name, the wildcard load succeeds although CENTER is already present, and
    // adds the rest.
    ASSERT_EQ(db->loadLineTypeFile(L"*", L"C:\\cad\\acadiso.lin"), Acad::eOk);
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"DASHED"));
    // The bracketed text and its settings are one element without a dash, which leaves 12.7, -5.08
    // and -6.35.
    ASSERT_EQ(table->getAt(L"GAS_LINE", rec, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->numDashes(), 3) << "the text element is passed over";
    rec->close();
    table->close();
}

TEST_F(DbTest, EachSessionWritesTheDefaultLineTypeFileIntoTheHostProgramsFolder)
{
    wchar_t exe[512] = {0};
    const DWORD n = GetModuleFileNameW(nullptr, exe, 512);
    ASSERT_GT(n, 0u);
    std::wstring folder(exe, n);
    // Cutting after the last backslash keeps the separator, so the file name can be appended
    // directly.
    folder.erase(folder.rfind(L'\\') + 1);
    const std::wstring lin = folder + L"acadiso.lin";
    std::string bytes;
    ASSERT_TRUE(host::sim::readFile(lin.c_str(), bytes));
    EXPECT_EQ(bytes, host::sim::defaultLineTypeFileText());

    // A test may spoil it; the next session writes it again.
    ASSERT_TRUE(host::sim::writeFile(lin.c_str(), "spoilt"));
    // The reset must come before the second read, since starting a session is what rewrites the
    // file.
    host::sim::resetSession();
    ASSERT_TRUE(host::sim::readFile(lin.c_str(), bytes));
    EXPECT_EQ(bytes, host::sim::defaultLineTypeFileText());

    // Fetched after the reset, because the reset deletes the databases of the session before it.
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    for (const wchar_t* name : {L"CENTER", L"DASHED", L"HIDDEN", L"DASHDOT", L"PHANTOM", L"DOT", L"BORDER"})
        EXPECT_EQ(working->loadLineTypeFile(name, lin.c_str()), Acad::eOk) << std::string(name, name + wcslen(name));
}

// A dash length "inf", "nan" or "1e999" used to load with eOk, and every save of the
// drawing failed from then on. Such a file is refused with eInvalidInput, nothing loaded.
TEST_F(DbTest, LineTypeFileWithNonFiniteDashLengthIsRefused)
{
    struct Case {
        const char* name;
        const char* dashes;
    };
    // In the last case both lengths are finite, but their magnitudes add up to 3.4e308, beyond the
    // largest double of about 1.8e308.
    const Case cases[] = {
        {"infinite", "A,12,inf"},
        {"undefined", "A,nan,-6"},
        {"out of range", "A,1e999,-6"},
        {"negative out of range", "A,12,-1e999"},
        {"lengths adding up past the largest number", "A,1.7e308,-1.7e308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good definition stands before the bad one, so a loader that stored records while
        // still reading would leave GOOD behind.
        const std::string text = std::string("*GOOD,Good\r\nA,5,-5\r\n*BAD,Bad\r\n") + c.dashes + "\r\n";
        ASSERT_TRUE(host::sim::writeFile(L"C:\\cad\\bad.lin", text));
        EXPECT_EQ(db->loadLineTypeFile(L"BAD", L"C:\\cad\\bad.lin"), Acad::eInvalidInput);
        EXPECT_EQ(db->loadLineTypeFile(L"*", L"C:\\cad\\bad.lin"), Acad::eInvalidInput);
        AcDbLinetypeTable* table = nullptr;
        ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
        EXPECT_FALSE(table->has(L"BAD"));
        EXPECT_FALSE(table->has(L"GOOD")) << "nothing of a damaged file is loaded";
        table->close();
        // The good definition alone still loads.
        EXPECT_EQ(db->loadLineTypeFile(L"GOOD", L"C:\\cad\\bad.lin"), Acad::eOk);
        EXPECT_EQ(db->saveAs(L"C:\\cad\\after.dwg"), Acad::eOk) << "the drawing still saves";
        host::sim::resetSession();
        // The reset deleted the database behind db, so the pointer is renewed before the next case
        // uses it.
        db = acdbHostApplicationServices()->workingDatabase();
    }
}

TEST_F(DbTest, LineTypeRecordRefusesNonFiniteLengths)
{
    // The record is never added to a table, so its setters work without opening anything.
    AcDbLinetypeTableRecord rec;
    ASSERT_EQ(rec.setNumDashes(2), Acad::eOk);
    ASSERT_EQ(rec.setDashLengthAt(0, 4.0), Acad::eOk);
    ASSERT_EQ(rec.setPatternLength(4.0), Acad::eOk);
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(rec.setDashLengthAt(0, bad), Acad::eInvalidInput);
        EXPECT_EQ(rec.setPatternLength(bad), Acad::eInvalidInput);
    }
    EXPECT_EQ(rec.dashLengthAt(0), 4.0) << "a refused value changes nothing";
    EXPECT_EQ(rec.patternLength(), 4.0);
}
