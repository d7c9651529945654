// The window-message filters through scripted clicks and keys in and out of the drawing
// view, nested and copied guards, the status bar of the selection switches and the
// Ctrl+Alt filter of the loaded module.
#include <host/sim/ed.h>
#include <host/sim/ui.h>
#include <host/sim/win.h>

#include "QzTestFixture.h"
#include "qzbase/editor/QzWinMsgFilter.h"
#include "qzbase/frame/QzModule.h"

using namespace QzCls::cad;
using host::sim::Shown;

namespace {

class WinMsgFilter : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        // The tests count every registered filter and expect exactly 1 with one guard and 0 after
        // it. A filter left from the module start would spoil these counts.
        ReleaseLoadTimeServices();
    }
protected:
    static HWND View() { return acedGetAcadDwgView()->m_hWnd; }
    static POINT ViewCentre() { return host::sim::centreOf(View()); }
    static POINT CommandLineCentre() { return host::sim::centreOf(acedGetAcadTextCmdLine()->m_hWnd); }
    // A point prompt: RTNORM, RTNONE (Enter) or RTCAN when the script runs dry.
    static int GetPoint(ads_point out = nullptr)
    {
        // Zeroed so that the copy to out does not read uninitialized values when the prompt ends
        // without a point.
        ads_point p = {0, 0, 0};
        const int rc = acedGetPoint(nullptr, L"\n点:", p);
        if (out != nullptr)
            std::copy(p, p + 3, out);
        return rc;
    }
    // Counts swallowed messages of every kind since the log was last cleared.
    static int Swallowed()
    {
        int n = 0;
        for (const auto& m : host::sim::messagesSeen())
            n += m.swallowed ? 1 : 0;
        return n;
    }
    // Counts carriage returns (character 13) delivered to the command line window, which is the
    // form in which a converted right click arrives.
    static int CommandLineEnters()
    {
        int n = 0;
        for (const auto& m : host::sim::messagesSeen())
            n += m.hwnd == acedGetAcadTextCmdLine()->m_hWnd && m.message == WM_CHAR && m.wParam == 13 ? 1 : 0;
        return n;
    }
};

TEST_F(WinMsgFilter, RightClickInTheViewIsSwallowedAndSentAsEnter)
{
    CRightBtForComplete guard;
    EXPECT_EQ(guard.HasClickRightBt(), 0);
    // The click is only queued here; it is played when GetPoint waits for input. The filter then
    // swallows the button-up, sets the flag and sends Enter to the command line, which ends the
    // prompt with RTNONE. If the button-up also reached the host, its own right-click handling
    // would answer Enter a second time.
    host::sim::inputRightClickAt(ViewCentre().x, ViewCentre().y);
    EXPECT_EQ(GetPoint(), RTNONE);
    EXPECT_EQ(guard.HasClickRightBt(), 1);
    EXPECT_EQ(Swallowed(), 1) << "the host never sees the button-up";
    EXPECT_EQ(CommandLineEnters(), 1);
}

TEST_F(WinMsgFilter, RightClickOverAPaletteOrTheCommandLineIsNotTurnedIntoEnter)
{
    CRightBtForComplete guard;
    host::sim::inputRightClickAt(5, ViewCentre().y);  // the docked palette
    host::sim::inputRightClickAt(CommandLineCentre().x, CommandLineCentre().y);
    // Queued behind the two clicks. The prompt gets as far as this point only if neither click
    // ended it with Enter.
    host::sim::inputPoint(1, 2);
    ads_point p;
    EXPECT_EQ(GetPoint(p), RTNORM);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(guard.HasClickRightBt(), 0);
    EXPECT_EQ(Swallowed(), 0);
    EXPECT_EQ(CommandLineEnters(), 0);
}

TEST_F(WinMsgFilter, RightClickWhileAnotherWindowHasTheFocusPasses)
{
    CRightBtForComplete guard;
    // The click is inside the view, so only the focus differs from the swallowed case. RTNONE
    // looks the same either way; the flag and the swallowed count show that the filter kept out of
    // it.
    SetFocus(acedGetAcadTextCmdLine()->m_hWnd);
    host::sim::inputRightClickAt(ViewCentre().x, ViewCentre().y);
    EXPECT_EQ(GetPoint(), RTNONE) << "the host's own right click still answers Enter";
    EXPECT_EQ(guard.HasClickRightBt(), 0);
    EXPECT_EQ(Swallowed(), 0);
}

