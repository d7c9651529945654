// Windows paths name files without regard to case below the drive letter, as the
// platform does: an existing file or folder is found whatever case the caller uses, and
// a new one keeps the case it was created with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Each test creates a file or folder under one spelling and reaches it under another, through
// CFile, the Win32 calls and the simulator's own helpers, which must all agree on one real file.
// TearDown reads the open-file count before it resets the session, so the count belongs to the
// test that just ran. The reset on both sides keeps files of one test from being found by the
// next.
class PathCase : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override
    {
        EXPECT_EQ(host::sim::openFileCount(), 0) << "a file was left open";
        host::sim::resetSession();
    }
};

TEST_F(PathCase, RegressionAnExistingFileIsFoundWhateverTheCase)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\Data", nullptr));
    {
        CFile f;
        ASSERT_TRUE(f.Open(L"C:\\Data\\a.dwg", CFile::modeCreate | CFile::modeWrite));
        f.Write("drawing", 7);
        f.Close();
    }
    // Both spellings must resolve to one real path, also for the folder part and the drive letter.
    EXPECT_EQ(host::sim::realPath(L"c:\\DATA\\A.DWG"), host::sim::realPath(L"C:\\Data\\a.dwg"));
    EXPECT_EQ(GetFileAttributesW(L"c:\\DATA\\A.DWG"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(L"C:\\data"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    CFile f;
    ASSERT_TRUE(f.Open(L"c:/DATA/A.DWG", CFile::modeRead));
    // Zeroed, so the 7 bytes read are followed by a terminator and can be compared as a string.
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 7u);
    EXPECT_EQ(std::string(buf), "drawing");
    f.Close();

    EXPECT_FALSE(CreateDirectoryW(L"C:\\DATA", nullptr)) << "the folder is there already";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Deletes under a third spelling; the check that follows uses the original one to show that no
    // second file was left.
    EXPECT_TRUE(DeleteFileW(L"C:\\data\\A.dwg"));
    EXPECT_EQ(GetFileAttributesW(L"C:\\Data\\a.dwg"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PathCase, ANewFileKeepsTheCaseItWasCreatedWith)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\Data", nullptr));
    host::sim::writeFile(L"c:\\data\\New Plan.DXF", "x");
    // The file was written through c:\data although the folder was made as Data, so the real path
    // shows which part kept which case.
    const std::string real = host::sim::realPath(L"C:\\Data\\New Plan.DXF");
    EXPECT_EQ(std::filesystem::path(real).filename().string(), "New Plan.DXF");
    EXPECT_EQ(std::filesystem::path(real).parent_path().filename().string(), "Data")
        << "the folder keeps the case it was made with";
    std::string bytes;
    EXPECT_TRUE(host::sim::readFile(L"C:\\DATA\\NEW PLAN.dxf", bytes));
    EXPECT_EQ(bytes, "x");
}

TEST_F(PathCase, SharesAndTheirFilesIgnoreCaseToo)
{
    // On a share the server and share names are matched without regard to case too, not just the
    // path below them.
    host::sim::writeFile(L"\\\\Srv\\Share\\f.txt", "y");
    std::string bytes;
    EXPECT_TRUE(host::sim::readFile(L"\\\\SRV\\share\\F.TXT", bytes));
    EXPECT_EQ(bytes, "y");
}

TEST_F(PathCase, OpeningOneFileUnderTwoCasesFollowsTheSharingRules)
{
    host::sim::writeFile(L"C:\\lock.txt", "z");
    CFile first;
    ASSERT_TRUE(first.Open(L"C:\\lock.txt", CFile::modeWrite | CFile::shareExclusive));
    CFile second;
    // The sharing check has to go by the file found, not by the text of the path; otherwise the
    // second spelling would slip past the exclusive open.
    EXPECT_FALSE(second.Open(L"C:\\LOCK.TXT", CFile::modeRead)) << "the same file, opened exclusively";
    first.Close();
    // A CFile whose Open failed can be opened again.
    ASSERT_TRUE(second.Open(L"C:\\LOCK.TXT", CFile::modeRead)) << "free again";
    second.Close();
}

}  // namespace
