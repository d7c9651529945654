// A session reset brings the whole Win32 subset back to a just-started host.
#include <gtest/gtest.h>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// The first test changes one setting after another, resets once and then reads each back through
// the ordinary Win32, CTime and CFile calls. All changes have to come before that reset, and a
// check that needs a file or a box makes a new one afterwards. The second test covers the file
// helpers that the first relies on.
TEST(Session, ResetRestoresEveryWin32Setting)
{
    host::sim::resetSession();
    ASSERT_TRUE(host::sim::setAnsiCodePage(1252));
    host::sim::setClock({2030, 1, 1, 0, 0, 0, 0});
    host::sim::failLocalTime(true);
    host::sim::setUtcOffsetMinutes(-300);
    ASSERT_TRUE(CreateDirectoryW(L"C:\\d", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\d"));
    host::sim::writeFile(L"C:\\d\\f", "x");
    // The file does not exist yet; it is written after the reset, so the later open can fail only
    // if this fault is still set.
    host::sim::failFileOpen(L"C:\\g", host::sim::FileAccess::Read);
    host::sim::answerMessageBox(IDCANCEL);
    HINSTANCE m = host::sim::registerModule(L"C:\\m\\M.arx");
    AfxMessageBox(L"shown");

    host::sim::resetSession();

    EXPECT_EQ(GetACP(), 936u);
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wHour, 7) << "offset back at UTC+8";
    // Goes through the conversion that failLocalTime had made fail, unlike GetLocalTime above.
    EXPECT_EQ(CTime::GetCurrentTime().GetHour(), 7) << "local conversion works again";
    wchar_t cwd[8];
    // Three characters without the terminator, the length of a drive root such as C:\.
    EXPECT_EQ(GetCurrentDirectoryW(8, cwd), 3u);
    EXPECT_FALSE(PathFileExistsW(L"C:\\d\\f"));
    host::sim::writeFile(L"C:\\g", "y");
    CFile f;
    EXPECT_TRUE(f.Open(L"C:\\g", CFile::modeRead)) << "faults cleared";
    f.Close();
    EXPECT_EQ(AfxMessageBox(L"x", MB_OKCANCEL), IDOK) << "scripted answers cleared";
    // Counts just the box of the line before; the one shown ahead of the reset is gone.
    EXPECT_EQ(host::sim::messageBoxes().size(), 1u);
    wchar_t name[32];
    // The variable still holds the old handle, but the module behind it is no longer loaded.
    EXPECT_EQ(GetModuleFileNameW(m, name, 32), 0u) << "only the host application is loaded";
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
}

TEST(Session, WriteFileMakesItsFolders)
{
    host::sim::resetSession();
    // Neither folder exists on this drive beforehand, so the write succeeds only if both levels
    // are created.
    EXPECT_TRUE(host::sim::writeFile(L"E:\\a\\b\\c.txt", "abc"));
    std::string bytes;
    EXPECT_TRUE(host::sim::readFile(L"E:\\a\\b\\c.txt", bytes));
    EXPECT_EQ(bytes, "abc");
    EXPECT_FALSE(host::sim::readFile(L"E:\\a\\missing", bytes));
}

}  // namespace
