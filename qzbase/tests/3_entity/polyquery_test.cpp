// Geometric queries on lightweight polylines: segment index and side of a point, vertex
// at a point, directions at a point (checked against the host curve's own derivative),
// orientation (checked against Boost.Geometry's signed area), and far points.
#include <cmath>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <qzbase/entity/QzEntArc.h>
#include <qzbase/entity/QzPolyQuery.h>

#include "QzTestFixture.h"

namespace {

namespace bg = boost::geometry;
using P3 = AcGePoint3d;
using P2 = AcGePoint2d;

// The bulge belongs to the segment that starts at this vertex: the tangent of a quarter of its
// included angle, positive for counter-clockwise. So 0 is a straight segment, 1.0 a half circle,
// and the last vertex's bulge counts only once the polyline is closed.
struct V {
    double x, y, bulge;
};

// A polyline object outside any database.
AcDbPolyline Make(const std::vector<V>& verts, bool closed)
{
    AcDbPolyline pl;
    // The index equals the number of vertices so far, so each one is appended and the order of the
    // input is the travel direction.
    for (unsigned int i = 0; i < verts.size(); ++i)
        pl.addVertexAt(i, P2(verts[i].x, verts[i].y), verts[i].bulge);
    pl.setClosed(closed);
    return pl;
}

// Open, it has segments 0 and 1 with a left turn at (10,0). Closed, it gains segment 2 from
// (10,10) straight back to (0,0), which passes through (5,5).
const std::vector<V> kOpenL = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
// Segment 3, the closing one, has no vertex pair of its own in the list: it runs from the last
// vertex (0,10) down to the first.
const std::vector<V> kSquareCcw = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
const std::vector<V> kSquareCw = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};

class PolyQuery : public QzLibTest {};

// ---- segment index and side --------------------------------------------------------------

TEST_F(PolyQuery, SegmentIndexOfPointsOnThePolyline)
{
    // A whole parameter belongs to the segment that ends there: vertex 1 has parameter 1.0 and
    // gives 0, the end point has 2.0 and gives 1. The start point has no segment before it, so it
    // stays at 0 instead of falling to -1, which is kept for points off the polyline.
    struct Case {
        const char* name;
        bool closed;
        P3 point;
        int expected;
    } cases[] = {
        {"middle of segment 1 (parameter 1.5)", false, {10, 5, 0}, 1},
        {"on vertex 1 belongs to segment 0", false, {10, 0, 0}, 0},
        {"start point", false, {0, 0, 0}, 0},
        {"end point", false, {10, 10, 0}, 1},
        {"closing segment of the closed one", true, {5, 5, 0}, 2},
        {"off the polyline", false, {3, 7, 0}, -1},
    };
    for (const Case& c : cases) {
        const AcDbPolyline pl = Make(kOpenL, c.closed);
        EXPECT_EQ(QzPoly::GetPtIndexStrict(pl, c.point), c.expected) << c.name;
    }
}

// Unlike the strict look-up, the point may lie off the polyline; the index is that of the segment
// holding the nearest point. (5,-3) drops onto (5,0) in segment 0, and (14,6) onto (10,6) in
// segment 1.
TEST_F(PolyQuery, SegmentIndexOfTheClosestPoint)
{
    const AcDbPolyline pl = Make(kOpenL, false);
    // Starts far from every expected result, so an output that is not written fails the distance
    // check.
    P3 closest(99, 99, 99);
    EXPECT_EQ(QzPoly::GetPtIndex(pl, P3(5, -3, 0), closest), 0);
    EXPECT_NEAR(closest.distanceTo(P3(5, 0, 0)), 0.0, 1e-9);
    EXPECT_EQ(QzPoly::GetPtIndex(pl, P3(14, 6, 0), closest), 1);

    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    pts.append(P3(0, 0, 0));
    pts.append(P3(10, 0, 0));
    bulges.append(0.0);
    bulges.append(0.0);
    AcDbObjectId id;
    // The overload that takes an id needs a polyline living in the database, so this one cannot
    // use Make. The assert stops the test before a null id is used as if it were a real one.
    ASSERT_EQ(QzPoly::CreatePoly(pts, bulges, 0, id), 1);
    EXPECT_EQ(QzPoly::GetPtIndex(id, P3(4, 2, 0), closest), 0);
    // A null id answers -1, the same value the strict look-up gives for a point off the polyline.
    EXPECT_EQ(QzPoly::GetPtIndex(AcDbObjectId(), P3(4, 2, 0), closest), -1);
}

