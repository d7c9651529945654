// Replacing a drawing file: the new text goes to a temporary file that is flushed and
// then renamed over the old file in one step, the backup made before as a second name or
// a copy. A fault at any step leaves the old file (or the new one) whole at the path.
#include <gtest/gtest.h>

#include <string>

#include "host/arx.h"
#include "host/db/dxf/fileio.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

using host::sim::FileStep;

const wchar_t* const kPath = L"C:\\work\\plan.dwg";
const wchar_t* const kBackup = L"C:\\work\\plan.bak";
const std::string kOld = "the old drawing\n";
const std::string kOlder = "an older backup\n";
const std::string kNew = "the new drawing, longer than the old one\n";

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        ASSERT_TRUE(host::sim::writeFile(kPath, kOld));
    }
    void TearDown() override { host::sim::clearFileFaults(); }

    static std::string bytesOf(const std::wstring& path)
    {
        std::string bytes;
        return host::sim::readFile(path.c_str(), bytes) ? bytes : std::string("<missing>");
    }
    static std::wstring temp() { return host::dxf::tempPathFor(kPath); }
    static std::wstring backupTemp() { return host::dxf::tempPathFor(kBackup); }
    // No temporary file of either kind is left in the folder.
    static void expectNoTemporaries()
    {
        EXPECT_FALSE(PathFileExistsW(temp().c_str())) << "temporary file left";
        EXPECT_FALSE(PathFileExistsW(backupTemp().c_str())) << "temporary backup left";
    }
};

TEST_F(FileReplace, SavedFileIsFlushedRenamedAndLeavesNoTemporary)
{
    EXPECT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, kNew, false));
    EXPECT_EQ(bytesOf(kPath), kNew);
    EXPECT_EQ(bytesOf(kBackup), "<missing>") << "no backup asked for";
    expectNoTemporaries();
    EXPECT_EQ(host::sim::openFileCount(), 0);
}

TEST_F(FileReplace, BackupHoldsThePreviousFileAfterEachSave)
{
    ASSERT_TRUE(host::sim::writeFile(kBackup, kOlder));
    ASSERT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, kNew, true));
    EXPECT_EQ(bytesOf(kPath), kNew);
    EXPECT_EQ(bytesOf(kBackup), kOld);
    // The backup is a second name of the old file: replacing the drawing again must not
    // change what the backup holds until the next backup is made.
    ASSERT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, "third\n", true));
    EXPECT_EQ(bytesOf(kPath), "third\n");
    EXPECT_EQ(bytesOf(kBackup), kNew);
    ASSERT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, "fourth\n", false));
    EXPECT_EQ(bytesOf(kBackup), kNew) << "a save without backup leaves the backup";
    expectNoTemporaries();
}

TEST_F(FileReplace, BackupIsCopiedWhereNoLinkCanBeMade)
{
    host::sim::failFileStep(FileStep::Link, backupTemp().c_str(), 1 /*ERROR_INVALID_FUNCTION*/);
    ASSERT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, kNew, true));
    EXPECT_EQ(bytesOf(kPath), kNew);
    EXPECT_EQ(bytesOf(kBackup), kOld);
    expectNoTemporaries();
}

