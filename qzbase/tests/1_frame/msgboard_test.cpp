// The message board driven through its messages and menu: appended text exactly as
// stored (line ends), levels, copy, paste, clear, the echo on and off, close only hides;
// creation from the module's resources with the stack balanced, and its failure.
#include <companion/QZBaseOpr.h>
#include <host/sim/ap.h>
#include <host/sim/ui.h>
#include <host/sim/win.h>

#include "QzTestFixture.h"
#include "qzbase/frame/MsgBoard.h"
#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzDebugMsg.h"
#include "qzbase/frame/QzModule.h"

using QzCls::oth::CDebugInfo;
using QzCls::oth::CManagerMsgOutType;
using host::sim::Shown;
namespace Ids = QzMsgBoardIds;

namespace {

class MsgBoard : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        // Has to follow the base SetUp. The tests compare the tracker's live count and the number
        // of module windows with zero, so what the load brought up is released before they begin.
        ReleaseLoadTimeServices();
    }
    static CDebugInfo Message(const wchar_t* text, QZE::eErrorLevel_T level = QZE::eHigh)
    {
        CDebugInfo info;
        info.SetContext(text);
        info.SetErrorLevel(level);
        return info;
    }
    // Reads the edit control itself, so the tests compare what the board really holds, with CR LF
    // as stored.
    static std::wstring BoardText(CMsgBoard* board)
    {
        CString text;
        board->m_editCtrl.GetWindowText(text);
        return text.str();
    }
    static HWND Handle(CMsgBoard* board) { return board->GetSafeHwnd(); }
    static std::wstring CommandLine() { return host::sim::commandLine(); }
};

TEST_F(MsgBoard, AppendedLineEndsAreStoredAsTheRuleSays)
{
    // The rule works on each piece that ends in LF: the piece is cut at its first CR and closed
    // with CR LF. For "a \r  \nb" the piece "a \r  " becomes "a ", then CR LF, then "b" follows.
    // Whatever stands after the last LF is taken as it is, so a CR survives there.
    struct Case {
        const char* name;
        const wchar_t* appended;
        const wchar_t* stored;
    } cases[] = {
        {"LF alone", L"a\nb", L"a\r\nb"},
        {"CR LF kept", L"a\r\nb\r\n", L"a\r\nb\r\n"},
        {"text after a lone CR dropped", L"x\ry\n", L"x\r\n"},
        {"blanks between CR and LF go", L"a \r  \nb", L"a \r\nb"},
        {"CR after the last LF kept", L"a\nb\r", L"a\r\nb\r"},
        {"no LF: unchanged", L"x\ry", L"x\ry"},
        {"blank-only line", L"a\n  \n", L"a\r\n  \r\n"},
        {"leading LF", L"\nz", L"\r\nz"},
    };
    for (const Case& c : cases) {
        // Every case gets a new board, since text accumulates on an existing one and the
        // comparison is with the whole content.
        CMsgBoard* board = GetMsgBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->AppendMsg(Message(c.appended)), RTNORM) << c.name;
        EXPECT_EQ(BoardText(board), c.stored) << c.name;
        DestroyMsgBoard();
    }
}

TEST_F(MsgBoard, AppendingShowsTheEndAndKeepsWhatWasThere)
{
    CMsgBoard* board = GetMsgBoard();
    ASSERT_NE(board, nullptr);
    board->AppendMsg(Message(L"a\nb"));
    // Appending does not start a new line by itself. The leading LF does, so "c" becomes the third
    // line instead of joining "b".
    board->AppendMsg(Message(L"\nc"));
    EXPECT_EQ(BoardText(board), L"a\r\nb\r\nc");
    EXPECT_EQ(board->m_editCtrl.GetLineCount(), 3) << "two lines were shown for the first message";
    // Line indexes start at 0, so 2 is the third and last line.
    EXPECT_EQ(board->m_editCtrl.GetFirstVisibleLine(), 2) << "scrolled down to the end";
}

