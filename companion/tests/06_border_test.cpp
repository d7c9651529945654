// CGeBorder: the arc arithmetic of one bulge segment against closed-form values, the
// side test and the host curve it makes.
#include <cmath>
#include <memory>

#include "companion_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// An arc given by centre, radius, start angle and signed sweep (radians).
struct ArcCase {
    const char* name;
    double cx, cy, r, a1, sweep;
};

// The sweeps cover both signs and both sides of a half circle. Beyond a half circle the bulge
// exceeds 1 in magnitude: 1.5π gives tan(3π/8), about 2.41, and 1.99π gives about 127. The small
// sweep of 0.01 gives 0.0025, still well above the 1e-6 where segments become straight.
const ArcCase kArcs[] = {
    {"upper half circle counter-clockwise", 0, 0, 1, 0, kPi},
    {"lower half circle clockwise", 0, 0, 1, 0, -kPi},
    {"quarter counter-clockwise", 0, 0, 1, 0, kPi / 2},
    {"quarter clockwise", 0, 0, 1, kPi / 2, -kPi / 2},
    {"three quarters counter-clockwise", 0, 0, 1, 0, 1.5 * kPi},
    {"three quarters clockwise", 0, 0, 1, 0, -1.5 * kPi},
    {"off-origin radius 5", 3, 4, 5, 10 * kPi / 180, 90 * kPi / 180},
    {"small sweep", -7, 2, 100, 2.0, 0.01},
    {"nearly full circle", 1, 1, 2, 1.0, 1.99 * kPi},
    {"crossing the x axis clockwise", 2, -3, 4, 0.3, -0.8},
};

AcGePoint3d onCircle(const ArcCase& c, double angle, double z = 0.0)
{
    return AcGePoint3d(c.cx + c.r * std::cos(angle), c.cy + c.r * std::sin(angle), z);
}

// The bulge is the tangent of a quarter of the signed sweep, so a counter-clockwise half circle
// gives tan(π/4) = 1, a quarter circle about 0.414, and clockwise arcs give negative values.
CGeBorder borderOf(const ArcCase& c, double z = 0.0)
{
    return CGeBorder(onCircle(c, c.a1, z), onCircle(c, c.a1 + c.sweep, z), std::tan(c.sweep / 4));
}

void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const char* what, const char* name)
{
    EXPECT_NEAR(got.x, want.x, kTol) << name << ": " << what << ".x";
    EXPECT_NEAR(got.y, want.y, kTol) << name << ": " << what << ".y";
    EXPECT_NEAR(got.z, want.z, kTol) << name << ": " << what << ".z";
}