// Left is judged along the travel direction of the nearest segment. The bottom runs towards +x, so
// its left is +y and (5,1) gives 1; the closing side runs towards -y, so its left is +x and (1,5)
// gives 1 while (-1,5) gives 0.
TEST_F(PolyQuery, SideOfThePointsNearestSegment)
{
    // The last two cases are nearest the closing segment (from (0,10) back to (0,0)).
    struct Case {
        const char* name;
        P3 point;
        int expected;
    } cases[] = {
        {"inside, near the bottom", {5, 1, 0}, 1},
        {"outside, below the bottom", {5, -1, 0}, 0},
        {"outside, right of the right side", {11, 5, 0}, 0},
        {"inside, near the closing side", {1, 5, 0}, 1},
        {"outside, left of the closing side", {-1, 5, 0}, 0},
    };
    const AcDbPolyline pl = Make(kSquareCcw, true);
    for (const Case& c : cases)
        EXPECT_EQ(QzPoly::IsPtAtLeft(pl, c.point), c.expected) << c.name;
}

// The point is 1 from the closing segment and about 5.1 from the nearest other one. If the closing
// segment were left out, the bottom or the top would decide, and (-1,5) lies to the left of both,
// so the answer would turn to 1.
TEST_F(PolyQuery, IsPtAtLeftTestsTheClosingSegment)
{
    const AcDbPolyline pl = Make(kSquareCcw, true);
    EXPECT_EQ(QzPoly::IsPtAtLeft(pl, P3(-1, 5, 0)), 0) << "right of the closing segment";
}

TEST_F(PolyQuery, SideOfAnArcSegment)
{
    // Half circle about (5, 0) from (0,0) to (10,0), counter-clockwise (through (5,-5)).
    const AcDbPolyline pl = Make({{0, 0, 1.0}, {10, 0, 0}}, false);
    // The distances from the centre are 4 and 6 against a radius of 5, so only the first point is
    // inside. Both points lie to the right of the chord from (0,0) to (10,0); a test against the
    // chord alone would answer 0 twice.
    EXPECT_EQ(QzPoly::IsPtAtLeft(pl, P3(5, -4, 0)), 1) << "inside the counter-clockwise arc";
    EXPECT_EQ(QzPoly::IsPtAtLeft(pl, P3(5, -6, 0)), 0);
}

TEST_F(PolyQuery, VertexIndexByPoint)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (const V& v : kSquareCcw) {
        pts.append(P3(v.x, v.y, 0));
        bulges.append(0.0);
    }
    AcDbObjectId id;
    ASSERT_EQ(QzPoly::CreatePoly(pts, bulges, 1, id), 1);
    // A value no vertex index can have, so an index left alone can be told from one that was
    // written.
    int index = -7;
    EXPECT_EQ(QzPoly::GetPolyVertIndex(id, P3(10, 10, 0), index), 1);
    EXPECT_EQ(index, 2);
    index = -7;
    // This is 0.1 away from vertex 2, so the matching tolerance has to be smaller than that.
    EXPECT_EQ(QzPoly::GetPolyVertIndex(id, P3(10, 10.1, 0), index), 0);
    EXPECT_EQ(index, -7) << "no match leaves the index";
}

// ---- directions ----------------------------------------------------------------------------

