// The window model: window records, creation and destruction, messages, text,
// geometry, visibility and the Win32 window functions on them.
#include <algorithm>
#include <cstring>
#include <cwctype>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "host/sim/sim.h"
#include "host/ui/resource.h"
#include "host/win/input.h"
#include "ui_internal.h"

namespace host::ui {
namespace {

// Keeps the table of live windows and carries out the Win32 window calls on it. A handle is the
// address of its HWND__ record, and it is looked up in the live set before use, so a handle that
// names no window gets a failure value. Creation enters the record in the table, attaches the
// framework object and then sends the creation messages; destruction takes a window's tree down
// and unlinks each record before deleting it. SendMessageW calls the attached object or
// DefWindowProcW at once, while PostMessageW queues until runPosted delivers. Handlers may destroy
// windows, so a handle is looked up again after a send before its record is used.
struct Windows {
    std::set<HWND__*> live;
    std::vector<HWND__*> order;  // creation order
    // Raised before it is assigned, so the first window gets 1 and no number is given twice.
    unsigned long serial = 0;
    std::deque<MSG> posted;
    std::wstring refusedClass;  // upper case
    // How many more creations of refusedClass are turned down; createWindow counts it down to 0.
    int refusals = 0;
};

// Maps character by character, so the length stays the same; class names are compared in this
// form, which makes "Edit" and "EDIT" the same class.
std::wstring upperOf(const std::wstring& text)
{
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

Windows& windows()
{
    static Windows* w = new Windows;  // windows may be destroyed during static teardown
    return *w;
}

// Place and size of a top-level window created with CW_USEDEFAULT: its rectangle becomes {80, 80,
// 720, 560}.
constexpr int kDefaultX = 80, kDefaultY = 80, kDefaultW = 640, kDefaultH = 480;

// The window's rectangle moved to the origin. No frame or caption is taken off, so {80, 80, 720,
// 560} gives {0, 0, 640, 480}.
RECT clientOf(const HWND__* w)
{
    RECT r = w->hostRect ? w->hostRect() : w->rect;
    return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

// Here max counts the terminator too: "Hello" with max 4 writes "Hel" and a null, and copied is 3.
// With a null buffer or max below 1 nothing is written and copied is 0.
void copyText(const std::wstring& from, LPWSTR to, int max, int& copied)
{
    copied = 0;
    if (to == nullptr || max < 1)
        return;
    copied = static_cast<int>(std::min<std::size_t>(from.size(), static_cast<std::size_t>(max - 1)));
    std::wmemcpy(to, from.data(), static_cast<std::size_t>(copied));
    to[copied] = L'\0';
}

void destroyTree(HWND h);

}  // namespace

// The handle is only compared with the addresses in the live set, not followed, so a destroyed
// window's handle may be passed in.
HWND__* rawRecord(HWND h)
{
    if (h == nullptr)
        return nullptr;
    auto& live = windows().live;
    return live.count(h) != 0 ? h : nullptr;
}

HWND__* record(HWND h)
{
    HWND__* w = rawRecord(h);
    if (w != nullptr && w->hostExists && !w->hostExists())
        return nullptr;  // a host window the host does not show now
    return w;
}

bool isChild(const HWND__* w)
{
    return (w->style & WS_CHILD) != 0;
}

// Adds up the parents' offsets recursively: a child at {10, 20, 110, 50} in a parent at 80, 80
// gives {90, 100, 190, 130}. A top-level window's rectangle is in screen pixels already, so its
// owner's position is not added.
RECT screenRect(HWND h)
{
    HWND__* w = record(h);
    if (w == nullptr)
        return RECT{0, 0, 0, 0};
    if (w->hostRect)
        return w->hostRect();
    RECT r = w->rect;
    if (isChild(w) && w->parent != nullptr) {
        const RECT p = screenRect(w->parent);
        r.left += p.left;
        r.right += p.left;
        r.top += p.top;
        r.bottom += p.top;
    }
    return r;
}

// Returns a copy, so callers can walk it while windows come and go. It also holds host windows
// that record() answers with null at the moment.
std::vector<HWND> allWindows()
{
    return std::vector<HWND>(windows().order.begin(), windows().order.end());
}

// A new call replaces the class and the count of the one before; a count of 0 ends the refusals.
void failWindowCreation(const std::wstring& className, int count)
{
    windows().refusedClass = upperOf(className);
    windows().refusals = count;
}

HWND createWindow(const CREATESTRUCTW& csIn, CWnd* wnd, bool* made)
{
    // A copy, because the default values are filled in below and WM_CREATE is to see the final
    // ones.
    CREATESTRUCTW cs = csIn;
    if (made != nullptr)
        *made = false;
    const bool child = (cs.style & WS_CHILD) != 0;
    if (cs.hwndParent != nullptr && record(cs.hwndParent) == nullptr)
        return nullptr;
    // A child has no place without a parent, since its rectangle is in the parent's pixels. A
    // top-level window may go without an owner.
    if (child && cs.hwndParent == nullptr)
        return nullptr;
    const std::wstring classUpper =
        upperOf(cs.lpszClass != nullptr && !IS_INTRESOURCE(cs.lpszClass) ? cs.lpszClass : L"");
    // Refused before a record exists: no message is sent and made stays false, which tells the
    // caller that PostNcDestroy has not run.
    if (windows().refusals > 0 && classUpper == windows().refusedClass) {
        --windows().refusals;
        return nullptr;
    }
    // x alone decides for both coordinates: with CW_USEDEFAULT there, the y passed in is ignored.
    // The size below works the same way through cx.
    if (cs.x == CW_USEDEFAULT) {
        cs.x = child ? 0 : kDefaultX;
        cs.y = child ? 0 : kDefaultY;
    }
    if (cs.cx == CW_USEDEFAULT) {
        cs.cx = child ? 0 : kDefaultW;
        cs.cy = child ? 0 : kDefaultH;
    }
    auto* w = new HWND__;
    w->className = cs.lpszClass != nullptr && !IS_INTRESOURCE(cs.lpszClass) ? cs.lpszClass : L"";
    w->text = cs.lpszName != nullptr ? cs.lpszName : L"";
    // The window starts hidden whatever the style says, so that ShowWindow at the end finds a
    // change to make and sends WM_SHOWWINDOW.
    w->style = static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = cs.dwExStyle;
    // Negative sizes count as 0, which keeps right and bottom from falling below left and top.
    w->rect = RECT{cs.x, cs.y, cs.x + std::max(0, cs.cx), cs.y + std::max(0, cs.cy)};
    w->parent = cs.hwndParent;
    w->instance = cs.hInstance;
    // For a child the hMenu argument carries the control's number rather than a menu.
    if (child)
        w->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    else
        w->menu = cs.hMenu;
    if (classUpper == L"EDIT") {
        w->edit = std::make_unique<EditState>();
        w->edit->readOnly = (cs.style & ES_READONLY) != 0;
    }
    host::ui::initControl(w, classUpper, static_cast<DWORD>(cs.style));
    Windows& all = windows();
    w->serial = ++all.serial;
    // The record must be in the live set before the first message, because SendMessageW drops
    // messages for handles it does not find there.
    all.live.insert(w);
    all.order.push_back(w);
    if (w->parent != nullptr)
        w->parent->children.push_back(w);
    // Attached before WM_CREATE, so that message already reaches the object's WindowProc and
    // m_hWnd is valid inside it.
    if (wnd != nullptr) {
        w->wnd = wnd;
        wnd->m_hWnd = w;
    }
    cs.lpszClass = w->className.c_str();
    if (made != nullptr)
        *made = true;
    // An answer of -1 rejects the window. It goes through the full destruction, PostNcDestroy
    // included, and made stays true. If the handler destroyed the window itself, DestroyWindow
    // finds no record and does nothing.
    if (SendMessageW(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    if (record(w) == nullptr)
        return nullptr;  // destroyed while it was being created
    const RECT client = clientOf(w);
    SendMessageW(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // WS_VISIBLE is read from cs because it was removed from the record's style. The handler of
    // WM_SIZE may have destroyed the window, hence the lookup first.
    if (record(w) != nullptr && (cs.style & WS_VISIBLE) != 0)
        ShowWindow(w, SW_SHOW);
    return record(w);
}

namespace {

// The caller must have set the destroying flag. A parent gets WM_DESTROY before its children and
// WM_NCDESTROY after them: for a frame F with a child C the order is WM_DESTROY to F, WM_DESTROY
// to C, WM_NCDESTROY to C, WM_NCDESTROY to F. Owned windows are in children too and go the same
// way.
void destroyTree(HWND h)
{
    HWND__* w = rawRecord(h);
    if (w == nullptr)
        return;
    SendMessageW(h, WM_DESTROY, 0, 0);
    // Works on a copy, because each child takes itself out of w->children as it goes.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids)
        if (rawRecord(k) != nullptr && !k->destroying) {
            // Set before the child's first message, so a DestroyWindow call from one of its
            // handlers returns FALSE instead of tearing it down a second time.
            k->destroying = true;
            destroyTree(k);
        }
    SendMessageW(h, WM_NCDESTROY, 0, 0);
    // Kept aside because the record is deleted before PostNcDestroy runs. The link is cut only
    // after WM_NCDESTROY, whose handler still needs m_hWnd.
    CWnd* framework = w->wnd;
    if (framework != nullptr) {
        framework->m_hWnd = nullptr;
        w->wnd = nullptr;
    }
    host::win::windowDestroyed(h);
    Windows& all = windows();
    all.live.erase(w);
    all.order.erase(std::remove(all.order.begin(), all.order.end(), w), all.order.end());
    if (HWND__* p = rawRecord(w->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), w), p->children.end());
    // Windows still listed here, such as one added by a handler during the teardown, outlive this
    // record; their parent pointer must not go on naming it.
    for (HWND k : w->children)
        if (HWND__* kr = rawRecord(k))
            kr->parent = nullptr;
    // Queued messages go with the window. A later record could be allocated at the same address
    // and would otherwise receive them.
    all.posted.erase(std::remove_if(all.posted.begin(), all.posted.end(), [w](const MSG& m) { return m.hwnd == w; }),
                     all.posted.end());
    // The window owns the menu it has at this point, submenus included.
    if (w->menu != nullptr)
        destroyMenuTree(w->menu);
    delete w;
    // Must stay the last step: a framework object may delete itself in PostNcDestroy, so neither
    // it nor the record is touched afterwards.
    if (framework != nullptr)
        framework->PostNcDestroy();
}

}  // namespace

void destroyAllWindows()
{
    // Pass 0 takes the modules' windows, those without an owner and those owned by a host window;
    // pass 1 takes the host's own. The search starts over after each destruction, because that
    // changes the order list and may remove several windows at once.
    for (int pass = 0; pass < 2; ++pass) {
        for (;;) {
            HWND victim = nullptr;
            for (HWND h : windows().order) {
                if (h->parent == nullptr && (pass == 1 || !h->hostWindow)) {
                    victim = h;
                    break;
                }
                if (pass == 0 && !h->hostWindow && h->parent != nullptr && h->parent->hostWindow &&
                    !isChild(h)) {
                    victim = h;  // a module's window owned by a host window
                    break;
                }
            }
            if (victim == nullptr)
                break;
            DestroyWindow(victim);
        }
    }
    // Whatever is left (children of host windows that were not destroyed with them).
    while (!windows().order.empty())
        DestroyWindow(windows().order.front());
    windows().posted.clear();
}

// Delivers the posted messages, oldest first (also those posted meanwhile).
void runPosted()
{
    for (;;) {
        auto& q = windows().posted;
        if (q.empty())
            return;
        // Copied and removed before it is sent, because the handler may post more messages or run
        // this loop itself and must not meet the same one again.
        MSG m = q.front();
        q.pop_front();
        SendMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    }
}

}  // namespace host::ui

using host::ui::record;

// Creates a window with no framework object, so its messages go straight to DefWindowProcW. The
// structure is filled by position, which is why height comes before width and Y before X.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    CREATESTRUCTW cs{lpParam,      hInstance, hMenu,       hWndParent,   nHeight,  nWidth,
                     Y,            X,         static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
    return host::ui::createWindow(cs, nullptr);
}

// Uses rawRecord so that a host window not shown now can be destroyed too. The flag makes a nested
// call for the same window, for instance from its WM_DESTROY handler, return FALSE.
BOOL DestroyWindow(HWND hWnd)
{
    HWND__* w = host::ui::rawRecord(hWnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    w->destroying = true;
    host::ui::destroyTree(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return record(hWnd) != nullptr ? TRUE : FALSE;
}

// Runs the handler before returning. A handle without a record, or a host window not shown now,
// gets 0 and no handler runs.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return 0;
    if (w->hostWindow)
        host::ui::recordSeen(hWnd, Msg, wParam, lParam);
    if (w->wnd != nullptr)
        return w->wnd->WindowProc(Msg, wParam, lParam);
    return DefWindowProcW(hWnd, Msg, wParam, lParam);
}

// The target is checked here and again on delivery, when SendMessageW looks it up. The cursor
// position is the one at posting; the time field stays 0.
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (record(hWnd) == nullptr)
        return FALSE;
    POINT pt{0, 0};
    GetCursorPos(&pt);
    host::ui::windows().posted.push_back(MSG{hWnd, Msg, wParam, lParam, 0, pt});
    return TRUE;
}

// The edit control and then the dialog controls are asked first; what they leave unhandled gets
// the plain treatment below.
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return 0;
    LRESULT result = 0;
    if (w->edit && host::ui::editProc(hWnd, Msg, wParam, lParam, result))
        return result;
    if (host::ui::controlProc(hWnd, Msg, wParam, lParam, result))
        return result;
    switch (Msg) {
    case WM_SETTEXT:
        w->text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    case WM_GETTEXT: {
        int copied = 0;
        host::ui::copyText(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam), copied);
        return copied;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
        // Any wParam other than ICON_BIG means the small icon. The answer is the icon that was in
        // the slot before.
        HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        HICON before = slot;
        slot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(before);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    // Closing destroys the window by default; an attached object that handles WM_CLOSE without
    // passing it on keeps the window open.
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return lpPrevWndFunc != nullptr ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

// Sent as a message rather than written to the record, so the attached object or the edit control
// can act on it. A null text counts as empty.
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString)
{
    if (record(hWnd) == nullptr)
        return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : L"")) != 0
               ? TRUE
               : FALSE;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount)
{
    if (record(hWnd) == nullptr || lpString == nullptr || nMaxCount < 1)
        return 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd)
{
    return record(hWnd) == nullptr ? 0 : static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return 0;
    int copied = 0;
    host::ui::copyText(w->className, lpClassName, nMaxCount, copied);
    return copied;
}

// Returns whether the window was visible before, not whether the call worked. Every command except
// SW_HIDE shows the window, so SW_MINIMIZE on a hidden one makes it visible and minimized. SW_HIDE
// leaves WS_MINIMIZE alone, and WM_SHOWWINDOW is sent only when visibility changes.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return FALSE;
    const bool before = (w->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED)
        w->style |= WS_MINIMIZE;
    else if (show)
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE);
    if (show != before) {
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        SendMessageW(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    return before ? TRUE : FALSE;
}

// A child counts as visible only when it and each parent up to the top-level window have
// WS_VISIBLE. The walk stops there: an owner's visibility does not matter.
BOOL IsWindowVisible(HWND hWnd)
{
    for (HWND__* w = record(hWnd); w != nullptr; w = host::ui::isChild(w) ? record(w->parent) : nullptr) {
        if ((w->style & WS_VISIBLE) == 0)
            return FALSE;
        if (!host::ui::isChild(w))
            return TRUE;
    }
    return FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    HWND__* w = record(hWnd);
    return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

// Returns TRUE when the window was disabled before the call. WM_ENABLE goes out only on a change:
// enabling an enabled window compares false with false and sends nothing.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (bEnable)
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        w->style |= WS_DISABLED;
    if (wasDisabled != !bEnable)
        SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    HWND__* w = record(hWnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return FALSE;
    if (w->hostWindow)
        return TRUE;  // the host lays out its own windows
    w->rect = RECT{X, Y, X + std::max(0, nWidth), Y + std::max(0, nHeight)};
    SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(X, Y));
    // The handler of WM_MOVE may have destroyed the window, so it is looked up again before
    // w->style is read.
    if (record(hWnd) != nullptr)
        SendMessageW(hWnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(std::max(0, nWidth), std::max(0, nHeight)));
    if (bRepaint && record(hWnd) != nullptr)
        ++w->repaints;
    return TRUE;
}

BOOL GetWindowRect(HWND wnd, LPRECT rect)
{
    if (record(wnd) == nullptr || rect == nullptr)
        return FALSE;
    *rect = host::ui::screenRect(wnd);
    return TRUE;
}

BOOL GetClientRect(HWND wnd, LPRECT rect)
{
    HWND__* w = record(wnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = host::ui::clientOf(w);
    return TRUE;
}

// The client area begins at the window's top left corner: for a window at 80, 80 the screen point
// 100, 95 becomes 20, 15.
BOOL ScreenToClient(HWND wnd, LPPOINT point)
{
    if (record(wnd) == nullptr || point == nullptr)
        return FALSE;
    const RECT r = host::ui::screenRect(wnd);
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

BOOL ClientToScreen(HWND wnd, LPPOINT point)
{
    if (record(wnd) == nullptr || point == nullptr)
        return FALSE;
    const RECT r = host::ui::screenRect(wnd);
    point->x += r.left;
    point->y += r.top;
    return TRUE;
}

// Only counts the request; the rectangle and the erase flag are ignored.
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL)
{
    HWND__* w = record(hWnd);
    if (w == nullptr)
        return FALSE;
    ++w->repaints;
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    return record(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, void*, UINT)
{
    return InvalidateRect(hWnd, lprcUpdate, TRUE);
}

// For a top-level window this is its owner, since the same field holds both.
HWND GetParent(HWND hWnd)
{
    HWND__* w = record(hWnd);
    return w != nullptr ? record(w->parent) : nullptr;
}

// Looks at direct children only. When several share a number, the one created first is returned.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    HWND__* w = record(hDlg);
    if (w == nullptr)
        return nullptr;
    for (HWND k : w->children)
        if (host::ui::isChild(k) && static_cast<int>(k->id) == nIDDlgItem)
            return k;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    HWND__* w = record(hWnd);
    return w != nullptr && host::ui::isChild(w) ? static_cast<int>(w->id) : 0;
}

HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow)
{
    std::vector<HWND> candidates;
    if (hWndParent != nullptr) {
        HWND__* p = record(hWndParent);
        if (p == nullptr)
            return nullptr;
        for (HWND k : p->children)
            if (host::ui::isChild(k))
                candidates.push_back(k);
    } else {
        for (HWND h : host::ui::allWindows())
            if (!host::ui::isChild(h))
                candidates.push_back(h);
    }
    // Candidates are passed over up to and including hWndChildAfter. If that window is not among
    // them, the search never starts and the answer is null.
    bool started = hWndChildAfter == nullptr;
    for (HWND h : candidates) {
        if (!started) {
            started = h == hWndChildAfter;
            continue;
        }
        if (lpszClass != nullptr && !IS_INTRESOURCE(lpszClass) && h->className != lpszClass)
            continue;
        if (lpszWindow != nullptr && h->text != lpszWindow)
            continue;
        return h;
    }
    return nullptr;
}

namespace {

// Right and bottom edges lie outside, so two windows side by side do not both claim the point on
// their common edge.
bool inRect(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Goes through the children from the newest back, as a later one lies on top, and descends until
// no visible child holds the point.
HWND deepest(HWND h, POINT p)
{
    for (auto it = h->children.rbegin(); it != h->children.rend(); ++it) {
        HWND k = *it;
        if (host::ui::isChild(k) && IsWindowVisible(k) && inRect(host::ui::screenRect(k), p))
            return deepest(k, p);
    }
    return h;
}

}  // namespace

HWND WindowFromPoint(POINT Point)
{
    // Top-level windows: the later made lies on top; the host's frame lies under every
    // window of a module.
    std::vector<HWND> tops;
    for (HWND h : host::ui::allWindows())
        if (!host::ui::isChild(h))
            tops.push_back(h);
    // Puts host windows first and keeps creation order within each group. Created as H1, M1, H2,
    // M2, with H for host windows, they become H1, H2, M1, M2 and are tried from the back: M2, M1,
    // H2, H1.
    std::stable_sort(tops.begin(), tops.end(), [](HWND a, HWND b) { return a->hostWindow && !b->hostWindow; });
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (IsWindowVisible(*it) && inRect(host::ui::screenRect(*it), Point))
            return deepest(*it, Point);
    return nullptr;
}

HMENU GetMenu(HWND hWnd)
{
    HWND__* w = record(hWnd);
    return w != nullptr && !host::ui::isChild(w) ? w->menu : nullptr;
}

// The window takes the menu over and destroys it with itself; a caller that wants to keep it must
// set another or null first.
BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    HWND__* w = record(hWnd);
    if (w == nullptr || host::ui::isChild(w))
        return FALSE;
    w->menu = hMenu;  // the menu it had before is the caller's again
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    return record(hWnd) != nullptr ? TRUE : FALSE;
}
