// The keyboard and mouse input model: the cursor, the keys held and the focus window,
// set by the simulation and read through the Win32 queries.
#include "host/win/input.h"

#include <atomic>
#include <mutex>

#include "host/ed/screen.h"  // POINT's layout only (a header-only type)
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Holds one input record (screen size, cursor, keys, focus) behind a single mutex: the Win32-style
// queries read it and the host::sim functions script it. A key press is stored under its left or
// right key, and the generic shift, control and menu keys are worked out from the two sides. A
// reset replaces the whole record with its defaults. The fallback cursor source sits outside the
// record in an atomic, so a reset leaves it in place.
constexpr int kKeys = 256;
constexpr int kDefaultScreenWidth = 1920;
constexpr int kDefaultScreenHeight = 1080;

struct InputState {
    int screenWidth = kDefaultScreenWidth;
    int screenHeight = kDefaultScreenHeight;
    int cursorX = 0;
    int cursorY = 0;
    bool cursorPlaced = false;  // false: where the default source says (else 0, 0)
    bool down[kKeys] = {};
    bool pressedSinceQuery[kKeys] = {};  // for GetAsyncKeyState's low bit
    bool toggled[kKeys] = {};            // GetKeyState's low bit
    HWND focus = nullptr;
};

// A function-local static is built on first use, so static initializers in other files can reach
// it in any order.
std::mutex& lock()
{
    static std::mutex m;
    return m;
}

InputState& state()
{
    static InputState s;
    return s;
}

const bool registered = [] {
    host::sim::onReset(0, [] {
        std::lock_guard<std::mutex> g(lock());
        state() = InputState();
    });
    return true;
}();

bool validKey(int vKey)
{
    return vKey >= 0 && vKey < kKeys;
}

// The generic key of a left or right key; 0 for keys without one.
int genericOf(int vKey)
{
    switch (vKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return 0;
    }
}

// The key a press of a generic key stands for: its left key.
int physicalOf(int vKey)
{
    switch (vKey) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    default:
        return vKey;
    }
}

// pressKey never sets a generic key's own slot in down, so its state has to come from both sides:
// with both shifts held, releasing the left one still leaves VK_SHIFT down. The caller must have
// checked vKey with validKey.
bool isDown(const InputState& s, int vKey)
{
    switch (vKey) {
    case VK_SHIFT:
        return s.down[VK_LSHIFT] || s.down[VK_RSHIFT];
    case VK_CONTROL:
        return s.down[VK_LCONTROL] || s.down[VK_RCONTROL];
    case VK_MENU:
        return s.down[VK_LMENU] || s.down[VK_RMENU];
    default:
        return s.down[vKey];
    }
}

// Valid positions run from 0 to size - 1, so x = 1920 on a 1920-wide screen becomes 1919. Size
// must be at least 1, which setDisplaySize ensures.
int clip(int value, int size)
{
    return value < 0 ? 0 : (value >= size ? size - 1 : value);
}

// Leaves cursorPlaced alone, so a mere display resize does not switch off the default cursor
// source.
void moveCursor(InputState& s, int x, int y)
{
    s.cursorX = clip(x, s.screenWidth);
    s.cursorY = clip(y, s.screenHeight);
}

void placeCursor(InputState& s, int x, int y)
{
    moveCursor(s, x, y);
    s.cursorPlaced = true;
}

std::atomic<bool (*)(int&, int&)> g_defaultCursor{nullptr};

}  // namespace

BOOL GetCursorPos(tagPOINT* lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> g(lock());
    InputState& s = state();
    int x = s.cursorX, y = s.cursorY;
    // Until something places the cursor, the source may overwrite x and y; if it leaves them
    // alone, the stored position stands. It runs with lock() held, and std::mutex is not
    // recursive, so a source must not call back into functions here that take the lock.
    if (!s.cursorPlaced) {
        if (auto source = g_defaultCursor.load())
            source(x, y);
    }
    lpPoint->x = x;
    lpPoint->y = y;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    std::lock_guard<std::mutex> g(lock());
    placeCursor(state(), X, Y);
    return TRUE;
}