// The host curve's derivative at the point, in plan and normalised: the travel direction.
AcGeVector3d HostTravel(const AcDbPolyline& pl, const P3& point)
{
    // The point has to lie on the curve, since the derivative is taken at its parameter.
    double t = 0;
    pl.getParamAtPoint(point, t);
    AcGeVector3d d;
    pl.getFirstDeriv(t, d);
    // The length of the derivative depends on how the segment is parametrised. Only the direction
    // is wanted, so it is brought to unit length before the comparison.
    return AcGeVector3d(d.x, d.y, 0).normal();
}

TEST_F(PolyQuery, DirectionsAtPointsFollowTheHostCurve)
{
    // The included angle is 90 degrees, a quarter of it 22.5 degrees or pi/8, which makes the
    // bulge about 0.414.
    const double q = std::tan(AcGe::kPi / 8.0);  // a quarter turn
    // The three open arcs have radius 10 about the origin, so a point on them is 10 times the
    // cosine and sine of an angle within the arc. For the sixty degree arc the bulge is tan(15
    // degrees), and -0.4 radians is about -23 degrees, between 0 and -60. The closing arc runs
    // from (10,0) back to (0,0) counter-clockwise about (5,0), so it passes over (5,5).
    struct Case {
        const char* name;
        std::vector<V> verts;
        bool closed;
        P3 point;
    } cases[] = {
        {"straight segment", kOpenL, false, {4, 0, 0}},
        {"counter-clockwise quarter arc", {{10, 0, q}, {0, 10, 0}}, false,
         {10 * std::cos(0.3), 10 * std::sin(0.3), 0}},
        {"clockwise quarter arc", {{0, 10, -q}, {10, 0, 0}}, false, {10 * std::cos(0.3), 10 * std::sin(0.3), 0}},
        {"clockwise arc of sixty degrees", {{10, 0, -std::tan(AcGe::kPi / 12)}, {5, -5 * std::sqrt(3.0), 0}}, false,
         {10 * std::cos(-0.4), 10 * std::sin(-0.4), 0}},
        {"closing segment", kSquareCcw, true, {0, 4, 0}},
        {"closing arc", {{0, 0, 0}, {10, 0, 1.0}}, true, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        const AcDbPolyline pl = Make(c.verts, c.closed);
        const AcGeVector3d travel = HostTravel(pl, c.point);
        // Filled with non-zero values so that the check of dir.z below proves z was written as 0.
        AcGeVector3d dir(7, 7, 7), perp(7, 7, 7);
        ASSERT_EQ(QzPoly::GetPointDircOnPoly(pl, c.point, dir), 1) << c.name;
        ASSERT_EQ(QzPoly::GetPointPerpDircOnPoly(pl, c.point, perp), 1) << c.name;
        // Both results are normalised first, so the test fixes their direction and not their
        // length.
        EXPECT_TRUE(dir.normal().isEqualTo(travel, AcGeTol())) << c.name << ": travel";
        // The travel direction turned by 90 degrees counter-clockwise: (1,0) becomes (0,1). The
        // turn is the same for clockwise arcs, so the perpendicular points away from their centre.
        const AcGeVector3d left(-travel.y, travel.x, 0);
        EXPECT_TRUE(perp.normal().isEqualTo(left, AcGeTol())) << c.name << ": left normal";
        EXPECT_EQ(dir.z, 0.0) << c.name;
    }
}

// Both queries get the same vector, so the one comparison at the end shows that neither of them
// writes to it when it answers 0.
TEST_F(PolyQuery, DirectionOfAPointOffThePolyline)
{
    const AcDbPolyline pl = Make(kOpenL, false);
    AcGeVector3d dir(7, 7, 7);
    EXPECT_EQ(QzPoly::GetPointDircOnPoly(pl, P3(3, 3, 0), dir), 0);
    EXPECT_EQ(QzPoly::GetPointPerpDircOnPoly(pl, P3(3, 3, 0), dir), 0);
    EXPECT_EQ(dir, AcGeVector3d(7, 7, 7));
}

// ---- orientation -------------------------------------------------------------------------

// Boost.Geometry's verdict for a straight outline: its signed area in a polygon type
// declared counter-clockwise is positive for counter-clockwise input.
bool BoostSaysCcw(const std::vector<V>& verts)
{
    using Pt = bg::model::d2::point_xy<double>;
    // The second argument declares the ring counter-clockwise, the third that it is open, so the
    // first point need not be repeated at the end. An open outline is thereby measured as if
    // closed: the L becomes a triangle of area 50.
    bg::model::polygon<Pt, false, false> poly;
    for (const V& v : verts)
        bg::append(poly.outer(), Pt(v.x, v.y));
    return bg::area(poly) > 0;
}

TEST_F(PolyQuery, OrientationOfOutlines)
{
    // In the outlines of two vertices the chords enclose no area, so the arcs alone decide the
    // sign. With bulge -0.5 the arc rises 2.5 above a chord of length 10 and the closing chord
    // runs back below it, which is clockwise.
    struct Case {
        const char* name;
        std::vector<V> verts;
        bool closed;
        double expectedZ;
    } cases[] = {
        {"10 x 10 square counter-clockwise", kSquareCcw, true, 1},
        {"10 x 10 square clockwise", kSquareCw, true, -1},
        {"open counter-clockwise L", kOpenL, false, 1},
        {"half-unit square counter-clockwise", {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}}, true, 1},
        {"thin strip counter-clockwise", {{0, 0, 0}, {100, 0, 0}, {100, 0.5, 0}, {0, 0.5, 0}}, true, 1},
        {"concave outline clockwise", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 2, 0}}, true, -1},
        {"two half circles counter-clockwise", {{5, 0, 1.0}, {-5, 0, 1.0}}, true, 1},
        {"two half circles clockwise", {{5, 0, -1.0}, {-5, 0, -1.0}}, true, -1},
        {"cap over its chord, run clockwise", {{0, 0, -0.5}, {10, 0, 0}}, true, -1},
        {"cap under its chord, run counter-clockwise", {{0, 0, 0.5}, {10, 0, 0}}, true, 1},
    };
    for (const Case& c : cases) {
        const AcDbPolyline pl = Make(c.verts, c.closed);
        AcGeVector3d dir(7, 7, 7);
        ASSERT_EQ(QzPoly::GetPolyDirc(pl, dir), 1) << c.name;
        EXPECT_EQ(dir, AcGeVector3d(0, 0, c.expectedZ)) << c.name;
        // Boost.Geometry sees only the vertices and would measure an outline with arcs along its
        // chords, so the cross-check is limited to outlines without bulges.
        bool straight = true;
        for (const V& v : c.verts)
            straight = straight && v.bulge == 0.0;
        if (straight) {
            EXPECT_EQ(BoostSaysCcw(c.verts), c.expectedZ > 0) << c.name << ": Boost.Geometry disagrees";
        }
    }
}