// Brings an angle into one turn from 0. fmod keeps the sign of its argument, so a negative
// remainder needs a full turn added: -π/2 becomes 3π/2.
double normalized(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

TEST(BorderTest, ArcQueriesMatchTheCircleTheSegmentLiesOn)
{
    for (const ArcCase& c : kArcs) {
        // A height other than 0 shows that the centre and the middle point carry the z of the end
        // points.
        const CGeBorder border = borderOf(c, 2.5);
        EXPECT_NE(border.IsArc(), 0) << c.name;
        double radius = -1;
        ASSERT_EQ(border.GetRadius(radius), 1) << c.name;
        // The tolerance grows with the radius, because rounding errors do too: for the radius 100
        // it is 1e-7.
        EXPECT_NEAR(radius, c.r, kTol * c.r) << c.name;
        // Starts far from the expected centres, so a call that returns 1 without writing the point
        // is noticed.
        AcGePoint3d centre(99, 99, 99);
        ASSERT_EQ(border.GetPointCent(centre), 1) << c.name;
        expectPoint(centre, AcGePoint3d(c.cx, c.cy, 2.5), "centre", c.name);
        // The middle by length is the point at half the sweep.
        expectPoint(border.GetPointLCent(), onCircle(c, c.a1 + c.sweep / 2, 2.5), "middle", c.name);
        // The direction of travel there is the tangent: the radius turned by ±90 degrees.
        const double tangent = c.a1 + c.sweep / 2 + (c.sweep > 0 ? kPi / 2 : -kPi / 2);
        const AcGeVector3d dir = border.GetVectorLCent();
        EXPECT_NEAR(dir.x, std::cos(tangent), kTol) << c.name;
        EXPECT_NEAR(dir.y, std::sin(tangent), kTol) << c.name;
        EXPECT_EQ(dir.z, 0.0) << c.name;
        // Left is the direction of travel turned by +90 degrees, which takes (cos t, sin t) to
        // (-sin t, cos t). On the upper half circle the travel at the top is (-1, 0) and left is
        // (0, -1), towards the centre; on a clockwise arc left points away from the centre.
        const AcGeVector3d left = border.GetLeftVector();
        EXPECT_NEAR(left.x, -std::sin(tangent), kTol) << c.name;
        EXPECT_NEAR(left.y, std::cos(tangent), kTol) << c.name;
    }
}

TEST(BorderTest, StraightAndTinyBulgesAreLines)
{
    struct Case {
        const char* name;
        double bulge;
    };
    // These bulges lie below 1e-6 in magnitude on either side of zero, so the sign must not matter
    // for the line test.
    const Case cases[] = {{"zero", 0.0}, {"tiny positive", 0.5e-6}, {"tiny negative", -0.9e-6}};
    for (const Case& c : cases) {
        // The ends differ in z to separate two rules: the middle point averages z, giving 2 from 0
        // and 4, while the direction is a unit vector in plan, (1, 0, 0), without a z part.
        const CGeBorder border(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 4), c.bulge);
        EXPECT_EQ(border.IsArc(), 0) << c.name;
        double radius = -1;
        AcGePoint3d centre(7, 7, 7);
        EXPECT_EQ(border.GetRadius(radius), 0) << c.name;
        EXPECT_EQ(border.GetPointCent(centre), 0) << c.name;
        EXPECT_EQ(radius, -1) << c.name << ": output untouched";
        EXPECT_EQ(centre, AcGePoint3d(7, 7, 7)) << c.name << ": output untouched";
        expectPoint(border.GetPointLCent(), AcGePoint3d(1, 0, 2), "middle", c.name);
        EXPECT_TRUE(border.GetVectorLCent().isEqualTo(AcGeVector3d(1, 0, 0))) << c.name;
        EXPECT_TRUE(border.GetLeftVector().isEqualTo(AcGeVector3d(0, 1, 0))) << c.name;
    }
    // The threshold itself is curved.
    const CGeBorder edge(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1e-6);
    EXPECT_NE(edge.IsArc(), 0);
}

TEST(BorderTest, ZeroLengthSegmentsHaveNoCentreAndNoDirection)
{
    // The bulge alone would make this an arc, but with both ends at one point there is no chord to
    // derive a centre, a radius or a direction from.
    const CGeBorder dot(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), 0.5);
    double radius = -1;
    EXPECT_EQ(dot.GetRadius(radius), 0);
    EXPECT_TRUE(dot.GetVectorLCent().isZeroLength());
    EXPECT_EQ(dot.IsLeft(AcGePoint3d(0, 5, 0)), 0);
    // No curve is made for such a segment, so callers of CreateCurve must be ready for a null
    // pointer.
    EXPECT_EQ(dot.CreateCurve(), nullptr);
    expectPoint(dot.GetPointLCent(), AcGePoint3d(1, 1, 0), "middle", "zero length");
}

