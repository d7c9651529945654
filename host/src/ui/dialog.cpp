// Dialogs on the window model: dialog resources and the resource chain, CDialog with its
// data exchange, the button and list-box controls, CAcUiDialog and the message loop's
// PreTranslateMessage pass.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <cerrno>
#include <vector>

#include "host/sim/ap.h"
#include "host/sim/sim.h"
#include "host/sim/dialog.h"
#include "host/ui/acui.h"
#include "host/win/input.h"
#include "ui_internal.h"

// Runs framework dialogs on the host's own window records: it finds a dialog template, builds the
// popup and its controls, and moves values between controls and members. Template entries and
// extension modules register in one shared DialogResources, which CDialog::Create searches before
// it creates the window, then the controls, and finally sends WM_INITDIALOG. Input helpers in
// host::sim pass messages through preTranslate and on to the window; controlProc and listProc turn
// clicks into WM_COMMAND for the parent. On IDOK, UpdateData runs DoDataExchange, and a refused
// value comes back as a CUserException that keeps the dialog open. CAcUiDialog adds nested
// hand-overs to the drawing editor, which must be closed by a complete or cancel for each begin.
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CAcUiDialog, CDialog)

namespace {

// Registry shared by the template lookup, the module chain and the test hooks. It holds plain
// pointers and owns none of the entries; each registered object removes itself in its destructor.
struct DialogResources {
    std::vector<const host::ui::detail::DialogResourceEntry*> entries;
    std::vector<CDynLinkLibrary*> chain;  // in the order the modules joined
    bool acUiInitialised = false;
    // Number of coming CDialog::Create calls that are to fail; each failed call takes one off.
    int failCreations = 0;
};

DialogResources& dialogResources()
{
    // Built on first use, so an entry that is a global in another source file can register before
    // this file's own globals are initialised.
    static auto* r = new DialogResources;  // entries leave during static teardown
    return *r;
}

// Pixels of a dialog unit.
int Pixels(int units)
{
    // Multiplies before dividing, so the fraction is dropped only once: 7 units give 21 / 2 = 10
    // pixels, where 7 / 2 * 3 would give 9.
    return units * 3 / 2;
}

}  // namespace

// ---- resources ---------------------------------------------------------------------------

