// The host's drawing window and the Win32 window queries on it.
#include "editor_state.h"
#include "host/ed/screen.h"
#include "host/sim/ed.h"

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

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    const auto& e = host::ed::editor();
    if (e.cursor.placed) {
        point->x = e.cursor.x;
        point->y = e.cursor.y;
    } else {
        point->x = e.window.left + e.view.widthPx / 2;
        point->y = e.window.top + e.view.heightPx / 2;
    }
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    auto& c = host::ed::editor().cursor;
    c.placed = true;
    c.x = x;
    c.y = y;
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}

void host::sim::setCursorPos(int x, int y)
{
    SetCursorPos(x, y);
}