TEST(BorderTest, CopiesAreIndependentValues)
{
    CGeBorder a(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.25);
    CGeBorder b(a);
    CGeBorder c;
    EXPECT_EQ(c.GetBulge(), 0.0);
    c = a;
    // Changes the source after both copies were made, one by the copy constructor and one by
    // assignment. Neither may follow the new bulge or end point.
    a.SetBulge(-1.0);
    a.SetPointEnd(AcGePoint3d(5, 5, 5));
    EXPECT_EQ(b.GetBulge(), 0.25);
    EXPECT_EQ(c.GetBulge(), 0.25);
    EXPECT_EQ(c.GetPointEnd(), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(c.GetPointBegin(), AcGePoint3d(0, 0, 0));
}

TEST(BorderTest, IsLeftFollowsTheDirectionOfTravel)
{
    struct Case {
        const char* name;
        CGeBorder border;
        AcGePoint3d point;
        // 1 means left of the direction of travel; 0 covers both the right side and points on the
        // segment's line or circle.
        int left;
    };
    // From p1 to p2 the bulge 1 runs over the top of the unit circle and -1 runs below it.
    const AcGePoint3d p1(1, 0, 0), p2(-1, 0, 0);
    // The arc cases need the circle, not the chord: (0, 0.5) lies right of the chord from (1, 0)
    // to (-1, 0), yet it is inside the counter-clockwise arc and therefore left. The point (15, 0)
    // lies past the end of its line, and being on the extension still gives 0.
    const Case cases[] = {
        {"line: above is left", CGeBorder(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0), AcGePoint3d(5, 1, 0), 1},
        {"line: below is right", CGeBorder(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0), AcGePoint3d(5, -1, 0), 0},
        {"line: on it", CGeBorder(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0), AcGePoint3d(15, 0, 0), 0},
        {"reversed line", CGeBorder(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), 0), AcGePoint3d(5, -1, 0), 1},
        {"ccw arc: inside is left", CGeBorder(p1, p2, 1), AcGePoint3d(0, 0.5, 0), 1},
        {"ccw arc: outside is right", CGeBorder(p1, p2, 1), AcGePoint3d(0, 1.5, 0), 0},
        {"cw arc: inside is right", CGeBorder(p1, p2, -1), AcGePoint3d(0, -0.5, 0), 0},
        {"cw arc: outside is left", CGeBorder(p1, p2, -1), AcGePoint3d(0, -1.5, 0), 1},
        {"ccw arc: on the circle", CGeBorder(p1, p2, 1), AcGePoint3d(0, 1, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.border.IsLeft(c.point), c.left) << c.name;
}

TEST(BorderTest, CreateCurveMakesTheLineOrTheCounterClockwiseArcOverTheSamePoints)
{
    host::sim::resetSession();
    for (const ArcCase& c : kArcs) {
        const CGeBorder border = borderOf(c, 1.5);
        // The caller owns the new curve, so the smart pointer deletes it at the end of each round;
        // the cast below only borrows it.
        std::unique_ptr<AcDbCurve> curve(border.CreateCurve());
        ASSERT_NE(curve, nullptr) << c.name;
        auto* arc = AcDbArc::cast(curve.get());
        ASSERT_NE(arc, nullptr) << c.name;
        expectPoint(arc->center(), AcGePoint3d(c.cx, c.cy, 1.5), "arc centre", c.name);
        EXPECT_NEAR(arc->radius(), c.r, kTol * c.r) << c.name;
        // An arc entity runs counter-clockwise from its start angle to its end angle, so a
        // clockwise segment is stored from its end. The clockwise quarter begins at π/2 with sweep
        // -π/2 and becomes an arc from 0 to π/2.
        const double from = c.sweep > 0 ? c.a1 : c.a1 + c.sweep;  // the counter-clockwise start
        EXPECT_NEAR(arc->startAngle(), normalized(from), 1e-9) << c.name;
        EXPECT_NEAR(arc->endAngle(), normalized(from + std::fabs(c.sweep)), 1e-9) << c.name;
        EXPECT_TRUE(arc->normal().isEqualTo(AcGeVector3d(0, 0, 1))) << c.name;
        AcGePoint3d s, e;
        ASSERT_EQ(arc->getStartPoint(s), Acad::eOk);
        ASSERT_EQ(arc->getEndPoint(e), Acad::eOk);
        // The entity keeps the shape but not the direction of travel, so for clockwise segments
        // its start and end points are swapped against the border's.
        if (c.sweep > 0) {
            expectPoint(s, border.GetPointBegin(), "start", c.name);
            expectPoint(e, border.GetPointEnd(), "end", c.name);
        } else {
            expectPoint(s, border.GetPointEnd(), "start", c.name);
            expectPoint(e, border.GetPointBegin(), "end", c.name);
        }
    }
    // A line keeps the order of its end points and their separate heights, here 1 and 2. The
    // border is a temporary that is gone after this statement, while the curve lives on.
    std::unique_ptr<AcDbCurve> line(CGeBorder(AcGePoint3d(0, 0, 1), AcGePoint3d(3, 4, 2), 0.0).CreateCurve());
    auto* l = AcDbLine::cast(line.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->startPoint(), AcGePoint3d(0, 0, 1));
    EXPECT_EQ(l->endPoint(), AcGePoint3d(3, 4, 2));
}

TEST(GetOriginTest, GivesTheCentreOfTheSignedBulgeArcInPlan)
{
    AcGePoint2d c2(9, 9);
    // With bulge 1 the arc is a half circle, so its centre is the middle of the chord, (1, 0).
    EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1.0, c2), 1);
    EXPECT_TRUE(c2.isEqualTo(AcGePoint2d(1, 0)));
    AcGePoint3d c3(9, 9, 9);
    // A quarter arc from (1,0) to (0,1): counter-clockwise about the origin, clockwise
    // about (1,1).
    const double q = std::tan(kPi / 8);
    // This works in plan: both points lie at z 5, yet the centre comes back with z 0, unlike the
    // centre a CGeBorder gives.
    EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint3d(1, 0, 5), AcGePoint3d(0, 1, 5), q, c3), 1);
    EXPECT_TRUE(c3.isEqualTo(AcGePoint3d(0, 0, 0), AcGeTol(1e-12, 1e-12)));
    EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint3d(1, 0, 5), AcGePoint3d(0, 1, 5), -q, c3), 1);
    EXPECT_TRUE(c3.isEqualTo(AcGePoint3d(1, 1, 0), AcGeTol(1e-12, 1e-12)));
    // A straight segment and two equal points have no centre. The call then returns 0 and must
    // leave the output alone.
    AcGePoint3d untouched(7, 7, 7);
    EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 0.0, untouched), 0);
    EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), 1.0, untouched), 0);
    EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
}

