// Pixel geometry (POINT, RECT and the framework's CPoint and CRect) and the host's
// drawing window with the Win32 queries the library makes of it.
//
// The window queries work on every window of the host's window model (host/ui/msg.h);
// they answer FALSE for a handle that names no window.
#pragma once

#include "host/win/types.h"

struct tagPOINT {
    LONG x;
    LONG y;
};
typedef tagPOINT POINT;
typedef POINT* LPPOINT;

struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef tagRECT RECT;
typedef RECT* LPRECT;

class CPoint : public tagPOINT {
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int px, int py) : tagPOINT{px, py} {}
    CPoint(const POINT& p) : tagPOINT(p) {}
    bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CPoint& p) const { return !(*this == p); }
};

class CRect : public tagRECT {
public:
    CRect() : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& r) : tagRECT(r) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    operator LPRECT() { return this; }
};

// The host's document (drawing) window, the drawing view's; null when the host shows
// no document. The host owns the window.
HWND adsw_acadDocWnd();

// Screen rectangle of the window (pixels). FALSE, rect untouched, for an unknown window.
BOOL GetWindowRect(HWND wnd, LPRECT rect);
// Client rectangle: (0, 0, width, height). FALSE, rect untouched, for an unknown window.
BOOL GetClientRect(HWND wnd, LPRECT rect);
// Screen pixels <-> the window's client pixels, in place. FALSE for an unknown window.
BOOL ScreenToClient(HWND wnd, LPPOINT point);
BOOL ClientToScreen(HWND wnd, LPPOINT point);

// The mouse cursor in screen pixels (host::sim::setCursorPos moves it; at the start of
// a session it is at the centre of the drawing window). FALSE for a null point.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
// TRUE when the point lies in the rectangle: left and top inside, right and bottom out.
BOOL PtInRect(const RECT* rect, POINT point);
