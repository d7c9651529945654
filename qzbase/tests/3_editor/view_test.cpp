// The view and coordinates of the drawing window: UCS/display/world conversions, the
// visible window and the cursor, the zooms, the display refresh, and the conversions
// between ids, handles and handle texts.
#include <cmath>
#include <vector>

#include <host/sim/ap.h>
#include <host/sim/ed.h>

#include "EditorTest.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzView.h"
#include "qzbase/editor/QzViewHandle.h"
#include "qzbase/frame/QzSysVar.h"

namespace {

// Absolute tolerance on one coordinate. It suits the small drawing values used here; near 1e8 the
// spacing of doubles alone is already larger than this.
constexpr double kTol = 1e-9;
const double kRoot2 = std::sqrt(2.0);

// Each argument is pasted into the three checks, so actual is evaluated three times and must have
// no side effects. The last argument lands after a stream operator, which lets callers pass a
// chain such as c.name << ": CcsToWcs". The do-while makes the macro a single statement.
#define EXPECT_PT3(expected, actual, what)                    \
    do {                                                      \
        EXPECT_NEAR((expected).x, (actual).x, kTol) << what;  \
        EXPECT_NEAR((expected).y, (actual).y, kTol) << what;  \
        EXPECT_NEAR((expected).z, (actual).z, kTol) << what;  \
    } while (0)

// The helpers use fatal assertions in void functions. A failure there returns from the helper
// only, and the calling test goes on with whatever state it has.
class ViewTest : public EditorTest {
protected:
    // The y axis is the x axis turned a quarter counterclockwise, so z stays parallel to the world
    // z: x (0, 1) gives y (-1, 0). The axes need not have unit length; the turned-UCS zoom passes
    // (1, 1) and still expects lengths to be kept.
    static void MoveUcs(double ox, double oy, double oz, double xx = 1, double xy = 0)
    {
        const double origin[3] = {ox, oy, oz}, x[3] = {xx, xy, 0}, y[3] = {-xy, xx, 0};
        ASSERT_TRUE(host::sim::setUcs(origin, x, y));
    }
    // The direction runs from the target to the viewer, and the target is fixed at the world
    // origin. That makes display coordinates a pure rotation of world coordinates, so the expected
    // values can be worked out by hand.
    static void LookFrom(double dx, double dy, double dz, double twist = 0)
    {
        const double dir[3] = {dx, dy, dz}, target[3] = {0, 0, 0};
        ASSERT_TRUE(host::sim::setViewDirection(dir, target, twist));
    }
    // The visible window from the system variables (in the current UCS).
    static void Window(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight)
    {
        // GetScreenPt leaves its arguments alone when it cannot compute the window. The absurd x
        // therefore survives a failure and is caught by the assertion after the call.
        lowerLeft.set(1e300, 0, 0);
        QzFun::cad::GetScreenPt(lowerLeft, upperRight);
        ASSERT_NE(1e300, lowerLeft.x);
    }
    // Every call appends a separate line with the same geometry, so two calls give two different
    // ids.
    static AcDbObjectId AppendLine() { return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0))); }
};

// ---- coordinate conversions ------------------------------------------------------------

struct ConvertCase {
    const char* name;
    // World coordinates of the UCS origin, with the x axis below it also given in world
    // directions.
    AcGePoint3d ucsOrigin;
    double ucsX[2];       // the UCS x axis in plan
    double viewDir[3];    // from the target toward the viewer
    AcGePoint3d ccs;      // a point in the UCS
    AcGePoint3d wcs;      // the same point in the world
    AcGePoint3d dcs;      // and in the display
};