// Reference values computed with ezdxf's bulge_to_arc (centre, radius, and the
// counter-clockwise start and end angles of the arc entity).
TEST(BorderTest, CentreRadiusAndArcAnglesAgreeWithEzdxf)
{
    struct Case {
        double sx, sy, ex, ey, bulge, cx, cy, r, startAngle, endAngle;
    };
    // The radius follows from the chord and the bulge b as chord * (1 + b * b) / (4 * |b|). In the
    // last row the chord is 5 and b is -0.05, so 5 * 1.0025 / 0.2 = 25.0625. The first two rows
    // differ only in the bulge's sign, which swaps the start and end angles.
    const Case cases[] = {
        {0, 0, 2, 0, 1, 1.0, 0.0, 1.0, 3.141592653589793, 0.0},
        {0, 0, 2, 0, -1, 1.0, -1.2246467991473532e-16, 1.0, 1.2246467991473532e-16, 3.141592653589793},
        {1, 2, 4, -3, 0.3, 6.291666666666668, 1.7749999999999992, 5.296447971151149, 3.099098564904643, -2.018259564363475},
        {1, 2, 4, -3, -0.3, -1.2916666666666665, -2.7750000000000012, 5.296447971151149, -0.0424940886851498,
         1.1233330892263185},
        {-5, 7, 3, 3, 2.5, -3.0999999999999996, 0.7999999999999998, 6.48459713474939, 1.8681614720188202,
         0.34613596356936077},
        {-5, 7, 3, 3, -2.5, 1.1000000000000005, 9.2, 6.48459713474939, -1.273431181570973, -2.7954566900204325},
        {10, 10, 10.001, 10, 0.001, 10.0005, 10.249999749999862, 0.2500002499998614, -1.5727963261282338,
         -1.5687963274615664},
        {0, 0, 0, 5, -0.05, 24.937499999999996, 2.4999999999999942, 25.062499999999996, 3.0416758621459077,
         -3.041675862145908},
    };
    host::sim::resetSession();
    for (const Case& c : cases) {
        const CGeBorder border(AcGePoint2d(c.sx, c.sy), AcGePoint2d(c.ex, c.ey), c.bulge);
        AcGePoint3d centre;
        double radius = 0;
        ASSERT_EQ(border.GetPointCent(centre), 1) << c.bulge;
        ASSERT_EQ(border.GetRadius(radius), 1) << c.bulge;
        EXPECT_NEAR(centre.x, c.cx, 1e-9) << c.sx << "," << c.sy << " bulge " << c.bulge;
        EXPECT_NEAR(centre.y, c.cy, 1e-9) << c.sx << "," << c.sy << " bulge " << c.bulge;
        EXPECT_NEAR(radius, c.r, 1e-9) << c.sx << "," << c.sy << " bulge " << c.bulge;
        std::unique_ptr<AcDbCurve> curve(border.CreateCurve());
        auto* arc = AcDbArc::cast(curve.get());
        ASSERT_NE(arc, nullptr);
        // Angles compared on the circle, so that 0 and 2π or -0.04 and 2π - 0.04 agree.
        auto sameAngle = [](double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)) < 1e-9; };
        EXPECT_TRUE(sameAngle(arc->startAngle(), c.startAngle)) << arc->startAngle() << " vs " << c.startAngle;
        EXPECT_TRUE(sameAngle(arc->endAngle(), c.endAngle)) << arc->endAngle() << " vs " << c.endAngle;
    }
}
