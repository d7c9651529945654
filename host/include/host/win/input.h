// Keyboard and mouse input state of the Win32 subset: the cursor position, the keys and
// mouse buttons held, and the window with the keyboard focus.
//
// The state is a retained model that the simulation sets (host::sim, win.h): the cursor
// in screen pixels, clipped to the screen; the keys held by virtual-key code. The
// generic keys VK_SHIFT, VK_CONTROL and VK_MENU are down while either of their left or
// right keys is down. The window conversions (ScreenToClient, ClientToScreen) and the
// window rectangles are the window layer's, in host/ed/screen.h.
#pragma once

#include "host/win/types.h"

struct tagPOINT;  // POINT, defined with RECT in host/ed/screen.h

// Virtual-key codes.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

// The cursor position in screen pixels. FALSE, nothing written, for a null point.
BOOL GetCursorPos(tagPOINT* lpPoint);
// Moves the cursor, clipped to the screen (0 to width - 1, 0 to height - 1). TRUE.
BOOL SetCursorPos(int X, int Y);

// The key's state now: bit 0x8000 set while it is down; bit 0x0001 set when it was
// pressed since the previous GetAsyncKeyState call for it (that bit is then cleared),
// as the system answers. 0 for a code outside 0 to 255.
SHORT GetAsyncKeyState(int vKey);
// The key's state: bit 0x8000 set while it is down; bit 0x0001 is its toggle, which
// changes at each press (on for Caps Lock after an odd number of presses). 0 for a code
// outside 0 to 255.
SHORT GetKeyState(int vKey);

// The window with the keyboard focus; null when none has it.
HWND GetFocus();
// Gives the keyboard focus to the window (null: to none) and answers the window that
// had it. The window layer, which knows which handles are windows, checks the handle.
HWND SetFocus(HWND hWnd);

namespace host::win {
// For the editor: where the cursor is while no one has placed it in this session (the
// centre of the drawing window). The source fills x and y in screen pixels and answers
// whether it did; without one the cursor starts at (0, 0).
void setDefaultCursorSource(bool (*source)(int& x, int& y));
// For the window layer: a window that is destroyed loses the keyboard focus.
void windowDestroyed(HWND hWnd);
}  // namespace host::win
