// Bulge segments: length, centre, middle point, tangent and division, compared with the
// closed-form geometry of a circular arc over a chord.
#include <cmath>
#include <string>

#include <qzbase/geometry/QzBulge.h>

#include "QzTestFixture.h"

namespace {

// Compares the plan geometry of bulge segments with two independent sources: closedForm(), which
// works from the sweep, and fixed reference numbers. Both run over the shared table kSegments, and
// the reference rows depend on its order. The remaining tests use small circles whose results can
// be seen by hand, and pin down return codes, what a refused call leaves in its outputs, and
// whether arrays are replaced or appended to. Plan results come back with height 0 even where the
// given points have heights.
constexpr double kPi = AcGe::kPi;
const wchar_t* const kCmdLog = L"C:\\QzSoft\\bin\\CMD.log";

class Bulge : public QzLibTest {};

// An arc over a chord from its sweep, derived independently of the bulge formulas:
// r = c / (2 sin(theta / 2)), the centre r cos(theta / 2) from the chord's middle.
struct ClosedForm {
    AcGePoint2d centre, middle;
    double radius, length;
};

// Needs a non-zero bulge and two distinct points, since it divides by the sine of half the sweep
// and by the chord. For (1, 0) to (0, -1) with tan(3 pi/8) the sweep is 3 pi/2, the chord sqrt(2),
// r = 1 and d = -0.707, which puts the centre at (0, 0) and the middle at (-0.707, 0.707).
ClosedForm closedForm(const AcGePoint2d& s, const AcGePoint2d& e, double b)
{
    // The sign of the bulge is dropped here and comes back through side, so sweep, radius and
    // length are positive in both directions.
    const double theta = 4.0 * std::atan(std::fabs(b));
    const double c = s.distanceTo(e);
    const AcGeVector2d u = (e - s) / c;
    const AcGeVector2d left(-u.y, u.x);
    const AcGePoint2d m = s + (e - s) * 0.5;
    const double r = c / (2.0 * std::sin(theta / 2.0));
    const double d = r * std::cos(theta / 2.0);  // negative beyond a half circle
    // A counter-clockwise arc lies right of the chord, its centre left (for theta < pi).
    const double side = b > 0.0 ? 1.0 : -1.0;
    ClosedForm f;
    f.centre = m + left * (side * d);
    // The middle lies on the arc's own side of the chord for sweeps on both sides of pi: only d
    // changes sign beyond a half circle, r does not.
    f.middle = f.centre - left * (side * r);
    f.radius = r;
    f.length = r * theta;
    return f;
}

struct SegCase {
    const char* name;
    AcGePoint2d s, e;
    double bulge;
};

// Covers both directions, sweeps below and above a half circle, a slanted chord and large
// coordinates. No row is straight, because closedForm() cannot handle that. A new or moved row
// needs the matching change in refs.
const SegCase kSegments[] = {
    {"half circle ccw", {0, 0}, {2, 0}, 1.0},
    {"half circle cw", {0, 0}, {2, 0}, -1.0},
    {"quarter ccw", {1, 0}, {0, 1}, std::tan(kPi / 8)},
    {"three quarters ccw", {1, 0}, {0, -1}, std::tan(3 * kPi / 8)},
    {"shallow cw, slanted chord", {-3, 2}, {4, 7.5}, -0.2},
    {"nearly full ccw", {5, 5}, {5.5, 5}, 20.0},
    {"large offset", {10000.5, -20000.25}, {10003, -19998}, 0.7},
};

TEST_F(Bulge, SegmentGeometryMatchesTheClosedForm)
{
    for (const SegCase& c : kSegments) {
        const ClosedForm f = closedForm(c.s, c.e, c.bulge);
        // Grows with the radius because rounding does: the slanted segment with r = 11.57 gets
        // about 1.2e-8, while small circles keep 1e-9.
        const double tol = 1e-9 * std::max(1.0, f.radius);
        // Different heights on purpose: length, centre and middle must come out as in plan,
        // unaffected by the 3 and the -1.
        const AcGePoint3d s(c.s.x, c.s.y, 3.0), e(c.e.x, c.e.y, -1.0);

        double len = -1;
        EXPECT_EQ(QzFun::geo::GetLenth(s, e, c.bulge, len), 1) << c.name;
        EXPECT_NEAR(len, f.length, tol) << c.name;

        AcGePoint3d centre(9, 9, 9);
        EXPECT_EQ(QzFun::geo::GetOrigin(c.s, c.e, c.bulge, centre), 1) << c.name;
        EXPECT_NEAR(centre.distanceTo({f.centre.x, f.centre.y, 0}), 0.0, tol) << c.name;

        AcGePoint3d mid(9, 9, 9);
        EXPECT_EQ(QzFun::geo::GetLineCent(s, e, c.bulge, mid), 1) << c.name;
        EXPECT_NEAR(mid.distanceTo({f.middle.x, f.middle.y, 0}), 0.0, tol) << c.name;

        // The division points lie on the circle at equal chords, from start to end.
        AcGePoint3dArray pts;
        ASSERT_EQ(QzFun::geo::GetDividPtArrOfPlSeg(s, e, c.bulge, 5, pts), 1) << c.name;
        ASSERT_EQ(pts.length(), 6) << c.name;
        // The two ends are the given points with their heights, not recomputed ones.
        EXPECT_TRUE(pts[0] == s && pts[5] == e) << c.name;
        // Length over radius is the sweep. One of five parts covers a fifth of it, and a chord is
        // 2 r sin(half its angle), hence the division by 10.
        const double chord = 2.0 * f.radius * std::sin(f.length / f.radius / 10.0);
        for (int i = 0; i < pts.length(); ++i) {
            EXPECT_NEAR(AcGePoint2d(pts[i].x, pts[i].y).distanceTo(f.centre), f.radius, tol) << c.name << " #" << i;
            if (i > 0) {
                EXPECT_NEAR(AcGePoint2d(pts[i].x, pts[i].y).distanceTo({pts[i - 1].x, pts[i - 1].y}), chord, tol)
                    << c.name << " #" << i;
            }
            // Inner points are computed in plan and have height 0; the ends are left out because
            // they keep 3 and -1.
            if (i > 0 && i < 5) {
                EXPECT_EQ(pts[i].z, 0.0) << c.name;
            }
        }
        // Two parts: the middle point by angle.
        AcGePoint3dArray two;
        ASSERT_EQ(QzFun::geo::GetDividPtArrOfPlSeg(s, e, c.bulge, 2, two), 1) << c.name;
        EXPECT_NEAR(AcGePoint2d(two[1].x, two[1].y).distanceTo(f.middle), 0.0, tol) << c.name;
    }
}

TEST_F(Bulge, CentreRadiusAndLengthMatchEzdxf)
{
    // Centre, radius and arc length of the segments above as computed by ezdxf's
    // bulge_center / bulge_radius (radius times 4 atan|b| for the length).
    struct Ref { double cx, cy, r, len; };
    // Same order as kSegments, row for row. The static_assert below catches a different number of
    // rows but not a different order.
    const Ref refs[] = {
        {1.0, 0.0, 1.0, 3.141592653590},
        {1.0, 0.0, 1.0, 3.141592653590},
        {0.0, 0.0, 1.0, 1.570796326795},
        {0.0, 0.0, 1.0, 4.712388980385},
        {7.1, -3.65, 11.572920979597, 9.137772863464},
        {5.25, 2.50625, 2.50625, 15.246400259006},
        {10001.340178571429, -19998.669642857141, 1.789812484834, 4.372339823504},
    };
    static_assert(sizeof(refs) / sizeof(refs[0]) == sizeof(kSegments) / sizeof(kSegments[0]), "one reference per segment");
    for (size_t i = 0; i < sizeof(refs) / sizeof(refs[0]); ++i) {
        const SegCase& c = kSegments[i];
        AcGePoint3d centre;
        ASSERT_EQ(QzFun::geo::GetOrigin(c.s, c.e, c.bulge, centre), 1) << c.name;
        EXPECT_NEAR(centre.x, refs[i].cx, 1e-9) << c.name;
        EXPECT_NEAR(centre.y, refs[i].cy, 1e-9) << c.name;
        // The radius is not returned by GetOrigin(), so it is measured as the distance from the
        // centre to the start point, both at height 0.
        EXPECT_NEAR(centre.distanceTo({c.s.x, c.s.y, 0}), refs[i].r, 1e-9) << c.name;
        double len = 0;
        QzFun::geo::GetLenth(c.s, c.e, c.bulge, len);
        EXPECT_NEAR(len, refs[i].len, 1e-9) << c.name;
    }
}

TEST_F(Bulge, LengthOfStraightAndHalfCircleSegments)
{
    struct Case { const char* name; double bulge, length; };
    // The chord is 2, so the half circles have radius 1 and length pi. The sign gives the
    // direction of travel and does not change the length.
    const Case cases[] = {
        {"bulge 1 is a half circle", 1.0, kPi},
        {"bulge -1 as long", -1.0, kPi},
        {"bulge below 1e-6 is straight", 0.5e-6, 2.0},
        {"zero", 0.0, 2.0},
    };
    for (const Case& c : cases) {
        double len = 0;
        EXPECT_EQ(QzFun::geo::GetLenth(AcGePoint2d(0, 0), AcGePoint2d(2, 0), c.bulge, len), 1) << c.name;
        EXPECT_NEAR(len, c.length, 1e-12) << c.name;
    }
}

TEST_F(Bulge, GetOriginOfAStraightSegmentAnswersZeroAndLeavesTheCentre)
{
    AcGePoint3d centre(7, 7, 7);
    // A straight segment has no centre, so the answer is 0 and the preset point must stay.
    EXPECT_EQ(QzFun::geo::GetOrigin(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 0.0, centre), 0);
    EXPECT_TRUE(centre.isEqualTo({7, 7, 7}));
}

TEST_F(Bulge, GetBulgeMeasuresCounterClockwiseAboutTheNormal)
{
    const AcGePoint3d c(0, 0, 0);
    EXPECT_NEAR(QzFun::geo::GetBulge({1, 0, 0}, {0, 1, 0}, c, AcGeVector3d::kZAxis), std::tan(kPi / 8), 1e-12);
    // Turning the normal round makes the same two points span the long way: 270 degrees instead of
    // 90, so the bulge goes from tan(pi/8) to tan(3 pi/8) and stays positive.
    EXPECT_NEAR(QzFun::geo::GetBulge({1, 0, 0}, {0, 1, 0}, c, -AcGeVector3d::kZAxis), std::tan(3 * kPi / 8), 1e-12);
    EXPECT_NEAR(QzFun::geo::GetBulge({1, 0, 0}, {-1, 0, 0}, c, AcGeVector3d::kZAxis), 1.0, 1e-12);
}

TEST_F(Bulge, TangentOfAStraightSegmentIsTheChordVector)
{
    // The plain difference of the ends, height included and not normalised. The point (1, 1, 1)
    // has no influence here.
    const AcGeVector3d t = QzFun::geo::GetTanVct({0, 0, 1}, {3, 4, 5}, 0.0, {1, 1, 1});
    EXPECT_TRUE(t.isEqualTo({3, 4, 4}));
}

TEST_F(Bulge, TangentOfAnArcLiesInPlanForPointsAboveIt)
{
    // Upper half circle about the origin, travelled counter-clockwise; the point is given
    // with a height, the tangent still lies in plan.
    const AcGeVector3d ccw = QzFun::geo::GetTanVct({1, 0, 0}, {-1, 0, 0}, 1.0, {0, 1, 8});
    EXPECT_TRUE(ccw.isEqualTo({-1, 0, 0})) << ccw.x << "," << ccw.y << "," << ccw.z;
    // The same upper half circle travelled back, so the tangent at the top turns round as well.
    const AcGeVector3d cw = QzFun::geo::GetTanVct({-1, 0, 0}, {1, 0, 0}, -1.0, {0, 1, 8});
    EXPECT_TRUE(cw.isEqualTo({1, 0, 0})) << cw.x << "," << cw.y << "," << cw.z;
}

TEST_F(Bulge, DirectionOfPlSegIsAUnitTangentForArcs)
{
    AcGeVector2d d(9, 9);
    EXPECT_EQ(QzFun::geo::GetDirectOfPlSeg({1, 0, 0}, {-1, 0, 0}, 1.0, {0, 1, 0}, d), 1);
    EXPECT_TRUE(d.isEqualTo({-1, 0}));
    // Clockwise from (1, 0) the arc passes the bottom, and there the travel is again towards
    // negative x.
    EXPECT_EQ(QzFun::geo::GetDirectOfPlSeg({1, 0, 0}, {-1, 0, 0}, -1.0, {0, -1, 0}, d), 1);
    EXPECT_TRUE(d.isEqualTo({-1, 0}));
    EXPECT_EQ(QzFun::geo::GetDirectOfPlSeg({0, 0, 0}, {3, 4, 0}, 0.0, {1, 1, 0}, d), 1);
    // Callers cannot count on a unit vector: the straight case returns the chord, of length 5
    // here.
    EXPECT_TRUE(d.isEqualTo({3, 4}));
}

TEST_F(Bulge, ArcDivisionRunsCounterClockwiseAndRefusesANegativeBulge)
{
    AcGePoint3dArray pts;
    pts.append({5, 5, 5});
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfArc({1, 0, 0}, {-1, 0, 0}, 1.0, 2, pts), 1);
    ASSERT_EQ(pts.length(), 3);  // replaced, not appended
    EXPECT_TRUE(pts[1].isEqualTo({0, 1, 0}, AcGeTol(1e-12, 1e-12)));