// The area is only 0.25. Any step that drops fractions or treats areas below one as nothing would
// lose the orientation.
TEST_F(PolyQuery, SmallCounterClockwiseOutlineIsCounterClockwise)
{
    const AcDbPolyline pl = Make({{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}}, true);
    AcGeVector3d dir;
    ASSERT_EQ(QzPoly::GetPolyDirc(pl, dir), 1);
    EXPECT_EQ(dir, AcGeVector3d(0, 0, 1));
}

// One vertex encloses nothing, and a null id has no polyline behind it. Both answer 0 and leave
// the caller's vector as it was.
TEST_F(PolyQuery, OrientationNeedsTwoVertices)
{
    AcGeVector3d dir(7, 7, 7);
    EXPECT_EQ(QzPoly::GetPolyDirc(Make({{1, 1, 0}}, true), dir), 0);
    EXPECT_EQ(QzPoly::GetPolyDirc(AcDbObjectId(), dir), 0);
    EXPECT_EQ(dir, AcGeVector3d(7, 7, 7));
}

// ---- far points ----------------------------------------------------------------------------

TEST_F(PolyQuery, FarPointAlongADirection)
{
    // The extent is measured from the origin along the direction brought to unit length, so (0,3)
    // gives 4 for the point (3,4) and not 12. It may be negative: with both points behind the
    // direction the larger one, -3, wins over -5, so the search must not start from 0.
    struct Case {
        const char* name;
        std::vector<V> verts;
        bool closed;
        AcGeVector2d dir;
        double extent;
        P2 far;
    } cases[] = {
        {"triangle along +x", {{0, 0, 0}, {5, 0, 0}, {3, 4, 0}}, false, {1, 0}, 5.0, {5, 0}},
        {"equal extents: the earlier point stays", {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}}, false, {1, 0}, 5.0, {5, 0}},
        {"direction not of unit length", {{0, 0, 0}, {5, 0, 0}, {3, 4, 0}}, false, {0, 3}, 4.0, {3, 4}},
        {"outermost point of an arc", {{0, 0, 1.0}, {10, 0, 0}}, false, {0, -1}, 5.0, {5, -5}},
        {"an open polyline has no closing arc", {{0, 0, 0}, {10, 0, 1.0}}, false, {0, -1}, 0.0, {0, 0}},
        {"closing arc of a closed one", {{0, 0, 0}, {10, 0, 1.0}}, true, {0, 1}, 5.0, {5, 5}},
        {"all behind the direction", {{-3, 0, 0}, {-5, 0, 0}}, false, {1, 0}, -3.0, {-3, 0}},
    };
    for (const Case& c : cases) {
        P2 far(99, 99);
        EXPECT_NEAR(QzPoly::GetFarPoint(Make(c.verts, c.closed), c.dir, far), c.extent, 1e-9) << c.name;
        EXPECT_NEAR(far.distanceTo(c.far), 0.0, 1e-9) << c.name;
    }
    P2 far(99, 99);
    // Without vertices the answer is -1.0 and the point is not written.
    EXPECT_EQ(QzPoly::GetFarPoint(AcDbPolyline(), AcGeVector2d(1, 0), far), -1.0);
    EXPECT_EQ(far, P2(99, 99));
}

