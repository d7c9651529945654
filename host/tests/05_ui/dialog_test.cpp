// Dialogs: made from dialog resources written in code, their data exchange both ways
// with refusals shown and nothing read, the controls (edit changes told only on a real
// change, list boxes, buttons), the resource chain, the editor hand-over and the
// PreTranslateMessage pass of the message loop.
#include "host/sim/dialog.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

constexpr UINT kTestDialog = 4100;
constexpr int kName = 10, kCount = 11, kList = 12, kGo = 13, kBig = 14;

BEGIN_DIALOG_RESOURCE(testDialog, kTestDialog, L"测试", 9, L"宋体", 100, 80)
    DIALOG_LTEXT(L"Name:", 4, 4, 30, 8)
    DIALOG_EDITTEXT(kName, ES_AUTOHSCROLL, 36, 4, 60, 12)
    DIALOG_EDITTEXT(kCount, 0, 36, 18, 60, 12)
    DIALOG_EDITTEXT(kBig, 0, 36, 32, 60, 12)
    DIALOG_LISTBOX(kList, LBS_NOTIFY, 4, 46, 60, 26)
    DIALOG_GROUPBOX(L"group", 2, 2, 96, 40)
    DIALOG_PUSHBUTTON(L"Go", kGo, 70, 46, 26, 12)
    DIALOG_DEFPUSHBUTTON(L"OK", IDOK, 70, 60, 26, 12)
END_DIALOG_RESOURCE(testDialog)

class CTestDialog : public CAcUiDialog {
public:
    CTestDialog() : CAcUiDialog(kTestDialog) {}
    CString name = L"first";
    UINT count = 3;
    __int64 big = 0;
    CListBox list;
    std::vector<std::wstring> log;
    int exchanges = 0;

    ~CTestDialog() override { list.Detach(); }
    void DoDataExchange(CDataExchange* dx) override
    {
        ++exchanges;
        DDX_Control(dx, kList, list);
        DDX_Text(dx, kName, name);
        DDX_Text(dx, kCount, count);
        DDV_MinMaxUInt(dx, count, 1, 9);
        DDX_Text(dx, kBig, big);
    }
    BOOL OnInitDialog() override
    {
        log.push_back(L"init");
        return CAcUiDialog::OnInitDialog();
    }
    BOOL PreTranslateMessage(MSG* m) override
    {
        if (m->message == WM_MOUSEMOVE)
            log.push_back(L"pretranslate move");
        return FALSE;
    }
    void OnNameChanged() { log.push_back(L"name changed"); }
    void OnGo() { log.push_back(L"go"); }
    void OnListDouble() { log.push_back(L"double " + std::to_wstring(list.GetCurSel())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CAcUiDialog)
ON_EN_CHANGE(kName, OnNameChanged)
ON_BN_CLICKED(kGo, OnGo)
ON_CONTROL(LBN_DBLCLK, kList, OnListDouble)
END_MESSAGE_MAP()

class Dialogs : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        acDocManager->pushResourceHandle(testModule());
    }
    void TearDown() override
    {
        acDocManager->popResourceHandle();
        UiTest::TearDown();
    }
    static std::vector<std::wstring> boxes()
    {
        std::vector<std::wstring> texts;
        for (const auto& b : host::sim::messageBoxes())
            texts.push_back(b.text);
        return texts;
    }
};

}  // namespace

TEST_F(Dialogs, CreateBuildsTheControlsOfTheResourceAndRunsInitDialog)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    EXPECT_FALSE(dlg.IsWindowVisible()) << "a modeless dialog starts hidden";
    EXPECT_EQ(dlg.GetParent(), static_cast<CWnd*>(acedGetAcadFrame()));
    EXPECT_EQ(dlg.log, (std::vector<std::wstring>{L"init", L"name changed"})) << "init wrote the name";
    EXPECT_EQ(host::sim::controlText(dlg.m_hWnd, kName), L"first") << "init wrote the fields";
    EXPECT_EQ(host::sim::controlText(dlg.m_hWnd, kCount), L"3");
    EXPECT_EQ(host::sim::controlText(dlg.m_hWnd, IDOK), L"OK");
    WCHAR cls[16];
    GetClassNameW(GetDlgItem(dlg.m_hWnd, kList), cls, 16);
    EXPECT_EQ(std::wstring(cls), L"LISTBOX");
    EXPECT_EQ(dlg.GetFontFace(), CString(L"宋体"));
    dlg.DestroyWindow();
}

