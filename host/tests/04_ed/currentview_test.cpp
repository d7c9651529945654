// acedSetCurrentView: the view record becomes the view that the system variables and
// the pixel conversions describe, fitted so the whole record window is visible.
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Feeds view table records to acedSetCurrentView and checks what the host then reports as its
// view. Taken records are checked three ways: through system variables, through pixel to world
// conversion, and through the simulator's own copy of the record it was given. Refused records are
// checked by comparing the view variables before and after. The tests share the session state that
// SetUp resets, and the sizes they expect depend on the window shape set there.
class CurrentView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window size is set after the reset so that it belongs to the fresh session. The
        // factor 900/1600 and the pixel corners used below both rest on it.
        host::sim::resetSession();
        host::sim::setScreenSize(1600, 900);
    }
};

TEST_F(CurrentView, RecordWindowBecomesTheViewFittedToTheWindowShape)
{
    struct Case {
        const char* name;
        // The view height after the fit, which is the larger of the record's height and its width
        // times 900/1600. A 100 by 50 record needs 56.25 to show its full width, a 100 by 200
        // record keeps 200, and 160 by 90 gives 90 either way.
        double width, height, expectedViewSize;
    } cases[] = {
        {"wider than the window", 100, 50, 100 * 900.0 / 1600},
        {"taller than the window", 100, 200, 200},
        {"the window's own shape", 160, 90, 90},
    };
    for (const Case& c : cases) {
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(50, 25));
        view.setWidth(c.width);
        view.setHeight(c.height);
        ASSERT_EQ(Acad::eOk, acedSetCurrentView(&view, nullptr)) << c.name;
        resbuf rb{};
        ASSERT_EQ(RTNORM, acedGetVar(L"VIEWSIZE", &rb));
        EXPECT_NEAR(c.expectedViewSize, rb.resval.rreal, 1e-9) << c.name;
        ASSERT_EQ(RTNORM, acedGetVar(L"VIEWCTR", &rb));
        EXPECT_NEAR(50, rb.resval.rpoint[0], 1e-9) << c.name;
        EXPECT_NEAR(25, rb.resval.rpoint[1], 1e-9) << c.name;

        // The record's corners are inside the visible window.
        AcGePoint3d left, right;
        // Pixel y grows downwards, so (0, 900) is the lower left corner and (1600, 0) the upper
        // right. For the 100 by 50 record the lower left corner lands at (0, -3.125), just below
        // the record's own edge at y = 0.
        ASSERT_TRUE(acedCoordFromPixelToWorld(CPoint(0, 900), left));
        ASSERT_TRUE(acedCoordFromPixelToWorld(CPoint(1600, 0), right));
        EXPECT_LE(left.x, 50 - c.width / 2 + 1e-9) << c.name;
        EXPECT_LE(left.y, 25 - c.height / 2 + 1e-9) << c.name;
        EXPECT_GE(right.x, 50 + c.width / 2 - 1e-9) << c.name;
        EXPECT_GE(right.y, 25 + c.height / 2 - 1e-9) << c.name;
    }
}

TEST_F(CurrentView, TheRecordAsGivenCanBeReadBack)
{
    // The call count starts from zero in a reset session, so the 1 expected below comes from this
    // test's own call.
    EXPECT_EQ(0, host::sim::lastSetCurrentView().calls);
    AcDbViewTableRecord view;
    view.setCenterPoint(AcGePoint2d(50, 25));
    view.setWidth(100);
    view.setHeight(50);
    view.setIsPaperspaceView(true);
    ASSERT_EQ(Acad::eOk, acedSetCurrentView(&view, nullptr));
    const host::sim::ViewRecordSeen seen = host::sim::lastSetCurrentView();
    EXPECT_EQ(1, seen.calls);
    EXPECT_EQ(50, seen.height) << "as given, before the fit";
    EXPECT_EQ(100, seen.width);
    EXPECT_EQ(50, seen.centre[0]);
    EXPECT_TRUE(seen.paperspace);
}

TEST_F(CurrentView, DirectionTargetTwistAndLensAreTakenOver)
{
    AcDbViewTableRecord view;
    view.setWidth(10);
    view.setHeight(10);
    view.setViewDirection(AcGeVector3d(1, 1, 1));
    view.setTarget(AcGePoint3d(5, 6, 7));
    view.setViewTwist(0.5);
    view.setLensLength(35);
    ASSERT_EQ(Acad::eOk, acedSetCurrentView(&view, nullptr));
    EXPECT_EQ(L"(1,1,1)", host::sim::varText(L"VIEWDIR"));
    EXPECT_EQ(L"(5,6,7)", host::sim::varText(L"TARGET"));
    EXPECT_EQ(L"0.5", host::sim::varText(L"VIEWTWIST"));
    EXPECT_EQ(L"35", host::sim::varText(L"LENSLENGTH"));
}

TEST_F(CurrentView, RefusedRecordsLeaveTheViewUnchanged)
{
    // Both values are taken as text before the first refusal and compared after the last. The
    // records below carry the centre (1, 1), so a record taken over in part would show up in
    // VIEWCTR.
    const std::wstring centre = host::sim::varText(L"VIEWCTR"), size = host::sim::varText(L"VIEWSIZE");
    EXPECT_EQ(Acad::eInvalidInput, acedSetCurrentView(nullptr, nullptr));

    AcDbViewTableRecord zeroHeight;
    zeroHeight.setCenterPoint(AcGePoint2d(1, 1));
    zeroHeight.setHeight(0);
    EXPECT_EQ(Acad::eInvalidInput, acedSetCurrentView(&zeroHeight, nullptr));

    AcDbViewTableRecord negativeWidth;
    negativeWidth.setCenterPoint(AcGePoint2d(1, 1));
    negativeWidth.setWidth(-5);
    EXPECT_EQ(Acad::eInvalidInput, acedSetCurrentView(&negativeWidth, nullptr));

    AcDbViewTableRecord noDirection;
    noDirection.setCenterPoint(AcGePoint2d(1, 1));
    noDirection.setViewDirection(AcGeVector3d(0, 0, 0));
    EXPECT_EQ(Acad::eInvalidInput, acedSetCurrentView(&noDirection, nullptr));

    AcDbViewTableRecord fine;
    fine.setCenterPoint(AcGePoint2d(1, 1));
    // The cast only supplies a viewport pointer that is not null. The record itself has nothing to
    // refuse, so the status comes from the second argument.
    EXPECT_EQ(Acad::eNotImplementedYet,
              acedSetCurrentView(&fine, reinterpret_cast<AcDbViewport*>(&fine)));

    EXPECT_EQ(centre, host::sim::varText(L"VIEWCTR"));
    EXPECT_EQ(size, host::sim::varText(L"VIEWSIZE"));
}

}  // namespace