TEST_F(WinMsgFilter, NestedGuardsRegisterOnceAndTheOuterRemoves)
{
    {
        CRightBtForComplete outer;
        EXPECT_EQ(host::sim::filterCount(), 1);
        {
            CRightBtForComplete inner;
            // The guards share a static count. The inner one raises it to 2 but adds no second
            // filter.
            EXPECT_EQ(CRightBtForComplete::s_ObjCount, 2);
            EXPECT_EQ(host::sim::filterCount(), 1);
            host::sim::inputRightClick();
            EXPECT_EQ(GetPoint(), RTNONE);
            // The outer guard registered the filter, yet the inner one reports the click, so the
            // flag is shared by the guards and not kept in each.
            EXPECT_EQ(inner.HasClickRightBt(), 1);
        }
        EXPECT_EQ(outer.HasClickRightBt(), 0) << "any guard's end clears the flag";
        EXPECT_EQ(host::sim::filterCount(), 1) << "the inner guard did not register, so it does not remove";
    }
    EXPECT_EQ(CRightBtForComplete::s_ObjCount, 0);
    EXPECT_EQ(host::sim::filterCount(), 0);
}

TEST_F(WinMsgFilter, ACopiedGuardNeverRemovesAFilterItDidNotRegister)
{
    {
        CRightBtForComplete original;
        {
            // The copy must be counted, since its destructor lowers the count, but it must not
            // take over the mark of having registered. Otherwise its end would remove the filter
            // that the original still relies on.
            CRightBtForComplete copy(original);
            CRightBtForComplete assigned;
            // Assignment creates no guard, so the count stays at the three objects, and the
            // registration mark must not be carried over here either.
            assigned = original;
            EXPECT_EQ(CRightBtForComplete::s_ObjCount, 3);
        }
        EXPECT_EQ(CRightBtForComplete::s_ObjCount, 1);
        EXPECT_EQ(host::sim::filterCount(), 1) << "the original's filter is still there";
        // The filter is also tried with a click, as the count alone would not show that it still
        // works.
        host::sim::inputRightClick();
        EXPECT_EQ(GetPoint(), RTNONE);
        EXPECT_EQ(original.HasClickRightBt(), 1);
    }
    EXPECT_EQ(host::sim::filterCount(), 0);
    EXPECT_EQ(CRightBtForComplete::s_ObjCount, 0);
}

TEST_F(WinMsgFilter, AFailedRegistrationIsNeverRemoved)
{
    // Has to come before the guard, which registers in its constructor.
    host::sim::failFilterRegistration();
    {
        CRightBtForComplete guard;
        EXPECT_EQ(host::sim::filterCount(), 0);
        host::sim::inputRightClick();
        EXPECT_EQ(GetPoint(), RTNONE) << "the host's own right click";
        EXPECT_EQ(guard.HasClickRightBt(), 0);
    }
    EXPECT_EQ(CRightBtForComplete::s_ObjCount, 0);
}

TEST_F(WinMsgFilter, LeftClickInTheViewRecordsItsWorldPointAndReachesTheHost)
{
    // The same geometry as in the view tests: 30 pixels right of the centre and 20 above it, at 10
    // pixels a unit, is (53, 27) in the world.
    host::sim::setScreenSize(1600, 900);
    host::sim::setView(50, 25, 90);  // 10 pixels a drawing unit
    host::sim::setDocWindowOrigin(40, 120);
    CGetMousePostionWhenClickLB guard;
    host::sim::inputLeftClickAt(40 + 800 + 30, 120 + 450 - 20);
    ads_point p;
    ASSERT_EQ(GetPoint(p), RTNORM) << "the click still answers the prompt";
    // The start value shows that all three coordinates are written, z with 0.
    AcGePoint3d recorded(9, 9, 9);
    guard.GetPosition(recorded);
    EXPECT_NEAR(recorded.x, 53, 1e-9);
    EXPECT_NEAR(recorded.y, 27, 1e-9);
    EXPECT_EQ(recorded.z, 0);
    EXPECT_NEAR(p[0], 53, 1e-9);

    // Outside the view nothing is recorded.
    host::sim::inputLeftClickAt(CommandLineCentre().x, CommandLineCentre().y);
    // Plays the queued click without a prompt. The guard goes on reporting the last point clicked
    // in the view.
    host::sim::runUserEvents();
    guard.GetPosition(recorded);
    EXPECT_NEAR(recorded.x, 53, 1e-9);
}

class SelStatus : public WinMsgFilter {
protected:
    // Plays the keys at once, without a prompt, so the state can be checked right after the call.
    static void Keys(std::initializer_list<int> keys)
    {
        for (int k : keys)
            host::sim::inputKey(k);
        host::sim::runUserEvents();
    }
    static int KeyDownsSwallowed()
    {
        int n = 0;
        // Restricted to key-down messages, so a key counts once whatever other messages its press
        // produces.
        for (const auto& m : host::sim::messagesSeen())
            n += m.message == WM_KEYDOWN && m.swallowed ? 1 : 0;
        return n;
    }
};