TEST_F(Dialogs, CreateFailsWithoutTheResource)
{
    CTestDialog dlg;
    acDocManager->pushAcadResourceHandle();
    EXPECT_FALSE(dlg.Create(kTestDialog, nullptr)) << "the host's resources hold no such dialog";
    acDocManager->popResourceHandle();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    host::sim::failDialogCreation();
    EXPECT_FALSE(dlg.Create(kTestDialog, nullptr));
    EXPECT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.DestroyWindow();
}

TEST_F(Dialogs, TheResourceChainFindsAModulesDialogsWhenOtherResourcesAreCurrent)
{
    AFX_EXTENSION_MODULE record{TRUE, testModule(), testModule()};
    new CDynLinkLibrary(record);
    EXPECT_EQ(host::sim::resourceChainLength(), 1);
    acDocManager->pushAcadResourceHandle();
    CTestDialog dlg;
    EXPECT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.DestroyWindow();
    acDocManager->popResourceHandle();
    AfxTermExtensionModule(record);
    EXPECT_EQ(host::sim::resourceChainLength(), 0);
}

TEST_F(Dialogs, UpdateDataReadsAndRefusesWithAMessageLeavingTheFieldsAsTheyWere)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    struct Case {
        const wchar_t* count;
        bool ok;
        const wchar_t* message;
    } cases[] = {
        {L"7", true, nullptr},
        {L"0", false, L"Please enter an integer between 1 and 9."},
        {L"x", false, L"Please enter a positive integer."},
        {L"-2", false, L"Please enter a positive integer."},
        {L" 9 ", true, nullptr},
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        dlg.count = 5;
        SetWindowTextW(GetDlgItem(dlg.m_hWnd, kCount), c.count);
        SetWindowTextW(GetDlgItem(dlg.m_hWnd, kName), L"typed");
        dlg.name = L"kept";
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE) << c.count;
        if (c.ok) {
            EXPECT_EQ(dlg.count, static_cast<UINT>(std::wcstoul(c.count, nullptr, 10))) << c.count;
        } else {
            EXPECT_EQ(boxes().size(), ++shown) << c.count;
            EXPECT_EQ(boxes().back(), c.message) << c.count;
            EXPECT_EQ(GetFocus(), GetDlgItem(dlg.m_hWnd, kCount)) << "the failing control has the focus";
        }
        EXPECT_EQ(dlg.name, CString(L"typed")) << "fields before the failing one are read";
    }
    SetWindowTextW(GetDlgItem(dlg.m_hWnd, kBig), L"8589934593");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.big, 8589934593LL) << "64-bit numbers whole";
    dlg.DestroyWindow();
}

TEST_F(Dialogs, AnEditTellsItsDialogOfAChangeOnlyWhenTheTextChanges)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.log.clear();
    HWND edit = GetDlgItem(dlg.m_hWnd, kName);
    SetWindowTextW(edit, L"first");  // the same text
    dlg.UpdateData(FALSE);           // writes the same text again
    EXPECT_TRUE(dlg.log.empty());
    SetWindowTextW(edit, L"second");
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L""));  // nothing replaced
    SendMessageW(edit, WM_CHAR, 8, 0);                                   // Backspace at the start
    EXPECT_EQ(dlg.log, std::vector<std::wstring>{L"name changed"});
    dlg.ShowWindow(SW_SHOW);
    host::sim::typeInto(dlg.m_hWnd, kName, L"ab");
    EXPECT_EQ(dlg.log.size(), 4u) << "the old text deleted, then two characters";
    dlg.DestroyWindow();
}

