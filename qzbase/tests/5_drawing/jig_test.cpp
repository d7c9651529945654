// The arc and circle drag previews: the signed bulge of three picked points, the shared
// sampler memory between one jig and the next, cancels, and the entities put into the
// drawing.
#include <cmath>

#include <companion/QZBaseOpr.h>
#include <host/sim/ed.h>
#include <host/sim/jig.h>
#include <qzbase/drawing/QzJig.h>

#include "QzTestFixture.h"

namespace {

using QzCls::geo::CQzArcJig;
using QzCls::geo::CQzCircleJig;
using P3 = AcGePoint3d;

class Jig : public QzLibTest {
protected:
    // Compared with a count taken earlier in the same test and not with 0, so objects tracked
    // before do not matter.
    static int Tracked() { return CQZMemoryManager::Instance()->LiveCount(); }
};

// The bulge is the tangent of a quarter of the arc's angle, positive for a counter-clockwise turn.
// A half circle gives tan(45°) = 1, a quarter tan(22.5°), about 0.414, and three quarters
// tan(67.5°), about 2.414.
TEST_F(Jig, BulgeSignFollowsTheTurnOfThePickedPoints)
{
    struct Case {
        const char* name;
        P3 start, mid, end;
        double bulge;
    };
    // About 7.071, which puts (r45, r45) on the circle of radius 10 at 45 degrees.
    const double r45 = 10 * std::sqrt(0.5);
    const Case cases[] = {
        {"half circle counter-clockwise", P3(0, 0, 0), P3(5, -5, 0), P3(10, 0, 0), 1.0},
        {"half circle clockwise", P3(0, 0, 0), P3(5, 5, 0), P3(10, 0, 0), -1.0},
        {"quarter counter-clockwise", P3(10, 0, 0), P3(r45, r45, 0), P3(0, 10, 0), std::tan(AcGe::kPi / 8)},
        {"quarter clockwise", P3(0, 10, 0), P3(r45, r45, 0), P3(10, 0, 0), -std::tan(AcGe::kPi / 8)},
        {"three quarters counter-clockwise", P3(10, 0, 0), P3(-r45, r45, 0), P3(0, -10, 0),
         std::tan(3 * AcGe::kPi / 8)},
    };
    for (const Case& c : cases) {
        // Just the middle and end points are queued, in that order; the start point goes to the
        // constructor.
        host::sim::inputPoint(c.mid.x, c.mid.y);
        host::sim::inputPoint(c.end.x, c.end.y);
        CQzArcJig jig(c.start);
        // Only a cancel is ruled out, since kNoChange is also a good result when the samples match
        // the shared memory.
        EXPECT_NE(AcEdJig::kCancel, jig.doIt()) << c.name;
        double b = 0;
        EXPECT_EQ(1, jig.GetBugle(b)) << c.name;
        EXPECT_NEAR(c.bulge, b, 1e-9) << c.name;
        EXPECT_EQ(c.end, jig.GetLastPT()) << c.name;
    }
}

TEST_F(Jig, CollinearPointsGiveNoBulge)
{
    host::sim::inputPoint(5, 0);
    host::sim::inputPoint(10, 0);
    CQzArcJig jig(P3(0, 0, 0));
    jig.doIt();
    // Starts as 7, so the 0 below must have been written by GetBugle. Three points on the x axis
    // have no circle through them.
    double b = 7;
    EXPECT_EQ(0, jig.GetBugle(b));
    EXPECT_EQ(0.0, b);
}

TEST_F(Jig, ArcPreviewFollowsTheEndPointOnlyInTheSecondDrag)
{
    host::sim::clearJigPreviews();
    // A sample and a point for each drag make four previews: 0 and 1 belong to the middle point, 2
    // and 3 to the end point. The final arc through (0,0), (5,5) and (10,0) has its centre at
    // (5,0) and radius 5.
    host::sim::inputSample(3, 3);
    host::sim::inputPoint(5, 5);
    host::sim::inputSample(9, 1);
    host::sim::inputPoint(10, 0);
    CQzArcJig jig(P3(0, 0, 0));
    jig.doIt();
    const auto& rec = host::sim::jigPreviews();
    ASSERT_EQ(4u, rec.size());
    EXPECT_EQ(std::wstring(L"AcDbArc"), rec[0].entityClass) << "the arc is drawn, unchanged";
    EXPECT_EQ(rec[0].radius, rec[1].radius) << "the arc does not change during the middle-point drag";
    EXPECT_NEAR(5.0, rec[3].radius, 1e-9);
    EXPECT_NEAR(5.0, rec[3].centre[0], 1e-9);
    EXPECT_EQ(std::vector<std::wstring>({L"\n输入中间一个点: ", L"\n输入中间一个点: "}),
              host::sim::shown(host::sim::Shown::Prompt));
}

// The sampler memory is shared: a jig whose samples all equal what the previous jig saw
// answers kNoChange throughout, and must still give the arc and end point picked.
TEST_F(Jig, SharedMemoryDoesNotLeaveTheNextArcStale)
{
    host::sim::inputPoint(5, 5);
    host::sim::inputPoint(10, 0);
    CQzArcJig first(P3(0, 0, 0));
    first.doIt();
    // Drops the first jig's previews, so the two counted below belong to the second, one for each
    // drag.
    host::sim::clearJigPreviews();
    host::sim::inputPoint(5, 5);
    host::sim::inputPoint(10, 0);
    CQzArcJig second(P3(0, 0, 0));
    EXPECT_EQ(AcEdJig::kNoChange, second.doIt());
    ASSERT_EQ(2u, host::sim::jigPreviews().size());
    EXPECT_EQ(AcEdJig::kNoChange, host::sim::jigPreviews()[0].status);
    EXPECT_EQ(P3(10, 0, 0), second.GetLastPT());
    double b = 0;
    ASSERT_EQ(1, second.GetBugle(b));
    // From (0,0) over (5,5) to (10,0) is a clockwise half circle, hence -1. A jig that updated its
    // arc only on changed samples would miss this.
    EXPECT_NEAR(-1.0, b, 1e-9);
    const AcDbObjectId id = second.GetObjID();
    AcDbArc* arc = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(arc, id, AcDb::kForRead));
    EXPECT_NEAR(5.0, arc->radius(), 1e-9);
    arc->close();
}

