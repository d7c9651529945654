// The host's drawing window, the cursor and the point-in-rectangle test.
#include "editor_state.h"
#include "host/ed/screen.h"
#include "host/sim/ed.h"

namespace host::ui {
// The drawing view of the window layer; null when the host shows no document.
HWND drawingViewHandle();
}  // namespace host::ui

// The drawing window is the window layer's drawing view (host/ui/hostwnd.h), whose
// rectangle follows the editor's drawing window; the window queries are that layer's.
HWND adsw_acadDocWnd()
{
    return host::ui::drawingViewHandle();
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