TEST_F(Dialogs, ListBoxesKeepLinesAndTellDoubleClicks)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(dlg.list.AddString(L"b"), 0);
    EXPECT_EQ(dlg.list.AddString(L"a"), 1) << "no sorting";
    EXPECT_EQ(dlg.list.InsertString(0, L"c"), 0);
    EXPECT_EQ(dlg.list.GetCount(), 3);
    EXPECT_EQ(dlg.list.GetCurSel(), LB_ERR);
    CString text = L"untouched";
    EXPECT_EQ(dlg.list.GetText(5, text), LB_ERR);
    EXPECT_EQ(text, CString(L"untouched"));
    EXPECT_EQ(dlg.list.SetCurSel(9), LB_ERR);
    EXPECT_TRUE(host::sim::doubleClickListLine(dlg.m_hWnd, kList, 2));
    EXPECT_EQ(dlg.log.back(), L"double 2");
    EXPECT_EQ(dlg.list.GetText(2, text), 1);
    EXPECT_EQ(text, CString(L"a"));
    EXPECT_EQ(dlg.list.DeleteString(0), 2);
    EXPECT_EQ(dlg.list.GetCurSel(), 1) << "the selection follows its line";
    EXPECT_FALSE(host::sim::doubleClickListLine(dlg.m_hWnd, kList, 2)) << "no such line";
    dlg.list.ResetContent();
    EXPECT_EQ(dlg.list.GetCount(), 0);
    dlg.DestroyWindow();
}

TEST_F(Dialogs, ButtonsTellClicksGroupsAndDisabledButtonsDoNot)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.log.clear();
    EXPECT_TRUE(host::sim::clickControl(dlg.m_hWnd, kGo));
    EnableWindow(GetDlgItem(dlg.m_hWnd, kGo), FALSE);
    EXPECT_FALSE(host::sim::clickControl(dlg.m_hWnd, kGo));
    EXPECT_EQ(dlg.log, std::vector<std::wstring>{L"go"});

    EXPECT_TRUE(host::sim::clickControl(dlg.m_hWnd, IDOK));
    EXPECT_FALSE(dlg.IsWindowVisible()) << "OK hides a modeless dialog";
    dlg.DestroyWindow();
}

TEST_F(Dialogs, TheMessageLoopOffersMessagesToTheDialogFirst)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.log.clear();
    RECT r{0, 0, 0, 0};
    GetWindowRect(GetDlgItem(dlg.m_hWnd, kName), &r);
    host::sim::mouseMoveTo(r.left + 2, r.top + 2);
    EXPECT_EQ(dlg.log, std::vector<std::wstring>{L"pretranslate move"}) << "offered from the control up";
    dlg.DestroyWindow();
}

TEST_F(Dialogs, EditorHandOverHidesTheDialogAndBringsItBack)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(kTestDialog, nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.BeginEditorCommand();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.IsEditorCommandActive());
    EXPECT_EQ(GetFocus(), view());
    dlg.CompleteEditorCommand();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(GetFocus(), dlg.m_hWnd);
    dlg.BeginEditorCommand();
    dlg.CancelEditorCommand();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(host::sim::editorHandOvers(),
              (std::vector<std::wstring>{L"begin", L"complete", L"begin", L"cancel"}));

    dlg.ShowWindow(SW_HIDE);
    dlg.BeginEditorCommand();
    dlg.CompleteEditorCommand();
    EXPECT_FALSE(dlg.IsWindowVisible()) << "a hidden dialog stays hidden";
    dlg.DestroyWindow();
}

TEST_F(Dialogs, TheDynamicLinkerIsInTheSystemRegistry)
{
    int app = 0;
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(host::sim::appLocked(&app));
    EXPECT_FALSE(linker->unlockApplication(nullptr));
    EXPECT_TRUE(linker->unlockApplication(&app));
    EXPECT_FALSE(host::sim::appLocked(&app));
    EXPECT_TRUE(linker->registerAppMDIAware(&app));
    EXPECT_TRUE(host::sim::appMDIAware(&app));
    EXPECT_TRUE(linker->registerAppNotMDIAware(&app));
    EXPECT_FALSE(host::sim::appMDIAware(&app));
    host::sim::forgetApp(&app);
}

TEST_F(Dialogs, InTheApplicationContextADrawingWriteNeedsADocumentLock)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    ms->close();
    line->close();

    host::sim::setApplicationContext(true);
    AcDbObject* obj = reinterpret_cast<AcDbObject*>(0x1);
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eLockViolation);
    EXPECT_EQ(obj, nullptr) << "a refused open hands out no object";
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk) << "reading needs no lock";
    obj->close();
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->lockDocument(doc), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->close();
    acDocManager->unlockDocument(doc);
    host::sim::setApplicationContext(false);
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk) << "inside a command no lock is needed";
    obj->close();
}
