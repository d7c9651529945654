// One cursor for the whole host: the scripted cursor of the Win32 layer is the one
// GetCursorPos answers with the editor loaded, and until it is placed in a session it
// stands at the centre of the drawing window.
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

TEST(Cursor, UnplacedCursorStandsAtTheCentreOfTheDrawingWindow)
{
    host::sim::resetSession();
    host::sim::setDocWindowOrigin(100, 50);
    host::sim::setScreenSize(800, 600);
    POINT pt{-1, -1};
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(500, pt.x);
    EXPECT_EQ(350, pt.y);
}

TEST(Cursor, RegressionEveryWayOfPlacingTheCursorMovesTheOneTheLibraryReads)
{
    host::sim::resetSession();
    POINT pt{-1, -1};
    host::sim::setCursor(12, 34);  // the Win32 layer's control
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(12, pt.x);
    EXPECT_EQ(34, pt.y);
    host::sim::setCursorPos(56, 78);  // the editor's control
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(56, pt.x);
    EXPECT_EQ(78, pt.y);
    ASSERT_TRUE(SetCursorPos(90, 91));
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(90, pt.x);
    EXPECT_EQ(91, pt.y);
    host::sim::resetSession();
    host::sim::setCursor(1, 2);
    host::sim::resetSession();  // a fresh session forgets the placed cursor
    host::sim::setDocWindowOrigin(0, 0);
    host::sim::setScreenSize(200, 100);
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(100, pt.x);
    EXPECT_EQ(50, pt.y);
}

}  // namespace
