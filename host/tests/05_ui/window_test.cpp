// The window model and the framework windows: creation and destruction with their
// message sequences, message maps, frames loaded from menu resources, menus, the edit
// control and the clipboard, resources on the host's resource stack.
#include "ui_fixture.h"

#include "host/win/hostname.h"

using namespace uitest;

BEGIN_MENU_RESOURCE(testMenu, kTestMenu, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
MENU_POPUP(L"编辑")
MENU_ITEM(L"复制", kCmdCopy)
MENU_SEPARATOR()
MENU_ITEM(L"等级", kCmdLevel)
MENU_END()
MENU_POPUP(L"设置")
MENU_ITEM(L"->文件", kCmdNoHandler)
MENU_END()
END_MENU_RESOURCE(testMenu)

namespace {

// A window that writes down the messages its map handles.
class CLogWnd : public CWnd {
public:
    std::vector<std::wstring>* log = nullptr;
    int createAnswer = 0;
    std::wstring name = L"w";

    int OnCreate(LPCREATESTRUCT cs)
    {
        log->push_back(name + L" create " + (cs->lpszName ? cs->lpszName : L""));
        return createAnswer;
    }
    void OnSize(UINT, int cx, int cy)
    {
        log->push_back(name + L" size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy));
    }
    void OnDestroy() { log->push_back(name + L" destroy"); }
    LRESULT OnUser(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + static_cast<WPARAM>(l)); }
    void OnCopy() { log->push_back(name + L" copy"); }
    void OnChanged() { log->push_back(name + L" edit changed"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_USER + 1, OnUser)
ON_COMMAND(kCmdCopy, OnCopy)
ON_EN_CHANGE(7, OnChanged)
END_MESSAGE_MAP()

// A frame with a handler for two of its three menu commands; it counts its deletions.
class CTestFrame : public CFrameWnd {
public:
    static int deleted;
    std::vector<std::wstring> log;
    int level = 1;
    bool refuseCreate = false;

    ~CTestFrame() override { ++deleted; }
    int OnCreate(LPCREATESTRUCT cs)
    {
        if (refuseCreate)
            return -1;
        return CFrameWnd::OnCreate(cs);
    }
    void OnCopy() { log.push_back(L"copy"); }
    void OnLevel() { level = level == 1 ? 2 : 1; }
    void OnUpdateLevel(CCmdUI* ui) { ui->SetCheck(level == 2); }

    DECLARE_MESSAGE_MAP()
};
int CTestFrame::deleted = 0;

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(kCmdCopy, OnCopy)
ON_COMMAND(kCmdLevel, OnLevel)
ON_UPDATE_COMMAND_UI(kCmdLevel, OnUpdateLevel)
END_MESSAGE_MAP()

using Windows = UiTest;

TEST_F(Windows, CreationSendsCreateThenSizeAndDestructionGoesParentFirstThenChildren)
{
    std::vector<std::wstring> log;
    CLogWnd parent, child;
    parent.log = child.log = &log;
    parent.name = L"parent";
    child.name = L"child";
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"top", WS_OVERLAPPEDWINDOW, CRect(10, 20, 310, 220), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, L"kid", WS_VISIBLE, CRect(5, 5, 105, 55), &parent, 7));
    EXPECT_EQ(parent.GetDlgItem(7), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetDlgCtrlID(), 7);
    EXPECT_EQ(CWnd::FromHandle(child.m_hWnd), &child);

    CRect r;
    child.GetWindowRect(&r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 25) << "a child's rectangle is in its parent's client pixels";
    child.GetClientRect(&r);
    EXPECT_EQ(CRect(r).Width(), 100);
    EXPECT_FALSE(child.IsWindowVisible()) << "the parent is hidden";
    parent.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.IsWindowVisible());

    child.MoveWindow(0, 0, 40, 30);
    EXPECT_EQ(parent.SendMessage(WM_USER + 1, 2, 3), 5);
    const HWND childHandle = child.m_hWnd;
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"parent create top", L"parent size 300x200", L"child create kid",
                                              L"child size 100x50", L"child size 40x30", L"parent destroy",
                                              L"child destroy"}));
}

