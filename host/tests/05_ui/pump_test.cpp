// The host's message loop: scripted clicks and keys become window messages, pass the
// registered filters in order (TRUE swallows), and only what reaches the host acts on
// the pending prompt. The messages the host saw are compared with the expected sequence.
#include "ui_fixture.h"

using namespace uitest;
using host::sim::SeenMessage;
using host::sim::Shown;

namespace {

std::vector<std::wstring> g_calls;
BOOL g_swallowRight = FALSE;

BOOL firstFilter(MSG* m)
{
    g_calls.push_back(L"first " + std::to_wstring(m->message));
    return m->message == WM_RBUTTONUP ? g_swallowRight : FALSE;
}

BOOL secondFilter(MSG* m)
{
    g_calls.push_back(L"second " + std::to_wstring(m->message));
    return FALSE;
}

// Swallows a right click and sends Enter to the command line instead.
BOOL enterOnRightClick(MSG* m)
{
    if (m->message != WM_RBUTTONUP)
        return FALSE;
    SendMessageW(acedGetAcadTextCmdLine()->m_hWnd, WM_CHAR, 13, 0);
    return TRUE;
}

BOOL swallowKeyS(MSG* m)
{
    return m->message == WM_KEYDOWN && m->wParam == 'S' ? TRUE : FALSE;
}

SHORT g_ctrlSeen = 0;
BOOL readKeys(MSG* m)
{
    if (m->message == WM_KEYDOWN)
        g_ctrlSeen = GetAsyncKeyState(VK_CONTROL);
    return FALSE;
}

class Pump : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_calls.clear();
        g_swallowRight = FALSE;
    }

    // The messages seen, without key-ups and button-downs, as "window:message[:wparam][!]".
    std::vector<std::wstring> seen(bool all = false) const
    {
        std::vector<std::wstring> out;
        for (const SeenMessage& m : host::sim::messagesSeen()) {
            if (!all && (m.message == WM_KEYUP || m.message == WM_LBUTTONUP || m.message == WM_RBUTTONDOWN))
                continue;
            std::wstring who = m.hwnd == view()           ? L"view"
                               : m.hwnd == commandLine()  ? L"cmdline"
                               : m.hwnd == palette()      ? L"palette"
                               : m.hwnd == acedGetAcadFrame()->m_hWnd ? L"frame"
                                                                      : L"other";
            std::wstring text = who + L":" + std::to_wstring(m.message);
            if (m.message == WM_CHAR || m.message == WM_KEYDOWN)
                text += L":" + std::to_wstring(m.wParam);
            if (m.swallowed)
                text += L"!";
            out.push_back(text);
        }
        return out;
    }

    static int getPoint(ads_point out)
    {
        return acedGetPoint(nullptr, L"\n点:", out);
    }
};

const std::wstring kRUp = std::to_wstring(WM_RBUTTONUP);
const std::wstring kRDown = std::to_wstring(WM_RBUTTONDOWN);
const std::wstring kLDown = std::to_wstring(WM_LBUTTONDOWN);
const std::wstring kChar = std::to_wstring(WM_CHAR);
const std::wstring kKeyDown = std::to_wstring(WM_KEYDOWN);

TEST_F(Pump, RightClickInTheViewWithoutFilterIsEnter)
{
    host::sim::inputRightClick();
    ads_point p = {7, 7, 7};
    EXPECT_EQ(getPoint(p), RTNONE);
    EXPECT_EQ(p[0], 7) << "Enter gives no point";
    EXPECT_EQ(seen(true), (std::vector<std::wstring>{L"view:" + kRDown, L"view:" + kRUp}));
}

TEST_F(Pump, FiltersRunInOrderAndTrueSwallows)
{
    ASSERT_TRUE(acedRegisterFilterWinMsg(firstFilter));
    ASSERT_TRUE(acedRegisterFilterWinMsg(secondFilter));
    EXPECT_FALSE(acedRegisterFilterWinMsg(firstFilter)) << "each filter is held once";
    EXPECT_FALSE(acedRegisterFilterWinMsg(nullptr));
    EXPECT_EQ(host::sim::filterCount(), 2);

    g_swallowRight = TRUE;
    host::sim::inputRightClick();
    host::sim::inputEnter();
    ads_point p;
    EXPECT_EQ(getPoint(p), RTNONE);
    EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"first " + kRDown, L"second " + kRDown, L"first " + kRUp}))
        << "the second filter never sees what the first swallowed";
    EXPECT_EQ(seen(), (std::vector<std::wstring>{L"view:" + kRUp + L"!"}));
    EXPECT_EQ(host::sim::pendingInput(), 0) << "the swallowed click answered nothing: the Enter after it did";

    EXPECT_TRUE(acedRemoveFilterWinMsg(firstFilter));
    EXPECT_FALSE(acedRemoveFilterWinMsg(firstFilter));
    EXPECT_EQ(host::sim::filterCount(), 1);
}

TEST_F(Pump, AFilterThatSendsEnterToTheCommandLineEndsThePrompt)
{
    ASSERT_TRUE(acedRegisterFilterWinMsg(enterOnRightClick));
    host::sim::inputRightClick();
    ads_point p;
    EXPECT_EQ(getPoint(p), RTNONE);
    EXPECT_EQ(seen(), (std::vector<std::wstring>{L"view:" + kRUp + L"!", L"cmdline:" + kChar + L":13"}));
}