SHORT GetAsyncKeyState(int vKey)
{
    if (!validKey(vKey))
        return 0;
    std::lock_guard<std::mutex> g(lock());
    InputState& s = state();
    // 0x8000 becomes the sign bit of the SHORT, so a held key reads as a negative value.
    int result = isDown(s, vKey) ? 0x8000 : 0;
    if (s.pressedSinceQuery[vKey])
        result |= 0x0001;
    // Asking consumes the low bit for this code only: a query of VK_SHIFT leaves the bit of
    // VK_LSHIFT set.
    s.pressedSinceQuery[vKey] = false;
    return static_cast<SHORT>(result);
}

SHORT GetKeyState(int vKey)
{
    if (!validKey(vKey))
        return 0;
    std::lock_guard<std::mutex> g(lock());
    const InputState& s = state();
    int result = isDown(s, vKey) ? 0x8000 : 0;
    if (s.toggled[vKey])
        result |= 0x0001;
    return static_cast<SHORT>(result);
}

HWND GetFocus()
{
    std::lock_guard<std::mutex> g(lock());
    return state().focus;
}

HWND SetFocus(HWND hWnd)
{
    std::lock_guard<std::mutex> g(lock());
    HWND previous = state().focus;
    state().focus = hWnd;
    return previous;
}

namespace host::win {
void setDefaultCursorSource(bool (*source)(int& x, int& y))
{
    g_defaultCursor.store(source);
}

void windowDestroyed(HWND hWnd)
{
    std::lock_guard<std::mutex> g(lock());
    // Destroying a window that lacks the focus leaves the focus where it is.
    if (hWnd != nullptr && state().focus == hWnd)
        state().focus = nullptr;
}
}  // namespace host::win

namespace host::sim {

void setDisplaySize(int width, int height)
{
    std::lock_guard<std::mutex> g(lock());
    InputState& s = state();
    s.screenWidth = width > 0 ? width : 1;
    s.screenHeight = height > 0 ? height : 1;
    // Clips the old position to the new size: a cursor at x = 1500 moves to 799 when the width
    // drops to 800.
    moveCursor(s, s.cursorX, s.cursorY);
}

void setCursor(int x, int y)
{
    std::lock_guard<std::mutex> g(lock());
    placeCursor(state(), x, y);
}

void pressKey(int vKey)
{
    if (!validKey(vKey))
        return;
    std::lock_guard<std::mutex> g(lock());
    InputState& s = state();
    const int key = physicalOf(vKey);
    if (s.down[key])
        return;  // held already: no new press
    s.down[key] = true;
    // A side key also counts as a press of its generic key. VK_SHIFT is stored as VK_LSHIFT, and
    // both codes then get the pressed bit and a flipped toggle; an ordinary key has generic code
    // 0, which is skipped.
    for (int code : {key, genericOf(key)}) {
        if (code == 0)
            continue;
        s.pressedSinceQuery[code] = true;
        s.toggled[code] = !s.toggled[code];
    }
}

void releaseKey(int vKey)
{
    if (!validKey(vKey))
        return;
    std::lock_guard<std::mutex> g(lock());
    InputState& s = state();
    // Releasing a generic key lets go of both sides, since isDown would go on reporting it while
    // either was held.
    if (vKey == VK_SHIFT || vKey == VK_CONTROL || vKey == VK_MENU) {
        s.down[physicalOf(vKey)] = false;
        s.down[physicalOf(vKey) + 1] = false;  // the right key follows the left one
        return;
    }
    // Only down changes, so a key tapped between two GetAsyncKeyState calls still shows in the low
    // bit of the second.
    s.down[vKey] = false;
}

void releaseAllKeys()
{
    std::lock_guard<std::mutex> g(lock());
    for (bool& d : state().down)
        d = false;
}

}  // namespace host::sim