TEST_F(SelStatus, TheBarShowsHelpCountAndState)
{
    CSelStatus guard;
    // The bar text is made of the key help, the number selected and, in the brackets, add or
    // remove followed by different or same name. Type help and type state appear only once T is
    // supported.
    EXPECT_EQ(guard.SetHasInfo(3, L"柱"), 1);
    EXPECT_EQ(host::sim::statusBarText(), L"S：同名称，Tab：切换[增加/移除]，已选3个，<<增加-异名>>");
    // A negative count is refused as a whole: the answer is 0, and neither the count, the name nor
    // the bar changes.
    EXPECT_EQ(guard.SetHasInfo(-1, L"梁"), 0);
    EXPECT_EQ(host::sim::statusBarText(), L"S：同名称，Tab：切换[增加/移除]，已选3个，<<增加-异名>>");
    EXPECT_EQ(CSelStatus::s_strSelType.str(), L"柱");

    CSelStatus::SetSupportT(1);
    guard.SetSameTypeStatus(1);
    EXPECT_EQ(host::sim::statusBarText(), L"S：同名称，Tab：切换[增加/移除]，已选3个，<<增加-异名>>")
        << "setters do not refresh the bar";
    // Zero is a valid count. This call rebuilds the bar and so brings up the two settings made
    // above.
    guard.SetHasInfo(0, L"");
    EXPECT_EQ(host::sim::statusBarText(), L"T：同类型，S：同名称，Tab：切换[增加/移除]，已选0个，<<增加-同型-异名>>");
}

TEST_F(SelStatus, KeysSwitchTheStatesAndOnlySAndTAreSwallowed)
{
    CSelStatus guard;
    // Each Shift flips the same-name state, so two presses cancel out.
    Keys({VK_SHIFT, VK_SHIFT});
    EXPECT_EQ(guard.IsSelForSameSortStatus(), 0) << "Shift twice leaves same name as it was";
    Keys({VK_TAB});
    EXPECT_EQ(guard.IsSelForRemoveStatus(), 1);
    // A key refreshes the bar by itself, unlike the setters.
    EXPECT_EQ(host::sim::statusBarText(), L"S：同名称，Tab：切换[增加/移除]，已选0个，<<移除-异名>>");
    Keys({'T'});
    // While T is not supported, the key changes nothing and goes on to the host, so it can still
    // be typed at a prompt.
    EXPECT_EQ(guard.IsSelForSameTypeStatus(), 0) << "T is disabled";
    EXPECT_EQ(KeyDownsSwallowed(), 0);
    Keys({'S'});
    EXPECT_EQ(guard.IsSelForSameSortStatus(), 1);
    // S switches same type on along with same name, even though T itself is disabled here.
    EXPECT_EQ(guard.IsSelForSameTypeStatus(), 1);
    EXPECT_EQ(KeyDownsSwallowed(), 1);
    Keys({VK_F4, VK_F5});
    EXPECT_EQ(KeyDownsSwallowed(), 1) << "F4 and F5 reach the host";

    CSelStatus::SetSupportT(1);
    // Cleared first because S has set it; otherwise the T key would not show its own effect.
    guard.SetSameTypeStatus(0);
    Keys({'T'});
    EXPECT_EQ(guard.IsSelForSameTypeStatus(), 1);
    // The log is not cleared within this test, so this is the S from above plus the T.
    EXPECT_EQ(KeyDownsSwallowed(), 2);
    EXPECT_EQ(host::sim::statusBarText(), L"T：同类型，S：同名称，Tab：切换[增加/移除]，已选0个，<<移除-同型-同名>>");
}

TEST_F(SelStatus, ASwallowedSTypesNothingAtThePrompt)
{
    CSelStatus guard;
    // The int casts give the list elements one type, which the deduction of the initializer list
    // requires. Return ends the prompt. Had S got through, the text would be "sa".
    for (int k : {int('S'), int('A'), VK_RETURN})
        host::sim::inputKey(k);
    ACHAR text[16] = L"sentinel";
    ASSERT_EQ(acedGetString(0, L"\n名称:", text), RTNORM);
    EXPECT_STREQ(text, L"a");
}

