// The host's drawing window, the cursor and the point-in-rectangle test.
#include "editor_state.h"
#include "host/ed/screen.h"
#include "host/sim/ed.h"
#include "host/win/input.h"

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

// The cursor itself is the Win32 layer's (GetCursorPos, SetCursorPos); until someone
// places it in a session it stands at the centre of the drawing window.
namespace {
bool drawingWindowCentre(int& x, int& y)
{
    const auto& e = host::ed::editor();
    x = e.window.left + e.view.widthPx / 2;
    y = e.window.top + e.view.heightPx / 2;
    return true;
}
const bool cursorSourceSet = (host::win::setDefaultCursorSource(drawingWindowCentre), true);
}  // namespace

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