// Each case checks both directions of both conversion pairs against fixed numbers rather than by
// round trip, so two errors that cancel out would still show. In the turned UCS, for example, x
// points along world y and y along world -x, so (3, 4, 5) becomes (10 - 4, 20 + 3, 5) = (6, 23,
// 5).
TEST_F(ViewTest, ConversionsAgreeInMovedUcsAndNonPlanViews)
{
    const ConvertCase cases[] = {
        {"world, plan", {0, 0, 0}, {1, 0}, {0, 0, 1}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}},
        {"moved UCS, plan", {10, 20, 0}, {1, 0}, {0, 0, 1}, {3, 4, 5}, {13, 24, 5}, {13, 24, 5}},
        {"turned UCS, plan", {10, 20, 0}, {0, 1}, {0, 0, 1}, {3, 4, 5}, {6, 23, 5}, {6, 23, 5}},
        // Looking from the front: display x is world x, display y world z, display z
        // toward the viewer (world -y).
        {"world, front view", {0, 0, 0}, {1, 0}, {0, -1, 0}, {3, 4, 5}, {3, 4, 5}, {3, 5, -4}},
        {"moved UCS, front view", {10, 20, 0}, {1, 0}, {0, -1, 0}, {3, 4, 5}, {13, 24, 5}, {13, 5, -24}},
    };
    for (const ConvertCase& c : cases) {
        // The UCS and view belong to the session, so they are reset before each case sets its own.
        host::sim::resetSession();
        MoveUcs(c.ucsOrigin.x, c.ucsOrigin.y, c.ucsOrigin.z, c.ucsX[0], c.ucsX[1]);
        LookFrom(c.viewDir[0], c.viewDir[1], c.viewDir[2]);
        EXPECT_PT3(c.wcs, QzFun::cad::CcsToWcs(c.ccs), c.name << ": CcsToWcs");
        EXPECT_PT3(c.ccs, QzFun::cad::WcsToCcs(c.wcs), c.name << ": WcsToCcs");
        EXPECT_PT3(c.dcs, QzFun::cad::CcsToDcs(c.ccs), c.name << ": CcsToDcs");
        EXPECT_PT3(c.ccs, QzFun::cad::DcsToCcs(c.dcs), c.name << ": DcsToCcs");
        // ucs2wcs overwrites the array it is given, so it works on a copy of the case's point.
        double inPlace[3] = {c.ccs.x, c.ccs.y, c.ccs.z};
        GUtility::ucs2wcs(inPlace);
        EXPECT_PT3(c.wcs, AcGePoint3d(inPlace[0], inPlace[1], inPlace[2]), c.name << ": ucs2wcs");
    }
}

// The two-dimensional forms take z as 0 in the source system and drop z from the result. The
// raised UCS and the front view make that loss visible, because the dropped coordinate is not
// zero.
TEST_F(ViewTest, TwoDimensionalFormsConvertThePointAtZeroHeight)
{
    MoveUcs(10, 20, 7);
    LookFrom(0, -1, 0);
    // (3, 4) of the UCS is (13, 24, 7) in the world; from the front, display (13, 7).
    const AcGePoint2d w = QzFun::cad::CcsToWcs(AcGePoint2d(3, 4));
    EXPECT_NEAR(13, w.x, kTol);
    EXPECT_NEAR(24, w.y, kTol);
    // The world point (13, 24, 0) is (3, 4, -7) in the UCS; the -7 is dropped.
    const AcGePoint2d u = QzFun::cad::WcsToCcs(AcGePoint2d(13, 24));
    EXPECT_NEAR(3, u.x, kTol);
    EXPECT_NEAR(4, u.y, kTol);
    const AcGePoint2d d = QzFun::cad::CcsToDcs(AcGePoint2d(3, 4));
    EXPECT_NEAR(13, d.x, kTol);
    EXPECT_NEAR(7, d.y, kTol);
    // This does not undo the call above. The display depth -24 was lost there, so the way back
    // starts from depth 0, lands on world y 0 and gives 0 - 20 = -20 instead of 4.
    const AcGePoint2d back = QzFun::cad::DcsToCcs(AcGePoint2d(13, 7));
    EXPECT_NEAR(3, back.x, kTol);
    EXPECT_NEAR(-20, back.y, kTol);  // display (13, 7, 0) is the world (13, 0, 7)
}

TEST_F(ViewTest, Ucs2WcsIgnoresANullPointer)
{
    // There is no result to check; the test passes if the call returns without reading through the
    // pointer.
    GUtility::ucs2wcs(nullptr);
}

// ---- visible window and cursor ---------------------------------------------------------

TEST_F(ViewTest, ScreenPointsComeFromViewCentreSizeAndScreenAspect)
{
    // The view size is a height, and the width follows from the screen aspect: 100 * 1600 / 800 =
    // 200. The window is then 50 -/+ 100 across and 25 -/+ 50 up.
    host::sim::setScreenSize(1600, 800);
    host::sim::setView(50, 25, 100);
    AcGePoint3d ll, ur;
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(-50, -25, 0), ll, "lower-left");
    EXPECT_PT3(AcGePoint3d(150, 75, 0), ur, "upper-right");
}

TEST_F(ViewTest, ScreenPointsAreInTheUcsLikeTheViewCentre)
{
    host::sim::setScreenSize(1600, 800);
    host::sim::setView(50, 25, 100);
    // The picture on screen does not move, but the centre (50, 25) now reads (40, 5) in the UCS.
    // With half sizes 100 and 50 this gives (-60, -45) and (140, 55).
    MoveUcs(10, 20, 0);
    AcGePoint3d ll, ur;
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(-60, -45, 0), ll, "lower-left");
    EXPECT_PT3(AcGePoint3d(140, 55, 0), ur, "upper-right");
}

