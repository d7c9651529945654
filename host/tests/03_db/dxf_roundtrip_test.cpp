// Drawing files: a database saved and read back is the same database, handles included;
// readDwgFile and saveAs keep their file-level promises (statuses, backups, sharing).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "dxf_fixture.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"
#include "host/sim/db.h"
#include "host/sim/rb.h"
#include "host/sim/win.h"

using dxftest::expectSameDatabase;
using dxftest::freshSessionPath;
using dxftest::makeSample;

namespace {

class DxfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = freshSessionPath(L"drawing.dwg");
        sample_ = makeSample();
    }
    void TearDown() override
    {
        delete sample_.db;
        EXPECT_TRUE(host::sim::openObjects().empty()) << "objects left open";
        host::sim::resetSession();
    }
    int objectCount(AcDbDatabase* db)
    {
        int n = 0;
        host::db::detail::forEachObject(db, [&n](AcDbObject*) { ++n; });
        return n;
    }

    std::wstring path_;
    dxftest::Sample sample_;
};

}  // namespace

TEST_F(DxfFile, WrittenTextReadsBackAsTheSameDatabase)
{
    std::string text = dxftest::dxfText(sample_.db);
    if (std::getenv("QZ_DXF_DUMP"))
        std::fwrite(text.data(), 1, text.size(), stderr);
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &back));
    expectSameDatabase(sample_.db, &back);
}

// The extended data a read gives its objects is the drawing's own, as that set through
// setXData is: a read counted it among the caller's live nodes and texts.
TEST_F(DxfFile, ReadExtendedDataIsNotCountedAsTheCallersLiveResbufs)
{
    std::string text = dxftest::dxfText(sample_.db);
    const host::sim::RbCounts before = host::sim::rbLive();
    {
        AcDbDatabase back(false, true);
        ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &back));
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, back.getAcDbObjectId(id, false, sample_.line));
        AcDbObject* line = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
        resbuf* xd = line->xData();
        line->close();
        ASSERT_NE(nullptr, xd) << "the sample's line carries extended data";
        acutRelRb(xd);
        EXPECT_EQ(before, host::sim::rbLive()) << "the read database's extended data was counted as live";
    }
    EXPECT_EQ(before, host::sim::rbLive());
}

TEST_F(DxfFile, SavedFileReloadsWithHandlesAndFileName)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    EXPECT_STREQ(sample_.db->originalFileName(), L"C:\\drawing.dwg");
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, back.readDwgFile(path_.c_str(), _SH_DENYNO));
    expectSameDatabase(sample_.db, &back);
    const ACHAR* name = nullptr;
    ASSERT_EQ(Acad::eOk, back.originalFileName(name));
    EXPECT_STREQ(name, L"C:\\drawing.dwg");

    // The erased line is gone; a new object gets a handle no file object had.
    AcDbObjectId id;
    EXPECT_EQ(Acad::eUnknownHandle, back.getAcDbObjectId(id, false, sample_.erased));
    EXPECT_GT(back.handseed().value(), sample_.namedRow.value());
}

TEST_F(DxfFile, ReloadedDatabaseSavesAndReloadsAgainUnchanged)
{
    std::string text = dxftest::dxfText(sample_.db);
    AcDbDatabase once(false, true), twice(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &once));
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(dxftest::dxfText(&once), &twice));
    expectSameDatabase(sample_.db, &twice);
}

TEST_F(DxfFile, SavingKeepsTheOldFileAsBackupWhenAsked)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), true, AcDb::kDHL_2400));
    std::string first;
    ASSERT_TRUE(host::sim::readFile(path_.c_str(), first));
    EXPECT_FALSE(host::sim::readFile(L"C:\\drawing.bak", first)) << "no backup of a file that was not there";
    ASSERT_TRUE(host::sim::readFile(path_.c_str(), first));

    AcDbDatabase* db = sample_.db;
    auto* extra = new AcDbLine(AcGePoint3d(7, 7, 0), AcGePoint3d(8, 8, 0));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(extra));
    extra->close();
    ms->close();
    ASSERT_EQ(Acad::eOk, db->saveAs(path_.c_str(), true, AcDb::kDHL_2400));
    std::string backup, second;
    ASSERT_TRUE(host::sim::readFile(L"C:\\drawing.bak", backup));
    ASSERT_TRUE(host::sim::readFile(path_.c_str(), second));
    EXPECT_EQ(backup, first) << "the backup holds the previous file";
    EXPECT_NE(second, first);

    // Without the backup flag the old backup stays as it was.
    ASSERT_EQ(Acad::eOk, db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    std::string backupAfter;
    ASSERT_TRUE(host::sim::readFile(L"C:\\drawing.bak", backupAfter));
    EXPECT_EQ(backupAfter, first);
}