TEST_F(PolyQuery, FarPointsSeenFromABase)
{
    P3 first(99, 99, 99), second(99, 99, 99);
    // Seen from the origin the vertices lie at 0, 45, 90 and 45 degrees. The first result is the
    // one at the greatest angle, (0,10), the second the one at the smallest, (10,0).
    QzPoly::GetFarPointForArc(Make({{10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}}, false), P3(0, 0, 0), first,
                              second);
    EXPECT_EQ(first, P3(0, 10, 0));
    EXPECT_EQ(second, P3(10, 0, 0));

    // The lower half circle about the origin (radius 5) seen from (0, -20): the lines from
    // the base touch it at (+-sqrt(25 - 1.25^2), -1.25), beyond the end vertices' angles.
    const double x = std::sqrt(25.0 - 1.25 * 1.25);
    // A tangent from a base at distance 20 touches the circle at a height of 25 / 20 = 1.25
    // towards the base, which gives x of about 4.84. The base has z = 3 while the results have z =
    // 0, so only its plan position counts.
    QzPoly::GetFarPointForArc(Make({{-5, 0, 1.0}, {5, 0, 0}}, false), P3(0, -20, 3), first, second);
    EXPECT_NEAR(first.distanceTo(P3(-x, -1.25, 0)), 0.0, 1e-9);
    EXPECT_NEAR(second.distanceTo(P3(x, -1.25, 0)), 0.0, 1e-9);

    first = second = P3(99, 99, 99);
    QzPoly::GetFarPointForArc(AcDbPolyline(), P3(0, 0, 0), first, second);
    EXPECT_EQ(first, P3(99, 99, 99));
}

}  // namespace
