// Tests, directions and bulges by object id: points against lines, arcs and curves, the
// place of a point against an arc and the offset arc's radius and point, end directions
// and angles, right angles, and arcs and lines turned into bulge paths. Arcs whose normal
// points down are checked against the host's own points on them.
#include <cmath>
#include <string>
#include <vector>

#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/QzGeoById.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = AcGe::kPi;
const AcGeVector3d kUp(0, 0, 1);
const AcGeVector3d kDown(0, 0, -1);

// The functions under test take object ids, so each helper builds an entity, adds it to the
// drawing and hands back its id. The helpers are static and keep no state, which lets the case
// tables call them straight from their initialisers.
class GeoById : public QzLibTest {
public:
    // Appends a new entity to the drawing; the drawing owns it afterwards.
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        AcDbObjectId id;
        // EXPECT does not stop the test, so after a failed add the id is still returned and the
        // checks that use it run on and report their own failures.
        EXPECT_EQ(QzFun::ent::AddToDb(QZ_TRACK(entity), id), 1);
        return id;
    }
    static AcDbObjectId Line(double x1, double y1, double x2, double y2)
    {
        return Add(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
    }
    static AcDbObjectId Arc(double r, double start, double end, const AcGeVector3d& normal = kUp)
    {
        // Angles are radians in the arc's own plane. With kUp they run counter-clockwise from +x.
        // With kDown the plane's x axis is world -x while y stays, so angle a lies at (-r cos a, r
        // sin a): for r = 5, angle 0 is (-5, 0) and kPi / 2 is (0, 5), and the arc runs clockwise
        // in plan.
        return Add(new AcDbArc(AcGePoint3d::kOrigin, normal, r, start, end));
    }
    // A point of the arc at its parameter, as the host computes it.
    static AcGePoint3d ArcPointAt(AcDbObjectId id, double param)
    {
        AcDbArc* arc = nullptr;
        AcGePoint3d p;
        EXPECT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eOk);
        // A failed open is reported above but does not end the helper, so the pointer must be
        // checked before use; the default point is returned then. A successful open must be paired
        // with close(), or the arc stays open for read while the tests go on to use it.
        if (arc) {
            arc->getPointAtParam(param, p);
            arc->close();
        }
        return p;
    }
};

// Output arguments are filled with these values before a call. If they are still there afterwards,
// the call left its output alone, which differs from a call that fails and writes 0; the tests
// below tell the two apart.
const AcGePoint3d kSentinelPt(-777, -777, -777);
constexpr double kSentinel = -777.0;

// ---- point tests ---------------------------------------------------------------------------