TEST_F(Jig, CancelLeavesNoTrackedArc)
{
    const int before = Tracked();
    host::sim::inputEsc();
    CQzArcJig middle(P3(0, 0, 0));
    EXPECT_EQ(AcEdJig::kCancel, middle.doIt());
    EXPECT_EQ(before, Tracked()) << "cancel in the middle-point drag";
    EXPECT_EQ(nullptr, middle.entity());

    // The middle point is taken this time, so the cancel comes in the second drag. The arc must go
    // there as well, leaving no bulge and a null id.
    host::sim::inputPoint(5, 5);
    host::sim::inputEsc();
    CQzArcJig end(P3(0, 0, 0));
    EXPECT_EQ(AcEdJig::kCancel, end.doIt());
    EXPECT_EQ(before, Tracked()) << "cancel in the end-point drag";
    double b = 3;
    EXPECT_EQ(0, end.GetBugle(b));
    EXPECT_TRUE(end.GetObjID().isNull());
}

TEST_F(Jig, ArcGoesIntoTheDrawingOnItsLayer)
{
    host::sim::inputPoint(5, 5);
    host::sim::inputPoint(10, 0);
    CQzArcJig jig(P3(0, 0, 0));
    jig.SetLayName(L"弧层");
    jig.doIt();
    const AcDbObjectId id = jig.GetObjID();
    AcDbArc* arc = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(arc, id, AcDb::kForRead));
    // The returned string belongs to the caller, so it is freed with acutDelString.
    ACHAR* layer = arc->layer();
    EXPECT_STREQ(L"弧层", layer);
    acutDelString(layer);
    arc->close();
    // Once the arc is in the drawing the jig no longer holds it; a pointer kept here would give
    // the arc two owners.
    EXPECT_EQ(nullptr, jig.entity());
}

TEST_F(Jig, CircleTakesTheRadiusPicked)
{
    host::sim::inputSample(3, 0);
    host::sim::inputPoint(0, 4);
    CQzCircleJig jig(P3(0, 0, 0));
    // An empty prompt is refused with 0 and the default one stays, as the prompt shown below
    // proves.
    EXPECT_EQ(0, jig.SetPickRadiusPromp(L""));
    EXPECT_EQ(AcEdJig::kNormal, jig.doIt());
    EXPECT_EQ(std::vector<std::wstring>{L"\n请拾取一点(确定半径): "}, host::sim::shown(host::sim::Shown::Prompt));
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(circle, jig.GetObjID(), AcDb::kForRead));
    // The radius is the distance from the centre to the last point, (0,4), and not that of the
    // sample at 3.
    EXPECT_DOUBLE_EQ(4.0, circle->radius());
    circle->close();
}

TEST_F(Jig, SharedRadiusMemoryDoesNotLeaveTheNextCircleEmpty)
{
    host::sim::inputPoint(6, 0);
    CQzCircleJig first(P3(0, 0, 0));
    first.doIt();
    // A different point but the same distance: 16 - 10 is 6, as with the first circle. What is
    // remembered is the radius, so the jig answers kNoChange and must still set radius 6 around
    // its own centre.
    host::sim::inputPoint(16, 0);
    CQzCircleJig second(P3(10, 0, 0));
    EXPECT_EQ(1, second.SetPickRadiusPromp(L"\n半径: "));
    EXPECT_EQ(AcEdJig::kNoChange, second.doIt()) << "the same radius as the previous circle";
    AcDbCircle* circle = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(circle, second.GetObjID(), AcDb::kForRead));
    EXPECT_DOUBLE_EQ(6.0, circle->radius());
    EXPECT_EQ(P3(10, 0, 0), circle->center());
    circle->close();
}

TEST_F(Jig, CircleCancelDeletesTheCircle)
{
    const int before = Tracked();
    host::sim::inputEsc();
    CQzCircleJig jig(P3(0, 0, 0));
    EXPECT_EQ(AcEdJig::kCancel, jig.doIt());
    EXPECT_TRUE(jig.GetObjID().isNull());
    // The circle is freed on cancel and nothing was added to model space.
    EXPECT_EQ(before, Tracked());
    EXPECT_EQ(0, ModelSpaceIds().length());
}

}  // namespace
