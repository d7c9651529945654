// Planes by three points or by a line and a slope, elevations along a base curve, and
// paths of points and bulges.
#include <cmath>
#include <memory>

#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/QzCurveBg.h>
#include <qzbase/geometry/QzGeoPlan.h>
#include <qzbase/geometry/QzLineGeoInfo.h>

#include "QzTestFixture.h"

namespace {

using QzCls::geo::CCurveBg;
using QzCls::geo::CGeoPlan;
using QzCls::geo::CLineGeoInfo;
using P3 = AcGePoint3d;
constexpr double kPi = AcGe::kPi;

void ExpectNear(const AcGePoint3d& got, const AcGePoint3d& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

}  // namespace

TEST(GeoPlan, SlopedPlaneRisesTowardsTheSidePoint)
{
    CGeoPlan plan;
    ASSERT_EQ(plan.InitData(P3(0, 0, 0), P3(10, 0, 0), kPi / 4, P3(5, 3, 7)), 1);
    P3 third(-1, -1, -1);
    EXPECT_EQ(plan.GetPt3(third), 1);
    ExpectNear(third, P3(5, 3, 3), "third point");
    P3 p(2, 6, 0);
    EXPECT_EQ(plan.GetPtOnPlan(p), 1);
    ExpectNear(p, P3(2, 6, 6), "lifted point");
    P3 other(4, -2, 99);
    EXPECT_EQ(plan.GetPtOnPlan(other), 1);
    ExpectNear(other, P3(4, -2, -2), "point on the far side");
}

// The tilt's size is the same whichever way round the defining points run; its sign
// tells which way they run: negative when they run counter-clockwise in plan (the
// plane's normal points up, against the downward reference normal).
TEST(GeoPlan, TiltIsSignedByTheWayTheDefiningPointsRun)
{
    struct Case {
        const char* name;
        P3 a, b, c;
        double tilt;
    } cases[] = {
        {"level, counter-clockwise", P3(0, 0, 5), P3(1, 0, 5), P3(0, 1, 5), 0.0},
        {"level, clockwise", P3(0, 0, 5), P3(0, 1, 5), P3(1, 0, 5), 0.0},
        {"30 degrees, counter-clockwise", P3(0, 0, 0), P3(10, 0, 0), P3(0, 1, std::tan(kPi / 6)), -kPi / 6},
        {"30 degrees, clockwise", P3(10, 0, 0), P3(0, 0, 0), P3(0, 1, std::tan(kPi / 6)), kPi / 6},
    };
    for (const Case& c : cases) {
        CGeoPlan plan;
        ASSERT_EQ(plan.InitData(c.a, c.b, c.c), 1) << c.name;
        double angle = -9.0;
        EXPECT_EQ(plan.GetAngle(angle), 1) << c.name;
        EXPECT_NEAR(angle, c.tilt, 1e-12) << c.name;
    }
    // A slope given towards the left of its line gives counter-clockwise points.
    CGeoPlan sloped;
    ASSERT_EQ(sloped.InitData(P3(0, 0, 0), P3(10, 0, 0), kPi / 4, P3(5, 3, 7)), 1);
    double angle = 0.0;
    EXPECT_EQ(sloped.GetAngle(angle), 1);
    EXPECT_NEAR(angle, -kPi / 4, 1e-12);
    ASSERT_EQ(sloped.InitData(P3(0, 0, 0), P3(10, 0, 0), kPi / 4, P3(5, -3, 7)), 1);
    EXPECT_EQ(sloped.GetAngle(angle), 1);
    EXPECT_NEAR(angle, kPi / 4, 1e-12);
}

TEST(GeoPlan, RegressionRefusedDefinitionsLeaveThePlaneAsItWas)
{
    CGeoPlan plan;
    ASSERT_EQ(plan.InitData(P3(0, 0, 0), P3(1, 0, 0), P3(0, 1, 1)), 1);
    EXPECT_EQ(plan.InitData(P3(0, 0, 0), P3(1, 1, 5), P3(3, 3, -2)), 0) << "three points on one plan line";
    // The slope form refuses what would give no plane instead of reporting success.
    EXPECT_EQ(plan.InitData(P3(0, 0, 0), P3(10, 0, 0), 0.3, P3(4, 0, 9)), 0) << "side point on the line";
    EXPECT_EQ(plan.InitData(P3(2, 2, 0), P3(2, 2, 5), 0.3, P3(4, 0, 9)), 0) << "no plan line";
    P3 third;
    plan.GetPt3(third);
    ExpectNear(third, P3(0, 1, 1), "third point kept");
    P3 p(0, 3, 0);
    EXPECT_EQ(plan.GetPtOnPlan(p), 1);
    EXPECT_NEAR(p.z, 3.0, 1e-12);
}

TEST(GeoPlan, NoLiftOntoAnUndefinedPlane)
{
    CGeoPlan undefined;
    P3 p(1, 2, 3);
    EXPECT_EQ(undefined.GetPtOnPlan(p), 0);
    EXPECT_EQ(p, P3(1, 2, 3));
}

// A slope of a right angle gives the vertical plane through the line, also for a line
// that is not level; nothing can be lifted onto it.
TEST(GeoPlan, RegressionRightAngleSlopeGivesAVerticalPlaneForASlopedLine)
{
    P3 p(1, 2, 3);
    CGeoPlan vertical;
    ASSERT_EQ(vertical.InitData(P3(0, 0, 0), P3(10, 0, 4), kPi / 2, P3(3, 5, 8)), 1);
    EXPECT_EQ(vertical.GetPtOnPlan(p), 0);
    EXPECT_EQ(p, P3(1, 2, 3));
    double angle = 0.0;
    vertical.GetAngle(angle);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    double pd = 42.0;
    EXPECT_EQ(vertical.GetPD(pd), 0);
    EXPECT_EQ(pd, 42.0);
}

// Elevations along a base curve: 2 at its start, 5 at its end.
class CurveBg : public QzLibTest {};

TEST_F(CurveBg, EndsTakeTheHeightAlongTheBaseCurve)
{
    AcDbLine base(P3(0, 0, 0), P3(10, 0, 0));
    AcDbLine on(P3(0, 0, 0), P3(5, 0, 0));
    AcDbLine off(P3(3, 4, 1), P3(6, 0, 0));  // starts away from the base curve
    CCurveBg bg;
    AcArray<AcDbCurve*> curves;
    curves.append(&on);
    curves.append(&off);
    EXPECT_EQ(bg.Init(&base, 5.0, 2.0, curves), 1);
    CCurveBg::CBgInfo info;
    ASSERT_EQ(bg.GetMapInfo(&on, info), 1);
    ExpectNear(info.m_ptStart, P3(0, 0, 2), "start at the low end");
    ExpectNear(info.m_ptEnd, P3(5, 0, 3.5), "end half way");
    ASSERT_EQ(bg.GetMapInfo(&off, info), 1);
    ExpectNear(info.m_ptStart, P3(3, 4, 1), "start off the base curve kept");
    ExpectNear(info.m_ptEnd, P3(6, 0, 0), "end kept after the failed start");

    AcDbLine unknown(P3(0, 0, 0), P3(1, 0, 0));
    info.m_ptStart = P3(-7, -7, -7);
    EXPECT_EQ(bg.GetMapInfo(&unknown, info), 0);
    EXPECT_EQ(bg.GetMapInfo(static_cast<AcDbCurve*>(nullptr), info), 0);
    EXPECT_EQ(bg.GetMapInfo(AcDbObjectId::kNull, info), 0);
    EXPECT_EQ(info.m_ptStart, P3(-7, -7, -7));
    EXPECT_EQ(bg.Init(nullptr, 1.0, 2.0, curves), 0);
}

// An arc's parameter starts at its start angle: the height still runs from the lower
// elevation at the arc's start to the higher at its end.
TEST_F(CurveBg, RegressionArcBaseCurveInterpolatesFromItsStartAngle)
{
    AcDbArc base(P3(0, 0, 0), 10.0, kPi / 2, kPi);  // from (0, 10) to (-10, 0)
    const double c = 10.0 * std::cos(3 * kPi / 4);
    AcDbLine chord(P3(0, 10, 0), P3(c, -c, 0));  // to the arc's middle
    CCurveBg bg;
    AcArray<AcDbCurve*> curves;
    curves.append(&chord);
    EXPECT_EQ(bg.Init(&base, 0.0, 8.0, curves), 1);
    CCurveBg::CBgInfo info;
    ASSERT_EQ(bg.GetMapInfo(&chord, info), 1);
    EXPECT_NEAR(info.m_ptStart.z, 0.0, 1e-9);
    EXPECT_NEAR(info.m_ptEnd.z, 4.0, 1e-9);
}

TEST_F(CurveBg, HeightsComputedOnceAnswerLaterCurvesAtTheSamePoint)
{
    AcDbLine base(P3(0, 0, 0), P3(10, 0, 0));
    AcDbLine first(P3(2, 0, 0), P3(4, 0, 0));
    CCurveBg bg;
    AcArray<AcDbCurve*> curves;
    curves.append(&first);
    bg.Init(&base, 0.0, 10.0, curves);
    // A second Init on another base keeps the cached height of (4, 0).
    AcDbLine otherBase(P3(0, 0, 0), P3(20, 0, 0));
    AcDbLine second(P3(4, 0, 0), P3(10, 0, 0));
    AcArray<AcDbCurve*> more;
    more.append(&second);
    bg.Init(&otherBase, 0.0, 10.0, more);
    CCurveBg::CBgInfo info;
    ASSERT_EQ(bg.GetMapInfo(&second, info), 1);
    EXPECT_NEAR(info.m_ptStart.z, 4.0, 1e-9);
    EXPECT_NEAR(info.m_ptEnd.z, 5.0, 1e-9);
}

// Curves given by id are cloned; the clones belong to the calculator, and a copy of it
// owns clones of its own, so destroying both in any order frees each once.
TEST_F(CurveBg, ClonesFromIdsAreOwnedAndCopiesOwnTheirOwn)
{
    AcDbObjectId lineId, arcId;
    ASSERT_EQ(QzFun::ent::CreateLine(P3(0, 0, 0), P3(5, 0, 0), lineId), 1);
    AcDbObjectIdArray ids;
    ids.append(lineId);
    ids.append(AcDbObjectId::kNull);  // skipped
    AcDbLine base(P3(0, 0, 0), P3(10, 0, 0));
    auto bg = std::make_unique<CCurveBg>();
    EXPECT_EQ(bg->Init(&base, 5.0, 2.0, ids), 1);
    CCurveBg::CBgInfo info;
    ASSERT_EQ(bg->GetMapInfo(lineId, info), 1);
    ExpectNear(info.m_ptEnd, P3(5, 0, 3.5), "end of the clone");

    CCurveBg copy(*bg);
    CCurveBg assigned;
    assigned = *bg;
    bg.reset();
    ASSERT_EQ(copy.GetMapInfo(lineId, info), 1);
    ExpectNear(info.m_ptEnd, P3(5, 0, 3.5), "end kept by the copy");
    ASSERT_EQ(assigned.GetMapInfo(lineId, info), 1);
    ExpectNear(info.m_ptStart, P3(0, 0, 2), "start kept by the assigned copy");
}

TEST(LineGeoInfo, EndsAndFirstBulge)
{
    CLineGeoInfo path;
    P3 out(9, 9, 9);
    EXPECT_EQ(path.IsValide(), 0);
    EXPECT_EQ(path.GetStartPt(out), 0);
    EXPECT_EQ(path.GetEndPt(out), 0);
    EXPECT_EQ(out, P3(9, 9, 9));
    double bulge = 7.0;
    EXPECT_EQ(path.GetBugle(bulge), 1);
    EXPECT_EQ(bulge, 0.0);

    EXPECT_EQ(path.SetEndPt(P3(4, 5, 6)), 1);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(path.GetPtAndBugleArr(pts, bulges), 1);
    ASSERT_EQ(pts.length(), 2);
    EXPECT_EQ(pts[0], P3(0, 0, 0));
    EXPECT_EQ(pts[1], P3(4, 5, 6));
    EXPECT_EQ(path.IsShortLine(), 1);

    EXPECT_EQ(path.SetStartPt(P3(1, 1, 1)), 1);
    EXPECT_EQ(path.SetEndPt(P3(2, 2, 2)), 1);
    EXPECT_EQ(path.SetBugle(0.5), 1);
    EXPECT_EQ(path.SetBugle(0.25), 1);
    EXPECT_EQ(path.GetStartPt(out), 1);
    EXPECT_EQ(out, P3(1, 1, 1));
    EXPECT_EQ(path.GetEndPt(out), 1);
    EXPECT_EQ(out, P3(2, 2, 2));
    path.GetBugle(bulge);
    EXPECT_EQ(bulge, 0.25);

    CLineGeoInfo single;
    single.SetStartPt(P3(3, 3, 3));
    single.SetEndPt(P3(4, 4, 4));
    EXPECT_EQ(single.GetStartPt(out), 1);
    EXPECT_EQ(out, P3(3, 3, 3));
}

TEST(LineGeoInfo, BulgesArePaddedToOnePerPoint)
{
    CLineGeoInfo path;
    AcGePoint3dArray pts{P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0)};
    AcGeDoubleArray one{0.5};
    EXPECT_EQ(path.SetPtAndBulgeArr(pts, one), 0) << "lengths differ";
    EXPECT_EQ(path.IsValide(), 0);
    AcGeDoubleArray three{0.5, 0.0, 0.0};
    ASSERT_EQ(path.SetPtAndBulgeArr(pts, three), 1);

    CLineGeoInfo fewer;
    fewer.SetStartPt(P3(0, 0, 0));
    fewer.SetEndPt(P3(1, 0, 0));
    fewer.SetBugle(0.75);
    AcGePoint3dArray outPts;
    AcGeDoubleArray outBulges{9.0, 9.0, 9.0, 9.0};
    ASSERT_EQ(fewer.GetPtAndBugleArr(outPts, outBulges), 1);
    ASSERT_EQ(outBulges.length(), 2);
    EXPECT_EQ(outBulges[0], 0.75);
    EXPECT_EQ(outBulges[1], 0.0);

    // More bulges than points cannot be padded.
    CLineGeoInfo invalid;
    invalid.SetBugle(0.1);
    invalid.SetBugle(0.2);
    EXPECT_EQ(invalid.GetPtAndBugleArr(outPts, outBulges), 0);
}