TEST_F(ViewTest, ZeroScreenHeightLeavesTheScreenPointsUnchanged)
{
    // A screen height of 0 would make the aspect a division by zero. The points must come back
    // exactly as the caller set them, not partly written or infinite.
    resbuf flat{};
    flat.restype = RTPOINT;
    flat.resval.rpoint[0] = 1600;
    flat.resval.rpoint[1] = 0;
    host::sim::defineVar(L"SCREENSIZE", flat, true);
    // The two points start with different values, so a swap or a copy of one to the other would be
    // noticed too.
    AcGePoint3d ll(7, 7, 7), ur(8, 8, 8);
    QzFun::cad::GetScreenPt(ll, ur);
    EXPECT_PT3(AcGePoint3d(7, 7, 7), ll, "lower-left");
    EXPECT_PT3(AcGePoint3d(8, 8, 8), ur, "upper-right");
    host::sim::removeVar(L"VIEWSIZE");
    QzFun::cad::GetScreenPt(ll, ur);
    EXPECT_PT3(AcGePoint3d(7, 7, 7), ll, "lower-left, no VIEWSIZE");
}

// The path is screen pixel, window pixel, then world point. The cursor is 30 pixels right of the
// window centre and 20 above it; pixel y grows downward, so above means minus. At 10 pixels a unit
// that is (50 + 3, 25 + 2) = (53, 27).
TEST_F(ViewTest, CursorPointIsTheWorldPointUnderTheCursor)
{
    host::sim::setScreenSize(1600, 900);
    host::sim::setView(50, 25, 90);  // 10 pixels a unit
    host::sim::setDocWindowOrigin(40, 120);
    MoveUcs(1000, 0, 0);  // the cursor answers the world, whatever the UCS
    host::sim::setCursorPos(40 + 800 + 30, 120 + 450 - 20);
    // The start value 9 also shows that z is set to 0 and not left as it was.
    AcGePoint3d pt(9, 9, 9);
    QzFun::cad::GetCursorPt(pt);
    EXPECT_PT3(AcGePoint3d(53, 27, 0), pt, "with a document window");

    // Without a document window the screen position is taken as a window pixel.
    host::sim::setDocWindow(false);
    // The same window pixel (830, 430) as before, now without the window origin added, so the same
    // world point is expected.
    host::sim::setCursorPos(800 + 30, 450 - 20);
    QzFun::cad::GetCursorPt(pt);
    EXPECT_PT3(AcGePoint3d(53, 27, 0), pt, "without a document window");
}

// The inverse of the cursor test with the same numbers: (53, 27) is window pixel (830, 430), and
// the document window origin (40, 120) is added to reach the screen.
TEST_F(ViewTest, WorldPointToScreenPixel)
{
    host::sim::setScreenSize(1600, 900);
    host::sim::setView(50, 25, 90);
    host::sim::setDocWindowOrigin(40, 120);
    CPoint pixel(-1, -1);
    QzFun::cad::CoordPtFromCADtoScreent(AcGePoint3d(53, 27, 0), pixel);
    EXPECT_EQ(CPoint(40 + 830, 120 + 430), pixel);

    host::sim::setDocWindow(false);
    QzFun::cad::CoordPtFromCADtoScreent(AcGePoint3d(53, 27, 0), pixel);
    EXPECT_EQ(CPoint(830, 430), pixel) << "client pixels without a document window";

    // A point beyond the pixel range has no pixel: the caller's stays as it was.
    pixel = CPoint(-7, -7);
    // At 10 pixels a unit, x would be about 1e16, far beyond the 32-bit members of CPoint.
    // Converting such a double to an integer is undefined in C++, so the range has to be tested
    // before the conversion.
    QzFun::cad::CoordPtFromCADtoScreent(AcGePoint3d(1e15, 0, 0), pixel);
    EXPECT_EQ(CPoint(-7, -7), pixel);
}

// ---- zoom by setting the view ----------------------------------------------------------

struct ZoomWCase {
    const char* name;
    AcGePoint3d ucsOrigin;
    double ucsX[2];
    double viewDir[3];
    // Two opposite corners of the window, in whichever order they were picked.
    AcGePoint3d p1, p2;        // corners in the UCS
    // The record takes its centre in display coordinates, not in the UCS of the corners. With the
    // UCS origin at (1000, 2000), the corners (0, 0) and (100, 50) give (1050, 2025).
    AcGePoint2d centre;        // of the record, display coordinates
    double height, width;      // of the record
};