    EXPECT_EQ(QzFun::geo::GetDividPtArrOfArc({1, 0, 0}, {-1, 0, 0}, -1.0, 2, pts), 0);
    EXPECT_EQ(pts.length(), 1);  // the start point appended before the failure
    // The refusal also leaves a message in the command log. The log is searched as raw bytes, so
    // the text is converted to GBK first.
    EXPECT_NE(FileBytes(kCmdLog).find(Gbk(L"射线无跟arc无交点")), std::string::npos);

    // Drops the start point left by the refused call. The segment form then accepts the bulge of
    // -1 that the arc form refuses.
    pts.setLogicalLength(0);
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfPlSeg({1, 0, 0}, {-1, 0, 0}, -1.0, 2, pts), 1);
    ASSERT_EQ(pts.length(), 3);
    EXPECT_TRUE(pts[0].isEqualTo({1, 0, 0}));
    EXPECT_TRUE(pts[1].isEqualTo({0, -1, 0}, AcGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(pts[2].isEqualTo({-1, 0, 0}));
}

TEST_F(Bulge, ArcDivisionWithBulgesGivesOneBulgePerPointTheLastZero)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    bulges.append(42.0);
    // The 42.0 must vanish: like the points, the bulges are replaced and not appended.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfArc({1, 0, 0}, {-1, 0, 0}, 1.0, 2, pts, bulges), 1);
    ASSERT_EQ(pts.length(), 3);
    ASSERT_EQ(bulges.length(), 3);
    EXPECT_NEAR(bulges[0], std::tan(kPi / 8), 1e-12);
    EXPECT_NEAR(bulges[1], std::tan(kPi / 8), 1e-12);
    EXPECT_EQ(bulges[2], 0.0);

    // With one part the arc is not divided and keeps its whole bulge of 1, followed by the 0 of
    // the end point.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfArc({1, 0, 0}, {-1, 0, 0}, 1.0, 1, pts, bulges), 1);
    ASSERT_EQ(bulges.length(), 2);
    EXPECT_EQ(bulges[0], 1.0);
    EXPECT_EQ(bulges[1], 0.0);
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfArc({1, 0, 0}, {-1, 0, 0}, 1.0, 0, pts, bulges), 0);
    // A count of 0 leaves the array empty, unlike a negative bulge, which leaves the start point
    // in it.
    EXPECT_EQ(pts.length(), 0);
}

