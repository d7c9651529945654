// The view and UCS model: acedTrans between world, user and display coordinates, and
// pixels of the drawing window, all following from one view.
#include <gtest/gtest.h>

#include <cmath>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Sets up a UCS, a view or a drawing window in the simulation and checks that the host calls agree
// on the positions that follow from it. Points go through acedTrans between the coordinate
// systems, or through the pixel functions, and mostly back again. System variables are read to
// confirm that they describe the same state. That state belongs to the session and is reset before
// each test, so a test that sets nothing relies on the defaults.
constexpr double kTol = 1e-9;

// Wraps a coordinate system number in the short result buffer that acedTrans takes: 0 is world, 1
// user and 2 display.
resbuf code(short c)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = c;
    return rb;
}

class Coords : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }

    // A nonzero disp marks the input as a displacement, which is turned but not moved by the
    // origin.
    static void trans(const double in[3], short from, short to, double out[3], int disp = 0)
    {
        const resbuf f = code(from), t = code(to);
        ASSERT_EQ(RTNORM, acedTrans(in, &f, &t, disp, out));
    }
    static void expectNear(const double a[3], const double b[3], const char* what)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i], b[i], kTol) << what << " coordinate " << i;
    }
};

TEST_F(Coords, PlanWorldViewMakesAllThreeSystemsTheSame)
{
    const double p[3] = {12.5, -3, 4};
    double out[3];
    // Covers all nine pairs, including each system to itself.
    for (short from = 0; from <= 2; ++from)
        for (short to = 0; to <= 2; ++to) {
            trans(p, from, to, out);
            expectNear(out, p, "plan view");
        }
}

TEST_F(Coords, UserCoordinatesFollowTheUcsOriginAndAxes)
{
    // A UCS at (10, 20, 0) turned by 90 degrees: its x axis is world y.
    const double origin[3] = {10, 20, 0}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0};
    ASSERT_TRUE(host::sim::setUcs(origin, x, y));
    const double user[3] = {1, 2, 3};
    double world[3];
    trans(user, 1, 0, world);
    // The origin plus 1 along (0,1,0), 2 along (-1,0,0) and 3 along z: x = 10 - 2 = 8, y = 20 + 1
    // = 21.
    const double expected[3] = {8, 21, 3};
    expectNear(world, expected, "user to world");

    double back[3];
    trans(world, 0, 1, back);
    expectNear(back, user, "world to user");

    double disp[3];
    trans(user, 1, 0, disp, 1);
    // The same sum without the origin (10,20,0).
    const double turned[3] = {-2, 1, 3};
    expectNear(disp, turned, "a displacement is only turned");

    resbuf rb{};
    ASSERT_EQ(RTNORM, acedGetVar(L"WORLDUCS", &rb));
    EXPECT_EQ(0, rb.resval.rint);
    ASSERT_EQ(RTNORM, acedGetVar(L"UCSORG", &rb));
    EXPECT_EQ(10, rb.resval.rpoint[0]);
}