TEST_F(ViewTest, WindowZoomRecordShowsTheWholeWindow)
{
    // Height on screen of a window 50 deep in y when seen at 45 degrees: display y is 50 / sqrt 2,
    // about 35.36. The width along x is not shortened. In the moved case, world y runs from 100 to
    // 150, which puts the centre at 125 / sqrt 2.
    const double h45 = 50 / kRoot2;
    const ZoomWCase cases[] = {
        {"plan view", {0, 0, 0}, {1, 0}, {0, 0, 1}, {0, 0, 0}, {100, 50, 0}, {50, 25}, 50, 100},
        {"corners in any order", {0, 0, 0}, {1, 0}, {0, 0, 1}, {100, 0, 0}, {0, 50, 0}, {50, 25}, 50, 100},
        {"moved UCS", {1000, 2000, 0}, {1, 0}, {0, 0, 1}, {0, 0, 0}, {100, 50, 0}, {1050, 2025}, 50, 100},
        // Tilted 45 degrees about x: display y is (y + z) / sqrt 2.
        {"tilted view", {0, 0, 0}, {1, 0}, {0, -1, 1}, {0, 0, 0}, {100, 50, 0}, {50, h45 / 2}, h45, 100},
        {"moved UCS, tilted view", {0, 100, 0}, {1, 0}, {0, -1, 1}, {0, 0, 0}, {100, 50, 0},
         {50, 125 / kRoot2}, h45, 100},
    };
    for (const ZoomWCase& c : cases) {
        // The reset also restarts the count of recorded view changes, which is why each case can
        // expect exactly one call.
        host::sim::resetSession();
        MoveUcs(c.ucsOrigin.x, c.ucsOrigin.y, c.ucsOrigin.z, c.ucsX[0], c.ucsX[1]);
        LookFrom(c.viewDir[0], c.viewDir[1], c.viewDir[2]);
        QzFun::cad::ZoomW(c.p1, c.p2);
        const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
        // Fatal, because the other fields say nothing about the zoom if no record was set.
        ASSERT_EQ(1, seen.calls) << c.name;
        EXPECT_NEAR(c.centre.x, seen.centre[0], kTol) << c.name;
        EXPECT_NEAR(c.centre.y, seen.centre[1], kTol) << c.name;
        EXPECT_NEAR(c.height, seen.height, kTol) << c.name;
        EXPECT_NEAR(c.width, seen.width, kTol) << c.name;
        EXPECT_FALSE(seen.perspective || seen.frontClipOn || seen.backClipOn) << c.name;
        EXPECT_FALSE(seen.paperspace) << c.name;
    }
}

TEST_F(ViewTest, ZoomKeepsTheViewDirectionInAMovedUcs)
{
    // The view direction is a direction in the UCS: the UCS origin must not enter it.
    LookFrom(0, -1, 1);
    // Moved after the view is set, so the stored view stays the same in the world. If the
    // direction (0, -1, 1) were converted as a point, the origin would be added and it would
    // become (1000, 1999, 301).
    MoveUcs(1000, 2000, 300);
    QzFun::cad::ZoomInCenter(AcGePoint3d(0, 0, 0), 50, 100);
    const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    ASSERT_EQ(1, seen.calls);
    // Only the direction matters, so the vector is scaled to unit length before the comparison;
    // the assertion below keeps a zero vector out of the division.
    const double len = std::sqrt(seen.dir[0] * seen.dir[0] + seen.dir[1] * seen.dir[1] + seen.dir[2] * seen.dir[2]);
    ASSERT_GT(len, 0);
    EXPECT_NEAR(0, seen.dir[0] / len, kTol);
    EXPECT_NEAR(-1 / kRoot2, seen.dir[1] / len, kTol);
    EXPECT_NEAR(1 / kRoot2, seen.dir[2] / len, kTol);
    // The target is a point: it stays the world origin.
    EXPECT_NEAR(0, seen.target[0], kTol);
    EXPECT_NEAR(0, seen.target[1], kTol);
    EXPECT_NEAR(0, seen.target[2], kTol);
}

