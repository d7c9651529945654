// Bulge segments that go through the host database: arc bulges, middle points by length
// through a temporary polyline, segment division with bulges, and closed-path division.
#include <cmath>

#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/QzBulge.h>

#include "QzTestFixture.h"

namespace {

// Checks the bulge functions on curves stored in the host database and on whole polyline segments
// and closed paths. AddArc() puts an arc into the database and hands its id to the bulge test,
// while the other tests pass points and bulges directly. A bulge is the tangent of a quarter of
// the sweep, negative for clockwise travel. Outputs are preset to odd values, so a refused call
// can be seen to leave them alone.
constexpr double kPi = AcGe::kPi;
const AcGeTol kTight(1e-9, 1e-9);

class BulgePath : public QzLibTest {};

// The radius is fixed at 2 because the bulge depends on the sweep alone.
AcDbObjectId AddArc(double start, double end)
{
    AcDbObjectId id;
    QzFun::ent::AddToDb(QZ_TRACK(new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, start, end)), id);
    return id;
}

TEST_F(BulgePath, ArcBulgeIsTheQuarterSweepTangentAndNeverNegative)
{
    struct Case { const char* name; double start, end, bulge; };
    // The sweep is end minus start, plus a full turn if that is negative. From pi to pi/2 it is
    // -pi/2 + 2 pi = 3 pi/2, and a quarter of that gives tan(3 pi/8), about 2.414.
    const Case cases[] = {
        {"quarter", 0.0, kPi / 2, std::tan(kPi / 8)},
        {"half", kPi / 2, 1.5 * kPi, 1.0},
        {"across zero", 1.5 * kPi, kPi / 2, 1.0},
        {"three quarters across zero", kPi, kPi / 2, std::tan(3 * kPi / 8)},
    };
    for (const Case& c : cases) {
        double b = -1;
        EXPECT_EQ(QzFun::geo::GetArcBugle(AddArc(c.start, c.end), b), 1) << c.name;
        EXPECT_NEAR(b, c.bulge, 1e-12) << c.name;
    }
    double b = 5.0;
    // The cast picks the overload that takes an arc pointer. This call, the null id and the id of
    // a line must all answer 0 and keep the 5.0.
    EXPECT_EQ(QzFun::geo::GetArcBugle(static_cast<AcDbArc*>(nullptr), b), 0);
    EXPECT_EQ(QzFun::geo::GetArcBugle(AcDbObjectId::kNull, b), 0);
    AcDbObjectId line;
    ASSERT_EQ(QzFun::ent::CreateLine({0, 0, 0}, {1, 0, 0}, line), 1);
    EXPECT_EQ(QzFun::geo::GetArcBugle(line, b), 0);
    EXPECT_EQ(b, 5.0);
}

