// Keyboard and mouse input: the cursor clipped to the screen, key states with their
// pressed-since and toggle bits, the generic and side keys, the focus window, and a
// fresh session's state.
#include <gtest/gtest.h>

#include "host/afx.h"
#include "host/ed/screen.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }

    static POINT Cursor()
    {
        POINT p{-99, -99};
        EXPECT_TRUE(GetCursorPos(&p));
        return p;
    }
};

// A window handle the model only stores, never dereferences.
HWND FakeWindow(int i)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7000 + 16 * i));
}

TEST_F(Input, CursorIsClippedToTheScreen)
{
    struct Case {
        const char* name;
        int x, y;
        LONG expectedX, expectedY;
    };
    const Case cases[] = {
        {"inside", 100, 200, 100, 200},
        {"left of and above the screen", -5, -1, 0, 0},
        {"right of and below the screen", 1920, 5000, 1919, 1079},
        {"last pixel", 1919, 1079, 1919, 1079},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetCursorPos(c.x, c.y), TRUE) << c.name;
        const POINT p = Cursor();
        EXPECT_EQ(p.x, c.expectedX) << c.name;
        EXPECT_EQ(p.y, c.expectedY) << c.name;
    }
}

TEST_F(Input, SimulatedCursorAndScreenSize)
{
    host::sim::setCursor(300, 400);
    EXPECT_EQ(Cursor().x, 300);
    host::sim::setDisplaySize(200, 100);
    const POINT p = Cursor();
    EXPECT_EQ(p.x, 199) << "a smaller screen pulls the cursor in";
    EXPECT_EQ(p.y, 99);
}

TEST_F(Input, GetCursorPosWithoutAPointFails)
{
    EXPECT_EQ(GetCursorPos(nullptr), FALSE);
}

TEST_F(Input, HeldKeyHasTheHighBit)
{
    host::sim::pressKey('A');
    EXPECT_EQ(GetKeyState('A') & 0x8000, 0x8000);
    EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0x8000);
    host::sim::releaseKey('A');
    EXPECT_EQ(GetKeyState('A') & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('B'), 0);
}

// The low bit of GetAsyncKeyState: pressed since the previous query, then cleared. A key
// pressed and let go before the query still answers non-zero once.
TEST_F(Input, AsyncStateReportsAPressSinceThePreviousQueryOnce)
{
    host::sim::pressKey(VK_ESCAPE);
    host::sim::releaseKey(VK_ESCAPE);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0x0001);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);

    host::sim::pressKey(VK_ESCAPE);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000u);
}

TEST_F(Input, KeyStateToggleChangesAtEachPress)
{
    for (int press = 1; press <= 3; ++press) {
        host::sim::pressKey(VK_CAPITAL);
        host::sim::releaseKey(VK_CAPITAL);
        EXPECT_EQ(GetKeyState(VK_CAPITAL), press % 2 == 1 ? 1 : 0) << "after press " << press;
    }
    host::sim::pressKey(VK_CAPITAL);
    host::sim::pressKey(VK_CAPITAL);  // held already: not a new press
    EXPECT_EQ(static_cast<unsigned short>(GetKeyState(VK_CAPITAL)), 0x8000u);
}

TEST_F(Input, GenericKeysFollowTheirSideKeys)
{
    struct Case {
        const char* name;
        int pressed;
        int query;
        bool down;
    };
    const Case cases[] = {
        {"generic press is the left key", VK_CONTROL, VK_LCONTROL, true},
        {"generic press is not the right key", VK_CONTROL, VK_RCONTROL, false},
        {"right key makes the generic key down", VK_RMENU, VK_MENU, true},
        {"left shift makes shift down", VK_LSHIFT, VK_SHIFT, true},
        {"control is not alt", VK_CONTROL, VK_MENU, false},
    };
    for (const Case& c : cases) {
        host::sim::releaseAllKeys();
        host::sim::pressKey(c.pressed);
        EXPECT_EQ((GetAsyncKeyState(c.query) & 0x8000) != 0, c.down) << c.name;
        EXPECT_EQ((GetKeyState(c.query) & 0x8000) != 0, c.down) << c.name;
    }
    host::sim::pressKey(VK_LSHIFT);
    host::sim::pressKey(VK_RSHIFT);
    host::sim::releaseKey(VK_SHIFT);
    EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT) & 0x8000, 0) << "releasing the generic key lets both go";
    EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT) & 0x8000, 0);
}

TEST_F(Input, CtrlAndAltHeldTogether)
{
    host::sim::pressKey(VK_CONTROL);
    host::sim::pressKey(VK_MENU);
    host::sim::pressKey(VK_LBUTTON);
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(Input, CodesOutsideTheKeyRangeAnswerZero)
{
    for (int code : {-1, 256, 100000}) {
        host::sim::pressKey(code);  // ignored
        EXPECT_EQ(GetAsyncKeyState(code), 0) << code;
        EXPECT_EQ(GetKeyState(code), 0) << code;
    }
}

TEST_F(Input, FocusMovesAndIsLostWithItsWindow)
{
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(FakeWindow(1)), nullptr);
    EXPECT_EQ(SetFocus(FakeWindow(2)), FakeWindow(1));
    EXPECT_EQ(GetFocus(), FakeWindow(2));
    host::win::windowDestroyed(FakeWindow(1));
    EXPECT_EQ(GetFocus(), FakeWindow(2)) << "another window's end changes nothing";
    host::win::windowDestroyed(FakeWindow(2));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, FreshSessionForgetsTheInputState)
{
    host::sim::setDisplaySize(640, 480);
    host::sim::setCursor(10, 20);
    host::sim::pressKey(VK_SHIFT);
    host::sim::pressKey(VK_CAPITAL);
    SetFocus(FakeWindow(3));
    host::sim::resetSession();
    const POINT p = Cursor();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetFocus(), nullptr);
    SetCursorPos(1900, 1000);
    EXPECT_EQ(Cursor().x, 1900) << "the screen is 1920 x 1080 again";
}

}  // namespace