TEST_F(ViewTest, WindowZoomShowsTheWholeWindowInATurnedUcs)
{
    // A square of the UCS turned by 45 degrees stands on its corner on screen: its
    // diagonal alone would give no width at all.
    MoveUcs(0, 0, 0, 1, 1);
    // In the world the corners are (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07). The two
    // given ones both have x 0, so the extent must be taken over all four corners to get the width
    // 14.14.
    QzFun::cad::ZoomW(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    ASSERT_EQ(1, seen.calls);
    EXPECT_NEAR(10 * kRoot2, seen.height, kTol);
    EXPECT_NEAR(10 * kRoot2, seen.width, kTol);
    EXPECT_NEAR(0, seen.centre[0], kTol);
    EXPECT_NEAR(5 * kRoot2, seen.centre[1], kTol);
}

// Setting a view replaces the whole record, so twist, lens length and clip distances have to be
// read from the session and put in. Otherwise a zoom would change settings the user never touched.
TEST_F(ViewTest, ZoomRecordCarriesTheViewSettings)
{
    LookFrom(0, 0, 1, 0.25);
    host::sim::setVar(L"LENSLENGTH", 35.0);
    host::sim::setVar(L"FRONTZ", 5.0);
    host::sim::setVar(L"BACKZ", -3.0);
    QzFun::cad::ZoomInCenter(AcGePoint3d(0, 0, 0), 50, 100);
    host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    ASSERT_EQ(1, seen.calls);
    EXPECT_NEAR(0.25, seen.twist, kTol);
    EXPECT_NEAR(35.0, seen.lensLength, kTol);
    EXPECT_NEAR(5.0, seen.frontClip, kTol);
    EXPECT_NEAR(-3.0, seen.backClip, kTol);
    EXPECT_FALSE(seen.paperspace);

    // Paper space (TILEMODE 0 with the paper-space viewport current): no clip distances.
    ASSERT_TRUE(host::sim::setVar(L"TILEMODE", short{0}));
    ASSERT_TRUE(host::sim::setVar(L"CVPORT", short{1}));
    QzFun::cad::ZoomInCenter(AcGePoint3d(0, 0, 0), 50, 100);
    seen = host::sim::lastSetCurrentView();
    // The session is not reset in between, so the count continues from the first zoom.
    ASSERT_EQ(2, seen.calls);
    EXPECT_TRUE(seen.paperspace);
    // FRONTZ and BACKZ were given nonzero values above, so the exact zeros must come from the
    // paper-space branch.
    EXPECT_EQ(0.0, seen.frontClip);
    EXPECT_EQ(0.0, seen.backClip);
}

struct NoZoomCase {
    const char* name;
    double height, width;
};

// Every comparison with a not-a-number value is false. A test for height <= 0 would let it
// through, so the accepted range has to be stated positively.
TEST_F(ViewTest, ZoomInCenterWithoutAreaChangesNothing)
{
    const NoZoomCase cases[] = {
        {"negative height", -1, 100}, {"negative width", 50, -1}, {"zero height", 0, 100},
        {"zero width", 50, 0},        {"not a number", std::nan(""), 100},
    };
    // A size that none of the cases could produce by itself, so an unchanged VIEWSIZE is
    // recognizable.
    host::sim::setView(5, 6, 70);
    for (const NoZoomCase& c : cases) {
        QzFun::cad::ZoomInCenter(AcGePoint3d(0, 0, 0), c.height, c.width);
        // The count stays 0 through the whole loop, as nothing here resets the session or is
        // expected to set a view.
        EXPECT_EQ(0, host::sim::lastSetCurrentView().calls) << c.name;
        double size = 0;
        QzFun::cad::getSysVar(L"VIEWSIZE", size);
        EXPECT_EQ(70.0, size) << c.name;
    }
}

// The fraction says how far across and up the view the point lies, so the lower-left corner is the
// point minus fraction times (width, height). The height comes before the width in the arguments.
// For 0.25 this is (3 - 40, 4 - 22.5) = (-37, -18.5), in the current UCS.
TEST_F(ViewTest, ZoomOnPtPlacesThePointAtTheFraction)
{
    host::sim::setScreenSize(1600, 900);
    MoveUcs(10, 20, 0);
    // A box of the screen's own aspect, so the view is exactly the box.
    QzFun::cad::ZoomOnPt(AcGePoint3d(3, 4, 0), 0.0, 90, 160);
    AcGePoint3d ll, ur;
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(3, 4, 0), ll, "fraction 0: the point is the lower-left corner");
    EXPECT_PT3(AcGePoint3d(163, 94, 0), ur, "fraction 0");

    QzFun::cad::ZoomOnPt(AcGePoint3d(3, 4, 0), 0.5, 90, 160);
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(-77, -41, 0), ll, "fraction 0.5 centres the point");

    QzFun::cad::ZoomOnPt(AcGePoint3d(3, 4, 0), 0.25, 90, 160);
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(-37, -18.5, 0), ll, "fraction 0.25");
}

// ---- zoom to two points ----------------------------------------------------------------

class ZoomBy2PtTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        host::sim::setScreenSize(1600, 900);
        host::sim::setView(0, 0, 90);  // 10 pixels a unit; x from -80 to 78.4 without the edge
    }
};

TEST_F(ZoomBy2PtTest, PointsInsideTheViewChangeNothingWithoutForce)
{
    // The answer tells whether the view was changed: 0 for left alone, 1 for zoomed.
    EXPECT_EQ(0, QzFun::cad::ZoomBy2Pt(AcGePoint3d(-10, -10, 0), AcGePoint3d(20, 30, 0), false));
    EXPECT_EQ(0, host::sim::lastSetCurrentView().calls);
    EXPECT_TRUE(host::sim::commandsRun().empty());
    // The border counts as inside.
    EXPECT_EQ(0, QzFun::cad::ZoomBy2Pt(AcGePoint3d(-80, -45, 0), AcGePoint3d(0, 45, 0), false));
    EXPECT_EQ(0, host::sim::lastSetCurrentView().calls);
}

