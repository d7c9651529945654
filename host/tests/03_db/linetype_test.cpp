// Loading line types from a line-type file.
#include "db_fixture.h"
#include "host/sim/win.h"

namespace {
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
    ASSERT_EQ(db->loadLineTypeFile(L"center", L"C:\\cad\\acadiso.lin"), Acad::eOk);
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"CENTER", rec, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(rec->comments(), L"Center ____ _ ____");
    ASSERT_EQ(rec->numDashes(), 4);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(0), 31.75);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(1), -6.35);
    EXPECT_DOUBLE_EQ(rec->patternLength(), 50.8);
    rec->close();
    EXPECT_FALSE(table->has(L"DASHED")) << "only the asked line type";
    table->close();

    EXPECT_EQ(db->loadLineTypeFile(L"Center", L"C:\\cad\\acadiso.lin"), Acad::eDuplicateRecordName);
    EXPECT_EQ(db->loadLineTypeFile(L"NOPE", L"C:\\cad\\acadiso.lin"), Acad::eUndefinedLineType);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHED", L"C:\\cad\\missing.lin"), Acad::eFileNotFound);
    ASSERT_EQ(db->loadLineTypeFile(L"*", L"C:\\cad\\acadiso.lin"), Acad::eOk);
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"DASHED"));
    ASSERT_EQ(table->getAt(L"GAS_LINE", rec, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->numDashes(), 3) << "the text element is passed over";
    rec->close();
    table->close();
}
