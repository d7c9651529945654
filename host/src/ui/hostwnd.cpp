// The host's own windows (frame, drawing view, palette, command line, status bar), the
// window-message filters and the message loop that turns scripted user events into
// window messages; the simulation controls of all of it.
#include <algorithm>
#include <map>

#include "../ed/editor_state.h"
#include "../ed/input_internal.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/ui.h"
#include "host/sim/win.h"
#include "host/ui/resource.h"
#include "host/win/hostname.h"
#include "host/win/input.h"
#include "host/win/time.h"
#include "ui_internal.h"

// ---- the host's window classes ---------------------------------------------------------

// Host windows delete themselves with their windows.
class CHostMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CHostMainFrame)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
IMPLEMENT_DYNAMIC(CHostMainFrame, CMDIFrameWnd)

class CDwgView : public CView {
    DECLARE_DYNAMIC(CDwgView)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
IMPLEMENT_DYNAMIC(CDwgView, CView)

class CHostPalette : public CWnd {
    DECLARE_DYNAMIC(CHostPalette)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNAMIC(CHostPalette, CWnd)

class CHostCommandBar : public CWnd {
    DECLARE_DYNAMIC(CHostCommandBar)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNAMIC(CHostCommandBar, CWnd)

class CHostCommandLine : public CWnd {
    DECLARE_DYNAMIC(CHostCommandLine)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNAMIC(CHostCommandLine, CWnd)

class CHostStatusBar : public CWnd {
    DECLARE_DYNAMIC(CHostStatusBar)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNAMIC(CHostStatusBar, CWnd)

namespace host::ui {
namespace {

constexpr int kCommandLineHeight = 100;
constexpr int kStatusBarHeight = 24;

struct Event {
    enum Kind { LeftClick, RightClick, Key, Char } kind;
    int x = 0, y = 0;
    int vKey = 0;
    wchar_t ch = 0;
};

struct Loop {
    // The host's windows (owned by themselves, destroyed with the frame).
    CHostMainFrame* frame = nullptr;
    CDwgView* view = nullptr;
    CHostPalette* palette = nullptr;
    CHostCommandBar* commandBar = nullptr;
    CHostCommandLine* commandLine = nullptr;
    CHostStatusBar* statusBar = nullptr;
    HICON frameSmallIcon = nullptr;
    bool commandLineExists = true;
    bool building = false;

    std::vector<AcedFilterWinMsgFn> filters;
    int failRegistrations = 0;
    std::map<int, Event> events;
    int nextEvent = 0;
    std::vector<host::sim::SeenMessage> seen;
    bool suppressing = false;
    MSG suppressed{};