TEST_F(BulgePath, MiddleByLengthOfLinesAndArcs)
{
    AcGePoint3d mid(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetMidPt({0, 0, 0}, {4, 2, 0}, 0.0, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({2, 1, 0}, kTight));
    // With a positive bulge the arc runs counter-clockwise and so lies to the right of the chord:
    // from (0, 0) to (2, 0) it dips to (1, -1). The negative bulge mirrors it to (1, 1).
    EXPECT_EQ(QzFun::geo::GetMidPt({0, 0, 0}, {2, 0, 0}, 1.0, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({1, -1, 0}, kTight)) << mid.x << "," << mid.y;
    EXPECT_EQ(QzFun::geo::GetMidPt({0, 0, 0}, {2, 0, 0}, -1.0, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({1, 1, 0}, kTight)) << mid.x << "," << mid.y;
    mid.set(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetMidPt(static_cast<const AcDbCurve*>(nullptr), mid), 0);
    EXPECT_TRUE(mid.isEqualTo({9, 9, 9}));
}

TEST_F(BulgePath, ClockwiseSegmentWithBulgesRunsFromTheGivenStart)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    // Clockwise from (1, 0) the half circle passes (0, -1). Each of the two parts sweeps a quarter
    // turn, hence -tan(pi/8), about -0.414; the end point starts no part and gets 0.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPlSeg({1, 0, 0}, {-1, 0, 0}, -1.0, 2, pts, bulges), 1);
    ASSERT_EQ(pts.length(), 3);
    ASSERT_EQ(bulges.length(), 3);
    EXPECT_TRUE(pts[0].isEqualTo({1, 0, 0}));
    EXPECT_TRUE(pts[1].isEqualTo({0, -1, 0}, kTight));
    EXPECT_TRUE(pts[2].isEqualTo({-1, 0, 0}));
    EXPECT_NEAR(bulges[0], -std::tan(kPi / 8), 1e-12);
    EXPECT_NEAR(bulges[1], -std::tan(kPi / 8), 1e-12);
    EXPECT_EQ(bulges[2], 0.0);

    // Straight: points appended, one zero bulge per point held.
    pts.setLogicalLength(0);
    pts.append({7, 7, 7});
    // The bulges array still holds three arc values, yet it ends with four zeros: one for the
    // point already held and three for the start, middle and end.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPlSeg({0, 0, 0}, {2, 0, 0}, 0.0, 2, pts, bulges), 1);
    EXPECT_EQ(pts.length(), 4);
    ASSERT_EQ(bulges.length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bulges[i], 0.0);
}

TEST_F(BulgePath, ClosedPathDivision)
{
    AcGePoint3dArray square;
    square.append({0, 0, 0});
    square.append({1, 0, 0});
    square.append({1, 1, 0});
    square.append({0, 1, 0});
    AcGeDoubleArray flat;
    for (int i = 0; i < 4; ++i)
        flat.append(0.0);
    AcGePoint3dArray out;
    // Straight segments are not divided whatever the count: each gives just its start point, and
    // the closing point is not repeated.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPl(square, flat, 3, out), 1);
    EXPECT_TRUE(out == square);

    AcGePoint3dArray two;
    two.append({1, 0, 0});
    two.append({-1, 0, 0});
    AcGeDoubleArray zero2;
    zero2.append(0.0);
    zero2.append(0.0);
    out.setLogicalLength(0);
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPl(two, zero2, 2, out), 1);
    EXPECT_TRUE(out == two);

    // A circle of two half arcs: four points on it, appended after what out held.
    AcGeDoubleArray halves;
    halves.append(1.0);
    halves.append(1.0);
    out.setLogicalLength(0);
    out.append({9, 9, 9});
    // Each half arc gives its start and its middle, not its end, since the next segment starts
    // there: 2 x 2 points after the one held make 5.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPl(two, halves, 2, out), 1);
    ASSERT_EQ(out.length(), 5);
    const AcGePoint3d expected[] = {{9, 9, 9}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(out[i].isEqualTo(expected[i], kTight)) << i;

    // A clockwise closing arc keeps the path's direction.
    AcGeDoubleArray mixed;
    mixed.append(0.0);
    mixed.append(-1.0);
    out.setLogicalLength(0);
    // The straight segment gives one point. The closing arc runs clockwise from (-1, 0) to (1, 0)
    // and so passes (0, 1), not (0, -1).
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPl(two, mixed, 2, out), 1);
    ASSERT_EQ(out.length(), 3);
    EXPECT_TRUE(out[2].isEqualTo({0, 1, 0}, kTight)) << out[2].x << "," << out[2].y;

    AcGeDoubleArray one;
    one.append(0.0);
    out.setLogicalLength(0);
    // There must be one bulge per point, so two points with one bulge are refused.
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfPl(two, one, 2, out), 0);
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfPl(AcGePoint3dArray(), AcGeDoubleArray(), 2, out), 0);
    // An arc that cannot be divided (n < 1) fails; what was appended stays.
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfPl(two, mixed, 0, out), 0);
    // The straight first segment had already added (1, 0) when the arc behind it failed.
    EXPECT_EQ(out.length(), 1);
}

}  // namespace