TEST_F(ZoomBy2PtTest, ForceMakesTheViewTheWindowOfThePoints)
{
    // The points come with the larger corner first and are sorted per axis: x from -10 to 20 and y
    // from -10 to 30. That gives centre (5, 10), width 30 and height 40. The record keeps this
    // shape and is not widened to the screen aspect.
    EXPECT_EQ(1, QzFun::cad::ZoomBy2Pt(AcGePoint3d(20, 30, 0), AcGePoint3d(-10, -10, 0), true));
    const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    ASSERT_EQ(1, seen.calls);
    EXPECT_NEAR(5, seen.centre[0], kTol);
    EXPECT_NEAR(10, seen.centre[1], kTol);
    EXPECT_NEAR(40, seen.height, kTol);
    EXPECT_NEAR(30, seen.width, kTol);
}

TEST_F(ZoomBy2PtTest, ForceTakesWorldPointsInAMovedUcs)
{
    // The points are world points (entity extents): in a moved UCS the view still
    // goes to them.
    MoveUcs(500, 700, 0);
    // Unlike ZoomW, these points are not in the UCS. Reading them as UCS points would move the
    // centre to (505, 710).
    EXPECT_EQ(1, QzFun::cad::ZoomBy2Pt(AcGePoint3d(20, 30, 0), AcGePoint3d(-10, -10, 0), true));
    const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    ASSERT_EQ(1, seen.calls);
    EXPECT_NEAR(5, seen.centre[0], kTol);
    EXPECT_NEAR(10, seen.centre[1], kTol);
    EXPECT_NEAR(40, seen.height, kTol);
    EXPECT_NEAR(30, seen.width, kTol);
}

TEST_F(ZoomBy2PtTest, ZoomBy2PtKeepsTheWholeOldViewWhenWidening)
{
    // The max corner lies right of the view but low in it: widening must not drop the
    // upper part of the old view.
    AcGePoint3d oldLl, oldUr;
    // The old window has to be read before the zoom replaces it.
    QzFun::cad::GetScreemPt(oldLl, oldUr);
    EXPECT_EQ(1, QzFun::cad::ZoomBy2Pt(AcGePoint3d(-10, -40, 0), AcGePoint3d(100, -10, 0), false));
    ASSERT_EQ(1, host::sim::lastSetCurrentView().calls);
    AcGePoint3d ll, ur;
    Window(ll, ur);
    // Bounds are checked instead of exact corners. The box from -80 to 100 is 180 wide, which
    // takes 101.25 of height on a 16:9 screen, so the final window may be larger than the box.
    EXPECT_LE(ll.x, oldLl.x + kTol);
    EXPECT_LE(ll.y, oldLl.y + kTol);
    EXPECT_GE(ur.x, 100 - kTol);
    EXPECT_GE(ur.y, oldUr.y - kTol);
}

// ---- zoom by host command --------------------------------------------------------------

TEST_F(ViewTest, ZoomCommandsRunWithTheEchoOffAndRestoreIt)
{
    using Commands = std::vector<std::wstring>;
    // Starts at 1 so that a restored value can be told from an echo simply left at 0.
    ASSERT_EQ(Acad::eOk, QzFun::cad::setSysVar(L"CMDECHO", 1));
    QzFun::cad::ZoomCmdE();
    QzFun::cad::ZoomCmdP();
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    EXPECT_EQ(host::sim::commandsRun(), (Commands{L"ZOOM e", L"ZOOM p"}));
    EXPECT_EQ(std::wstring::npos, host::sim::commandLine().find(L"命令")) << "echo during the zoom";
    // Starts at a value that CMDECHO does not have here, so a failed read cannot pass for a
    // restored echo.
    int echo = -1;
    QzFun::cad::getSysVar(L"CMDECHO", echo);
    EXPECT_EQ(1, echo);
}