// A fault at each step of a save with a backup: the call fails with a status, the old
// file is whole at the path, an older backup is left as it was, and no temporary file
// stays behind.
TEST_F(FileReplace, FaultAtEachStepLeavesTheOldFileWhole)
{
    struct Case {
        const char* name;
        void (*inject)();
        Acad::ErrorStatus status;
        bool olderBackupKept;  // false: the failure came after the backup was replaced
    };
    const Case cases[] = {
        {"temporary file cannot be made",
         [] { host::sim::failFileOpen(temp().c_str(), host::sim::FileAccess::Write); }, Acad::eFileAccessErr, true},
        {"disk full while writing", [] { host::sim::failFileWrite(temp().c_str()); }, Acad::eFileAccessErr, true},
        {"flush to disk fails", [] { host::sim::failFileStep(FileStep::Flush, temp().c_str(), 1117 /*IO_DEVICE*/); },
         Acad::eFileAccessErr, true},
        {"neither link nor copy for the backup",
         [] {
             host::sim::failFileStep(FileStep::Link, backupTemp().c_str(), 1 /*ERROR_INVALID_FUNCTION*/);
             host::sim::failFileStep(FileStep::Copy, backupTemp().c_str(), 112 /*ERROR_DISK_FULL*/);
         },
         Acad::eFileSystemErr, true},
        {"backup cannot replace the older one",
         [] { host::sim::failFileStep(FileStep::Move, kBackup, 112 /*ERROR_DISK_FULL*/); }, Acad::eFileSystemErr,
         true},
        {"last rename fails", [] { host::sim::failFileStep(FileStep::Move, kPath, 112 /*ERROR_DISK_FULL*/); },
         Acad::eFileSystemErr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::sim::resetSession();
        ASSERT_TRUE(host::sim::writeFile(kPath, kOld));
        ASSERT_TRUE(host::sim::writeFile(kBackup, kOlder));
        c.inject();
        EXPECT_EQ(c.status, host::dxf::writeWholeFile(kPath, kNew, true));
        host::sim::clearFileFaults();
        EXPECT_EQ(bytesOf(kPath), kOld);
        EXPECT_EQ(bytesOf(kBackup), c.olderBackupKept ? kOlder : kOld);
        expectNoTemporaries();
        EXPECT_EQ(host::sim::openFileCount(), 0);
    }
}

// Without a backup the old file used to be deleted before the new one was moved in, so a
// failed move lost both.
TEST_F(FileReplace, FailedRenameWithoutBackupKeepsTheOldFile)
{
    host::sim::failFileStep(FileStep::Move, kPath, 112 /*ERROR_DISK_FULL*/);
    EXPECT_EQ(Acad::eFileSystemErr, host::dxf::writeWholeFile(kPath, kNew, false));
    EXPECT_EQ(bytesOf(kPath), kOld);
    expectNoTemporaries();
}

TEST_F(FileReplace, OldFileOpenElsewhereIsASharingViolation)
{
    for (bool keepBackup : {false, true}) {
        SCOPED_TRACE(keepBackup ? "with backup" : "without backup");
        CFile reader;
        ASSERT_TRUE(reader.Open(kPath, CFile::modeRead | CFile::shareDenyNone));
        EXPECT_EQ(Acad::eFileSharingViolation, host::dxf::writeWholeFile(kPath, kNew, keepBackup));
        reader.Close();
        EXPECT_EQ(bytesOf(kPath), kOld);
        expectNoTemporaries();
    }
}

TEST_F(FileReplace, OpenBackupIsASharingViolationAndKeepsBoth)
{
    ASSERT_TRUE(host::sim::writeFile(kBackup, kOlder));
    CFile reader;
    ASSERT_TRUE(reader.Open(kBackup, CFile::modeRead | CFile::shareDenyNone));
    EXPECT_EQ(Acad::eFileSharingViolation, host::dxf::writeWholeFile(kPath, kNew, true));
    reader.Close();
    EXPECT_EQ(bytesOf(kPath), kOld);
    EXPECT_EQ(bytesOf(kBackup), kOlder);
    expectNoTemporaries();
}

// A save cut short earlier may have left a temporary backup: it is not in the way.
TEST_F(FileReplace, StaleTemporaryBackupIsReplaced)
{
    ASSERT_TRUE(host::sim::writeFile(backupTemp().c_str(), "stale\n"));
    ASSERT_EQ(Acad::eOk, host::dxf::writeWholeFile(kPath, kNew, true));
    EXPECT_EQ(bytesOf(kBackup), kOld);
    expectNoTemporaries();
}

}  // namespace
