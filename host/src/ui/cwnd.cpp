// The framework's window classes: message-map dispatch, CWnd over the window model,
// CFrameWnd with LoadFrame and automatic menu enabling, CView, CCmdUI.
#include <memory>

#include "host/ui/resource.h"
#include "host/win/input.h"
#include "host/win/msgbox.h"
#include "ui_internal.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// ---- CCmdTarget ------------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// ---- CWnd ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

template <class Visit>
bool walkEntries(const AFX_MSGMAP* map, Visit visit)
{
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnCall != nullptr; ++e)
            if (visit(*e))
                return true;
    return false;
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    HWND h = m_hWnd;
    if (h != nullptr && ::IsWindow(h)) {
        Detach();
        ::DestroyWindow(h);
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    HWND__* w = host::ui::record(hWnd);
    if (w == nullptr)
        return nullptr;
    if (w->wnd != nullptr)
        return w->wnd;
    if (!w->temporary) {
        w->temporary = std::make_unique<CWnd>();
        w->temporary->m_hWnd = hWnd;
    }
    return w->temporary.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    HWND__* w = host::ui::record(hWnd);
    return w != nullptr ? w->wnd : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    HWND__* w = host::ui::record(hWndNew);
    if (w == nullptr || m_hWnd != nullptr || w->wnd != nullptr)
        return FALSE;
    w->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (HWND__* w = host::ui::record(h))
        if (w->wnd == this)
            w->wnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTW cs{lpParam,
                     nullptr,
                     nIDorHMenu,
                     hWndParent,
                     nHeight,
                     nWidth,
                     y,
                     x,
                     static_cast<LONG>(dwStyle),
                     lpszWindowName,
                     lpszClassName != nullptr ? lpszClassName : L"AfxWnd",
                     dwExStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    bool made = false;
    if (host::ui::createWindow(cs, this, &made) != nullptr)
        return TRUE;
    if (!made)
        PostNcDestroy();  // refused before a window existed; otherwise its end ran it
    return FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    rString = CString(buffer.c_str(), copied);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

DWORD CWnd::GetStyle() const
{
    HWND__* w = host::ui::record(m_hWnd);
    return w != nullptr ? w->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    HWND__* w = host::ui::record(m_hWnd);
    return w != nullptr ? w->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    HWND__* w = host::ui::record(m_hWnd);
    if (w == nullptr)
        return FALSE;
    const DWORD before = w->style;
    w->style = (w->style & ~dwRemove) | dwAdd;
    return before != w->style ? TRUE : FALSE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    if (lpRect != nullptr)
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                     bRepaint);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    POINT a{lpRect->left, lpRect->top}, b{lpRect->right, lpRect->bottom};
    ::ClientToScreen(m_hWnd, &a);
    ::ClientToScreen(m_hWnd, &b);
    *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate, flags);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return nullptr;
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

namespace {
// The message being handled now, for Default. Kept outside the window object, which a
// handler may delete (a frame closed by its message).
struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage t_current;
}  // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CurrentMessage saved = t_current;
    t_current = CurrentMessage{message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    t_current = saved;  // `this` may be gone by now
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    bool handled = false;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam) != FALSE;
    } else {
        handled = walkEntries(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& e) {
            if (e.nMessage != message)
                return false;
            result = e.pfnCall(this, wParam, lParam);
            return true;
        });
    }
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled ? TRUE : FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    return walkEntries(GetMessageMap(),
                       [&](const AFX_MSGMAP_ENTRY& e) {
                           if (e.nMessage != WM_COMMAND || e.nCode != code || id < e.nID || id > e.nLastID)
                               return false;
                           e.pfnCall(this, wParam, lParam);
                           return true;
                       })
               ? TRUE
               : FALSE;
}

BOOL CWnd::HasCommandHandler(UINT nID) const
{
    return walkEntries(GetMessageMap(),
                       [&](const AFX_MSGMAP_ENTRY& e) {
                           return e.nMessage == WM_COMMAND && e.nCode == 0 && nID >= e.nID && nID <= e.nLastID;
                       })
               ? TRUE
               : FALSE;
}

BOOL CWnd::UpdateCommandUI(CCmdUI* pCmdUI) const
{
    if (pCmdUI == nullptr)
        return FALSE;
    CWnd* self = const_cast<CWnd*>(this);
    return walkEntries(GetMessageMap(),
                       [&](const AFX_MSGMAP_ENTRY& e) {
                           if (e.nMessage != host::ui::detail::kUpdateCommandUI || pCmdUI->m_nID < e.nID ||
                               pCmdUI->m_nID > e.nLastID)
                               return false;
                           e.pfnCall(self, 0, reinterpret_cast<LPARAM>(pCmdUI));
                           return true;
                       })
               ? TRUE
               : FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

// ---- CCmdUI ----------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr)
        m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

// ---- CFrameWnd -------------------------------------------------------------------------

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext*)
{
    HMENU menu = nullptr;
    if (lpszMenuName != nullptr) {
        menu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        if (menu == nullptr) {
            OutputDebugStringW(L"Warning: failed to load menu for CFrameWnd.\n");
            PostNcDestroy();  // the frame deletes itself, as after a failed creation
            return FALSE;
        }
    }
    const int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    const int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    // PreCreateWindow or WM_CREATE may refuse: the window is gone then and, with it, the
    // object (PostNcDestroy). The menu is destroyed with a window that was made.
    const bool made = CreateEx(dwExStyle, lpszClassName != nullptr ? lpszClassName : L"AfxFrameOrView",
                               lpszWindowName, dwStyle, rect.left, rect.top, width, height,
                               pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, menu) != FALSE;
    if (!made && menu != nullptr && ::IsMenu(menu))
        ::DestroyMenu(menu);
    return made ? TRUE : FALSE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!Create(nullptr, L"", dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE;
    UpdateMenuItems();
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::UpdateMenuItems()
{
    CMenu* bar = GetMenu();
    if (bar == nullptr)
        return;
    std::vector<HMENU> menus{bar->m_hMenu};
    while (!menus.empty()) {
        HMENU m = menus.back();
        menus.pop_back();
        for (const HMENU__::Item& item : m->items) {
            if (item.flags & MF_POPUP) {
                menus.push_back(item.sub);
                continue;
            }
            if (item.flags & MF_SEPARATOR)
                continue;
            CCmdUI ui;
            ui.m_nID = item.id;
            ui.m_pMenu = CMenu::FromHandle(m);
            if (UpdateCommandUI(&ui) && ui.m_bEnableChanged)
                continue;
            if (m_bAutoMenuEnable)
                ::EnableMenuItem(m, item.id, MF_BYCOMMAND | (HasCommandHandler(item.id) ? MF_ENABLED : MF_GRAYED));
        }
    }
}

// ---- CView -----------------------------------------------------------------------------

void CView::PostNcDestroy()
{
    delete this;
}