namespace host::ui::detail {

DialogResourceEntry::DialogResourceEntry(const void* moduleIn, const AFX_DIALOG_RESOURCE* dialogIn)
    : module(moduleIn), dialog(dialogIn)
{
    // The registry keeps this object's address, so an entry has to stay where it was constructed
    // until its destructor takes it out again.
    dialogResources().entries.push_back(this);
}

DialogResourceEntry::~DialogResourceEntry()
{
    auto& e = dialogResources().entries;
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

// Finds a template by id within one module. Ids may repeat between modules, so both the id and the
// bound instance have to match; the binding is looked up at each search, not stored in the entry.
const AFX_DIALOG_RESOURCE* findDialog(HINSTANCE instance, UINT id)
{
    if (instance == nullptr)
        return nullptr;
    for (const DialogResourceEntry* e : dialogResources().entries)
        if (e->dialog->id == id && boundInstance(e->module) == instance)
            return e->dialog;
    return nullptr;
}

void releaseDynLinkLibraries(HMODULE module)
{
    if (module == nullptr)
        return;
    // The matches are collected first because each delete erases from the chain, which would
    // invalidate the iterators of a loop running over it.
    std::vector<CDynLinkLibrary*> mine;
    for (CDynLinkLibrary* l : dialogResources().chain)
        if (l->m_hModule == module)
            mine.push_back(l);
    for (CDynLinkLibrary* l : mine)
        delete l;  // leaves the chain in its destructor
}

}  // namespace host::ui::detail

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    // Joining at the end gives earlier modules precedence: FindDialogResource walks the chain from
    // the front and takes the first hit.
    dialogResources().chain.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    auto& c = dialogResources().chain;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void InitAcUiDLL()
{
    dialogResources().acUiInitialised = true;
}

namespace host::sim {
// Declared in host/sim/dialog.h.
void failDialogCreation(int count) { dialogResources().failCreations = count; }
int resourceChainLength() { return static_cast<int>(dialogResources().chain.size()); }
bool acUiInitialised() { return dialogResources().acUiInitialised; }
}  // namespace host::sim

// ---- the controls' window procedures ---------------------------------------------------

namespace host::ui {

// Gives a new list box its state. The presence of w->list is what later makes controlProc treat
// the window as a list, so this has to run before the first list message. The class name must
// already be in upper case, since it is compared exactly.
void initControl(HWND__* w, const std::wstring& upperClass, DWORD style)
{
    if (upperClass == L"LISTBOX") {
        w->list = std::make_unique<ListState>();
        // Without LBS_NOTIFY the list still selects lines on a click but tells its parent nothing.
        w->list->notify = (style & LBS_NOTIFY) != 0;
    }
}

namespace {

// Sends the control's WM_COMMAND: id in the low word, notification code in the high word, handle
// in lParam. The call is synchronous, so the parent's handler may have destroyed the control by
// the time it returns; callers must not use its record afterwards without looking it up again.
void notifyParent(HWND h, WORD code)
{
    HWND__* w = record(h);
    if (w == nullptr || !isChild(w) || record(w->parent) == nullptr)
        return;
    SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(h));
}

// The line under a point in the list's client pixels (one line is 13 pixels); -1 below
// the last line.
int lineAt(const ListState& l, LPARAM lp)
{
    const int y = GET_Y_LPARAM(lp);
    const int line = y / 13;
    return y >= 0 && line < static_cast<int>(l.lines.size()) ? line : -1;
}

// Window class names are matched without regard to case, so the stored name is folded before it is
// compared.
std::wstring upperClassOf(const HWND__* w)
{
    std::wstring upper = w->className;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

// Handles the list messages on the ListState. Returns true with result set when the message was
// dealt with, false to leave it to the caller. The selection, l.current, is either -1 or a valid
// line index, and each case that changes the lines has to keep it so.
bool listProc(HWND h, HWND__* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    ListState& l = *w->list;
    const int count = static_cast<int>(l.lines.size());
    // The cast through LONG_PTR brings back a negative index, such as the -1 that CListBox passes
    // widened to a WPARAM.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wp));
    switch (msg) {
    case LB_ADDSTRING:
        l.lines.push_back(lp != 0 ? reinterpret_cast<LPCWSTR>(lp) : L"");
        result = count;
        return true;
    case LB_INSERTSTRING: {
        // An index that is negative or past the end appends instead of failing.
        const int at = index < 0 || index > count ? count : index;
        l.lines.insert(l.lines.begin() + at, lp != 0 ? reinterpret_cast<LPCWSTR>(lp) : L"");
        if (l.current >= at)
            ++l.current;
        result = at;
        return true;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count) {
            result = LB_ERR;
            return true;
        }
        l.lines.erase(l.lines.begin() + index);
        if (l.current == index)
            l.current = -1;
        else if (l.current > index)
            --l.current;
        result = count - 1;
        return true;
    case LB_RESETCONTENT:
        l.lines.clear();
        l.current = -1;
        result = 0;
        return true;
    case LB_GETCOUNT:
        result = count;
        return true;
    case LB_GETCURSEL:
        result = l.current;
        return true;
    case LB_SETCURSEL:
        // An index out of range clears the selection as well as reporting LB_ERR. Asking for -1
        // clears it too and also returns LB_ERR, so that result alone does not tell the two apart.
        // Neither way notifies the parent.
        if (index < -1 || index >= count) {
            l.current = -1;
            result = LB_ERR;
            return true;
        }
        l.current = index;
        result = index == -1 ? LB_ERR : index;
        return true;
    case LB_GETTEXTLEN:
        result = index < 0 || index >= count ? LB_ERR : static_cast<LRESULT>(l.lines[index].size());
        return true;
    case LB_GETTEXT:
        if (index < 0 || index >= count || lp == 0) {
            result = LB_ERR;
            return true;
        }
        // No buffer size comes with the message: the caller must provide room for LB_GETTEXTLEN
        // characters plus the terminator, as CListBox::GetText does.
        std::wcscpy(reinterpret_cast<LPWSTR>(lp), l.lines[index].c_str());
        result = static_cast<LRESULT>(l.lines[index].size());
        return true;
    case WM_LBUTTONDOWN: {
        const int line = lineAt(l, lp);
        // A click on the selected line or below the last one changes nothing and sends no
        // LBN_SELCHANGE. The new index is stored before the notification, so a handler that asks
        // for LB_GETCURSEL gets the new line.
        if (line != l.current && line >= 0) {
            l.current = line;
            if (l.notify)
                notifyParent(h, LBN_SELCHANGE);
        }
        result = 0;
        return true;
    }
    case WM_LBUTTONDBLCLK:
        if (lineAt(l, lp) >= 0 && l.notify)
            notifyParent(h, LBN_DBLCLK);
        result = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace

// Entry point for control behaviour: list boxes go to listProc by their state, buttons are
// recognised by class. False means the message was not handled here.
bool controlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    HWND__* w = record(h);
    if (w == nullptr)
        return false;
    if (w->list)
        return listProc(h, w, msg, wp, lp, result);
    // A push button reports its click on release, and only while enabled. A group box shares the
    // BUTTON class, so the type in the low four style bits is needed to leave it out.
    if (msg == WM_LBUTTONUP && IsWindowEnabled(h) && upperClassOf(w) == L"BUTTON" &&
        (w->style & 0xF) != BS_GROUPBOX) {
        result = 0;
        notifyParent(h, BN_CLICKED);
        return true;
    }
    return false;
}

// Offers a message to the target window first and then to its parents up to the top-level window,
// as the framework's message loop does. True means the message must not be dispatched.
bool preTranslate(MSG& m)
{
    // The path is recorded before anyone is asked, because a handler may destroy windows and with
    // them the parent links.
    std::vector<HWND> chain;
    for (HWND h = m.hwnd; h != nullptr && record(h) != nullptr; h = record(h)->parent) {
        chain.push_back(h);
        if (!isChild(record(h)))
            break;  // the top-level window; its owner is not asked
    }
    for (HWND h : chain) {
        // A window without a permanent framework object is passed over, and its parents are still
        // asked.
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd != nullptr && wnd->PreTranslateMessage(&m))
            return true;
        if (!IsWindow(m.hwnd))
            return true;  // gone while it was offered
    }
    return false;
}

}  // namespace host::ui

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Moves the focus and sends the edit controls' EN_KILLFOCUS and EN_SETFOCUS to their parents, the
// loss before the gain. Returns the window that had the focus; when it is already the wanted one,
// nothing is sent.
HWND AfxSetDialogFocus(HWND hWndCtrl)
{
    HWND before = ::GetFocus();
    if (before == hWndCtrl)
        return before;
    ::SetFocus(hWndCtrl);
    if (HWND__* old = host::ui::record(before); old != nullptr && old->edit && host::ui::isChild(old))
        SendMessageW(old->parent, WM_COMMAND, MAKEWPARAM(old->id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(before));
    // Looked up only now, since the parent's EN_KILLFOCUS handler may have destroyed the control
    // that was to gain the focus.
    if (HWND__* now = host::ui::record(hWndCtrl); now != nullptr && now->edit && host::ui::isChild(now))
        SendMessageW(now->parent, WM_COMMAND, MAKEWPARAM(now->id, EN_SETFOCUS), reinterpret_cast<LPARAM>(hWndCtrl));
    return before;
}

// ---- CListBox ------------------------------------------------------------------------------

int CListBox::AddString(LPCTSTR lpszItem)
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)))
                  : LB_ERR;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                                    reinterpret_cast<LPARAM>(lpszItem)))
                  : LB_ERR;
}

