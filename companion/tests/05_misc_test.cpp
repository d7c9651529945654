// The string builder, the edit control and the critical-section guard.
#include <atomic>
#include <string>
#include <thread>

#include "companion_fixture.h"
#include "host/sim/ui.h"

TEST(StringBuilderTest, JoinsTextsInOrderWithoutCuttingLongOnes)
{
    CStringBuilder builder;
    const std::wstring longText(10000, L'x');
    // The second argument must not work as a length limit: the 10000-character text goes in whole
    // despite 4096, and the last text goes in despite 0. The null and the empty text add nothing.
    builder.Append(L"ab", 4096);
    builder.Append(nullptr, 4096);
    builder.Append(L"", 4096);
    builder.Append(longText.c_str(), 4096);
    builder.Append(L"中", 0);
    // Starts with other text, to show that GetString replaces the content rather than appending to
    // it.
    CString out = L"stale";
    builder.GetString(out);
    EXPECT_EQ(out.GetLength(), 2 + 10000 + 1);
    EXPECT_EQ(out.Left(3), CString(L"abx"));
    EXPECT_EQ(out.Right(2), CString(L"x中"));
}

TEST(EditCtrlTest, CopyAllPutsTheWholeTextOnTheClipboardAndKeepsTheSelection)
{
    host::sim::resetSession();
    CQzEditCtrl unattached;
    EXPECT_EQ(unattached.CopyAll(), 0) << "no window, nothing copied";
    EXPECT_FALSE(host::sim::clipboardHasText());

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    CQzEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 100, 100), &parent, 1000));
    edit.SetWindowText(L"line 1\r\nline 2");
    // Selects a single character, so copying the current selection would not do, and CopyAll has
    // to leave 2 and 3 in place afterwards.
    edit.SetSel(2, 3);
    EXPECT_EQ(edit.CopyAll(), 1);
    EXPECT_EQ(host::sim::clipboardText(), L"line 1\r\nline 2");
    int a = 0, b = 0;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    parent.DestroyWindow();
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
        // The attempt needs a second thread, since a critical section lets its owner in again and
        // a try from this thread would succeed.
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
    // A guard on null has nothing to enter or leave. It is destroyed at the end of the test, after
    // DeleteCriticalSection, so it must not touch the section.
    CQZ_RITICAL_SECTION nothing(nullptr);
    DeleteCriticalSection(&section);
}
