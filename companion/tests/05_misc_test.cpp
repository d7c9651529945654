// The string builder, the edit control and the critical-section guard.
#include <atomic>
#include <string>
#include <thread>

#include "companion_fixture.h"

TEST(StringBuilderTest, JoinsTextsInOrderWithoutCuttingLongOnes)
{
    CStringBuilder builder;
    const std::wstring longText(10000, L'x');
    builder.Append(L"ab", 4096);
    builder.Append(nullptr, 4096);
    builder.Append(L"", 4096);
    builder.Append(longText.c_str(), 4096);
    builder.Append(L"中", 0);
    CString out = L"stale";
    builder.GetString(out);
    EXPECT_EQ(out.GetLength(), 2 + 10000 + 1);
    EXPECT_EQ(out.Left(3), CString(L"abx"));
    EXPECT_EQ(out.Right(2), CString(L"x中"));
}

TEST(EditCtrlTest, CopyAllFailsLoudlyWhileTheHostHasNoClipboard)
{
    host::sim::resetSession();
    CQzEditCtrl edit;
    edit.SetWindowText(L"line 1\r\nline 2");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"line 1\r\nline 2"));
    EXPECT_EQ(edit.CopyAll(), 0);
    const auto notes = host::sim::shown(host::sim::Shown::Note);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(L"CopyAll"), std::wstring::npos);
}

TEST(CriticalSectionGuardTest, TheScopeIsExclusive)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    std::atomic<bool> inside{false};
    std::atomic<bool> otherEntered{false};
    {
        CQZ_RITICAL_SECTION guard(&section);
        inside = true;
        std::thread other([&] {
            otherEntered = TryEnterCriticalSection(&section) != FALSE;
            if (otherEntered)
                LeaveCriticalSection(&section);
        });
        other.join();
        EXPECT_FALSE(otherEntered) << "held while the guard lives";
        {
            CQZ_RITICAL_SECTION nested(&section);  // the same thread may enter again
        }
    }
    std::thread after([&] {
        otherEntered = TryEnterCriticalSection(&section) != FALSE;
        if (otherEntered)
            LeaveCriticalSection(&section);
    });
    after.join();
    EXPECT_TRUE(otherEntered) << "free after the guard";
    CQZ_RITICAL_SECTION nothing(nullptr);
    DeleteCriticalSection(&section);
}