TEST_F(GeoById, PointsOnLinesArcsAndPolylinesAreFoundOnlyOnTheCurveItself)
{
    const AcDbObjectId line = Line(0, 0, 10, 0);
    const AcDbObjectId up = Arc(5, 0, kPi);
    const AcDbObjectId down = Arc(5, 0, kPi / 2, kDown);  // clockwise in plan from (-5, 0) to (0, 5)
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
    // A bulge is the tangent of a quarter of the sweep, so 1.0 = tan(45 degrees) is a half circle.
    // Positive means counter-clockwise, and going that way from (10, 0) to (20, 0) passes through
    // (15, -5).
    pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);  // half circle about (15, 0) below the axis
    pl->addVertexAt(2, AcGePoint2d(20, 0), 0.0);
    const AcDbObjectId poly = Add(pl);
    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d::kOrigin, kUp, 3));
    // The points (-h, h) and (h, -h) are both 5 from the centre, at the middle of a quarter. Both
    // lie on the full circle, so the two downward cases differ in the sweep alone and catch a test
    // that forgets the mirrored x axis.
    const double h = 5 * std::sqrt(0.5);

    // Most refused points are chosen to fail for one reason. (14, 0, 0) is in line with the
    // segment but past its end, and (3, 0, 0) really lies on the circle, so its 0 comes from the
    // kind of entity and not from the position.
    struct Case {
        const char* name;
        AcDbObjectId id;
        AcGePoint3d p;
        int onCurve;
    } cases[] = {
        {"line, inside the segment", line, {4, 0, 0}, 1},
        {"line, on its extension", line, {14, 0, 0}, 0},
        {"line, beside it", line, {4, 1e-3, 0}, 0},
        {"upward arc, its top", up, {0, 5, 0}, 1},
        {"upward arc, the other half of the circle", up, {0, -5, 0}, 0},
        {"downward arc, its middle", down, {-h, h, 0}, 1},
        {"downward arc, the mirrored middle", down, {h, -h, 0}, 0},
        {"polyline, on the straight piece", poly, {5, 0, 0}, 1},
        {"polyline, the bottom of the bulge", poly, {15, -5, 0}, 1},
        {"polyline, the top the bulge does not reach", poly, {15, 5, 0}, 0},
        {"circle: not a kind the test takes", circle, {3, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::geo::IsOnCurve(c.p, c.id), c.onCurve) << c.name;

    // The arc test alone agrees with the host's own point of a downward arc.
    EXPECT_EQ(QzFun::geo::IsOnArc(ArcPointAt(down, 0.3), down), 1);
    // This point is on the full circle of radius 5 but outside the quarter from (-5, 0) to (0, 5),
    // so a distance check by itself would accept it.
    EXPECT_EQ(QzFun::geo::IsOnArc(AcGePoint3d(0, -5, 0), down), 0);
    EXPECT_EQ(QzFun::geo::IsOnArc(AcGePoint3d(4, 0, 0), line), 0) << "a line is no arc";
    // The line test by id: the flag 1 takes the unbounded line.
    EXPECT_EQ(QzFun::geo::IsOnLine(AcGePoint3d(14, 0, 0), line, 1), 1);
    // The same point as above, 4 units past the end at (10, 0), is refused once flag 0 limits the
    // test to the segment.
    EXPECT_EQ(QzFun::geo::IsOnLine(AcGePoint3d(14, 0, 0), line, 0), 0);
    EXPECT_EQ(QzFun::geo::IsOnLine(AcGePoint3d(4, 0, 0), AcDbObjectId(), 1), 0);
}

// Nearness is loose here: (0.5, 0.5) is about 0.71 from the start and (10, 0.9) is 0.9 from the
// end, and both count. GetAngle also accepts points off the end, as a later test shows, so short
// curves can have both ends in reach of one point.
TEST_F(GeoById, EndPointsCountWithinOneUnitOfEitherEnd)
{
    const AcDbObjectId line = Line(0, 0, 10, 0);
    EXPECT_EQ(QzFun::geo::IsMyEndPt(line, AcGePoint3d(0.5, 0.5, 0)), 1);
    EXPECT_EQ(QzFun::geo::IsMyEndPt(line, AcGePoint3d(10, 0.9, 0)), 1);
    EXPECT_EQ(QzFun::geo::IsMyEndPt(line, AcGePoint3d(5, 0, 0)), 0);
    EXPECT_EQ(QzFun::geo::IsMyEndPt(AcDbObjectId(), AcGePoint3d(0, 0, 0)), 0);
}

TEST_F(GeoById, RightAnglesAreTakenWithinFiveDegrees)
{
    // Gives the unit point at an angle in degrees. Both lines in the table start at the origin, so
    // the angle between them is the difference of the two arguments: dir(0) and dir(86) are 4
    // degrees off square and pass, dir(84) is 6 off and fails.
    auto dir = [](double degrees) {
        const double a = degrees * kPi / 180;
        return AcGePoint3d(std::cos(a), std::sin(a), 0);
    };
    const AcGePoint3d o = AcGePoint3d::kOrigin;
    struct Case {
        const char* name;
        AcGePoint3d p2, p4;
        int expected;
    } cases[] = {
        {"90 degrees", dir(0), dir(90), 1},
        {"86 degrees", dir(0), dir(86), 1},
        {"94 degrees", dir(0), dir(94), 1},
        {"84 degrees", dir(0), dir(84), 0},
        {"parallel", dir(30), dir(210), 0},
        {"a zero-length first line", o, dir(90), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::geo::LineZjLine(o, c.p2, o, c.p4), c.expected) << c.name;

    // By id: the lines' end points; z does not enter.
    EXPECT_EQ(QzFun::geo::LineZjLine(Line(0, 0, 10, 0), Add(new AcDbLine({3, 3, 0}, {3, 9, 7}))), 1);
    // A null id has no end points to read, and the answer is 0 instead of an error.
    EXPECT_EQ(QzFun::geo::LineZjLine(Line(0, 0, 10, 0), AcDbObjectId()), 0);

    // An arc and a line meet at a right angle when the line runs through the centre.
    const AcDbObjectId arc = Arc(5, 0, kPi);
    EXPECT_EQ(QzFun::geo::ArcZjLine(arc, Line(3, 3, 9, 9)), 1);
    // The five degrees do not apply here. The line turns by less than half a degree from the case
    // above and passes about 0.035 from the centre, and that is already refused.
    EXPECT_EQ(QzFun::geo::ArcZjLine(arc, Line(3, 3, 9, 9.1)), 0);
    EXPECT_EQ(QzFun::geo::ArcZjLine(arc, Line(3, 3, 3, 3)), 0) << "a line without length has no direction";
}

// ---- arc location and offset -------------------------------------------------------------

TEST_F(GeoById, PointsAreLocatedAgainstTheArcsCircleWithinAMillionth)
{
    const AcDbObjectId arc = Arc(5, 0, kPi / 2);
    struct Case {
        const char* name;
        AcGePoint3d p;
        QZE::EPtLocation_T expected;
    } cases[] = {
        {"0.5e-6 outside", {5 + 0.5e-6, 0, 0}, QZE::ePtLocationOn},
        {"2e-6 outside", {5 + 2e-6, 0, 0}, QZE::ePtLocationOutside},
        {"2e-6 inside", {5 - 2e-6, 0, 0}, QZE::ePtLocationInside},
        {"the centre", {0, 0, 0}, QZE::ePtLocationInside},
        {"beyond the arc's sweep, outside", {-7, 0, 0}, QZE::ePtLocationOutside},
        {"above the plane: the 3D distance counts", {4, 0, 4}, QZE::ePtLocationOutside},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so that a location left by the previous case cannot pass for a
        // new result.
        QZE::EPtLocation_T loc = QZE::EPtLocation_T(99);
        EXPECT_EQ(QzFun::geo::GetPtLocationInArc(c.p, arc, loc), 1) << c.name;
        EXPECT_EQ(loc, c.expected) << c.name;
    }
    QZE::EPtLocation_T loc = QZE::EPtLocation_T(99);
    EXPECT_EQ(QzFun::geo::GetPtLocationInArc(AcGePoint3d(0, 0, 0), Line(0, 0, 1, 1), loc), 0);
    EXPECT_EQ(loc, QZE::ePtLocationUnknown) << "the location is cleared before the arc is read";
}

// The sign of the distance is ignored and the location picks the direction: with radius 5 and
// distance -2, outside gives 5 + 2 = 7 and inside 5 - 2 = 3. When the inner radius would be zero
// or less the call returns 0 and writes 0, while an unknown location leaves the radius as it was.
TEST_F(GeoById, OffsetRadiusGrowsOutsideShrinksInsideAndRefusesToVanish)
{
    const AcDbObjectId arc = Arc(5, 0, kPi);
    struct Case {
        const char* name;
        double distance;
        QZE::EPtLocation_T loc;
        int result;
        double radius;
    } cases[] = {
        {"outside", -2, QZE::ePtLocationOutside, 1, 7},
        {"on", -2, QZE::ePtLocationOn, 1, 5},
        {"inside", -2, QZE::ePtLocationInside, 1, 3},
        {"inside by the whole radius", 5, QZE::ePtLocationInside, 0, 0},
        {"inside by more than the radius", 6, QZE::ePtLocationInside, 0, 0},
        {"not yet located: radius untouched", 2, QZE::ePtLocationUnknown, 0, kSentinel},
    };
    for (const Case& c : cases) {
        double r = kSentinel;
        EXPECT_EQ(QzFun::geo::GetNewParamOfArc(arc, c.distance, c.loc, r), c.result) << c.name;
        EXPECT_DOUBLE_EQ(r, c.radius) << c.name;
    }
    double r = kSentinel;
    // Here the side comes from a point instead of a ready location: (0, 1) is inside the circle
    // and gives 5 - 2 = 3, (0, 9) is outside and gives 5 + 2 = 7.
    EXPECT_EQ(QzFun::geo::CalNewRadiusWhenOffSetArc(arc, 2, AcGePoint3d(0, 1, 0), r), 1);
    EXPECT_DOUBLE_EQ(r, 3);
    EXPECT_EQ(QzFun::geo::CalNewRadiusWhenOffSetArc(arc, 2, AcGePoint3d(0, 9, 0), r), 1);
    EXPECT_DOUBLE_EQ(r, 7);
    EXPECT_EQ(QzFun::geo::CalNewRadiusWhenOffSetArc(Line(0, 0, 1, 0), 2, AcGePoint3d(0, 9, 0), r), 0);
}

// The two input points have separate jobs. The picked point chooses the side and so the new
// radius; the other gives the ray from the centre on which the result lies. Picked (1, 1) is
// inside, so the radius is 3, and the ray through (9, 9) gives (2.12, 2.12). Towards (0, -3) the
// ray misses the upper half circle, so the call is refused.
TEST_F(GeoById, OffsetPointLiesOnTheRayFromTheCentreAndWithinTheSweep)
{
    struct Case {
        const char* name;
        AcGePoint3d picked, point;
        int result;
        AcGePoint3d expected;
    } cases[] = {
        {"outward through the top", {10, 0, 0}, {0, 3, 0}, 1, {0, 7, 0}},
        {"inward along 45 degrees", {1, 1, 0}, {9, 9, 0}, 1, {3 * std::sqrt(0.5), 3 * std::sqrt(0.5), 0}},
        {"a ray below the half circle", {10, 0, 0}, {0, -3, 0}, 0, kSentinelPt},
        {"the point on the centre gives no ray", {10, 0, 0}, {0, 0, 0}, 0, kSentinelPt},
        {"inward by more than the radius", {1, 1, 0}, {0, 3, 0}, 0, kSentinelPt},
    };
    // The upper half circle, drawn either way round.
    for (const AcGeVector3d& normal : {kUp, kDown}) {
        // The mirrored x axis maps the upper half onto itself, so both normals give the same set
        // of points and the same expected results. What changes is which end is the start.
        const AcDbObjectId arc = Arc(5, 0, kPi, normal);
        for (const Case& c : cases) {
            AcGePoint3d out = kSentinelPt;
            // The distance depends on the text of the case name: a name containing "more than"
            // gets 6, which exceeds the radius 5, and the others get 2. Renaming a case can
            // therefore change what it tests.
            const double distance = std::string(c.name).find("more than") != std::string::npos ? 6 : 2;
            EXPECT_EQ(QzFun::geo::CalNewPtWhenOffSetArc(arc, distance, c.picked, c.point, out), c.result)
                << c.name << ", normal z " << normal.z;
            EXPECT_TRUE(out.isEqualTo(c.expected, AcGeTol(1e-9, 1e-9))) << c.name << ", normal z " << normal.z;
        }
    }
    AcGePoint3d out = kSentinelPt;
    EXPECT_EQ(QzFun::geo::CalNewPtWhenOffSetArc(Line(0, 0, 1, 0), 2, {}, {0, 3, 0}, out), 0);
    EXPECT_EQ(out, kSentinelPt);
    // The fixture checks that no temporary arc stays registered with the tracker.
}

// ---- directions and angles ------------------------------------------------------------------

TEST_F(GeoById, LineAndArcDirectionsAreNotNormalisedAndRefuseOtherValues)
{
    const AcDbObjectId line = Add(new AcDbLine({1, 1, 5}, {4, 5, 0}));
    AcGeVector2d v(kSentinel, kSentinel);
    EXPECT_EQ(QzFun::geo::GetDirectOfLine(line, QZE::eDirectForward, v), 1);
    EXPECT_EQ(v, AcGeVector2d(3, 4));
    EXPECT_EQ(QzFun::geo::GetDirectOfLine(line, QZE::eDirectBackward, v), 1);
    EXPECT_EQ(v, AcGeVector2d(-3, -4));
    v.set(kSentinel, kSentinel);
    // The value 3 is neither forward nor backward. The vector is reset first, so the check after
    // it proves that the refused call wrote nothing.
    EXPECT_EQ(QzFun::geo::GetDirectOfLine(line, QZE::EDirect_T(3), v), 0);
    EXPECT_EQ(v, AcGeVector2d(kSentinel, kSentinel));
    // (The fixture checks that the refused call closed the line.)

    const AcDbObjectId up = Arc(2, 0, kPi);
    const AcDbObjectId down = Arc(2, 0, kPi, kDown);
    struct Case {
        const char* name;
        AcDbObjectId id;
        QZE::EDirect_T direct;
        AcGeVector2d expected;
    } cases[] = {
        {"upward, forward", up, QZE::eDirectForward, {-3, 3}},
        {"upward, backward", up, QZE::eDirectBackward, {3, -3}},
        {"downward, forward", down, QZE::eDirectForward, {3, -3}},
        {"downward, backward", down, QZE::eDirectBackward, {-3, 3}},
    };
    for (const Case& c : cases) {
        v.set(kSentinel, kSentinel);
        EXPECT_EQ(QzFun::geo::GetDirectOfArc(c.id, AcGePoint3d(3, 3, 0), c.direct, v), 1) << c.name;
        EXPECT_TRUE(v.isEqualTo(c.expected)) << c.name;
    }
    v.set(kSentinel, kSentinel);
    EXPECT_EQ(QzFun::geo::GetDirectOfArc(up, AcGePoint3d(3, 3, 0), QZE::EDirect_T(0), v), 0);
    EXPECT_EQ(QzFun::geo::GetDirectOfArc(line, AcGePoint3d(3, 3, 0), QZE::eDirectForward, v), 0);
    EXPECT_EQ(v, AcGeVector2d(kSentinel, kSentinel));
}

// At a start the angle follows the direction of travel, at an end it is reversed. The upward arc
// reaches (0, 5) heading towards -x, so its end angle is 0; the downward arc arrives heading
// towards +x, so its end angle is kPi. On failure the angle is set to 0, so callers must look at
// the result to tell that from a real 0.
TEST_F(GeoById, EndAnglesPointFromTheEndIntoTheCurve)
{
    const AcDbObjectId line = Line(0, 0, 0, 1);
    const AcDbObjectId up = Arc(5, 0, kPi / 2);            // (5, 0) to (0, 5) counter-clockwise
    const AcDbObjectId down = Arc(5, 0, kPi / 2, kDown);   // (-5, 0) to (0, 5) clockwise
    struct Case {
        const char* name;
        AcDbObjectId id;
        AcGePoint3d p;
        int result;
        double angle;
    } cases[] = {
        {"line start", line, {0, 0, 0}, 1, kPi / 2},
        {"line end", line, {0, 1, 0}, 1, 3 * kPi / 2},
        {"upward arc start", up, {5, 0, 0}, 1, kPi / 2},
        {"upward arc end", up, {0, 5, 0}, 1, 0},
        {"downward arc start", down, {-5, 0, 0}, 1, kPi / 2},
        {"downward arc end", down, {0, 5, 0}, 1, kPi},
        {"a point at neither end", up, {3, 4, 0}, 0, 0},
        {"a circle is neither line nor arc", Add(new AcDbCircle({}, kUp, 2)), {2, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        double a = kSentinel;
        EXPECT_EQ(QzFun::geo::GetAngle(c.p, c.id, a), c.result) << c.name;
        // The comparison does not wrap, so a result just under a full turn would fail where 0 is
        // expected.
        EXPECT_NEAR(a, c.angle, 1e-12) << c.name;
    }
}

TEST_F(GeoById, GetAngleOfAnArcIsTakenAtItsEndNotAtTheGivenPoint)
{
    // A small arc: a point 0.9 from its start, even one near the centre, still names the
    // start, and the angle is the tangent there.
    const AcDbObjectId arc = Add(new AcDbArc({10, 10, 0}, kUp, 0.8, 0, kPi / 2));
    // The second point is about 0.75 from both ends, and the start wins the tie. A tangent taken
    // at the points themselves would be about 122 and 135 degrees, so the expected 90 shows that
    // the start is used.
    for (const AcGePoint3d& p : {AcGePoint3d(10.8, 10.5, 0), AcGePoint3d(10.05, 10.05, 0)}) {
        double a = kSentinel;
        EXPECT_EQ(QzFun::geo::GetAngle(p, arc, a), 1);
        EXPECT_NEAR(a, kPi / 2, 1e-12);
    }
}

// The point matches both ends, so the failure comes from the missing direction and not from the
// end search. The angle is cleared to 0 here, unlike GetLineAngle, which leaves it untouched for
// such a line.
TEST_F(GeoById, GetAngleOfALineWithoutLengthFails)
{
    double a = kSentinel;
    EXPECT_EQ(QzFun::geo::GetAngle(AcGePoint3d(2, 2, 0), Line(2, 2, 2, 2), a), 0);
    EXPECT_EQ(a, 0.0);
}

// The result points against the travel wherever the point lies. At (5, 0) the arc heads up, so the
// tangent is 3 * kPi / 2, the opposite of what GetAngle gives at the same start; at an end the two
// agree.
TEST_F(GeoById, ArcTangentIsTheReversedTravelAndNoneAtTheCentre)
{
    const AcDbObjectId up = Arc(5, 0, kPi);
    double a = kSentinel;
    EXPECT_EQ(QzFun::geo::CalTangentOfArc(up, AcGePoint3d(0, 5, 0), a), 1);
    EXPECT_NEAR(a, 0.0, 1e-12);
    EXPECT_EQ(QzFun::geo::CalTangentOfArc(up, AcGePoint3d(5, 0, 0), a), 1);
    EXPECT_NEAR(a, 3 * kPi / 2, 1e-12);
    a = kSentinel;
    EXPECT_EQ(QzFun::geo::CalTangentOfArc(up, AcGePoint3d(0, 0, 0), a), 0);
    EXPECT_EQ(a, 0.0);
}

// A line's drawing direction does not matter: one that points down is reversed first. For (1, -3)
// that gives (-1, 3), about 108 degrees. A horizontal line fits both 0 and kPi, and there the flag
// decides.
TEST_F(GeoById, LineAnglePointsIntoTheUpperHalfPlane)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int flag;
        int result;
        double angle;
    } cases[] = {
        {"down-left line", 1, 1, 0, 0, 0, 1, kPi / 4},
        {"up-right line", 0, 0, 1, 1, 0, 1, kPi / 4},
        {"horizontal, flag 0", 0, 0, 1, 0, 0, 1, 0},
        {"horizontal, flag 1", 0, 0, 1, 0, 1, 1, kPi},
        {"horizontal leftwards, flag 1", 1, 0, 0, 0, 1, 1, kPi},
        {"vertical downwards", 0, 0, 0, -1, 0, 1, kPi / 2},
        {"steep down-right", 0, 0, 1, -3, 1, 1, std::atan2(3, -1)},
        {"zero length: angle untouched", 2, 2, 2, 2, 1, 0, kSentinel},
    };
    for (const Case& c : cases) {
        double a = kSentinel;
        EXPECT_EQ(QzFun::geo::GetLineAngle(Line(c.x1, c.y1, c.x2, c.y2), a, c.flag), c.result) << c.name;
        EXPECT_NEAR(a, c.angle, 1e-12) << c.name;
    }
}

// ---- bulges and paths ----------------------------------------------------------------------

TEST_F(GeoById, ArcBulgeCarriesTheSweepAndTheSideOfTheNormal)
{
    struct Case {
        const char* name;
        AcDbObjectId id;
        double bulge;
    } cases[] = {
        {"upward half circle", Arc(3, 0, kPi), 1.0},
        {"upward quarter across zero", Arc(3, 7 * kPi / 4, kPi / 4), std::tan(kPi / 8)},
        {"downward quarter", Arc(3, 0, kPi / 2, kDown), -std::tan(kPi / 8)},
        {"downward three quarters", Arc(3, kPi / 2, 0, kDown), -std::tan(3 * kPi / 8)},
        // python3-ezdxf: the arc's bulge in its own plane, mirrored by the downward normal.
        {"downward 30 to 240 degrees", Arc(4, kPi / 6, 4 * kPi / 3, kDown), -1.3032253728412053},
        {"a line", Line(0, 0, 1, 0), 0.0},
        {"a null id", AcDbObjectId(), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(QzFun::geo::GetBulge(c.id), c.bulge, 1e-12) << c.name;
}

TEST_F(GeoById, DownwardArcPathFromItsStartPointRunsThroughTheHostsOwnMiddle)
{
    for (const AcGeVector3d& normal : {kUp, kDown}) {
        const AcDbObjectId arc = Arc(4, kPi / 6, 4 * kPi / 3, normal);
        // The end angle is greater than the start, so the plain mean is the middle parameter: (30
        // + 240) / 2 = 135 degrees. An arc across zero would need a full turn added first.
        const AcGePoint3d hostMid = ArcPointAt(arc, (kPi / 6 + 4 * kPi / 3) / 2);
        AcGePoint3d mid = kSentinelPt;
        ASSERT_EQ(QzFun::geo::GetMidPtOfArc(arc, mid), 1);
        EXPECT_TRUE(mid.isEqualTo(hostMid, AcGeTol(1e-9, 1e-9))) << "normal z " << normal.z;

        AcGePoint3dArray pts;
        pts.append(kSentinelPt);
        ASSERT_EQ(QzFun::geo::GetDividPtArrOfArc(arc, 4, pts), 1);
        // Four pieces have five points, both ends included. This is an ASSERT because the loop
        // below indexes the array up to 4.
        ASSERT_EQ(pts.length(), 5) << "the array is replaced";
        for (int i = 0; i < 5; ++i) {
            // The sweep of 210 degrees is cut into four equal steps of 52.5, counted from the
            // arc's start for either normal, so the order of the points is checked as well as
            // their places.
            const double param = kPi / 6 + (4 * kPi / 3 - kPi / 6) * i / 4;
            EXPECT_TRUE(pts[i].isEqualTo(ArcPointAt(arc, param), AcGeTol(1e-9, 1e-9)))
                << "normal z " << normal.z << ", point " << i;
        }
    }
    AcGePoint3d mid = kSentinelPt;
    EXPECT_EQ(QzFun::geo::GetMidPtOfArc(Line(0, 0, 1, 0), mid), 0);
    EXPECT_EQ(mid, kSentinelPt);
}

TEST_F(GeoById, RegressionDividingAnArcIntoNoPiecesClearsTheArray)
{
    AcGePoint3dArray pts;
    pts.append(kSentinelPt);
    // Zero pieces is refused, yet the array is emptied first, so a caller that ignores the result
    // finds no points instead of those of an earlier arc.
    EXPECT_EQ(QzFun::geo::GetDividPtArrOfArc(Arc(1, 0, kPi), 0, pts), 0);
    EXPECT_EQ(pts.length(), 0) << "no old points are left behind";
}

// The two arrays stay the same length: bulge i belongs to the piece that leaves point i, and the
// last point of each line or arc gets 0.
TEST_F(GeoById, CurvesBecomePointAndBulgePaths)
{
    const AcGePoint3d old(9, 9, 9);
    // Lines and arcs append after what the arrays held.
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    pts.append(old);
    bulges.append(0.5);
    ASSERT_EQ(QzFun::geo::GetCurPtAndBulge(Line(0, 0, 3, 4), pts, bulges), 1);
    ASSERT_EQ(pts.length(), 3);
    ASSERT_EQ(bulges.length(), 3);
    EXPECT_EQ(pts[0], old);
    EXPECT_EQ(pts[1], AcGePoint3d(0, 0, 0));
    EXPECT_EQ(pts[2], AcGePoint3d(3, 4, 0));
    EXPECT_EQ(bulges[0], 0.5);
    EXPECT_EQ(bulges[1], 0.0);
    EXPECT_EQ(bulges[2], 0.0);

    const AcDbObjectId down = Arc(2, 0, kPi / 2, kDown);
    // The arrays are passed on with the line's three entries, so the arc's start and end land at 3
    // and 4. The arc's bulge sits at its start, index 3.
    ASSERT_EQ(QzFun::geo::GetCurPtAndBulge(down, pts, bulges), 1);
    ASSERT_EQ(pts.length(), 5);
    EXPECT_TRUE(pts[3].isEqualTo(AcGePoint3d(-2, 0, 0)));
    EXPECT_TRUE(pts[4].isEqualTo(AcGePoint3d(0, 2, 0)));
    EXPECT_NEAR(bulges[3], -std::tan(kPi / 8), 1e-12) << "clockwise in plan";
    EXPECT_EQ(bulges[4], 0.0);

    // A polyline replaces both arrays by its vertices.
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.25);
    pl->addVertexAt(1, AcGePoint2d(5, 0), 0.0);
    // Five entries shrink to two here. Anything gathered from earlier curves is lost when a
    // polyline is read into the same arrays.
    ASSERT_EQ(QzFun::geo::GetCurPtAndBulge(Add(pl), pts, bulges), 1);
    ASSERT_EQ(pts.length(), 2);
    ASSERT_EQ(bulges.length(), 2);
    EXPECT_EQ(bulges[0], 0.25);

    // Any other kind is refused and touches nothing.
    EXPECT_EQ(QzFun::geo::GetCurPtAndBulge(Add(new AcDbCircle({}, kUp, 2)), pts, bulges), 0);
    EXPECT_EQ(QzFun::geo::GetCurPtAndBulge(AcDbObjectId(), pts, bulges), 0);
    EXPECT_EQ(pts.length(), 2);
    EXPECT_EQ(bulges.length(), 2);
}

}  // namespace