    // The prompt waiting for an answer while an event runs; null when none waits.
    host::ed::InputAnswer* pending = nullptr;
    bool answered = false;
    std::wstring typed;  // the command line's text typed so far
};

Loop& loop()
{
    static Loop l;
    return l;
}

char smallIconMarker;

RECT viewRect()
{
    const auto& e = host::ed::editor();
    return RECT{e.window.left, e.window.top, e.window.left + e.view.widthPx, e.window.top + e.view.heightPx};
}

void answer(host::ed::InputKind kind, const std::wstring& text = std::wstring(), const double* p = nullptr)
{
    Loop& l = loop();
    if (l.pending == nullptr || l.answered)
        return;
    host::ed::InputAnswer a;
    a.kind = kind;
    a.text = text;
    if (p != nullptr)
        std::copy(p, p + 3, a.p);
    *l.pending = a;
    l.answered = true;
}

template <class W>
W* makeHost(const wchar_t* caption, DWORD style, HWND parent, std::function<RECT()> rect,
            std::function<bool()> visible = nullptr)
{
    W* w = new W;
    CREATESTRUCTW cs{nullptr, host::sim::hostModule(), nullptr, parent, 0, 0, 0, 0, static_cast<LONG>(style),
                     caption, L"AfxWnd", 0};
    HWND h = createWindow(cs, w);
    h->hostWindow = true;
    h->hostRect = std::move(rect);
    h->hostExists = std::move(visible);
    return w;
}

void buildHostWindows()
{
    Loop& l = loop();
    l.building = true;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    l.frame = makeHost<CHostMainFrame>(host::kHostName, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, [] {
        const RECT v = viewRect();
        return RECT{0, 0, v.right, v.bottom + kCommandLineHeight + kStatusBarHeight};
    });
    l.frame->m_hWnd->smallIcon = reinterpret_cast<HICON>(&smallIconMarker);
    l.frameSmallIcon = l.frame->m_hWnd->smallIcon;
    HWND frame = l.frame->m_hWnd;
    l.view = makeHost<CDwgView>(L"", child, frame, viewRect, [] { return host::ed::editor().window.exists; });
    l.view->m_hWnd->id = AFX_IDW_PANE_FIRST;
    l.palette = makeHost<CHostPalette>(L"", child, frame, [] {
        const RECT v = viewRect();
        return RECT{0, v.top, v.left, v.bottom};
    });
    auto commandRect = [] {
        const RECT v = viewRect();
        return RECT{v.left, v.bottom, v.right, v.bottom + kCommandLineHeight};
    };
    l.commandBar = makeHost<CHostCommandBar>(L"", child, frame, commandRect);
    l.commandLine = makeHost<CHostCommandLine>(L"", child, l.commandBar->m_hWnd, commandRect);
    l.statusBar = makeHost<CHostStatusBar>(L"", child, frame, [] {
        const RECT v = viewRect();
        return RECT{0, v.bottom + kCommandLineHeight, v.right, v.bottom + kCommandLineHeight + kStatusBarHeight};
    });
    l.statusBar->m_hWnd->id = AFX_IDW_STATUS_BAR;
    l.building = false;
}

void ensureHostWindows()
{
    if (loop().frame == nullptr && !loop().building)
        buildHostWindows();
}

void resetLoop()
{
    destroyAllWindows();
    failWindowCreation(L"", 0);
    loop() = Loop();
    clipboard() = Clipboard();
    buildHostWindows();
    ::SetFocus(loop().view->m_hWnd);
}

const bool registered = [] {
    host::sim::onReset(40, [] { resetLoop(); });
    host::sim::onShutdown(40, [] {
        destroyAllWindows();
        Loop& l = loop();
        l.frame = nullptr;
        l.view = nullptr;
        l.palette = nullptr;
        l.commandBar = nullptr;
        l.commandLine = nullptr;
        l.statusBar = nullptr;
        l.building = true;  // no host windows are made again
    });
    return true;
}();

// One message of the loop: the filters, in order, then the window.
bool pump(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    Loop& l = loop();
    POINT pt{0, 0};
    GetCursorPos(&pt);
    MSG m{target, message, wParam, lParam, GetTickCount(), pt};
    const std::size_t index = l.seen.size();
    l.seen.push_back(host::sim::SeenMessage{target, message, wParam, lParam, false});
    const std::vector<AcedFilterWinMsgFn> filters = l.filters;
    for (AcedFilterWinMsgFn f : filters) {
        if (std::find(l.filters.begin(), l.filters.end(), f) == l.filters.end())
            continue;  // removed by a filter before it
        if (f(&m)) {
            l.seen[index].swallowed = true;
            return false;
        }
    }
    if (!IsWindow(m.hwnd))
        return false;
    if (host::ui::preTranslate(m))
        return false;
    l.suppressing = true;
    l.suppressed = m;
    SendMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    l.suppressing = false;
    return true;
}

WPARAM mouseFlags(WPARAM buttons)
{
    if (GetKeyState(VK_SHIFT) & 0x8000)
        buttons |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        buttons |= MK_CONTROL;
    return buttons;
}

void click(const Event& e, UINT down, UINT up, WPARAM button)
{
    SetCursorPos(e.x, e.y);
    POINT pt{0, 0};
    GetCursorPos(&pt);
    HWND target = WindowFromPoint(pt);
    if (target == nullptr)
        return;
    POINT c = pt;
    ScreenToClient(target, &c);
    pump(target, down, mouseFlags(button), MAKELPARAM(c.x, c.y));
    if (IsWindow(target))
        pump(target, up, mouseFlags(0), MAKELPARAM(c.x, c.y));
}

wchar_t charOfKey(int vKey)
{
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (vKey) {
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    case VK_BACK:
        return 8;
    case VK_SPACE:
        return L' ';
    default:
        break;
    }
    if (vKey >= '0' && vKey <= '9')
        return static_cast<wchar_t>(vKey);
    if (vKey >= 'A' && vKey <= 'Z')
        return static_cast<wchar_t>(shift ? vKey : vKey - 'A' + 'a');
    return 0;
}

HWND keyTarget()
{
    HWND focus = ::GetFocus();
    if (IsWindow(focus))
        return focus;
    ensureHostWindows();
    return loop().frame != nullptr ? loop().frame->m_hWnd : nullptr;
}

void runEvent(const Event& e)
{
    ensureHostWindows();
    switch (e.kind) {
    case Event::LeftClick:
        click(e, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        break;
    case Event::RightClick:
        click(e, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
        break;
    case Event::Key: {
        const bool held = (GetKeyState(e.vKey) & 0x8000) != 0;
        if (!held)
            host::sim::pressKey(e.vKey);
        HWND target = keyTarget();
        if (target != nullptr && pump(target, WM_KEYDOWN, static_cast<WPARAM>(e.vKey), 1)) {
            const wchar_t c = charOfKey(e.vKey);
            if (c != 0 && IsWindow(target = keyTarget()))
                pump(target, WM_CHAR, c, 1);
        }
        if (!held)
            host::sim::releaseKey(e.vKey);
        if ((target = keyTarget()) != nullptr)
            pump(target, WM_KEYUP, static_cast<WPARAM>(e.vKey), static_cast<LPARAM>(0xC0000001u));
        break;
    }
    case Event::Char:
        if (HWND target = keyTarget())
            pump(target, WM_CHAR, e.ch, 1);
        break;
    }
}

void queueEvent(const Event& e)
{
    Loop& l = loop();
    const int id = ++l.nextEvent;
    l.events[id] = e;
    host::ed::InputAnswer a;
    a.kind = host::ed::InputKind::Event;
    a.event = id;
    host::ed::queueAnswer(std::move(a));
}

// Characters reaching the view or the frame go to the command line.
void forwardToCommandLine(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* line = acedGetAcadTextCmdLine())
        SendMessageW(line->m_hWnd, message, wParam, lParam);
}

}  // namespace

void recordSeen(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Loop& l = loop();
    if (l.suppressing && l.suppressed.hwnd == h && l.suppressed.message == msg && l.suppressed.wParam == wp &&
        l.suppressed.lParam == lp) {
        l.suppressing = false;  // the pumped message itself, recorded already
        return;
    }
    if (!l.building)
        l.seen.push_back(host::sim::SeenMessage{h, msg, wp, lp, false});
}

bool runUserEvent(int event, host::ed::InputAnswer* out)
{
    Loop& l = loop();
    auto it = l.events.find(event);
    if (it == l.events.end())
        return false;
    const Event e = it->second;
    l.events.erase(it);
    host::ed::InputAnswer* outerPending = l.pending;
    const bool outerAnswered = l.answered;
    l.pending = out;
    l.answered = false;
    runEvent(e);
    const bool answered = l.answered;
    l.pending = outerPending;
    l.answered = outerAnswered;
    return answered && out != nullptr;
}

void queueViewRightClick()
{
    ensureHostWindows();
    const RECT v = viewRect();
    Event e{Event::RightClick};
    e.x = (v.left + v.right) / 2;
    e.y = (v.top + v.bottom) / 2;
    queueEvent(e);
}

}  // namespace host::ui

// ---- host window procedures ------------------------------------------------------------

LRESULT CHostMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR) {
        host::ui::forwardToCommandLine(message, wParam, lParam);
        return 0;
    }
    if (message == WM_CLOSE)
        return 0;  // the host is not closed by its modules
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDwgView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        ::SetFocus(m_hWnd);
        double dcs[3] = {0, 0, 0}, ucs[3] = {0, 0, 0};
        host::ed::pixelToDisplay(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), dcs);
        host::ed::convert(dcs, host::ed::kDisplay, host::ed::kUser, false, ucs);
        host::ui::answer(host::ed::InputKind::Point, std::wstring(), ucs);
        return 0;
    }
    case WM_RBUTTONUP:
        host::ui::answer(host::ed::InputKind::Enter);
        return 0;
    case WM_CHAR:
        host::ui::forwardToCommandLine(message, wParam, lParam);
        return 0;
    default:
        return CView::WindowProc(message, wParam, lParam);
    }
}

LRESULT CHostCommandLine::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    host::ui::Loop& l = host::ui::loop();
    switch (message) {
    case WM_LBUTTONDOWN:
        ::SetFocus(m_hWnd);
        return 0;
    case WM_CHAR: {
        const wchar_t c = static_cast<wchar_t>(wParam);
        if (c == 13) {
            if (l.typed.empty())
                host::ui::answer(host::ed::InputKind::Enter);
            else
                host::ui::answer(host::ed::InputKind::Text, l.typed);
            l.typed.clear();
        } else if (c == 27) {
            l.typed.clear();
            host::ui::answer(host::ed::InputKind::Esc);
        } else if (c == 8) {
            if (!l.typed.empty())
                l.typed.pop_back();
        } else if (c >= 32) {
            l.typed.push_back(c);
        }
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- SDK entry points ------------------------------------------------------------------

bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn)
{
    auto& l = host::ui::loop();
    if (pfn == nullptr || std::find(l.filters.begin(), l.filters.end(), pfn) != l.filters.end())
        return false;
    if (l.failRegistrations > 0) {
        --l.failRegistrations;
        return false;
    }
    l.filters.push_back(pfn);
    return true;
}

bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn)
{
    auto& l = host::ui::loop();
    auto it = std::find(l.filters.begin(), l.filters.end(), pfn);
    if (pfn == nullptr || it == l.filters.end())
        return false;
    l.filters.erase(it);
    return true;
}

CMDIFrameWnd* acedGetAcadFrame()
{
    host::ui::ensureHostWindows();
    return host::ui::loop().frame;
}

CView* acedGetAcadDwgView()
{
    host::ui::ensureHostWindows();
    return host::ed::editor().window.exists ? host::ui::loop().view : nullptr;
}

CWnd* acedGetAcadTextCmdLine()
{
    host::ui::ensureHostWindows();
    return host::ui::loop().commandLineExists ? host::ui::loop().commandLine : nullptr;
}

CWnd* acedGetAcadDockCmdLine()
{
    host::ui::ensureHostWindows();
    return host::ui::loop().commandLineExists ? host::ui::loop().commandBar : nullptr;
}

HINSTANCE acedGetAcadResourceInstance()
{
    return host::sim::hostModule();
}

namespace host::ui {
HWND drawingViewHandle()
{
    CView* v = acedGetAcadDwgView();
    return v != nullptr ? v->m_hWnd : nullptr;
}
}  // namespace host::ui

// ---- simulation controls ---------------------------------------------------------------

namespace host::sim {

void inputLeftClickAt(int x, int y)
{
    host::ui::Event e{host::ui::Event::LeftClick};
    e.x = x;
    e.y = y;
    host::ui::queueEvent(e);
}

void inputRightClickAt(int x, int y)
{
    host::ui::Event e{host::ui::Event::RightClick};
    e.x = x;
    e.y = y;
    host::ui::queueEvent(e);
}

void inputKey(int vKey)
{
    host::ui::Event e{host::ui::Event::Key};
    e.vKey = vKey;
    host::ui::queueEvent(e);
}

void inputChar(wchar_t ch)
{
    host::ui::Event e{host::ui::Event::Char};
    e.ch = ch;
    host::ui::queueEvent(e);
}

int runUserEvents()
{
    int n = 0;
    host::ed::InputAnswer event;
    while (host::ed::takeUserEvent(event)) {
        host::ui::runUserEvent(event.event, nullptr);
        ++n;
    }
    return n;
}

void runPostedMessages()
{
    host::ui::runPosted();
}

POINT centreOf(HWND hWnd)
{
    RECT r{0, 0, 0, 0};
    ::GetWindowRect(hWnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

const std::vector<SeenMessage>& messagesSeen()
{
    return host::ui::loop().seen;
}

void clearMessagesSeen()
{
    host::ui::loop().seen.clear();
}

int filterCount()
{
    return static_cast<int>(host::ui::loop().filters.size());
}

void failFilterRegistration(int count)
{
    host::ui::loop().failRegistrations = count;
}

bool clipboardHasText()
{
    return host::ui::clipboard().hasText;
}

std::wstring clipboardText()
{
    return host::ui::clipboard().text;
}

void setClipboardText(const wchar_t* text)
{
    host::ui::clipboard().hasText = true;
    host::ui::clipboard().text = text != nullptr ? text : L"";
}

void clearClipboard()
{
    host::ui::clipboard() = host::ui::Clipboard();
}

void closeWindow(HWND hWnd)
{
    SendMessageW(hWnd, WM_CLOSE, 0, 0);
}

namespace {
void openMenu(HWND hWnd)
{
    CWnd* w = CWnd::FromHandlePermanent(hWnd);
    if (w != nullptr && w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(w)->UpdateMenuItems();
}
}  // namespace

UINT menuItemState(HWND hWnd, UINT id)
{
    openMenu(hWnd);
    return ::GetMenuState(::GetMenu(hWnd), id, MF_BYCOMMAND);
}

bool chooseMenuItem(HWND hWnd, UINT id)
{
    const UINT state = menuItemState(hWnd, id);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0)
        return false;
    SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

std::wstring menuItemText(HWND hWnd, UINT id)
{
    wchar_t buffer[256] = {};
    ::GetMenuStringW(::GetMenu(hWnd), id, buffer, 256, MF_BYCOMMAND);
    return buffer;
}

WORD menuResourceLanguage(HINSTANCE module, UINT id)
{
    return host::ui::menuLanguage(module, id);
}

int repaintCount(HWND hWnd)
{
    HWND__* w = host::ui::record(hWnd);
    return w != nullptr ? w->repaints : 0;
}

int moduleWindowCount()
{
    int n = 0;
    for (HWND h : host::ui::allWindows())
        if (!h->hostWindow)
            ++n;
    return n;
}

void failWindowCreation(const wchar_t* className, int count)
{
    host::ui::failWindowCreation(className != nullptr ? className : L"", count);
}

void setCommandLine(bool exists)
{
    host::ui::loop().commandLineExists = exists;
}

std::wstring statusBarText()
{
    return varText(L"MODEMACRO");
}

}  // namespace host::sim