TEST_F(MsgBoard, TheBoardIsMadeHiddenFromTheModulesMenuWithItsCaptionAndIcon)
{
    // Checked before the board exists: the menu has to be in the module's resources in this
    // language, as the captions compared below are Chinese.
    EXPECT_EQ(host::sim::menuResourceLanguage(m_module, Ids::kMenu),
              MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    CMsgBoard* board = GetMsgBoard();
    ASSERT_NE(board, nullptr);
    // A second call hands out the same board, so callers may ask for it each time instead of
    // keeping the pointer.
    EXPECT_EQ(GetMsgBoard(), board);
    EXPECT_EQ(host::sim::resourceStackDepth(), 0) << "pushed and popped";
    // Loading the menu needs the module's resources for a moment. Afterwards the host's must be
    // current again, or the host would look up its own resources in the wrong module.
    EXPECT_EQ(host::sim::currentResourceHandle(), host::sim::hostModule());
    EXPECT_FALSE(board->IsWindowVisible());
    EXPECT_EQ(board->GetStyle() & 0xCF8000, 0xCF8000u);
    CString caption;
    board->GetWindowText(caption);
    EXPECT_EQ(caption.str(), L"调试信息板");
    EXPECT_EQ(board->GetIcon(FALSE), acedGetAcadFrame()->GetIcon(FALSE));
    EXPECT_STREQ(board->GetRuntimeClass()->m_lpszClassName, "CMsgBoard");
    // An object created by class name is an extra board that belongs to the caller, hence the
    // delete below. Its destruction must not clear the pointer to the module's own board.
    CObject* byName = CRuntimeClass::CreateObject("CMsgBoard");
    ASSERT_NE(byName, nullptr) << "creatable at run time by class name";
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    delete byName;
    EXPECT_EQ(GetMsgBoard(), board) << "another board object leaves the module's board alone";
    // Getting the very member back shows that m_editCtrl is attached to the child window with this
    // id, and is not a second wrapper around it.
    EXPECT_EQ(board->GetDlgItem(Ids::kTextArea), &board->m_editCtrl);
    EXPECT_EQ(board->m_editCtrl.GetStyle(), 0x50B000C4u);

    struct Item {
        UINT id;
        const wchar_t* caption;
    } items[] = {{Ids::kCopyAll, L"复制所有"}, {Ids::kCopy, L"复制"},         {Ids::kPaste, L"粘贴"},
                 {Ids::kClearAll, L"清除所有"}, {Ids::kLevelLow, L"low"},     {Ids::kLevelMedium, L"medium"},
                 {Ids::kLevelHigh, L"hight"},   {Ids::kLevelVeryHigh, L"very hight"},
                 {Ids::kLevelUrgent, L"urgent"}, {Ids::kEchoToCommandLine, L"->cad命令行"},
                 {Ids::kEchoToFile, L"->文件"}};
    for (const Item& item : items)
        EXPECT_EQ(host::sim::menuItemText(Handle(board), item.id), item.caption) << item.id;
    // The framework greys a command that has no handler, so the entry is visible but cannot be
    // chosen.
    EXPECT_NE(host::sim::menuItemState(Handle(board), Ids::kEchoToFile) & MF_GRAYED, 0u) << "no handler";
    EXPECT_FALSE(host::sim::chooseMenuItem(Handle(board), Ids::kEchoToFile));
}

TEST_F(MsgBoard, ShowHideAndTheCloseBoxOnlyHides)
{
    // Setting the visibility does not make a board: without one the call answers 0. ShowMsgBoard
    // on the next line is what creates it.
    EXPECT_EQ(SetMsgBoardVisible(1), 0) << "no board yet";
    ASSERT_EQ(QzFun::oth::ShowMsgBoard(), 1);
    CMsgBoard* board = GetMsgBoard();
    EXPECT_TRUE(board->IsWindowVisible());
    // The close box must leave both the window and the object alive, because the same pointer and
    // handle are used to show the board again below.
    host::sim::closeWindow(Handle(board));
    EXPECT_TRUE(IsWindow(Handle(board)));
    EXPECT_FALSE(board->IsWindowVisible());
    // Taken before the two calls below. Each of them asks for one repaint, whether it shows or
    // hides, which gives the + 2.
    const int repaints = host::sim::repaintCount(Handle(board));
    EXPECT_EQ(SetMsgBoardVisible(1), 1);
    EXPECT_TRUE(board->IsWindowVisible());
    // The argument is not a plain true or false: 1 shows the board, while 7 hides it and still
    // answers 1.
    EXPECT_EQ(SetMsgBoardVisible(7), 1);
    EXPECT_FALSE(board->IsWindowVisible());
    EXPECT_EQ(host::sim::repaintCount(Handle(board)), repaints + 2);
}

TEST_F(MsgBoard, LevelsAreCheckedStoredAndRespected)
{
    // Has to come before GetMsgBoard, because the board takes its level from the configuration
    // when it is made.
    QzBaseConfig::Instance()->SetMsgBoardLevel(3);
    CMsgBoard* board = GetMsgBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_nLevel, 3) << "the stored level at creation";
    const HWND h = Handle(board);
    EXPECT_NE(host::sim::menuItemState(h, Ids::kLevelHigh) & MF_CHECKED, 0u);
    // Choosing a level does three things checked below: it writes the value to the configuration,
    // moves the check mark and changes what gets through.
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kLevelVeryHigh));
    EXPECT_EQ(QzBaseConfig::Instance()->GetValueI(L"OutMsg", L"eErrorLevel"), 4);
    const UINT levels[] = {Ids::kLevelLow, Ids::kLevelMedium, Ids::kLevelHigh, Ids::kLevelVeryHigh,
                           Ids::kLevelUrgent};
    // The check marks act as one group: after level 4 was chosen, index 3 is checked and the mark
    // on "high" is gone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(host::sim::menuItemState(h, levels[i]) & MF_CHECKED, i == 3 ? MF_CHECKED : 0u) << i;

    // The echo is switched on so that one pair of messages tests both outputs. The level is now 4:
    // eHigh, level 3, is dropped on both, while eVeryHigh equals the limit and passes.
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kEchoToCommandLine));
    QzFun::oth::QzAcutPrintf_T(QZE::eHigh, L"%s", L"dropped");
    QzFun::oth::QzAcutPrintf_T(QZE::eVeryHigh, L"%s", L"shown");
    EXPECT_EQ(BoardText(board).find(L"dropped"), std::wstring::npos);
    EXPECT_NE(BoardText(board).find(L"shown"), std::wstring::npos);
    EXPECT_EQ(CommandLine().find(L"dropped"), std::wstring::npos);
    EXPECT_NE(CommandLine().find(L"shown"), std::wstring::npos);
}