TEST_F(ViewTest, ZoomCmdWRunsAWindowOnTheCornersWithTheEchoAsItIs)
{
    ASSERT_EQ(Acad::eOk, QzFun::cad::setSysVar(L"CMDECHO", 1));
    host::sim::setScreenSize(1600, 900);
    QzFun::cad::ZoomCmdW(AcGePoint3d(0, 0, 0), AcGePoint3d(160, 90, 0));
    ASSERT_EQ(1u, host::sim::commandsRun().size());
    // A position of 0 means the command starts with this text. The corner text after it is left
    // open; the window read back below checks the corners. The box has the screen's 16:9 shape, so
    // the window equals it.
    EXPECT_EQ(0u, host::sim::commandsRun()[0].find(L"ZOOM W "));
    EXPECT_NE(std::wstring::npos, host::sim::commandLine().find(L"命令")) << "the echo stays on";
    AcGePoint3d ll, ur;
    Window(ll, ur);
    EXPECT_PT3(AcGePoint3d(0, 0, 0), ll, "lower-left");
    EXPECT_PT3(AcGePoint3d(160, 90, 0), ur, "upper-right");
}

// Both commands build a list of arguments first. If a node cannot be allocated, nothing may be
// run, since a shortened list would start ZOOM and leave it waiting for input. The single check at
// the end covers both calls.
TEST_F(ViewTest, ZoomCommandIsNotRunWhenItsListCannotBeBuilt)
{
    host::sim::failNext(host::sim::Fault::Alloc, 0);
    QzFun::cad::ZoomCmdE();
    host::sim::failNext(host::sim::Fault::Alloc, 0, 1, 1);
    QzFun::cad::ZoomCmdW(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_TRUE(host::sim::commandsRun().empty());
}

// ---- display refresh -------------------------------------------------------------------

TEST_F(ViewTest, RefreshFlushesTheCurrentDocumentsGraphics)
{
    AcApDocument* doc = curDoc();
    ASSERT_NE(nullptr, doc);
    // FlashGraphics and RefreshDisplay each add exactly one flush for the current document, and
    // nothing stays queued in its transaction manager.
    QzFun::cad::FlashGraphics();
    EXPECT_EQ(1, host::sim::graphicsFlushes(doc));
    QzFun::RefreshDisplay();
    EXPECT_EQ(2, host::sim::graphicsFlushes(doc));
    EXPECT_EQ(0, doc->transactionManager()->queued());
}

TEST_F(ViewTest, RefreshWithoutADocumentDoesNothing)
{
    // With its only document closed the host has no current one. The calls have no result to
    // check; they just have to return without using the null document.
    ASSERT_EQ(Acad::eOk, host::sim::closeDocument(curDoc()));
    ASSERT_EQ(nullptr, curDoc());
    QzFun::cad::FlashGraphics();
    QzFun::RefreshDisplay();
}

// ---- ids, handles and texts ------------------------------------------------------------

struct HandleTextCase {
    const char* name;
    const wchar_t* text;
    // The return value: 1 for a usable handle, 0 otherwise.
    int expected;
    // The value afterwards. A refused text sets the handle to 0 instead of leaving the caller's
    // value.
    Adesk::UInt64 handle;
};

TEST_F(ViewTest, Str2HandleAnswers0ForTextThatIsNoHandle)
{
    // The whole text must be hexadecimal digits, which is stricter than wcstoull: that skips
    // leading blanks, takes a 0x prefix and stops quietly at the G of 1G. Sixteen digits fill 64
    // bits exactly and a seventeenth overflows. Zero parses but is the null handle, so it answers
    // 0 too.
    const HandleTextCase cases[] = {
        {"empty", L"", 0, 0},
        {"upper case", L"1F", 1, 0x1F},
        {"lower case", L"ab", 1, 0xAB},
        {"leading zeros", L"001F", 1, 0x1F},
        {"sixteen digits", L"FFFFFFFFFFFFFFFF", 1, 0xFFFFFFFFFFFFFFFFull},
        {"zero handle", L"0", 0, 0},
        {"not hexadecimal", L"XYZ", 0, 0},
        {"trailing letter", L"1G", 0, 0},
        {"leading blank", L" 1F", 0, 0},
        {"prefixed", L"0x1F", 0, 0},
        {"seventeen digits", L"10000000000000000", 0, 0},
    };
    for (const HandleTextCase& c : cases) {
        // A start value that no case expects, so both success and refusal are seen to write the
        // handle.
        AcDbHandle handle(Adesk::UInt64{0x5555});
        EXPECT_EQ(c.expected, QzFun::cad::Str2Handle(CString(c.text), handle)) << c.name;
        EXPECT_EQ(c.handle, handle.value()) << c.name;
    }
}

TEST_F(ViewTest, HandleTextsAreTheHostsHexadecimal)
{
    CString text = L"sentinel";
    // The null handle has no text: the caller's string is emptied, not left, and the answer is 0.
    EXPECT_EQ(0, QzFun::cad::Handle2Str(AcDbHandle(), text));
    EXPECT_EQ(L"", text);
    text = L"sentinel";
    EXPECT_EQ(1, QzFun::cad::Handle2Str(AcDbHandle(Adesk::UInt64{0xABC}), text));
    EXPECT_EQ(L"ABC", text);

    const AcDbObjectId line = AppendLine();
    // Sixteen hexadecimal digits of a 64-bit handle and the terminator.
    ACHAR hostText[17] = {0};
    ASSERT_TRUE(line.handle().getIntoAsciiBuffer(hostText));
    text = L"sentinel";
    EXPECT_EQ(1, QzFun::cad::Handle2Str(line, text));
    EXPECT_EQ(CString(hostText), text);
    EXPECT_EQ(CString(hostText), QzFun::cad::Id2Handle(line));

    AcDbHandle handle(Adesk::UInt64{0x5555});
    EXPECT_EQ(1, QzFun::cad::Id2Handle(line, handle));
    EXPECT_EQ(line.handle(), handle);
}

// The outputs behave differently for a null id: the handle keeps the caller's value, while the
// text is emptied. Callers that reuse a handle variable must look at the answer first.
TEST_F(ViewTest, NullIdsHaveNoHandle)
{
    AcDbHandle handle(Adesk::UInt64{0x5555});
    EXPECT_EQ(0, QzFun::cad::Id2Handle(AcDbObjectId::kNull, handle));
    EXPECT_EQ(0x5555u, handle.value());
    EXPECT_EQ(L"", QzFun::cad::Id2Handle(AcDbObjectId::kNull));
    CString text = L"sentinel";
    EXPECT_EQ(0, QzFun::cad::Handle2Str(AcDbObjectId::kNull, text));
    EXPECT_EQ(L"", text);
}

TEST_F(ViewTest, Str2IdFindsLiveObjectsOnly)
{
    const AcDbObjectId line = AppendLine();
    const CString text = QzFun::cad::Id2Handle(line);
    AcDbObjectId id;
    EXPECT_EQ(1, QzFun::cad::Str2Id(Db(), text, id));
    EXPECT_EQ(line, id);

    // A second live object serves as the start value, so it is certain that a failed lookup
    // neither clears the id nor replaces it.
    const AcDbObjectId sentinel = AppendLine();
    id = sentinel;
    EXPECT_EQ(0, QzFun::cad::Str2Id(nullptr, text, id)) << "no database";
    EXPECT_EQ(0, QzFun::cad::Str2Id(Db(), L"", id)) << "empty text";
    EXPECT_EQ(0, QzFun::cad::Str2Id(Db(), L"not a handle", id)) << "no handle";
    // Well formed, but no object in the database has this handle.
    EXPECT_EQ(0, QzFun::cad::Str2Id(Db(), L"FFFFFF", id)) << "unknown handle";
    EXPECT_EQ(sentinel, id);

    AcDbEntity* ent = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, line, AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, ent->erase());
    // The entity was opened for write and has to be closed again before it is looked up. Erasing
    // only marks an object; its id and handle remain in the open database, so finding the id is
    // not enough and Str2Id must also refuse erased objects.
    ent->close();
    EXPECT_EQ(0, QzFun::cad::Str2Id(Db(), text, id)) << "erased object";
    EXPECT_EQ(sentinel, id);
}