TEST_F(Coords, ConversionInPlaceAndRefusedCodes)
{
    const double origin[3] = {5, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    ASSERT_TRUE(host::sim::setUcs(origin, x, y));
    ads_point p = {1, 1, 0};
    const resbuf u = code(1), w = code(0);
    // Input and result are the same array. X becomes 5 + 1 = 6, so the input must not be
    // overwritten before it has been used.
    ASSERT_EQ(RTNORM, acedTrans(p, &u, &w, 0, p));
    EXPECT_NEAR(6, p[X], kTol);

    // The value -7 fits no result here, so finding it afterwards proves that a refused call wrote
    // nothing.
    ads_point out = {-7, -7, -7};
    const resbuf bad = code(9);
    EXPECT_EQ(RTERROR, acedTrans(p, &bad, &w, 0, out));
    EXPECT_EQ(-7, out[X]);
    EXPECT_EQ(RTERROR, acedTrans(p, nullptr, &w, 0, out));
    EXPECT_EQ(-7, out[X]);
}

TEST_F(Coords, ExtrusionDirectionNamesTheEntityCoordinateSystem)
{
    resbuf ecs{};
    // A point in place of a number tells acedTrans that the system is given by an extrusion
    // direction. X and Y are zero from the initialisation, so the direction is (0,0,-1).
    ecs.restype = RT3DPOINT;
    ecs.resval.rpoint[2] = -1;  // a downward normal: ECS x is world -x
    const resbuf w = code(0);
    const double p[3] = {1, 2, 3};
    double out[3];
    ASSERT_EQ(RTNORM, acedTrans(p, &ecs, &w, 0, out));
    const double expected[3] = {-1, 2, -3};
    expectNear(out, expected, "downward normal");
}

TEST_F(Coords, PixelsMapOntoTheViewAndBack)
{
    host::sim::setScreenSize(1000, 500);
    host::sim::setView(100, 50, 250);  // 0.5 drawing units per pixel
    CPoint topLeft(0, 0);
    AcGePoint3d pt;
    ASSERT_TRUE(acedCoordFromPixelToWorld(topLeft, pt));
    // The view is 250 high over 500 pixels, hence 500 wide over 1000. The left edge is 100 - 250 =
    // -150 and the top 50 + 125 = 175, since pixel rows count downwards.
    EXPECT_NEAR(-150, pt.x, kTol);
    EXPECT_NEAR(175, pt.y, kTol);
    ASSERT_TRUE(acedCoordFromPixelToWorld(0, CPoint(500, 250), pt));
    EXPECT_NEAR(100, pt.x, kTol);
    EXPECT_NEAR(50, pt.y, kTol);

    CPoint px(-1, -1);
    ASSERT_TRUE(acedCoordFromWorldToPixel(0, AcGePoint3d(-150, 175, 0), px));
    EXPECT_EQ(CPoint(0, 0), px);
    // Window number -1 is accepted like 0. The view's bottom-right corner gives (1000,500), one
    // past the last pixel in each direction, so the result is not clipped to the window.
    ASSERT_TRUE(acedCoordFromWorldToPixel(-1, AcGePoint3d(350, -75, 0), px));
    EXPECT_EQ(CPoint(1000, 500), px);

    CPoint untouched(-9, -9);
    // Number 7 names no window: the call fails and leaves the pixel as it was.
    EXPECT_FALSE(acedCoordFromWorldToPixel(7, AcGePoint3d(0, 0, 0), untouched));
    EXPECT_EQ(CPoint(-9, -9), untouched);
}

TEST_F(Coords, ViewVariablesDescribeTheSameViewAsThePixels)
{
    host::sim::setScreenSize(800, 600);
    host::sim::setView(40, 30, 60);
    resbuf rb{};
    ASSERT_EQ(RTNORM, acedGetVar(L"VIEWCTR", &rb));
    EXPECT_NEAR(40, rb.resval.rpoint[0], kTol);
    EXPECT_NEAR(30, rb.resval.rpoint[1], kTol);
    ASSERT_EQ(RTNORM, acedGetVar(L"VIEWSIZE", &rb));
    EXPECT_NEAR(60, rb.resval.rreal, kTol);
    ASSERT_EQ(RTNORM, acedGetVar(L"SCREENSIZE", &rb));
    EXPECT_EQ(800, rb.resval.rpoint[0]);
    EXPECT_EQ(600, rb.resval.rpoint[1]);
    // The top-left pixel is the view's top-left corner: centre - (width/2, -height/2).
    AcGePoint3d pt;
    ASSERT_TRUE(acedCoordFromPixelToWorld(CPoint(0, 0), pt));
    EXPECT_NEAR(40 - 40, pt.x, kTol);  // width = 800/600 * 60 = 80
    EXPECT_NEAR(30 + 30, pt.y, kTol);
}

TEST_F(Coords, ViewVariablesAreGivenInUserCoordinates)
{
    host::sim::setView(40, 30, 60);
    const double origin[3] = {10, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    ASSERT_TRUE(host::sim::setUcs(origin, x, y));
    // The world centre x of 40 less the UCS origin at 10 gives 30; the target at the world origin
    // becomes -10 in the same way.
    EXPECT_EQ(L"(30,30,0)", host::sim::varText(L"VIEWCTR"));
    EXPECT_EQ(L"(-10,0,0)", host::sim::varText(L"TARGET"));
    EXPECT_EQ(L"(0,0,1)", host::sim::varText(L"VIEWDIR")) << "a direction is not moved";

    // The simulation sets them in user coordinates too.
    resbuf centre{};
    centre.restype = RT3DPOINT;
    centre.resval.rpoint[0] = 0;
    ASSERT_TRUE(host::sim::setVar(L"VIEWCTR", centre));
    AcGePoint3d mid;
    // No screen size is set in this test, so (800,450) is the centre only with the session's
    // default of 1600 by 900.
    ASSERT_TRUE(acedCoordFromPixelToWorld(CPoint(800, 450), mid));
    EXPECT_NEAR(10, mid.x, kTol) << "the centre pixel shows the UCS origin";
}

TEST_F(Coords, TwistedViewWithTargetConvertsDisplayToWorld)
{
    const double dir[3] = {0, 0, 1}, target[3] = {100, 0, 0};
    ASSERT_TRUE(host::sim::setViewDirection(dir, target, AcGe::kHalfPi));
    // With a quarter turn the display's x axis is world -y; its origin is the target.
    const double d[3] = {1, 0, 0};
    double w[3];
    trans(d, 2, 0, w);
    const double expected[3] = {100, -1, 0};
    // From the target (100,0,0), one unit along the display's x axis leads to (100,-1,0).
    expectNear(w, expected, "display to world");
    double back[3];
    trans(w, 0, 2, back);
    expectNear(back, d, "world to display");

    resbuf rb{};
    ASSERT_EQ(RTNORM, acedGetVar(L"TARGET", &rb));
    EXPECT_NEAR(100, rb.resval.rpoint[0], kTol);
    ASSERT_EQ(RTNORM, acedGetVar(L"VIEWTWIST", &rb));
    EXPECT_NEAR(AcGe::kHalfPi, rb.resval.rreal, kTol);
}

TEST_F(Coords, DrawingWindowRectanglesAndScreenConversion)
{
    host::sim::setScreenSize(640, 480);
    host::sim::setDocWindowOrigin(100, 50);
    HWND wnd = adsw_acadDocWnd();
    ASSERT_NE(nullptr, wnd);
    RECT r{-1, -1, -1, -1};
    ASSERT_TRUE(GetWindowRect(wnd, &r));
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(50, r.top);
    // The rectangle is in screen coordinates: 100 + 640 = 740 and 50 + 480 = 530.
    EXPECT_EQ(740, r.right);
    EXPECT_EQ(530, r.bottom);
    POINT p{150, 60};
    // Client coordinates count from the window's corner: 150 - 100 = 50 and 60 - 50 = 10.
    ASSERT_TRUE(ScreenToClient(wnd, &p));
    EXPECT_EQ(50, p.x);
    EXPECT_EQ(10, p.y);
    ASSERT_TRUE(ClientToScreen(wnd, &p));
    EXPECT_EQ(150, p.x);

    host::sim::setDocWindow(false);
    EXPECT_EQ(nullptr, adsw_acadDocWnd());
    RECT untouched{-1, -1, -1, -1};
    // The handle obtained earlier no longer names a window once it is gone, so the call fails and
    // the rectangle keeps its values.
    EXPECT_FALSE(GetWindowRect(wnd, &untouched));
    EXPECT_EQ(-1, untouched.left);

    host::sim::resetSession();
    EXPECT_NE(nullptr, adsw_acadDocWnd());
}

}  // namespace

namespace {

TEST_F(Coords, UcsMatrixRoundTripsAndDrivesTheConversions)
{
    AcGeMatrix3d m;
    ASSERT_EQ(Acad::eOk, acedGetCurrentUCS(m));
    // A fresh session starts with the identity matrix, that is, the UCS equal to the world.
    EXPECT_EQ(1, m(0, 0));
    EXPECT_EQ(1, m(2, 2));
    EXPECT_EQ(0, m(0, 3));

    AcGeMatrix3d turned;
    // Columns 0 to 2 hold the axes and column 3 the origin, so this is the same UCS that the
    // earlier test sets with setUcs, and the same expected point applies.
    turned(0, 0) = 0, turned(1, 0) = 1, turned(2, 0) = 0;   // x axis: world y
    turned(0, 1) = -1, turned(1, 1) = 0, turned(2, 1) = 0;  // y axis: world -x
    turned(0, 2) = 0, turned(1, 2) = 0, turned(2, 2) = 1;
    turned(0, 3) = 10, turned(1, 3) = 20, turned(2, 3) = 0;
    ASSERT_EQ(Acad::eOk, acedSetCurrentUCS(turned));
    const double user[3] = {1, 2, 3};
    double world[3];
    trans(user, 1, 0, world);
    const double expected[3] = {8, 21, 3};
    expectNear(world, expected, "after acedSetCurrentUCS");
    EXPECT_EQ(L"0", host::sim::varText(L"WORLDUCS"));

    AcGeMatrix3d back;
    ASSERT_EQ(Acad::eOk, acedGetCurrentUCS(back));
    EXPECT_NEAR(-1, back(0, 1), kTol);
    EXPECT_NEAR(20, back(1, 3), kTol);

    AcGeMatrix3d flat = turned;
    // The x axis is (0,1,0) and y becomes (0,2,0). Parallel axes span no plane, so no coordinate
    // system can be formed.
    flat(0, 1) = 0, flat(1, 1) = 2, flat(2, 1) = 0;  // y along x: no plane
    EXPECT_EQ(Acad::eInvalidInput, acedSetCurrentUCS(flat));
    // Converting the same point again shows that the earlier UCS is still in force after the
    // refusal.
    trans(user, 1, 0, world);
    expectNear(world, expected, "a refused matrix leaves the UCS");
}

}  // namespace

namespace {

TEST_F(Coords, CursorStartsAtTheWindowCentreAndFollowsTheSimulation)
{
    host::sim::setScreenSize(800, 600);
    host::sim::setDocWindowOrigin(100, 50);
    POINT p{-1, -1};
    ASSERT_TRUE(GetCursorPos(&p));
    // Cursor positions are in screen coordinates: 100 + 800 / 2 = 500 and 50 + 600 / 2 = 350.
    EXPECT_EQ(500, p.x);
    EXPECT_EQ(350, p.y);
    host::sim::setCursorPos(110, 60);
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(110, p.x);
    RECT r;
    ASSERT_TRUE(GetWindowRect(adsw_acadDocWnd(), &r));
    EXPECT_TRUE(PtInRect(&r, p));
    // The right edge is 100 + 800 = 900, and a rectangle does not include its right and bottom
    // edges.
    EXPECT_FALSE(PtInRect(&r, POINT{900, 60})) << "the right edge is outside";
    EXPECT_FALSE(GetCursorPos(nullptr));
}

}  // namespace