int CListBox::DeleteString(UINT nIndex)
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_DELETESTRING, nIndex, 0)) : LB_ERR;
}

void CListBox::ResetContent()
{
    if (m_hWnd)
        ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0);
}

int CListBox::GetCount() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)) : LB_ERR;
}

int CListBox::GetCurSel() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

int CListBox::SetCurSel(int nSelect)
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0)) : LB_ERR;
}

int CListBox::GetTextLen(int nIndex) const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0)) : LB_ERR;
}

// Asks for the length first to size the buffer, with one more place for the terminator. A bad
// index or a detached control returns LB_ERR and leaves rString as it was.
int CListBox::GetText(int nIndex, CString& rString) const
{
    const int length = GetTextLen(nIndex);
    if (length < 0)
        return LB_ERR;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
    rString = buffer.data();
    return length;
}

// ---- data exchange ---------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Remembers the control for Fail, which returns the focus to the one prepared last. A missing
// control is remembered as null, and Fail then only throws.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag; it makes Fail select the text as well.
    m_bEditLastControl = TRUE;
    return h;
}

// Ends an exchange by throwing, so nothing after the call runs. Belongs inside DoDataExchange
// called from UpdateData, which catches and deletes the exception.
void CDataExchange::Fail()
{
    if (m_hWndLastControl != nullptr && ::IsWindow(m_hWndLastControl)) {
        AfxSetDialogFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw new CUserException;
}

namespace {

CString ControlText(HWND h)
{
    const int length = ::GetWindowTextLengthW(h);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(h, buffer.data(), length + 1);
    return CString(buffer.data());
}

// Reads a whole decimal number (blanks around it allowed); false when the text holds none.
template <class T>
bool ParseNumber(const CString& text, bool allowSign, T& out)
{
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    const wchar_t* s = t.GetString();
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an earlier error would
    // otherwise be taken for this one.
    errno = 0;
    // The range check below already refuses -5 for an unsigned type; this line also refuses -0,
    // which would pass as 0.
    if (!allowSign && s[0] == L'-')
        return false;
    const long long v = std::wcstoll(s, &end, 10);
    // Text left after the digits refuses the whole entry, so 12a and 1 2 both fail. The errno test
    // is what catches overflow for a 64-bit target, where the next check cannot.
    if (end == s || *end != L'\0' || errno == ERANGE)
        return false;
    // Converting to T and back shows whether the number fits: 3000000000 passes for UINT, but as
    // an int it comes back negative and is refused.
    if (static_cast<long long>(static_cast<T>(v)) != v)
        return false;
    out = static_cast<T>(v);
    return true;
}

// Shared body of the numeric DDX_Text overloads. The format has to match T, since the value goes
// through a printf-style argument list.
template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, bool allowSign, const wchar_t* format,
                    const wchar_t* refusal)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (h == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a local so that a refused entry leaves the member at its old value; Fail
        // throws before the assignment.
        T read{};
        if (!ParseNumber(ControlText(h), allowSign, read)) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = read;
    } else {
        CString text;
        text.Format(format, value);
        ::SetWindowTextW(h, text.GetString());
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (h == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(h);
    else
        ::SetWindowTextW(h, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeNumber(pDX, nIDC, value, false, L"%u", L"Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, true, L"%d", L"Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, __int64& value)
{
    ExchangeNumber(pDX, nIDC, value, true, L"%I64d", L"Please enter an integer.");
}

// Both bounds are allowed. Call it straight after the DDX_Text of the same control: Fail goes back
// to the control prepared last, and value is only up to date after that exchange. A refused value
// has by then been stored in the member.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString text;
    text.Format(L"Please enter an integer between %u and %u.", minVal, maxVal);
    AfxMessageBox(text.GetString(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on each UpdateData, but a control can be attached only once; the first
    // pass, normally the one from OnInitDialog, does it and later ones return here.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h != nullptr)
        rControl.Attach(h);
}

// ---- CDialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

namespace {

// Looks in the current resource module first, then in the chained extension modules in joining
// order, so the current module's template wins when an id occurs twice.
const AFX_DIALOG_RESOURCE* FindDialogResource(UINT id)
{
    if (const AFX_DIALOG_RESOURCE* d = host::ui::detail::findDialog(AfxGetResourceHandle(), id))
        return d;
    for (CDynLinkLibrary* l : dialogResources().chain)
        if (const AFX_DIALOG_RESOURCE* d = host::ui::detail::findDialog(l->m_hResource, id))
            return d;
    return nullptr;
}

// Window class and base style that a template item's kind stands for.
struct ControlKind {
    const wchar_t* className;
    DWORD style;
};

ControlKind KindOf(int kind)
{
    switch (kind) {
    case AFX_DLGITEM_STATIC: return {L"STATIC", 0};
    case AFX_DLGITEM_EDIT: return {L"EDIT", WS_BORDER | WS_TABSTOP};
    case AFX_DLGITEM_BUTTON: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case AFX_DLGITEM_DEFBUTTON: return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP};
    case AFX_DLGITEM_GROUP: return {L"BUTTON", BS_GROUPBOX};
    case AFX_DLGITEM_LISTBOX: return {L"LISTBOX", WS_BORDER | WS_TABSTOP};
    // An unknown kind still gets a window, as a plain static, so the rest of the template is
    // built.
    default: return {L"STATIC", 0};
    }
}

}  // namespace

// Builds the window and its controls from the template and returns TRUE once initialisation has
// run. It refuses an object that already has a window. The popup is made without WS_VISIBLE, so
// showing it is left to the caller.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return FALSE;
    // Tested before the template lookup, so a requested failure is used up even when the id does
    // not exist.
    if (dialogResources().failCreations > 0) {
        --dialogResources().failCreations;
        return FALSE;
    }
    const AFX_DIALOG_RESOURCE* res = FindDialogResource(nIDTemplate);
    if (res == nullptr)
        return FALSE;
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd != nullptr ? pParentWnd : acedGetAcadFrame();
    m_fontFace = res->typeFace != nullptr ? res->typeFace : L"";
    m_fontSize = res->pointSize;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    if (!CreateEx(0, L"#32770", res->caption, style, 100, 100, Pixels(res->cx), Pixels(res->cy),
                  m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, nullptr))
        return FALSE;
    // The item array has no count; it has to end with an AFX_DLGITEM_END entry.
    for (const AFX_DIALOG_ITEM* item = res->items; item->kind != AFX_DLGITEM_END; ++item) {
        const ControlKind k = KindOf(item->kind);
        // The item's own style is added to that of its kind, so a template can set further bits,
        // such as LBS_NOTIFY, but cannot clear one.
        const DWORD controlStyle = WS_CHILD | WS_VISIBLE | k.style | item->style;
        // Control ids travel in one 16-bit word of WM_COMMAND, so the id shared by static items is
        // given in that width.
        const UINT id = item->id == IDC_STATIC ? 0xFFFF : static_cast<UINT>(item->id);
        ::CreateWindowExW(0, k.className, item->text, controlStyle, Pixels(item->x), Pixels(item->y),
                          Pixels(item->cx), Pixels(item->cy), m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    // Sent only when the controls exist, because OnInitDialog fills them through
    // UpdateData(FALSE). The result is dropped: FALSE from OnInitDialog does not fail the
    // creation.
    SendMessage(WM_INITDIALOG, 0, 0);
    // A handler may have destroyed the window during initialisation, so the handle is tested
    // again.
    return m_hWnd != nullptr ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Runs one exchange pass: FALSE writes members to controls, TRUE reads them back. The pass stops
// at the first refused control, and members exchanged before it keep their new values. Exceptions
// other than CUserException go on to the caller.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused entry keeps the dialog open, with the focus on the control that Fail chose.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Only hides the window. The handle and the controls remain, so values can still be read, and
// Create refuses until the window is destroyed.
void CDialog::EndDialog(int)
{
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

int CDialog::GetDlgItemText(int nID, CString& rString) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    rString = h != nullptr ? ControlText(h) : CString();
    return rString.GetLength();
}

void CDialog::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (HWND h = ::GetDlgItem(m_hWnd, nID))
        ::SetWindowTextW(h, lpszString);
}

// Goes through AfxSetDialogFocus so that the parents get the edit focus notifications, which a
// bare SetFocus call here would not send.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr)
        AfxSetDialogFocus(pWndCtrl->m_hWnd);
}

// ---- CAcUiDialog ---------------------------------------------------------------------

CAcUiDialog::CAcUiDialog(UINT idd, CWnd* pParent, HINSTANCE) : CDialog(idd, pParent) {}

CAcUiDialog::~CAcUiDialog() = default;

BOOL CAcUiDialog::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

namespace host::sim {
// The editor hand-overs of the session's dialogs (host/sim/dialog.h).
std::vector<std::wstring>& editorHandOvers()
{
    static std::vector<std::wstring> record;
    return record;
}
}  // namespace host::sim

// Hands the input to the drawing editor. Calls nest: only the outermost saves the context and
// visibility, hides the dialog and focuses the drawing view, so an inner call cannot overwrite the
// saved state with the hidden one.
void CAcUiDialog::BeginEditorCommand()
{
    host::sim::editorHandOvers().push_back(L"begin");
    if (m_editorDepth++ == 0) {
        // The editor takes the input as a command does: out of the application context.
        m_wasApplicationContext = acDocManager->isApplicationContext();
        host::sim::setApplicationContext(false);
        m_wasVisible = m_hWnd != nullptr && IsWindowVisible();
        if (m_hWnd != nullptr)
            ShowWindow(SW_HIDE);
        if (CView* view = acedGetAcadDwgView())
            ::SetFocus(view->m_hWnd);
    }
}

void CAcUiDialog::CompleteEditorCommand(BOOL restoreDialogs)
{
    host::sim::editorHandOvers().push_back(L"complete");
    // A call without a matching begin is recorded but changes nothing, and the depth never drops
    // below zero. After two begins, the first complete lowers 2 to 1 and returns; the second
    // reaches 0 and restores.
    if (m_editorDepth == 0 || --m_editorDepth > 0)
        return;
    host::sim::setApplicationContext(m_wasApplicationContext);
    // A dialog that was hidden before the hand-over stays hidden. With restoreDialogs FALSE the
    // context still comes back, but the window does not.
    if (restoreDialogs && m_wasVisible && m_hWnd != nullptr) {
        ShowWindow(SW_SHOW);
        ::SetFocus(m_hWnd);
    }
}

// Ends a hand-over as CompleteEditorCommand(TRUE) does, but is recorded under its own word.
void CAcUiDialog::CancelEditorCommand()
{
    host::sim::editorHandOvers().push_back(L"cancel");
    if (m_editorDepth == 0 || --m_editorDepth > 0)
        return;
    host::sim::setApplicationContext(m_wasApplicationContext);
    if (m_wasVisible && m_hWnd != nullptr) {
        ShowWindow(SW_SHOW);
        ::SetFocus(m_hWnd);
    }
}

// ---- host::sim: a person at a dialog ---------------------------------------------------

namespace host::sim {

namespace {

// What a person does at a dialog runs in the application context, outside every command.
class ApplicationContext {
public:
    ApplicationContext() : m_before(acDocManager->isApplicationContext()) { host::sim::setApplicationContext(true); }
    ~ApplicationContext() { host::sim::setApplicationContext(m_before); }
    // A copy would restore the context a second time in its destructor, at the wrong moment.
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

private:
    bool m_before;
};

// Takes one input message the way the message loop would: PreTranslateMessage first, then the
// window itself, unless the message was consumed or the window is gone.
void Deliver(HWND target, UINT message, WPARAM wp, LPARAM lp)
{
    ApplicationContext context;
    POINT pt{0, 0};
    GetCursorPos(&pt);
    MSG m{target, message, wp, lp, 0, pt};
    if (host::ui::preTranslate(m) || !IsWindow(m.hwnd))
        return;
    // Sent from the fields of m, so changes a PreTranslateMessage override made to the message
    // take effect.
    SendMessageW(m.hwnd, m.message, m.wParam, m.lParam);
}

// A person cannot work a control that is missing, disabled or hidden; all three give null.
HWND UsableControl(HWND dialog, int id)
{
    HWND h = ::GetDlgItem(dialog, id);
    if (h == nullptr || !IsWindowEnabled(h) || !IsWindowVisible(h))
        return nullptr;
    return h;
}

}  // namespace

void mouseMoveTo(int x, int y)
{
    SetCursorPos(x, y);
    POINT pt{0, 0};
    GetCursorPos(&pt);
    HWND target = WindowFromPoint(pt);
    if (target == nullptr)
        return;
    POINT client = pt;
    ScreenToClient(target, &client);
    Deliver(target, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

// Presses and releases the left button at the middle of the control. True means the click was
// delivered, not that a handler accepted it.
bool clickControl(HWND dialog, int id)
{
    HWND h = UsableControl(dialog, id);
    if (h == nullptr)
        return false;
    RECT r{0, 0, 0, 0};
    GetClientRect(h, &r);
    const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    POINT screen{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    ClientToScreen(h, &screen);
    // The cursor is moved first because Deliver stamps each message with the current cursor
    // position.
    SetCursorPos(screen.x, screen.y);
    Deliver(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The press may already have closed the dialog; the release then has no target.
    if (IsWindow(h))
        Deliver(h, WM_LBUTTONUP, 0, at);
    return true;
}

bool doubleClickListLine(HWND dialog, int id, int line)
{
    HWND h = UsableControl(dialog, id);
    HWND__* w = host::ui::record(h);
    if (w == nullptr || !w->list || line < 0 || line >= static_cast<int>(w->list->lines.size()))
        return false;
    const LPARAM at = MAKELPARAM(2, line * 13 + 6);
    Deliver(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(h))
        Deliver(h, WM_LBUTTONUP, 0, at);
    // A double click arrives as press, release, double click, release. The first press selects the
    // line, so LBN_SELCHANGE, if the selection moves, comes before LBN_DBLCLK. Each step checks
    // the window again, as the handler before it may have closed the dialog.
    if (IsWindow(h))
        Deliver(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(h))
        Deliver(h, WM_LBUTTONUP, 0, at);
    return true;
}

namespace {
// The edit control given the focus with its whole text selected, as a person starts to
// type over it; null when the dialog has no usable edit control of that id or it went
// while taking the focus.
HWND EditSelectedForInput(HWND dialog, int id, bool& found)
{
    HWND h = UsableControl(dialog, id);
    HWND__* w = host::ui::record(h);
    // Set apart from the returned handle so callers can tell a missing edit control from one that
    // vanished while taking the focus; typeInto and pasteInto return true for the latter.
    found = w != nullptr && w->edit;
    if (!found)
        return nullptr;
    AfxSetDialogFocus(h);
    if (!IsWindow(h))
        return nullptr;
    SendMessageW(h, EM_SETSEL, 0, -1);
    return h;
}
}  // namespace

// Replaces the text one keystroke at a time, so the parent sees each stage: typing abc over old
// text in an editable control with room for it gives four EN_CHANGE, one for the deletion and
// three for the letters. A null text only deletes.
bool typeInto(HWND dialog, int id, const wchar_t* text)
{
    bool found = false;
    HWND h = EditSelectedForInput(dialog, id, found);
    if (h == nullptr)
        return found;
    if (GetWindowTextLengthW(h) > 0)
        Deliver(h, WM_CLEAR, 0, 0);  // the old text deleted first
    for (const wchar_t* c = text; c != nullptr && *c != L'\0' && IsWindow(h); ++c)
        Deliver(h, WM_CHAR, static_cast<WPARAM>(*c), 1);
    return true;
}

// Puts the text in with one message, so the parent gets at most one EN_CHANGE, unlike typeInto.
// The clipboard is not touched.
bool pasteInto(HWND dialog, int id, const wchar_t* text)
{
    bool found = false;
    HWND h = EditSelectedForInput(dialog, id, found);
    if (h == nullptr)
        return found;
    SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text != nullptr ? text : L""));
    return true;
}

LRESULT askKeepFocus(HWND dialog)
{
    ApplicationContext context;
    return IsWindow(dialog) ? SendMessageW(dialog, WM_ACAD_KEEPFOCUS, 0, 0) : 0;
}

// Reads the window record without sending a message. A missing control gives the same empty string
// as a blank one.
std::wstring controlText(HWND dialog, int id)
{
    HWND__* w = host::ui::record(::GetDlgItem(dialog, id));
    return w != nullptr ? w->text : std::wstring();
}

std::vector<std::wstring> listLines(HWND dialog, int id)
{
    HWND__* w = host::ui::record(::GetDlgItem(dialog, id));
    return w != nullptr && w->list ? w->list->lines : std::vector<std::wstring>();
}

}  // namespace host::sim

namespace {
// A fresh session forgets the hand-overs and the creation faults.
const bool registeredReset = [] {
    // Registered while the program's globals are initialised; the constant exists only to run
    // this. The module chain and the initialised flag are not cleared by the reset.
    host::sim::onReset(41, [] {
        host::sim::editorHandOvers().clear();
        dialogResources().failCreations = 0;
    });
    return true;
}();
}  // namespace
