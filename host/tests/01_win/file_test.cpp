// CFile and the Win32 file functions on the sandbox: creation and truncation by flag,
// access and sharing conflicts, seeks, exceptions, path mapping and injected faults.
#include <gtest/gtest.h>

#include <string>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override
    {
        EXPECT_EQ(host::sim::openFileCount(), 0) << "a file was left open";
        host::sim::resetSession();
    }

    static std::string bytesOf(const wchar_t* path)
    {
        std::string b;
        EXPECT_TRUE(host::sim::readFile(path, b)) << "missing file";
        return b;
    }
};

TEST_F(Files, OpenFlagsFollowTheCreationRules)
{
    struct Case {
        const char* name;
        bool existsBefore;
        UINT flags;
        BOOL opened;
        std::string after;  // "-" : no file
        LONG error;
    } cases[] = {
        {"read on a missing file fails", false, CFile::modeRead, FALSE, "-", ERROR_FILE_NOT_FOUND},
        {"write without create on a missing file fails", false, CFile::modeWrite, FALSE, "-", ERROR_FILE_NOT_FOUND},
        {"write without create keeps the contents", true, CFile::modeWrite, TRUE, "old", 0},
        {"create alone truncates", true, CFile::modeCreate | CFile::modeWrite, TRUE, "", 0},
        {"create with read access truncates too", true, CFile::modeCreate | CFile::modeRead, TRUE, "", 0},
        {"create alone makes a missing file", false, CFile::modeCreate | CFile::modeWrite, TRUE, "", 0},
        {"create no-truncate keeps the contents", true,
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, TRUE, "old", 0},
        {"create no-truncate makes a missing file", false,
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, TRUE, "", 0},
        {"read keeps the contents", true, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, TRUE, "old", 0},
    };
    for (const Case& c : cases) {
        host::sim::resetSession();
        if (c.existsBefore)
            host::sim::writeFile(L"C:\\f.bin", "old");
        CFile f;
        CFileException e;
        e.m_lOsError = 4242;
        EXPECT_EQ(f.Open(L"C:\\f.bin", c.flags, &e), c.opened) << c.name;
        EXPECT_EQ(f.m_hFile != CFile::hFileNull, c.opened == TRUE) << c.name;
        f.Close();
        std::string now;
        bool exists = host::sim::readFile(L"C:\\f.bin", now);
        EXPECT_EQ(exists ? now : std::string("-"), c.after) << c.name;
        if (!c.opened) {
            EXPECT_EQ(e.m_lOsError, c.error) << c.name;
            EXPECT_EQ(e.m_cause, CFileException::fileNotFound) << c.name;
            EXPECT_EQ(e.m_strFileName, L"C:\\f.bin") << c.name;
        } else {
            EXPECT_EQ(e.m_lOsError, 4242) << c.name << ": untouched on success";
        }
    }
}