TEST_F(Windows, ACreateAnswerOfMinusOneFailsTheCreationAndLeavesNoWindow)
{
    std::vector<std::wstring> log;
    CLogWnd w;
    w.log = &log;
    w.createAnswer = -1;
    EXPECT_FALSE(w.CreateEx(0, nullptr, L"no", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"w create no", L"w destroy"}));
    EXPECT_FALSE(CWnd().DestroyWindow()) << "no window attached";
    EXPECT_EQ(SendMessageW(nullptr, WM_USER, 0, 0), 0);
}

TEST_F(Windows, ControlsNotifyTheirParentThroughTheMessageMap)
{
    std::vector<std::wstring> log;
    CLogWnd parent;
    parent.log = &log;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_OVERLAPPED, CRect(0, 0, 200, 200), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 100, 48), &parent, 7));
    log.clear();
    edit.SetWindowText(L"x");
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kCmdCopy, 0), 0);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"w edit changed", L"w copy"}));
    parent.DestroyWindow();
    EXPECT_EQ(edit.m_hWnd, nullptr) << "the child went with its parent";
}

TEST_F(Windows, EditControlKeepsTextSelectionLinesAndScrolling)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_OVERLAPPED, CRect(0, 0, 200, 200), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 100, 48), &parent, 1000));
    EXPECT_EQ(edit.GetLineCount(), 1) << "an empty control has one line";
    edit.SetWindowText(L"a\r\nb\r\nc\nd\re\r\nf");
    EXPECT_EQ(edit.GetLineCount(), 4) << "only CR LF ends a line";
    int a = -1, b = -1;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    edit.SetSel(0, -1, TRUE);
    edit.GetSel(a, b);
    EXPECT_EQ(b, edit.GetWindowTextLength());
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0) << "no scrolling asked for";

    EXPECT_TRUE(edit.LineScroll(2));
    EXPECT_EQ(edit.GetFirstVisibleLine(), 2);
    edit.LineScroll(100);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 3) << "scrolling stops at the last line";
    edit.LineScroll(-100);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.SetSel(0, -1);  // the caret at the end, on line 3, of three visible lines
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);

    // The clipboard: copy the selection, paste over another.
    edit.SetSel(3, 4);
    edit.Copy();
    EXPECT_TRUE(host::sim::clipboardHasText());
    EXPECT_EQ(host::sim::clipboardText(), L"b");
    edit.SetSel(0, 1);
    edit.Paste();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text.str(), L"b\r\nb\r\nc\nd\re\r\nf");
    host::sim::setClipboardText(L"粘贴");
    edit.SetSel(-1, 0);  // no selection: the caret stays after the pasted b
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_EQ(text.str().substr(0, 4), L"b粘贴\r");

    edit.SetSel(0, 0);
    edit.Copy();
    EXPECT_EQ(host::sim::clipboardText(), L"粘贴") << "an empty selection copies nothing";
    parent.DestroyWindow();
}

