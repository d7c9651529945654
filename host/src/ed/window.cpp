// The host's drawing window and the Win32 window queries on it.
#include "editor_state.h"
#include "host/ed/screen.h"

namespace {

// The drawing window's handle: the address of a host-side marker, never dereferenced.
struct HWND__* docWindowHandle()
{
    static char marker;
    return reinterpret_cast<HWND>(&marker);
}

bool isDocWindow(HWND wnd)
{
    return wnd && wnd == docWindowHandle() && host::ed::editor().window.exists;
}

}  // namespace

HWND adsw_acadDocWnd()
{
    return host::ed::editor().window.exists ? docWindowHandle() : nullptr;
}

BOOL GetWindowRect(HWND wnd, LPRECT rect)
{
    if (!isDocWindow(wnd) || !rect)
        return FALSE;
    const auto& e = host::ed::editor();
    *rect = RECT{e.window.left, e.window.top, e.window.left + e.view.widthPx,
                 e.window.top + e.view.heightPx};
    return TRUE;
}

BOOL GetClientRect(HWND wnd, LPRECT rect)
{
    if (!isDocWindow(wnd) || !rect)
        return FALSE;
    const auto& e = host::ed::editor();
    *rect = RECT{0, 0, e.view.widthPx, e.view.heightPx};
    return TRUE;
}

BOOL ScreenToClient(HWND wnd, LPPOINT point)
{
    if (!isDocWindow(wnd) || !point)
        return FALSE;
    point->x -= host::ed::editor().window.left;
    point->y -= host::ed::editor().window.top;
    return TRUE;
}

BOOL ClientToScreen(HWND wnd, LPPOINT point)
{
    if (!isDocWindow(wnd) || !point)
        return FALSE;
    point->x += host::ed::editor().window.left;
    point->y += host::ed::editor().window.top;
    return TRUE;
}