TEST_F(DxfFile, SavingOverTheFileItWasReadFromWorks)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    AcDbDatabase side(false, true);
    ASSERT_EQ(Acad::eOk, side.readDwgFile(path_.c_str(), _SH_DENYRW));
    ASSERT_EQ(Acad::eOk, side.saveAs(side.originalFileName(), true, AcDb::kDHL_2400));
    AcDbDatabase again(false, true);
    EXPECT_EQ(Acad::eFileSharingViolation, again.readDwgFile(path_.c_str(), _SH_DENYNO))
        << "the first reader still denies reading";
    side.closeInput(true);
    ASSERT_EQ(Acad::eOk, again.readDwgFile(path_.c_str(), _SH_DENYNO));
    expectSameDatabase(sample_.db, &again);
}

TEST_F(DxfFile, SharingModesOfReadersAgree)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    struct Case {
        const char* name;
        int first, second;
        Acad::ErrorStatus secondRead;
        Acad::ErrorStatus firstSaves;  // the first reader saving over the file
    } cases[] = {
        {"deny none, deny none", _SH_DENYNO, _SH_DENYNO, Acad::eOk, Acad::eOk},
        {"deny write, deny none", _SH_DENYWR, _SH_DENYNO, Acad::eOk, Acad::eOk},
        {"deny none, deny write", _SH_DENYNO, _SH_DENYWR, Acad::eOk, Acad::eFileSharingViolation},
        {"deny read and write, deny none", _SH_DENYRW, _SH_DENYNO, Acad::eFileSharingViolation, Acad::eOk},
        {"deny none, deny read and write", _SH_DENYNO, _SH_DENYRW, Acad::eFileSharingViolation, Acad::eOk},
    };
    for (const Case& c : cases) {
        AcDbDatabase a(false, true), b(false, true);
        ASSERT_EQ(Acad::eOk, a.readDwgFile(path_.c_str(), c.first)) << c.name;
        EXPECT_EQ(c.secondRead, b.readDwgFile(path_.c_str(), c.second)) << c.name;
        EXPECT_EQ(c.firstSaves, a.saveAs(path_.c_str(), false, AcDb::kDHL_2400)) << c.name;
    }
    AcDbDatabase d(false, true);
    EXPECT_EQ(Acad::eInvalidInput, d.readDwgFile(path_.c_str(), 0x55)) << "no such sharing mode";
}

TEST_F(DxfFile, RefusedReadsLeaveTheDatabaseAsItWas)
{
    ASSERT_TRUE(host::sim::writeFile(L"C:\\bad.dwg", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n"));
    ASSERT_TRUE(host::sim::writeFile(L"C:\\text.dwg", "hello\r\nworld\r\n"));
    struct Case {
        const char* name;
        const wchar_t* path;
        Acad::ErrorStatus status;
    } cases[] = {
        {"missing file", L"C:\\missing.dwg", Acad::eFileNotFound},
        {"a folder", L"C:\\", Acad::eFileAccessErr},
        {"truncated drawing", L"C:\\bad.dwg", Acad::eEndOfFile},
        {"not a drawing", L"C:\\text.dwg", Acad::eNotADrawingFile},
        {"empty name", L"", Acad::eInvalidInput},
    };
    const int before = objectCount(sample_.db);
    const std::string textBefore = dxftest::dxfText(sample_.db);
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, sample_.db->readDwgFile(c.path, _SH_DENYNO)) << c.name;
        EXPECT_EQ(before, objectCount(sample_.db)) << c.name;
        EXPECT_STREQ(L"", sample_.db->originalFileName()) << c.name;
    }
    EXPECT_EQ(textBefore, dxftest::dxfText(sample_.db)) << "contents unchanged";
}

TEST_F(DxfFile, RefusedSavesWriteNothing)
{
    host::sim::failNext(host::sim::Fault::Save, Acad::eFileAccessErr);
    EXPECT_EQ(Acad::eFileAccessErr, sample_.db->saveAs(path_.c_str(), true, AcDb::kDHL_2400));
    EXPECT_EQ(Acad::eInvalidDwgVersion, sample_.db->saveAs(path_.c_str(), true, AcDb::kDHL_1800));
    EXPECT_EQ(Acad::eInvalidInput, sample_.db->saveAs(L"", true, AcDb::kDHL_2400));
    std::string bytes;
    EXPECT_FALSE(host::sim::readFile(path_.c_str(), bytes));
    EXPECT_STREQ(L"", sample_.db->originalFileName()) << "the name stays until a save succeeds";
    EXPECT_EQ(Acad::eNotApplicable, sample_.db->save()) << "a new database has no file to save to";
}

TEST_F(DxfFile, InjectedReadFaultAnswersItsStatus)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    AcDbDatabase db(false, true);
    host::sim::failNext(host::sim::Fault::Read, Acad::eFileAccessErr);
    EXPECT_EQ(Acad::eFileAccessErr, db.readDwgFile(path_.c_str(), _SH_DENYNO));
    EXPECT_EQ(0, objectCount(&db));
    EXPECT_EQ(Acad::eOk, db.readDwgFile(path_.c_str(), _SH_DENYNO));
}

