// The framework's window classes on the Win32 window model (host/ui/msg.h): message
// maps, CCmdTarget, CWnd, CFrameWnd (LoadFrame from a menu resource; a frame deletes
// itself with its window), CMDIFrameWnd, CView, CMenu and CEdit.
//
// A CWnd is attached to at most one window (m_hWnd); messages sent to the window go to
// CWnd::WindowProc, which looks the message up in the class's message map chain (most
// derived first) and calls DefWindowProc (the window class's own behaviour) for what no
// entry handles.
#pragma once

#include <type_traits>

#include "host/ui/msg.h"
#include "host/win/cstring.h"
#include "host/win/object.h"

class CWnd;
class CMenu;
class CCmdUI;
struct CCreateContext;

// ---- message maps ------------------------------------------------------------------------

// One entry: a message (with a notification code and an id range for WM_COMMAND) and
// the call that hands it to the member function with its typed arguments.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    LRESULT (*pfnCall)(CWnd* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry of message 0 and no call
};

namespace host::ui::detail {

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::type;

template <auto F>
LRESULT callVoid(CWnd* w, WPARAM, LPARAM)
{
    (static_cast<ClassOf<F>*>(w)->*F)();
    return 0;
}
template <auto F>
LRESULT callCreate(CWnd* w, WPARAM, LPARAM l)
{
    return (static_cast<ClassOf<F>*>(w)->*F)(reinterpret_cast<LPCREATESTRUCT>(l));
}
template <auto F>
LRESULT callSize(CWnd* w, WPARAM wp, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(static_cast<UINT>(wp), LOWORD(l), HIWORD(l));
    return 0;
}
template <auto F>
LRESULT callMove(CWnd* w, WPARAM, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(GET_X_LPARAM(l), GET_Y_LPARAM(l));
    return 0;
}
template <auto F>
LRESULT callMouse(CWnd* w, WPARAM wp, LPARAM l);
template <auto F>
LRESULT callKey(CWnd* w, WPARAM wp, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(static_cast<UINT>(wp), LOWORD(l), HIWORD(l));
    return 0;
}
template <auto F>
LRESULT callFocus(CWnd* w, WPARAM wp, LPARAM);
template <auto F>
LRESULT callShow(CWnd* w, WPARAM wp, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(static_cast<BOOL>(wp), static_cast<UINT>(l));
    return 0;
}
template <auto F>
LRESULT callMessage(CWnd* w, WPARAM wp, LPARAM l)
{
    return (static_cast<ClassOf<F>*>(w)->*F)(wp, l);
}
template <auto F>
LRESULT callRange(CWnd* w, WPARAM wp, LPARAM)
{
    (static_cast<ClassOf<F>*>(w)->*F)(static_cast<UINT>(LOWORD(wp)));
    return 0;
}
template <auto F>
LRESULT callUpdateUI(CWnd* w, WPARAM, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(reinterpret_cast<CCmdUI*>(l));
    return 0;
}

// Marks the entries of CCmdUI updates (they answer no WM_COMMAND).
constexpr UINT kUpdateCommandUI = 0xFFFFFFFF;

}  // namespace host::ui::detail

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
                                                       \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                            \
    {                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                           \
        typedef baseClass TheBaseClass;                                        \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                 \
    {0, 0, 0, 0, nullptr}};                                               \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                   \
    }

#define AFX_MSG_ENTRY(msg, call, member) {msg, 0, 0, 0, &host::ui::detail::call<&ThisClass::member>},

#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, callCreate, OnCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, callVoid, OnDestroy)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, callVoid, OnClose)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, callSize, OnSize)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, callMove, OnMove)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, callVoid, OnPaint)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, callShow, OnShowWindow)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, callFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, callFocus, OnKillFocus)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, callMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, callMouse, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, callMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, callMouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, callMouse, OnMouseMove)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, callKey, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, callKey, OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, callKey, OnChar)
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, &host::ui::detail::callMessage<&ThisClass::memberFxn>},
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, id, id, &host::ui::detail::callVoid<&ThisClass::memberFxn>},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, 0, id, idLast, &host::ui::detail::callRange<&ThisClass::memberFxn>},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, wNotifyCode, id, id, &host::ui::detail::callVoid<&ThisClass::memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                    \
    {host::ui::detail::kUpdateCommandUI, 0, id, id, &host::ui::detail::callUpdateUI<&ThisClass::memberFxn>},