TEST_F(Files, MissingFolderIsABadPath)
{
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(L"C:\\nowhere\\CMD.log", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_lOsError, ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, WriteSeekReadRoundTrip)
{
    CFile f;
    ASSERT_TRUE(f.Open(L"C:\\data.bin", CFile::modeCreate | CFile::modeReadWrite));
    f.Write("hello", 5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.GetPosition(), 5u);
    EXPECT_EQ(f.Seek(-2, CFile::end), 3u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 2u);
    EXPECT_EQ(std::string(buf, 2), "lo");
    EXPECT_EQ(f.Read(buf, 8), 0u) << "at the end";
    f.SeekToBegin();
    EXPECT_EQ(f.Seek(1, CFile::current), 1u);
    EXPECT_EQ(f.SeekToEnd(), 5u);
    f.Write(" world", 6);
    f.SetLength(8);
    EXPECT_EQ(f.GetLength(), 8u);
    f.Flush();
    f.Close();
    EXPECT_EQ(bytesOf(L"C:\\data.bin"), "hello wo");
}

TEST_F(Files, AppendingAfterSeekToEndKeepsEarlierLines)
{
    host::sim::writeFile(L"C:\\CMD.log", "line1\r\n");
    CFile f;
    ASSERT_TRUE(f.Open(L"C:\\CMD.log", CFile::modeWrite));
    f.SeekToEnd();
    f.Write("line2\r\n", 7);
    f.Close();
    EXPECT_EQ(bytesOf(L"C:\\CMD.log"), "line1\r\nline2\r\n");
}

TEST_F(Files, NegativeSeekThrowsAndKeepsThePosition)
{
    CFile f(L"C:\\s.bin", CFile::modeCreate | CFile::modeReadWrite);
    f.Write("abc", 3);
    try {
        f.Seek(-4, CFile::current);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        EXPECT_EQ(e->m_lOsError, ERROR_NEGATIVE_SEEK);
        e->Delete();
    }
    EXPECT_EQ(f.GetPosition(), 3u);
}

TEST_F(Files, AccessModeIsEnforced)
{
    host::sim::writeFile(L"C:\\ro.bin", "abc");
    CFile r(L"C:\\ro.bin", CFile::modeRead);
    EXPECT_THROW(r.Write("x", 1), CFileException*);
    r.Close();
    CFile w(L"C:\\ro.bin", CFile::modeWrite);
    char c;
    EXPECT_THROW(w.Read(&c, 1), CFileException*);
    w.Close();
    EXPECT_EQ(bytesOf(L"C:\\ro.bin"), "abc");
    CFile closed;
    EXPECT_THROW(closed.Read(&c, 1), CFileException*);
}

TEST_F(Files, SharingModesConflictAsOnWindows)
{
    struct Case {
        const char* name;
        UINT first;
        UINT second;
        bool secondOpens;
    } cases[] = {
        {"two readers sharing read", CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
        {"no share flag is exclusive", CFile::modeRead, CFile::modeRead | CFile::shareDenyNone, false},
        {"writer blocks a deny-write reader", CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
        {"deny-write blocks a writer", CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
        {"deny-none lets a writer in", CFile::modeRead | CFile::shareDenyNone, CFile::modeWrite | CFile::shareDenyNone, true},
        {"deny-read blocks a reader", CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
    };
    for (const Case& c : cases) {
        host::sim::writeFile(L"C:\\sh.bin", "keep");
        CFile a;
        ASSERT_TRUE(a.Open(L"C:\\sh.bin", c.first)) << c.name;
        CFile b;
        CFileException e;
        EXPECT_EQ(b.Open(L"C:\\sh.bin", c.second | CFile::modeCreate, &e) == TRUE, c.secondOpens) << c.name;
        if (!c.secondOpens) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation) << c.name;
            a.Close();
            EXPECT_EQ(bytesOf(L"C:\\sh.bin"), "keep") << c.name << ": a refused create truncates nothing";
        }
    }
}

TEST_F(Files, RemoveAndRenameThrowOnFailure)
{
    EXPECT_THROW(CFile::Remove(L"C:\\missing.txt"), CFileException*);
    host::sim::writeFile(L"C:\\a.txt", "a");
    host::sim::writeFile(L"C:\\b.txt", "b");
    {
        CFile open(L"C:\\a.txt", CFile::modeRead);
        EXPECT_THROW(CFile::Remove(L"C:\\a.txt"), CFileException*) << "an open file stays";
    }
    EXPECT_THROW(CFile::Rename(L"C:\\a.txt", L"C:\\b.txt"), CFileException*) << "target exists";
    CFile::Rename(L"C:\\a.txt", L"C:\\c.txt");
    EXPECT_FALSE(PathFileExistsW(L"C:\\a.txt"));
    EXPECT_EQ(bytesOf(L"C:\\c.txt"), "a");
    CFile::Remove(L"C:\\c.txt");
    EXPECT_FALSE(PathFileExistsW(L"C:\\c.txt"));
}

TEST_F(Files, ThrownExceptionsAreFreedByDeleteOrByTheHost)
{
    try {
        CFile::Remove(L"C:\\none");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_strFileName, L"C:\\none");
        wchar_t msg[64];
        EXPECT_TRUE(e->GetErrorMessage(msg, 64));
        EXPECT_EQ(std::wstring(msg), L"C:\\none was not found.");
        e->Delete();
    }
    // A catch-all handler drops the pointer; the host frees it at reset (no leak).
    try {
        CFile::Remove(L"C:\\none");
    } catch (...) {
    }
}

TEST_F(Files, ConstructorThrowsWhenTheOpenFails)
{
    EXPECT_THROW(CFile(L"C:\\none.bin", CFile::modeRead), CFileException*);
}

TEST_F(Files, PathsMapIntoTheSandbox)
{
    std::string box = host::sim::sandboxDir();
    struct Case {
        const char* name;
        const wchar_t* path;
        std::wstring full;
        std::string real;  // below the sandbox
    } cases[] = {
        {"drive path", L"C:\\logs\\CMD.log", L"C:\\logs\\CMD.log", "/C/logs/CMD.log"},
        {"forward slashes", L"d:/logs/CMD.log", L"D:\\logs\\CMD.log", "/D/logs/CMD.log"},
        {"doubled separator", L"D:\\logs\\\\CMD.log", L"D:\\logs\\CMD.log", "/D/logs/CMD.log"},
        {"dots resolve", L"C:\\a\\.\\b\\..\\c.txt", L"C:\\a\\c.txt", "/C/a/c.txt"},
        {"dotdot stops at the root", L"C:\\..\\..\\x", L"C:\\x", "/C/x"},
        {"relative to the current directory", L"CMD.log", L"C:\\CMD.log", "/C/CMD.log"},
        {"root relative", L"\\x\\y", L"C:\\x\\y", "/C/x/y"},
        {"trailing dot dropped", L"C:\\name.", L"C:\\name", "/C/name"},
        {"chinese name", L"C:\\图纸\\a.dwg", L"C:\\图纸\\a.dwg", "/C/\xE5\x9B\xBE\xE7\xBA\xB8/a.dwg"},
        {"unc", L"\\\\srv\\share\\f", L"\\\\srv\\share\\f", "/UNC/srv/share/f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::sim::fullPath(c.path), c.full) << c.name;
        EXPECT_EQ(host::sim::realPath(c.path), box + c.real) << c.name;
    }
    EXPECT_EQ(host::sim::realPath(L"C:\\bad|name"), "");
    EXPECT_EQ(host::sim::realPath((L"C:\\" + std::wstring(300, L'x')).c_str()), "");
}

TEST_F(Files, CurrentDirectoryAndFullPathCountRules)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\work", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\work"));
    wchar_t buf[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(GetCurrentDirectoryW(3, buf), 8u) << "too small: the size with the terminator";
    EXPECT_EQ(buf[0], L'#');
    EXPECT_EQ(GetCurrentDirectoryW(8, buf), 7u);
    EXPECT_EQ(std::wstring(buf), L"C:\\work");
    EXPECT_EQ(host::sim::fullPath(L"x.log"), L"C:\\work\\x.log");
    EXPECT_EQ(host::sim::fullPath(L"C:y.log"), L"C:\\work\\y.log");
    wchar_t full[64];
    LPWSTR part = nullptr;
    EXPECT_EQ(GetFullPathNameW(L"..\\a.txt", 64, full, &part), 8u);
    EXPECT_EQ(std::wstring(full), L"C:\\a.txt");
    EXPECT_EQ(std::wstring(part), L"a.txt");
    EXPECT_FALSE(SetCurrentDirectoryW(L"C:\\missing"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, FolderFunctions)
{
    EXPECT_EQ(GetFileAttributesW(L"C:\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(CreateDirectoryW(L"D:\\logs", nullptr)) << "every drive exists";
    EXPECT_FALSE(CreateDirectoryW(L"D:\\logs", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(L"D:\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    host::sim::writeFile(L"D:\\logs\\f", "x");
    EXPECT_EQ(GetFileAttributesW(L"D:\\logs\\f"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(RemoveDirectoryW(L"D:\\logs"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFileW(L"D:\\logs"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CopyFileW(L"D:\\logs\\f", L"D:\\g", TRUE));
    EXPECT_FALSE(CopyFileW(L"D:\\logs\\f", L"D:\\g", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(DeleteFileW(L"D:\\logs\\f"));
    EXPECT_TRUE(RemoveDirectoryW(L"D:\\logs"));
    EXPECT_EQ(GetFileAttributesW(L"D:\\logs"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, InjectedReadFaultOnAnExistingFile)
{
    host::sim::writeFile(L"C:\\CMD.log", "kept");
    host::sim::failFileOpen(L"c:/cmd.log", host::sim::FileAccess::Read);
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(L"C:\\CMD.log", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(f.Open(L"C:\\CMD.log", CFile::modeReadWrite, &e)) << "read-write asks for read too";
    ASSERT_TRUE(f.Open(L"C:\\CMD.log", CFile::modeWrite)) << "writing is not affected";
    f.Close();
    EXPECT_EQ(bytesOf(L"C:\\CMD.log"), "kept");
    host::sim::clearFileFaults();
    EXPECT_TRUE(f.Open(L"C:\\CMD.log", CFile::modeRead));
    f.Close();
}

TEST_F(Files, InjectedFaultsCountDownAndWritesCanFail)
{
    host::sim::failFileOpen(L"C:\\w.bin", host::sim::FileAccess::Write, ERROR_SHARING_VIOLATION, 1);
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(L"C:\\w.bin", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    EXPECT_FALSE(PathFileExistsW(L"C:\\w.bin")) << "the refused create made nothing";
    ASSERT_TRUE(f.Open(L"C:\\w.bin", CFile::modeCreate | CFile::modeWrite)) << "only once";
    host::sim::failFileWrite(L"C:\\w.bin");
    try {
        f.Write("x", 1);
        FAIL() << "no exception";
    } catch (CFileException* ex) {
        EXPECT_EQ(ex->m_cause, CFileException::diskFull);
        ex->Delete();
    }
    f.Close();
    EXPECT_EQ(bytesOf(L"C:\\w.bin"), "");
}

TEST_F(Files, ResetGivesAFreshEmptySandbox)
{
    host::sim::writeFile(L"C:\\old.txt", "x");
    std::string before = host::sim::sandboxDir();
    host::sim::resetSession();
    EXPECT_FALSE(PathFileExistsW(L"C:\\old.txt"));
    EXPECT_NE(host::sim::sandboxDir(), before);
    wchar_t cwd[8];
    EXPECT_EQ(GetCurrentDirectoryW(8, cwd), 3u);
    EXPECT_EQ(std::wstring(cwd), L"C:\\");
}

TEST_F(Files, FilePathNameAndTitle)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\Dir", nullptr));
    CFile f(L"c:/Dir/./Report.v1.txt", CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(f.GetFilePath(), L"C:\\Dir\\Report.v1.txt");
    EXPECT_EQ(f.GetFileName(), L"Report.v1.txt");
    EXPECT_EQ(f.GetFileTitle(), L"Report.v1");
}

}  // namespace

namespace {

TEST_F(Files, MoveFileExReplacesInOneStepOnlyWhenAsked)
{
    host::sim::writeFile(L"C:\\new.txt", "new");
    host::sim::writeFile(L"C:\\old.txt", "old");
    EXPECT_FALSE(MoveFileExW(L"C:\\new.txt", L"C:\\old.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(MoveFileExW(L"C:\\new.txt", L"C:\\old.txt", 0x100)) << "an unknown flag";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    {
        CFile reader;
        ASSERT_TRUE(reader.Open(L"C:\\old.txt", CFile::modeRead | CFile::shareDenyNone));
        EXPECT_FALSE(MoveFileExW(L"C:\\new.txt", L"C:\\old.txt", MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(CreateDirectoryW(L"C:\\dir", nullptr));
    EXPECT_FALSE(MoveFileExW(L"C:\\new.txt", L"C:\\dir", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(bytesOf(L"C:\\old.txt"), "old") << "every refusal leaves the target";

    EXPECT_TRUE(MoveFileExW(L"C:\\new.txt", L"C:\\old.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(bytesOf(L"C:\\old.txt"), "new");
    EXPECT_EQ(GetFileAttributesW(L"C:\\new.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(MoveFileExW(L"C:\\new.txt", L"C:\\other.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, HardLinkKeepsTheContentUnderTheSecondNameWhenTheFirstIsReplaced)
{
    host::sim::writeFile(L"C:\\a.dwg", "first");
    EXPECT_TRUE(CreateHardLinkW(L"C:\\a.bak", L"C:\\a.dwg", nullptr));
    EXPECT_FALSE(CreateHardLinkW(L"C:\\a.bak", L"C:\\a.dwg", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateHardLinkW(L"C:\\b.bak", L"C:\\missing.dwg", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    host::sim::writeFile(L"C:\\a.tmp", "second");
    ASSERT_TRUE(MoveFileExW(L"C:\\a.tmp", L"C:\\a.dwg", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(bytesOf(L"C:\\a.dwg"), "second");
    EXPECT_EQ(bytesOf(L"C:\\a.bak"), "first");
}

TEST_F(Files, InjectedFileStepFaultsFailOnceWithTheirError)
{
    using host::sim::FileStep;
    host::sim::writeFile(L"C:\\s.txt", "s");
    host::sim::failFileStep(FileStep::Move, L"c:/t.txt", ERROR_DISK_FULL, 1);
    host::sim::failFileStep(FileStep::Copy, L"C:\\u.txt", ERROR_DISK_FULL, 1);
    host::sim::failFileStep(FileStep::Link, L"C:\\v.txt", ERROR_DISK_FULL, 1);
    host::sim::failFileStep(FileStep::Flush, L"C:\\s.txt", ERROR_DISK_FULL, 1);
    EXPECT_FALSE(MoveFileW(L"C:\\s.txt", L"C:\\t.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_FALSE(CopyFileW(L"C:\\s.txt", L"C:\\u.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_FALSE(CreateHardLinkW(L"C:\\v.txt", L"C:\\s.txt", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    {
        CFile f(L"C:\\s.txt", CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
        try {
            f.Flush();
            ADD_FAILURE() << "the flush fault did not throw";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_DISK_FULL));
            e->Delete();
        }
        f.Flush();  // the fault is used up
    }
    EXPECT_TRUE(MoveFileExW(L"C:\\s.txt", L"C:\\t.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(CopyFileW(L"C:\\t.txt", L"C:\\u.txt", FALSE));
    EXPECT_TRUE(CreateHardLinkW(L"C:\\v.txt", L"C:\\t.txt", nullptr));
}

}  // namespace