// ---- point arrays as chains ------------------------------------------------------------

TEST_F(ViewTest, PointArrayBecomesAChainOf3DPointsInOrder)
{
    // An empty array gives a null chain, the same answer as a failed allocation, so null by itself
    // does not mean an error.
    EXPECT_EQ(nullptr, QzFun::cad::ptArrayToResbuf(AcGePoint3dArray()));

    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    points.append(AcGePoint3d(4, 5, 6));
    points.append(AcGePoint3d(-7, 8, 0));
    resbuf* chain = QzFun::cad::ptArrayToResbuf(points);
    int i = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++i) {
        // Stops before points[i] would read past the array if the chain were too long; the count
        // after the loop catches one that is too short.
        ASSERT_LT(i, 3);
        EXPECT_EQ(RT3DPOINT, rb->restype);
        EXPECT_PT3(points[i], AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]),
                   "point " << i);
    }
    EXPECT_EQ(3, i);
    // The chain belongs to the caller, who releases all of it with one call on its head.
    acutRelRb(chain);
}

TEST_F(ViewTest, PointArrayChainReleasedWhenANodeCannotBeMade)
{
    AcGePoint3dArray points;
    for (int i = 0; i < 4; ++i)
        points.append(AcGePoint3d(i, i, i));
    // Makes a node allocation fail during the conversion. The caller gets null and has nothing to
    // release, so the function itself must free the nodes it has already linked.
    host::sim::failNext(host::sim::Fault::Alloc, 0, 1, 2);
    EXPECT_EQ(nullptr, QzFun::cad::ptArrayToResbuf(points));
    // The fixture checks that no node is left alive.
}

}  // namespace