TEST_F(MsgBoard, TheEchoSwitchesOnAndOffWithTheSameObject)
{
    // Each printed message carries the time, and the test compares whole strings, so the clock has
    // to stand still.
    host::sim::setClock({2009, 2, 4, 14, 5, 9, 0});
    CMsgBoard* board = GetMsgBoard();
    const HWND h = Handle(board);
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kEchoToCommandLine));
    // Remembered to compare with later. The echo object does not belong to the on state: switching
    // off clears the board's pointer, and switching on again must bring back this same object.
    COutToCad* echo = board->m_pOutToCad;
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo, GetOutToCad());
    EXPECT_NE(host::sim::menuItemState(h, Ids::kEchoToCommandLine) & MF_CHECKED, 0u);
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kEchoToCommandLine));
    EXPECT_EQ(board->m_pOutToCad, nullptr);
    EXPECT_EQ(host::sim::menuItemState(h, Ids::kEchoToCommandLine) & MF_CHECKED, 0u);
    QzFun::oth::QzAcutPrintf_T(QZE::eHigh, L"%s", L"board only");
    EXPECT_EQ(CommandLine(), L"");
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kEchoToCommandLine));
    EXPECT_EQ(board->m_pOutToCad, echo) << "the same echo object again";
    QzFun::oth::QzAcutPrintf_T(QZE::eHigh, L"%s", L"abc");
    // The whole command line is compared, not searched, because an echo that was registered twice
    // after off and on would print "abc" twice.
    EXPECT_EQ(CommandLine(), L"\n 时间:<2009.2.4,14:5:9>:abc") << "once";
    // The board shows both messages, as it does not depend on the echo. The leading LF of each
    // message is stored as CR LF.
    EXPECT_EQ(BoardText(board), L"\r\n 时间:<2009.2.4,14:5:9>:board only\r\n 时间:<2009.2.4,14:5:9>:abc");
}

TEST_F(MsgBoard, CopyPasteClearAndCopyAllGoThroughTheClipboard)
{
    CMsgBoard* board = GetMsgBoard();
    const HWND h = Handle(board);
    // Stored as "one\r\ntwo", 8 characters: "one" at 0 to 2, CR LF at 3 and 4, "two" at 5 to 7.
    // The selections below rely on these positions.
    board->AppendMsg(Message(L"one\ntwo"));
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kCopyAll));
    EXPECT_EQ(host::sim::clipboardText(), L"one\r\ntwo");
    board->m_editCtrl.SetSel(0, 3);
    // Emptied so that the next check sees what Copy put there and not the text left by copying
    // all.
    host::sim::setClipboardText(L"");
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kCopy));
    EXPECT_EQ(host::sim::clipboardText(), L"one");
    // Selects "two", so the paste replaces it with "one" instead of inserting beside it.
    board->m_editCtrl.SetSel(5, 8);
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kPaste));
    EXPECT_EQ(BoardText(board), L"one\r\none");
    ASSERT_TRUE(host::sim::chooseMenuItem(h, Ids::kClearAll));
    EXPECT_EQ(BoardText(board), L"");
    // An edit control without text still counts one line, so 1 is the empty state.
    EXPECT_EQ(board->m_editCtrl.GetLineCount(), 1);
}