TEST_F(Pump, LeftClickInTheViewAnswersThePointUnderTheCursor)
{
    host::sim::setScreenSize(1600, 900);
    host::sim::setView(50, 25, 90);  // 10 pixels a drawing unit
    host::sim::setDocWindowOrigin(40, 120);
    SetFocus(commandLine());
    host::sim::inputLeftClickAt(40 + 800 + 30, 120 + 450 - 20);
    ads_point p = {0, 0, 9};
    ASSERT_EQ(getPoint(p), RTNORM);
    EXPECT_NEAR(p[0], 53, 1e-9);
    EXPECT_NEAR(p[1], 27, 1e-9);
    EXPECT_EQ(GetFocus(), view()) << "the click gives the view the focus";
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 870);
    EXPECT_EQ(cursor.y, 550);
}

TEST_F(Pump, ClicksOutsideTheViewDoNotAnswer)
{
    const POINT overPalette{5, 300};
    host::sim::inputRightClickAt(overPalette.x, overPalette.y);
    host::sim::inputRightClickAt(host::sim::centreOf(commandLine()).x, host::sim::centreOf(commandLine()).y);
    host::sim::inputText(L"2,3");
    ads_point p;
    ASSERT_EQ(getPoint(p), RTNORM);
    EXPECT_EQ(p[0], 2) << "the typed point answered, not the clicks";
    EXPECT_EQ(seen(), (std::vector<std::wstring>{L"palette:" + kRUp, L"cmdline:" + kRUp}));
}

TEST_F(Pump, KeysTypedAtTheCommandLineEndWithEnter)
{
    SetFocus(view());
    for (int vk : {int('A'), int('B'), VK_BACK, int('C'), VK_RETURN})
        host::sim::inputKey(vk);
    ACHAR text[32] = L"sentinel";
    ASSERT_EQ(acedGetString(0, L"\n名称:", text), RTNORM);
    EXPECT_STREQ(text, L"ac");
    // The view hands the characters on to the command line.
    EXPECT_EQ(seen().front(), L"view:" + kKeyDown + L":65");
    EXPECT_EQ(seen()[1], L"view:" + kChar + L":97");
    EXPECT_EQ(seen()[2], L"cmdline:" + kChar + L":97");

    host::sim::inputKey(VK_ESCAPE);
    EXPECT_EQ(acedGetString(0, L"\n名称:", text), RTCAN);
}

TEST_F(Pump, ASwallowedKeyTypesNothing)
{
    ASSERT_TRUE(acedRegisterFilterWinMsg(swallowKeyS));
    host::sim::inputKey('S');
    host::sim::inputKey(VK_F4);
    host::sim::inputKey(VK_RETURN);
    ACHAR text[32] = L"sentinel";
    ASSERT_EQ(acedGetString(0, L"\n名称:", text), RTNORM);
    EXPECT_STREQ(text, L"") << "the swallowed S typed nothing; F4 types no character";
    EXPECT_EQ(seen().front(), L"view:" + kKeyDown + L":83!");
    EXPECT_EQ(seen()[1], L"view:" + kKeyDown + L":115");
}

TEST_F(Pump, KeyStateFollowsTheScript)
{
    ASSERT_TRUE(acedRegisterFilterWinMsg(readKeys));
    host::sim::pressKey(VK_CONTROL);
    host::sim::inputKey('Q');
    EXPECT_EQ(host::sim::runUserEvents(), 1);
    EXPECT_NE(g_ctrlSeen & 0x8000, 0);
    host::sim::releaseKey(VK_CONTROL);
    host::sim::inputKey(VK_CONTROL);
    host::sim::runUserEvents();
    EXPECT_NE(g_ctrlSeen & 0x8000, 0) << "the key reads as down while its own message is handled";
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0) << "and up after it";
}

TEST_F(Pump, EventsWithoutAPromptAnswerNothing)
{
    host::sim::inputRightClick();
    EXPECT_EQ(host::sim::runUserEvents(), 1);
    EXPECT_EQ(host::sim::pendingInput(), 0);
    ads_point p;
    EXPECT_EQ(getPoint(p), RTCAN) << "no answer is left for the prompt";
}

TEST_F(Pump, FailedRegistrationAnswersFalse)
{
    host::sim::failFilterRegistration();
    EXPECT_FALSE(acedRegisterFilterWinMsg(firstFilter));
    EXPECT_TRUE(acedRegisterFilterWinMsg(firstFilter));
}

TEST_F(Pump, PostedMessagesArriveWhenTheLoopRuns)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(w.PostMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"later")));
    EXPECT_EQ(w.GetWindowTextLength(), 0);
    host::sim::runPostedMessages();
    EXPECT_EQ(w.GetWindowTextLength(), 5);
    w.DestroyWindow();
    EXPECT_FALSE(PostMessageW(nullptr, WM_USER, 0, 0));
}

TEST_F(Pump, ResetForgetsFiltersEventsAndTheClipboard)
{
    acedRegisterFilterWinMsg(firstFilter);
    host::sim::inputKey('A');
    host::sim::setClipboardText(L"x");
    host::sim::resetSession();
    EXPECT_EQ(host::sim::filterCount(), 0);
    EXPECT_EQ(host::sim::pendingInput(), 0);
    EXPECT_FALSE(host::sim::clipboardHasText());
    EXPECT_TRUE(host::sim::messagesSeen().empty());
}

}  // namespace