TEST_F(Windows, FrameLoadsItsMenuFromTheCurrentResources)
{
    EXPECT_EQ(host::sim::menuResourceLanguage(testModule(), kTestMenu),
              MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    CTestFrame::deleted = 0;

    // The host's own resources are current: the module's menu is not found, the frame
    // is refused and deletes itself.
    auto* refused = new CTestFrame;
    EXPECT_FALSE(refused->LoadFrame(kTestMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    EXPECT_EQ(CTestFrame::deleted, 1);

    ASSERT_TRUE(acDocManager->pushResourceHandle(testModule()));
    auto* frame = new CTestFrame;
    ASSERT_TRUE(frame->LoadFrame(kTestMenu, 0xCF8000));
    ASSERT_TRUE(acDocManager->popResourceHandle());
    EXPECT_EQ(host::sim::resourceStackDepth(), 0);
    EXPECT_EQ(frame->GetStyle() & 0xCF8000, 0xCF8000u);

    const HWND h = frame->m_hWnd;
    EXPECT_EQ(host::sim::menuItemText(h, kCmdCopy), L"复制");
    EXPECT_EQ(host::sim::menuItemState(h, kCmdNoHandler) & MF_GRAYED, static_cast<UINT>(MF_GRAYED))
        << "an item without a handler is shown disabled";
    EXPECT_FALSE(host::sim::chooseMenuItem(h, kCmdNoHandler));
    EXPECT_EQ(host::sim::menuItemState(h, kCmdLevel) & MF_CHECKED, 0u);
    EXPECT_TRUE(host::sim::chooseMenuItem(h, kCmdLevel));
    EXPECT_EQ(host::sim::menuItemState(h, kCmdLevel) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(host::sim::chooseMenuItem(h, kCmdCopy));
    EXPECT_EQ(frame->log, std::vector<std::wstring>{L"copy"});
    EXPECT_EQ(host::sim::menuItemState(h, 9999), static_cast<UINT>(-1));

    // The close box destroys a frame, and the frame deletes itself with its window.
    host::sim::closeWindow(h);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CTestFrame::deleted, 2);
}

TEST_F(Windows, AFrameWhoseWindowIsRefusedDeletesItselfAndItsMenu)
{
    CTestFrame::deleted = 0;
    acDocManager->pushResourceHandle(testModule());
    auto* frame = new CTestFrame;
    frame->refuseCreate = true;
    EXPECT_FALSE(frame->LoadFrame(kTestMenu));
    acDocManager->popResourceHandle();
    EXPECT_EQ(CTestFrame::deleted, 1);
}

TEST_F(Windows, IconsTextAndRepaintsAreKept)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    HICON hostIcon = acedGetAcadFrame()->GetIcon(FALSE);
    EXPECT_NE(hostIcon, nullptr);
    EXPECT_EQ(w.SetIcon(hostIcon, FALSE), nullptr);
    EXPECT_EQ(w.GetIcon(FALSE), hostIcon);
    EXPECT_EQ(w.GetIcon(TRUE), nullptr);
    w.SetWindowText(L"调试信息板");
    CString caption;
    w.GetWindowText(caption);
    EXPECT_EQ(caption.str(), L"调试信息板");
    const int before = host::sim::repaintCount(w.m_hWnd);
    w.RedrawWindow();
    w.Invalidate();
    EXPECT_EQ(host::sim::repaintCount(w.m_hWnd), before + 2);
    w.DestroyWindow();
}

TEST_F(Windows, ClassesAreCreatedByName)
{
    CObject* made = CRuntimeClass::CreateObject(L"CFrameWnd");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
    delete made;
    EXPECT_STREQ(acedGetAcadDwgView()->GetRuntimeClass()->m_lpszClassName, "CDwgView");
    EXPECT_TRUE(acedGetAcadDwgView()->IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_TRUE(acedGetAcadFrame()->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
    CString caption;
    acedGetAcadFrame()->GetWindowText(caption);
    EXPECT_EQ(caption.str(), host::kHostName) << "the host's own name";
}

TEST_F(Windows, HostWindowsTileTheScreenAroundTheDrawingView)
{
    host::sim::setScreenSize(1000, 600);
    host::sim::setDocWindowOrigin(40, 100);
    RECT v{}, line{};
    ASSERT_TRUE(GetWindowRect(view(), &v));
    EXPECT_EQ(v.left, 40);
    EXPECT_EQ(v.right, 1040);
    ASSERT_TRUE(GetWindowRect(commandLine(), &line));
    EXPECT_EQ(line.top, v.bottom) << "the command line lies below the view";
    EXPECT_EQ(WindowFromPoint(host::sim::centreOf(view())), view());
    EXPECT_EQ(WindowFromPoint(host::sim::centreOf(commandLine())), commandLine());
    ASSERT_NE(palette(), nullptr);
    EXPECT_NE(palette(), view());
    EXPECT_EQ(GetFocus(), view()) << "a fresh session gives the view the focus";
    EXPECT_EQ(adsw_acadDocWnd(), view());

    host::sim::setDocWindow(false);
    EXPECT_EQ(acedGetAcadDwgView(), nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{500, 300}), acedGetAcadFrame()->m_hWnd) << "the frame lies under it";
}

}  // namespace