// ---- CCmdTarget, CWnd ----------------------------------------------------------------

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys the window when one is still attached.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The framework object of a window: the CWnd attached to it, else one the host keeps
    // with the window until it is destroyed; null for a handle that names no window.
    static CWnd* FromHandle(HWND hWnd);
    // The attached CWnd only; null when none is attached.
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Creation: PreCreateWindow may adjust the parameters, then the window of the class
    // (null: a plain framework window) is made and attached to this object, so WM_CREATE
    // already reaches the message map. FALSE when the window cannot be created; the
    // object's PostNcDestroy has run then (a frame or view is deleted by it).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // The Win32 form: a top-level window takes nIDorHMenu as its menu, a child as its id.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Destroys the attached window (children first); FALSE when none is attached.
    virtual BOOL DestroyWindow();
    // Called after the window's last message; the object is detached by then.
    virtual void PostNcDestroy() {}

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;

    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // The message loop offers each message to the framework windows from its target up
    // to the top-level window before it is dispatched; TRUE: handled, not dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // The window procedure of the framework: the message map, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: the entries for the id (and notification code) in the message map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The window class's own processing (the edit control's for an "EDIT" window).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Handlers a message map can name; the base versions do the default processing.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // TRUE when an entry of the message map chain answers WM_COMMAND for the id.
    BOOL HasCommandHandler(UINT nID) const;
    // Runs the ON_UPDATE_COMMAND_UI entry for the id; FALSE when there is none.
    BOOL UpdateCommandUI(CCmdUI* pCmdUI) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    // The default processing of the message being handled now.
    LRESULT Default();

private:
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
};

namespace host::ui::detail {
template <auto F>
LRESULT callMouse(CWnd* w, WPARAM wp, LPARAM l)
{
    (static_cast<ClassOf<F>*>(w)->*F)(static_cast<UINT>(wp), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
    return 0;
}
template <auto F>
LRESULT callFocus(CWnd* w, WPARAM wp, LPARAM)
{
    (static_cast<ClassOf<F>*>(w)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(wp)));
    return 0;
}
}  // namespace host::ui::detail

// The state of a command's menu item while the frame updates its menu.
class CCmdUI {
public:
    UINT m_nID = 0;
    CMenu* m_pMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;

    void Enable(BOOL bOn = TRUE);
    void SetCheck(int nCheck = 1);
};

// ---- menus ---------------------------------------------------------------------------

#define MF_STRING 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_SEPARATOR 0x0800
#define MF_BYPOSITION 0x0400

// Win32 menus: a menu holds items (strings with a command id, separators, pop-ups).
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// The previous check state (MF_CHECKED or MF_UNCHECKED); -1 when the item does not
// exist. Items are looked for in pop-ups too when given by command.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
// The previous state (MF_ENABLED, MF_GRAYED or MF_DISABLED); -1 when there is no item.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR of the item; -1 when none.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // Destroys the menu it owns.
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Loads the menu resource from the current resources (the top of the host's resource
    // stack). FALSE when they hold no such menu.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
};

// ---- frames and views ----------------------------------------------------------------

#define FWS_ADDTOTITLE 0x00008000L
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_STATUS_BAR 0xE801

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Creates the frame with the menu of the name (MAKEINTRESOURCE of a resource id) from
    // the current resources; FALSE, no window, when the menu cannot be loaded.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    using CWnd::Create;
    // Loads the frame from resource nIDResource of the current resources: its menu
    // (required) and creates the window with the style. FALSE when the menu is missing
    // or the window cannot be created.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The frame deletes itself once its window is gone.
    void PostNcDestroy() override;
    // Brings the menu's items up to date, as the frame does when a menu opens: each item's
    // ON_UPDATE_COMMAND_UI entry runs; an item with neither that nor a command handler
    // is shown disabled.
    void UpdateMenuItems();

    static const CRect rectDefault;

protected:
    BOOL m_bAutoMenuEnable = TRUE;
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    // A view is owned by its frame: it deletes itself with its window.
    void PostNcDestroy() override;
};

// ---- edit control --------------------------------------------------------------------

// The framework's edit control over a window of class "EDIT".
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // Character positions of the selection (start, end), start <= end.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    // The number of lines (1 for an empty control).
    int GetLineCount() const;
    int GetFirstVisibleLine() const;
    // Scrolls by lines (clamped to the text); TRUE for a multi-line control.
    BOOL LineScroll(int nLines, int nChars = 0);
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    void SetLimitText(UINT nMax);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};
