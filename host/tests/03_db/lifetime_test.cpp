// What a database gives back when it is destroyed: the drawing file it read.
#include "db_fixture.h"

// A database that read a drawing file denying others holds it until it is destroyed;
// then another database may read the file.
TEST_F(DbTest, DestroyedDatabaseReleasesTheDrawingFileItRead)
{
    const wchar_t* path = L"C:\\held.dwg";
    ASSERT_EQ(db->saveAs(path, false, AcDb::kDHL_2400), Acad::eOk);
    {
        AcDbDatabase reader(false, true);
        ASSERT_EQ(reader.readDwgFile(path, _SH_DENYRW), Acad::eOk);
        AcDbDatabase blocked(false, true);
        EXPECT_EQ(blocked.readDwgFile(path, _SH_DENYNO), Acad::eFileSharingViolation)
            << "the reader denies reading while it lives";
    }
    AcDbDatabase after(false, true);
    EXPECT_EQ(after.readDwgFile(path, _SH_DENYNO), Acad::eOk);
}