TEST_F(DxfFile, ReadingIntoADatabaseWithADefaultDrawingReplacesIt)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    AcDbDatabase db(true, true);
    ASSERT_EQ(Acad::eOk, db.readDwgFile(path_.c_str(), _SH_DENYNO));
    expectSameDatabase(sample_.db, &db);
}

TEST_F(DxfFile, ReadingIsRefusedWhileAnObjectOfTheDatabaseIsOpen)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    AcDbObjectId lineId;
    ASSERT_EQ(Acad::eOk, sample_.db->getAcDbObjectId(lineId, false, sample_.line));
    AcDbObject* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(line, lineId, AcDb::kForWrite));
    EXPECT_EQ(Acad::eWasOpenForWrite, sample_.db->readDwgFile(path_.c_str(), _SH_DENYNO));
    line->close();
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(line, lineId, AcDb::kForRead));
    EXPECT_EQ(Acad::eWasOpenForRead, sample_.db->readDwgFile(path_.c_str(), _SH_DENYNO));
    EXPECT_TRUE(line->isReadEnabled()) << "the open object is still there";
    line->close();
    EXPECT_EQ(Acad::eOk, sample_.db->readDwgFile(path_.c_str(), _SH_DENYNO));
}

TEST_F(DxfFile, FilesOtherProgramsHoldOrRefuseAnswerTheirStatus)
{
    ASSERT_EQ(Acad::eOk, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    std::string before;
    ASSERT_TRUE(host::sim::readFile(path_.c_str(), before));
    {
        // Another program holds the file open and shares nothing.
        CFile other;
        ASSERT_TRUE(other.Open(path_.c_str(), CFile::modeRead | CFile::shareExclusive));
        AcDbDatabase db(false, true);
        EXPECT_EQ(Acad::eFileSharingViolation, db.readDwgFile(path_.c_str(), _SH_DENYNO));
        EXPECT_EQ(Acad::eFileSharingViolation, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
        other.Close();
    }
    std::string after;
    ASSERT_TRUE(host::sim::readFile(path_.c_str(), after));
    EXPECT_EQ(before, after) << "a refused save leaves the file as it was";

    host::sim::failFileOpen(path_.c_str(), host::sim::FileAccess::Read);
    AcDbDatabase db(false, true);
    EXPECT_EQ(Acad::eFileAccessErr, db.readDwgFile(path_.c_str(), _SH_DENYNO));
    host::sim::clearFileFaults();
    EXPECT_EQ(Acad::eOk, db.readDwgFile(path_.c_str(), _SH_DENYNO));
}

TEST_F(DxfFile, PointerToAnErasedObjectIsSavedAsTheNullHandle)
{
    // The xrecord in the circle's extension dictionary points at the line; erase the line.
    AcDbObjectId lineId, xrecId;
    ASSERT_EQ(Acad::eOk, sample_.db->getAcDbObjectId(lineId, false, sample_.line));
    ASSERT_EQ(Acad::eOk, sample_.db->getAcDbObjectId(xrecId, false, sample_.xrecord));
    AcDbObject* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(line, lineId, AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, line->erase());
    line->close();
    std::string text = dxftest::dxfText(sample_.db);
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &back)) << "no dangling handle in the file";
    AcDbObjectId backXrec;
    ASSERT_EQ(Acad::eOk, back.getAcDbObjectId(backXrec, false, sample_.xrecord));
    AcDbXrecord* xr = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(xr, backXrec, AcDb::kForRead));
    const resbuf* last = xr->chain();
    while (last && last->rbnext)
        last = last->rbnext;
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(330, last->restype);
    EXPECT_EQ(0, last->resval.rlname[0]) << "the pointer reads as the null name";
    xr->close();
}

TEST_F(DxfFile, ADatabaseHoldingARealThatIsNoNumberIsNotSaved)
{
    AcDbObjectId lineId;
    ASSERT_EQ(Acad::eOk, sample_.db->getAcDbObjectId(lineId, false, sample_.line));
    AcDbObject* o = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(o, lineId, AcDb::kForWrite));
    AcDbLine* line = AcDbLine::cast(o);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Acad::ErrorStatus set = line->setStartPoint(AcGePoint3d(nan, 0, 0));
    line->close();
    if (set != Acad::eOk)
        GTEST_SKIP() << "the host refuses such a point already";
    EXPECT_EQ(Acad::eInvalidInput, sample_.db->saveAs(path_.c_str(), false, AcDb::kDHL_2400));
    std::string bytes;
    EXPECT_FALSE(host::sim::readFile(path_.c_str(), bytes)) << "no file that could not be read back";
}