TEST_F(SelStatus, AnyGuardsEndResetsEverySwitchAndEmptiesTheBar)
{
    {
        CSelStatus guard;
        CSelStatus::SetSupportT(1);
        guard.SetHasInfo(2, L"墙");
        // Moves the switches away from 0 first, so that the zeros below come from the guard's end.
        // The state is static and would otherwise carry over into the next selection.
        Keys({VK_TAB, 'S'});
    }
    EXPECT_EQ(CSelStatus::s_bSelForRemoveStatus, 0);
    EXPECT_EQ(CSelStatus::s_bSelForSameSortStatus, 0);
    EXPECT_EQ(CSelStatus::s_bSelForSameTypeStatus, 0);
    EXPECT_EQ(CSelStatus::GetSupportT(), 0);
    EXPECT_EQ(CSelStatus::s_nSelCount, 0);
    EXPECT_TRUE(CSelStatus::s_strSelType.IsEmpty());
    EXPECT_EQ(host::sim::statusBarText(), L"");
    EXPECT_EQ(CSelStatus::s_ObjCount, 0);
    EXPECT_EQ(host::sim::filterCount(), 0);
}

// The module start makes the Ctrl+Alt singleton; the unload releases it.
class CtrlAlt : public WinMsgFilter {
protected:
    void SetUp() override
    {
        WinMsgFilter::SetUp();
        // Has to follow the base SetUp, which releases what the module start made. The tests then
        // find exactly one filter, that of the singleton.
        CCtrlAltMouse::Instance();
    }
};

TEST_F(CtrlAlt, CtrlAltLeftClickIsSwallowedWhileTheModuleIsLoaded)
{
    ASSERT_NE(CCtrlAltMouse::m_pInstance, nullptr);
    // A second call returns the same object, and the count of 1 below shows that it registered
    // nothing more.
    EXPECT_EQ(CCtrlAltMouse::Instance(), CCtrlAltMouse::m_pInstance);
    EXPECT_EQ(host::sim::filterCount(), 1);
    EXPECT_EQ(CCtrlAltMouse::m_bRegisterOkForCtrlAltMouse, 1);
    host::sim::pressKey(VK_CONTROL);
    host::sim::pressKey(VK_MENU);
    host::sim::inputLeftClickAt(CommandLineCentre().x, CommandLineCentre().y);
    host::sim::runUserEvents();
    EXPECT_EQ(Swallowed(), 1) << "anywhere in the host's windows";
    // Ctrl stays down, so the next click tests that one of the two keys is not enough. The log is
    // then cleared so that the first click is not counted again.
    host::sim::releaseKey(VK_MENU);
    host::sim::clearMessagesSeen();
    host::sim::inputLeftClickAt(ViewCentre().x, ViewCentre().y);
    EXPECT_EQ(GetPoint(), RTNORM) << "Ctrl+left click is not swallowed";
    EXPECT_EQ(Swallowed(), 0);
}

TEST_F(CtrlAlt, CtrlAltFilterTestsKeysHeldNowNotPressedEarlier)
{
    // Ctrl and Alt were pressed and let go before the click: GetAsyncKeyState still
    // reports those presses in its low bit, but neither key is down.
    host::sim::pressKey(VK_CONTROL);
    host::sim::pressKey(VK_MENU);
    // The filter must look at the high bit, which tells that a key is down now. Testing the whole
    // result for nonzero would swallow this plain click.
    host::sim::releaseAllKeys();
    host::sim::inputLeftClickAt(ViewCentre().x, ViewCentre().y);
    EXPECT_EQ(GetPoint(), RTNORM);
    EXPECT_EQ(Swallowed(), 0);
}

TEST_F(CtrlAlt, UnloadRemovesTheCtrlAltFilter)
{
    // Calls the module's entry point directly with the unload message. The instance, its filter
    // and its count must all go, because a filter still registered would point into unloaded code.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(CCtrlAltMouse::m_pInstance, nullptr);
    EXPECT_EQ(host::sim::filterCount(), 0);
    EXPECT_EQ(CCtrlAltMouse::s_ObjCount, 0);
}

TEST_F(WinMsgFilter, SendCompleteCmdEndsThePromptAndAnswersZeroWithoutACommandLine)
{
    EXPECT_EQ(QzFun::cad::SendCompleteCmd(), 0) << "no prompt waits: the command line takes it and answers 0";
    EXPECT_EQ(CommandLineEnters(), 1);
    // Both calls answer 0, so the return value cannot tell them apart; the number of Enters does.
    host::sim::setCommandLine(false);
    EXPECT_EQ(QzFun::cad::SendCompleteCmd(), 0) << "no command line: nothing is sent";
    // Restored before counting, because CommandLineEnters needs the command line window to compare
    // with. The count still being 1 shows that the second call sent nothing.
    host::sim::setCommandLine(true);
    EXPECT_EQ(CommandLineEnters(), 1);
}

}  // namespace