TEST_F(Bulge, LineDivisionAppendsAndInterpolatesHeight)
{
    AcGePoint3dArray pts;
    pts.append({-1, -1, -1});
    // Three parts give four points behind the one held, five in all. The refused count of 0
    // further down must leave these five as they are.
    ASSERT_EQ(QzFun::geo::GetDividPtArrOfLine({0, 0, 0}, {3, 3, 3}, 3, pts), 1);
    ASSERT_EQ(pts.length(), 5);
    for (int k = 0; k <= 3; ++k)
        EXPECT_TRUE(pts[k + 1].isEqualTo({double(k), double(k), double(k)})) << k;
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfLine({0, 0, 0}, {3, 3, 3}, 0, pts), 0);
    EXPECT_EQ(pts.length(), 5);
}

TEST_F(Bulge, MiddlePointsOfLinesAndArcs)
{
    AcGePoint3d mid;
    // The line form averages the heights too, (0 + 6) / 2 = 3, while the arc form below answers in
    // plan and turns height 4 into 0.
    EXPECT_EQ(QzFun::geo::GetMidPtOfLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 4, 6), mid), 1);
    EXPECT_TRUE(mid.isEqualTo({1, 2, 3}));
    EXPECT_EQ(QzFun::geo::GetMidPtOfArc({1, 0, 4}, {-1, 0, 4}, 1.0, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({0, 1, 0}, AcGeTol(1e-12, 1e-12)));

    // Host curves: the middle by parameter, also for arcs whose start angle is not 0.
    const AcGeCircArc3d arc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, kPi / 2, kPi);
    EXPECT_EQ(QzFun::geo::GetLineCent(&arc, mid), 1);
    // The middle angle is 3 pi/4, so with radius 2 about (1, 1) both offsets are sqrt(2), to the
    // left and up.
    EXPECT_TRUE(mid.isEqualTo({1 - std::sqrt(2.0), 1 + std::sqrt(2.0), 0}, AcGeTol(1e-12, 1e-12)));
    const AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(4, 2));
    EXPECT_EQ(QzFun::geo::GetLineCent(&seg, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({2, 1, 0}));
    // An unbounded line has no middle: the call answers 0 and keeps the preset point.
    const AcGeLine3d unbounded(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    mid.set(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetLineCent(&unbounded, mid), 0);
    EXPECT_TRUE(mid.isEqualTo({9, 9, 9}));
    // A zero bulge: the middle of the chord.
    EXPECT_EQ(QzFun::geo::GetLineCent(AcGePoint3d(0, 0, 5), AcGePoint3d(4, 2, 5), 0.0, mid), 1);
    // Even with a straight segment this overload works in plan: both ends lie at height 5, the
    // result at 0.
    EXPECT_TRUE(mid.isEqualTo({2, 1, 0}));
}

TEST_F(Bulge, ArcCentreAndArcsFromPoints)
{
    AcGePoint3d mid(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetArcCent({1, 0, 2}, {0, 1, 0}, {0, 0, 0}, mid), 0);  // radii differ in 3D
    // Counter-clockwise from (1, 0) to (0, -1) is the long way, 270 degrees, so the middle lies at
    // 135 degrees and not at -45.
    EXPECT_EQ(QzFun::geo::GetArcCent({1, 0, 0}, {0, -1, 0}, {0, 0, 0}, mid), 1);
    EXPECT_TRUE(mid.isEqualTo({-std::sqrt(0.5), std::sqrt(0.5), 0}, AcGeTol(1e-12, 1e-12)));
    mid.set(9, 9, 9);
    EXPECT_EQ(QzFun::geo::GetArcCent({1, 0, 0}, {0, 2, 0}, {0, 0, 0}, mid), 0);
    EXPECT_TRUE(mid.isEqualTo({9, 9, 9}));

    AcGeCircArc2d arc2;
    EXPECT_EQ(QzFun::geo::CreateGeArc(AcGePoint2d(0, -1), AcGePoint2d(1, 0), AcGePoint2d(0, 0), arc2), 1);
    EXPECT_NEAR(arc2.startAng(), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(std::fmod(arc2.endAng(), 2 * kPi), 0.0, 1e-12);
    // The end must lie above the start, a quarter turn past 1.5 pi. That makes it 2 pi and not 0,
    // which the fmod line alone would also accept.
    EXPECT_NEAR(arc2.endAng() - arc2.startAng(), kPi / 2, 1e-12);

    AcGeCircArc3d arc3;
    // The arguments are centre, middle of the arc and arc length. The radius is their distance, 2,
    // and a length of pi over it makes a sweep of pi/2, half on each side of (0, 2).
    EXPECT_EQ(QzFun::geo::CreateGeArc(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0), 2 * kPi / 2, arc3), 1);
    EXPECT_NEAR(arc3.radius(), 2.0, 1e-12);
    EXPECT_TRUE(arc3.evalPoint((arc3.startAng() + arc3.endAng()) / 2).isEqualTo({0, 2, 0}, AcGeTol(1e-12, 1e-12)));
    EXPECT_NEAR(arc3.length(arc3.startAng(), arc3.endAng()), kPi, 1e-12);
}

TEST_F(Bulge, CreateGeArcWithTheMiddleOnTheCentreAnswersZeroWithoutANanArc)
{
    AcGeCircArc2d arc2(AcGePoint2d(5, 5), 3.0, 0.0, 1.0);
    // Centre and middle coincide, so the radius would be 0 and the sweep, length over radius, has
    // no value. The call answers 0 and the arc keeps the centre, radius and end angle it was built
    // with.
    EXPECT_EQ(QzFun::geo::CreateGeArc(AcGePoint2d(1, 1), AcGePoint2d(1, 1), 4.0, arc2), 0);
    EXPECT_TRUE(arc2.center().isEqualTo({5, 5}));
    EXPECT_EQ(arc2.radius(), 3.0);
    EXPECT_EQ(arc2.endAng(), 1.0);
    AcGeCircArc3d arc3(AcGePoint3d(5, 5, 5), AcGeVector3d::kZAxis, 3.0);
    EXPECT_EQ(QzFun::geo::CreateGeArc(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), 4.0, arc3), 0);
    EXPECT_TRUE(arc3.center().isEqualTo({5, 5, 5}));
    EXPECT_FALSE(std::isnan(arc3.startAng()) || std::isnan(arc3.endAng()));
}

}  // namespace