TEST_F(MsgBoard, TheTextAreaFillsTheClientAreaUnlessMinimised)
{
    CMsgBoard* board = GetMsgBoard();
    board->MoveWindow(10, 10, 300, 200);
    CRect area;
    board->m_editCtrl.GetClientRect(&area);
    EXPECT_EQ(area.Width(), 300);
    EXPECT_EQ(area.Height(), 200);
    // Minimising sends a size of 0 by 0. Had the board passed that on, the text area would now
    // have no width; it keeps its 300.
    board->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    board->m_editCtrl.GetClientRect(&area);
    EXPECT_EQ(area.Width(), 300);
}

TEST_F(MsgBoard, ABoardThatCannotBeMadeLeavesTheStackBalancedAndNoSingleton)
{
    // The two refusals hit different stages: for "EDIT" the frame has already been started and
    // must be torn down again, for the frame class nothing exists yet. Both must end with the same
    // clean counts.
    struct Case {
        const char* name;
        const wchar_t* refusedClass;
    } cases[] = {{"the text area", L"EDIT"}, {"the frame", L"AfxFrameOrView"}};
    for (const Case& c : cases) {
        // One refusal is used up by one creation. This is why no reset is needed between the
        // cases, and why the board can be made at the end of the test.
        host::sim::failWindowCreation(c.refusedClass);
        EXPECT_EQ(GetMsgBoard(), nullptr) << c.name;
        EXPECT_EQ(host::sim::resourceStackDepth(), 0) << c.name;
        EXPECT_EQ(host::sim::moduleWindowCount(), 0) << c.name;
        EXPECT_EQ(CQZMemoryManager::Instance()->LiveCount(), 0) << c.name << ": nothing tracked is left";
    }
    // The default output answers -5001 and the message is shown nowhere else.
    host::sim::failWindowCreation(L"EDIT");
    EXPECT_EQ(QzFun::oth::QzAcutPrintf_T(QZE::eUrgent, L"%s", L"lost"), -5001);
    EXPECT_NE(GetMsgBoard(), nullptr) << "a later call makes it";
}

TEST_F(MsgBoard, WithoutTheModulesResourcesTheBoardIsNotMade)
{
    DllMain(m_module, 0, nullptr);  // the resources leave with the detached module
    // The menu cannot be found, so no board is made, and the failed attempt must still pop what it
    // pushed.
    EXPECT_EQ(GetMsgBoard(), nullptr);
    EXPECT_EQ(host::sim::resourceStackDepth(), 0);
    DllMain(m_module, 1, nullptr);
}

TEST_F(MsgBoard, ABoardMadeAgainStartsWithTheEchoOffAndTheStoredLevel)
{
    CMsgBoard* board = GetMsgBoard();
    host::sim::chooseMenuItem(Handle(board), Ids::kEchoToCommandLine);
    // The two settings differ in how long they last: the level is written to the configuration and
    // survives the board, while the echo is state of the board and ends with it.
    host::sim::chooseMenuItem(Handle(board), Ids::kLevelUrgent);
    DestroyMsgBoard();
    EXPECT_EQ(host::sim::moduleWindowCount(), 0);
    board = GetMsgBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_pOutToCad, nullptr);
    EXPECT_EQ(board->m_nLevel, 5);
    // Urgent is level 5 and passes the stored level 5, so the empty command line is due to the
    // missing echo and not to the level.
    QzFun::oth::QzAcutPrintf_T(QZE::eUrgent, L"%s", L"x");
    EXPECT_EQ(CommandLine(), L"") << "the old echo left the manager with its board";
}

TEST_F(MsgBoard, UnloadDestroysTheBoardThenTheManager)
{
    CMsgBoard* board = GetMsgBoard();
    host::sim::chooseMenuItem(Handle(board), Ids::kEchoToCommandLine);
    // Sends a message through the manager, so that it exists with both outputs in use when the
    // unload begins.
    QzFun::oth::QzAcutPrintf_T(QZE::eUrgent, L"%s", L"x");
    // The board has to go while the manager still exists, because destroying the board also takes
    // its echo out of the manager.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(host::sim::moduleWindowCount(), 0);
    EXPECT_EQ(CManagerMsgOutType::s_pManagerMsgOutType, nullptr);
    // Answers 0 again, as before the first board: the call after the unload does not bring a board
    // back.
    EXPECT_EQ(SetMsgBoardVisible(1), 0);
    EXPECT_EQ(CQZMemoryManager::Instance()->LiveCount(), 0);
}

}  // namespace
