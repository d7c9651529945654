// Polyline functions: reading and building vertices, the point-in-region test against
// Boost.Geometry, vertex clean-up and reversal; the plan tests and helpers beside them.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <vector>

#include "companion_fixture.h"

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgLine = bg::model::linestring<BgPoint>;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The bulge belongs to the segment that starts at this vertex. That of the last vertex describes
// the closing segment, so it counts only in a closed outline.
struct Vertex {
    double x, y, bulge;
};

// Expects a polyline without vertices: the indexes start at 0, so anything already there would be
// pushed behind the new vertices.
void fill(AcDbPolyline& pl, const std::vector<Vertex>& vertices, bool closed)
{
    for (unsigned int i = 0; i < vertices.size(); ++i)
        pl.addVertexAt(i, AcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    pl.setClosed(closed);
}

// The outline as a dense point ring: each arc split into many chords.
std::vector<BgPoint> denseOutline(const std::vector<Vertex>& vertices, bool closed)
{
    std::vector<BgPoint> ring;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[(i + 1) % n];
        // An open outline is still closed for the region test, but by a straight segment, whatever
        // bulge its last vertex holds.
        const double bulge = (i + 1 == n && !closed) ? 0.0 : a.bulge;
        ring.emplace_back(a.x, a.y);
        if (std::fabs(bulge) < 1e-6)
            continue;
        AcGePoint2d c;
        // EXPECT is used here because the fatal ASSERT macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_EQ(QzGeFun::GetOrigin(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), bulge, c), 1);
        const double r = std::hypot(a.x - c.x, a.y - c.y);
        const double start = std::atan2(a.y - c.y, a.x - c.x);
        // The inverse of bulge = tan(sweep / 4), with the sign kept: 1 gives π and -1 gives -π, so
        // the points below run the right way round.
        const double sweep = 4 * std::atan(bulge);
        // So many chords keep the ring very close to the arc: on a half circle of radius 5 a chord
        // departs from it by about 4e-7, far less than the 1e-3 band that the comparison leaves
        // out.
        const int steps = 4000;
        // Only inner points are added. The start vertex is already in the ring and the end vertex
        // is added by the next round, or is the ring's first point.
        for (int k = 1; k < steps; ++k) {
            const double t = start + sweep * k / steps;
            ring.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
        }
    }
    return ring;
}

struct Shape {
    const char* name;
    std::vector<Vertex> vertices;
    bool closed;
};

// The shapes vary orientation, closing and edge kind, none of which may upset the inside test. The
// circle has just two vertices, so its straight chords enclose no area and the result rests on the
// bulges alone. The first entry is also used by the tolerance test and has to stay in front.
const Shape kShapes[] = {
    {"square with an outward and an inward arc", {{0, 0, 0.5}, {10, 0, 0}, {10, 10, -0.4}, {0, 10, 0}}, true},
    {"circle of two half arcs", {{-5, 0, 1}, {5, 0, 1}}, true},
    {"clockwise L shape", {{0, 0, 0}, {0, 8, 0}, {3, 8, 0}, {3, 3, 0}, {8, 3, 0}, {8, 0, 0}}, true},
    {"open outline closed by a straight segment", {{0, 0, 0}, {6, 0, 1.5}, {6, 6, 0}}, false},
    {"clockwise with a major arc", {{0, 0, 0}, {0, 6, -2.0}, {6, 6, 0}, {6, 0, 0}}, true},
    // Straight edges only (read in one pass by winding number):
    {"star of straight edges",
     {{11, 2, 0}, {6, 3, 0}, {5, 11, 0}, {3, 4, 0}, {-6, 5, 0}, {2, 1, 0}, {-5, -6, 0}, {4, -1, 0}, {9, -5, 0}, {6, 1, 0}},
     true},
    {"open straight outline whose last bulge does not count",
     {{0, 0, 0}, {9, 0, 0}, {9, 7, 0}, {4, 3, 0}, {0, 7, 0.8}},
     false},
    {"bulges too small to be arcs", {{-4, -4, 1e-9}, {8, -4, -1e-8}, {8, 8, 0}, {-4, 8, 5e-7}}, true},
};

}  // namespace

TEST(IsPtInTest, AgreesWithBoostGeometryAwayFromTheBoundary)
{
    for (const Shape& shape : kShapes) {
        AcDbPolyline pl;
        fill(pl, shape.vertices, shape.closed);
        const std::vector<BgPoint> outline = denseOutline(shape.vertices, shape.closed);
        BgPolygon polygon;
        for (const BgPoint& p : outline)
            bg::append(polygon.outer(), p);
        // Boost expects a closed ring in clockwise order by default. The shapes run both ways and
        // the ring does not repeat its first point, so within would not be reliable without this.
        bg::correct(polygon);
        BgLine boundary(outline.begin(), outline.end());
        // A linestring does not close itself. Without the first point at the end, samples near the
        // closing segment would not be recognised as lying close to the boundary.
        boundary.push_back(outline.front());

        int checked = 0;
        for (double x = -7.25; x <= 12; x += 0.37) {
            for (double y = -7.1; y <= 12; y += 0.41) {
                const BgPoint q(x, y);
                if (bg::distance(q, boundary) < 1e-3)
                    continue;  // the dense outline is only close to the arcs
                const bool expected = bg::within(q, polygon);
                // The point lies at z 3 and the polyline at elevation 0, so this also shows that
                // height plays no part. Tolerance 0 keeps the answer comparable with the exact one
                // from Boost.
                EXPECT_EQ(QzPoly::IsPtIn(AcGePoint3d(x, y, 3), &pl, 0.0) != 0, expected)
                    << shape.name << " at (" << x << ", " << y << ")";
                ++checked;
            }
        }
        // The grid has 53 by 47 points, 2491 in total. The count makes sure that the distance
        // check has not skipped so many that the comparison says little.
        EXPECT_GT(checked, 500) << shape.name;
    }
}

TEST(IsPtInTest, PointsWithinTheToleranceOfTheBoundaryCountAsInside)
{
    AcDbPolyline pl;
    fill(pl, kShapes[0].vertices, true);  // outward arc on the bottom edge, sagitta 2.5
    struct Case {
        const char* name;
        AcGePoint3d point;
        double tol;
        int inside;
    };
    // The bottom arc reaches down to (5, -2.5), so (5, -4) is 1.5 away and (5, -3.2) only 0.7, on
    // either side of the tolerance 1. The top arc has bulge -0.4 over a chord of 10, which cuts
    // 0.4 * 10 / 2 = 2 into the square, down to y = 8; (5, 9) therefore lies in the bite.
    const Case cases[] = {
        {"outside the bulged edge, beyond tol", AcGePoint3d(5, -4, 0), 1.0, 0},
        {"outside the bulged edge, within tol", AcGePoint3d(5, -3.2, 0), 1.0, 1},
        {"on the bulged edge", AcGePoint3d(5, -2.5, 0), 0.0, 1},
        {"below the chord, inside the arc", AcGePoint3d(5, -2, 0), 0.0, 1},
        {"on a straight edge", AcGePoint3d(10, 5, 0), 0.0, 1},
        {"right of a straight edge within tol", AcGePoint3d(10.5, 5, 0), 1.0, 1},
        {"right of a straight edge beyond tol", AcGePoint3d(11.5, 5, 0), 1.0, 0},
        {"inside the inward arc's bite", AcGePoint3d(5, 9, 0), 0.0, 0},
        {"a vertex", AcGePoint3d(0, 0, 0), 0.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzPoly::IsPtIn(c.point, pl, c.tol), c.inside) << c.name;
}

TEST(IsPtInTest, FewerThanTwoVerticesOrNoPolylineIsNeverInside)
{
    AcDbPolyline empty;
    AcDbPolyline single;
    fill(single, {{0, 0, 0}}, true);
    EXPECT_EQ(QzPoly::IsPtIn(AcGePoint3d(0, 0, 0), &empty, 1.0), 0);
    // The point sits exactly on the only vertex and within the tolerance, but the lack of a
    // segment decides first.
    EXPECT_EQ(QzPoly::IsPtIn(AcGePoint3d(0, 0, 0), &single, 1.0), 0);
    EXPECT_EQ(QzPoly::IsPtIn(AcGePoint3d(0, 0, 0), nullptr, 1.0), 0);
}

TEST(PolyVerticesTest, CreateReadAndAssignKeepTheGeometry)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    // The common z of the points becomes the elevation of the polyline, and reading the vertices
    // back returns it as z.
    points.append(AcGePoint3d(0, 0, 4));
    points.append(AcGePoint3d(10, 0, 4));
    points.append(AcGePoint3d(10, 10, 4));
    bulges.append(0.0);
    bulges.append(0.5);
    // The third bulge belongs to the closing segment from (10, 10) back to (0, 0).
    bulges.append(-1.0);

    AcDbPolyline pl;
    // Starts with one vertex and open, so that CreatePoly must discard old vertices and set the
    // closed flag from its argument.
    fill(pl, {{7, 7, 0}}, false);  // replaced
    ASSERT_NE(QzPoly::CreatePoly(points, bulges, 1, pl), 0);
    EXPECT_EQ(pl.numVerts(), 3u);
    EXPECT_TRUE(pl.isClosed());
    EXPECT_EQ(pl.elevation(), 4.0);
    // Widths are not among the arguments of CreatePoly, so they are set here to show that
    // AssignPoly copies more than points and bulges. Both values are exact in binary and can be
    // compared for equality.
    pl.setWidthsAt(1, 0.5, 0.25);

    AcDbPolyline copy;
    ASSERT_EQ(QzPoly::AssignPoly(pl, copy), 1);
    AcGePoint3dArray outPoints;
    AcGeDoubleArray outBulges;
    outPoints.append(AcGePoint3d(99, 99, 99));  // replaced, not appended to
    ASSERT_EQ(QzPoly::GetPlPtAndBugle(&copy, outPoints, outBulges), 1);
    ASSERT_EQ(outPoints.length(), 3);
    ASSERT_EQ(outBulges.length(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(outPoints[i].isEqualTo(points[i])) << i;
        EXPECT_EQ(outBulges[i], bulges[i]) << i;
    }
    EXPECT_TRUE(copy.isClosed());
    double sw = 0, ew = 0;
    copy.getWidthsAt(1, sw, ew);
    EXPECT_EQ(sw, 0.5);
    EXPECT_EQ(ew, 0.25);
}

TEST(PolyVerticesTest, RefusedCallsChangeNothing)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1, 0, 0));
    bulges.append(0.0);  // one bulge short

    AcDbPolyline pl;
    fill(pl, {{5, 5, 0.3}, {6, 6, 0}}, false);
    // The arrays must match in length: two points with one bulge are refused. The checks must come
    // before any change, since the polyline has to keep its two vertices and stay open although
    // the calls ask for a closed one.
    EXPECT_EQ(QzPoly::CreatePoly(points, bulges, 1, pl), 0);
    EXPECT_EQ(QzPoly::CreatePoly(AcGePoint3dArray(), AcGeDoubleArray(), 1, pl), 0);
    EXPECT_EQ(QzPoly::CreatePoly(points, bulges, 1, nullptr), 0);
    EXPECT_EQ(pl.numVerts(), 2u);
    EXPECT_FALSE(pl.isClosed());

    AcGePoint3dArray sentinel;
    // An entry that must survive the refused read, which shows that the output is not emptied
    // before the source is checked for null.
    sentinel.append(AcGePoint3d(1, 2, 3));
    AcGeDoubleArray sentinelBulges;
    EXPECT_EQ(QzPoly::GetPlPtAndBugle(nullptr, sentinel, sentinelBulges), 0);
    EXPECT_EQ(sentinel.length(), 1);
    EXPECT_EQ(QzPoly::AssignPoly(nullptr, &pl), 0);
    EXPECT_EQ(QzPoly::AssignPoly(&pl, nullptr), 0);
    EXPECT_EQ(QzPoly::ReservePlStartPt(nullptr), 0);
    EXPECT_EQ(QzPoly::RemoveVertexNotNeed(nullptr, 3), 0);
    EXPECT_EQ(pl.numVerts(), 2u);
}

TEST(RemoveVertexNotNeedTest, DropsRepeatedAndCollinearVerticesOnly)
{
    struct Case {
        const char* name;
        std::vector<Vertex> in;
        bool closed;
        // Selects the clean-up: 1 drops repeated vertices, 2 drops vertices inside a straight run,
        // and 3 does both.
        int what;
        std::vector<Vertex> out;
    };
    // Of two equal vertices the bulge of the second survives, as it shapes the segment that
    // remains: (5, 0) keeps 0.5. Dropping the first vertex of a closed outline moves its start,
    // here from (2, 0) to (4, 0). Collinear is not enough for a removal: going 0, 5, 2 along x
    // turns back, and dropping the 5 would shorten the path. Three equal points stop at two
    // vertices.
    const Case cases[] = {
        {"repeated vertex keeps the next segment's bulge",
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 0.5}, {10, 0, 0}}, false, 3, {{0, 0, 0}, {5, 0, 0.5}, {10, 0, 0}}},
        {"collinear middle vertex", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}}, false, 3,
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}},
        {"collinear only when asked", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false, 1, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        {"an arc between keeps its vertices", {{0, 0, 0}, {5, 0, 0.3}, {10, 0, 0}}, false, 3,
         {{0, 0, 0}, {5, 0, 0.3}, {10, 0, 0}}},
        {"turning back is no straight run", {{0, 0, 0}, {5, 0, 0}, {2, 0, 0}}, false, 3, {{0, 0, 0}, {5, 0, 0}, {2, 0, 0}}},
        {"closed: last on first", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}}, true, 1, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}},
        {"closed: first vertex inside a straight run", {{2, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, true, 2,
         {{4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}},
        {"never below two vertices", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, false, 3, {{1, 1, 0}, {1, 1, 0}}},
    };
    for (const Case& c : cases) {
        AcDbPolyline pl;
        fill(pl, c.in, c.closed);
        const int removed = QzPoly::RemoveVertexNotNeed(&pl, c.what);
        // The return value is the number of vertices removed, so 4 vertices in and 3 out must give
        // 1.
        EXPECT_EQ(removed, static_cast<int>(c.in.size() - c.out.size())) << c.name;
        // Stops the test on a wrong count, because the loop below reads the vertices by the
        // expected index.
        ASSERT_EQ(pl.numVerts(), c.out.size()) << c.name;
        for (unsigned int i = 0; i < c.out.size(); ++i) {
            AcGePoint2d p;
            double b = 0;
            pl.getPointAt(i, p);
            pl.getBulgeAt(i, b);
            EXPECT_TRUE(p.isEqualTo(AcGePoint2d(c.out[i].x, c.out[i].y))) << c.name << " vertex " << i;
            EXPECT_EQ(b, c.out[i].bulge) << c.name << " bulge " << i;
        }
        EXPECT_EQ(pl.isClosed(), c.closed) << c.name;
    }
}

TEST(ReservePlStartPtTest, ReversedPolylineRunsTheSameSegmentsBackwards)
{
    for (bool closed : {false, true}) {
        AcDbPolyline pl;
        // The last bulge shapes a segment only in the closed round; in the open round it must
        // still survive two reversals, as the final loop checks.
        fill(pl, {{0, 0, 0.3}, {10, 0, -0.7}, {10, 10, 0}, {0, 10, 1.2}}, closed);
        pl.setWidthsAt(0, 1.0, 2.0);
        AcDbPolyline original;
        // The reversal works in place, so the comparison needs a copy taken beforehand.
        QzPoly::AssignPoly(pl, original);
        ASSERT_EQ(QzPoly::ReservePlStartPt(&pl), 1);
        ASSERT_EQ(pl.numVerts(), 4u);
        EXPECT_EQ(pl.isClosed(), closed);
        const unsigned n = 4, segments = closed ? 4 : 3;
        for (unsigned j = 0; j < segments; ++j) {
            // Reversed segment j is original segment n-2-j (the closing one stays last).
            const unsigned k = j + 1 < n ? n - 2 - j : n - 1;
            AcGePoint3d a, b, oa, ob;
            double bulge = 0, obulge = 0;
            pl.getPointAt(j, a);
            pl.getPointAt((j + 1) % n, b);
            pl.getBulgeAt(j, bulge);
            original.getPointAt(k, oa);
            original.getPointAt((k + 1) % n, ob);
            original.getBulgeAt(k, obulge);
            // Running backwards swaps the two ends of a segment and negates its bulge, because a
            // counter-clockwise arc becomes a clockwise one.
            EXPECT_TRUE(a.isEqualTo(ob)) << "closed " << closed << " segment " << j;
            EXPECT_TRUE(b.isEqualTo(oa)) << "closed " << closed << " segment " << j;
            EXPECT_EQ(bulge, -obulge) << "closed " << closed << " segment " << j;
            // Swapped ends with the old sign would give the arc mirrored on its chord. The middle
            // points would then differ, so comparing them proves that the curve stays where it
            // was.
            const AcGePoint3d m = CGeBorder(a, b, bulge).GetPointLCent();
            const AcGePoint3d om = CGeBorder(oa, ob, obulge).GetPointLCent();
            EXPECT_TRUE(m.isEqualTo(om, AcGeTol(1e-9, 1e-9))) << "the same arc, closed " << closed << " segment " << j;
        }
        double sw = 0, ew = 0;
        // The widths change places along with the ends: a segment that went from 1 to 2 now goes
        // from 2 to 1.
        pl.getWidthsAt(2, sw, ew);  // original segment 0 runs backwards
        EXPECT_EQ(sw, 2.0);
        EXPECT_EQ(ew, 1.0);

        ASSERT_EQ(QzPoly::ReservePlStartPt(&pl), 1);
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint2d p, op;
            double b = 0, ob = 0;
            pl.getPointAt(i, p);
            original.getPointAt(i, op);
            pl.getBulgeAt(i, b);
            original.getBulgeAt(i, ob);
            EXPECT_TRUE(p.isEqualTo(op)) << "twice reversed is the original, vertex " << i;
            EXPECT_EQ(b, ob) << "twice reversed is the original, bulge " << i;
        }
    }
}

TEST(ReservePlStartPtTest, PathFormReversesPointsAndNegatesEachPiece)
{
    const double t = std::tan(kPi / 8);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    points.append(AcGePoint3d(-1, 0, 0));
    points.append(AcGePoint3d(0, 1, 0));
    points.append(AcGePoint3d(1, 0, 0));
    // There is one bulge for each point. The two arcs use the first two, and the last entry ends
    // the path with no segment after it.
    bulges.append(t);
    bulges.append(t);
    bulges.append(0.0);

    AcGePoint3dArray outPoints;
    AcGeDoubleArray outBulges;
    ASSERT_EQ(QzPoly::ReservePlStartPt(points, bulges, outPoints, outBulges), 1);
    ASSERT_EQ(outPoints.length(), 3);
    EXPECT_EQ(outPoints[0], AcGePoint3d(1, 0, 0));
    EXPECT_EQ(outPoints[2], AcGePoint3d(-1, 0, 0));
    EXPECT_EQ(outBulges[0], -t);
    EXPECT_EQ(outBulges[1], -t);
    EXPECT_EQ(outBulges[2], 0.0);
    // Negating 0.0 gives -0.0, which compares equal to 0.0, so the check above cannot tell them
    // apart and the sign bit has to be read.
    EXPECT_FALSE(std::signbit(outBulges[2])) << "no negative zero";

    // In place, and back again.
    ASSERT_EQ(QzPoly::ReservePlStartPt(outPoints, outBulges, outPoints, outBulges), 1);
    EXPECT_EQ(outPoints, points);
    EXPECT_EQ(outBulges, bulges);

    AcGeDoubleArray shortBulges;
    shortBulges.append(0.0);
    AcGePoint3dArray keep;
    keep.append(AcGePoint3d(9, 9, 9));
    // Three points with one bulge are refused before the output is touched, so the single entry in
    // keep remains.
    EXPECT_EQ(QzPoly::ReservePlStartPt(points, shortBulges, keep, outBulges), 0);
    EXPECT_EQ(keep.length(), 1);
}

TEST(PlanTestsTest, EqualPointsAndBoxesOutside)
{
    // The distance in plan is exactly 5, from the sides 3 and 4, and the limit itself counts as
    // equal; the height difference of 100 is ignored. With 4.1 the distance is about 5.08 and the
    // points differ.
    EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint2d(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 100), 5.0));
    EXPECT_FALSE(CGeoBaseCalculate::IsEqualPoint2d(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4.1, 0), 5.0));
    EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint2d(AcGePoint2d(1, 1), AcGePoint2d(1, 1), 0.0));

    const AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    struct Case {
        const char* name;
        AcDbExtents other;
        double tol;
        bool outside;
    };
    // Outside means reaching beyond the box by more than tol on some side, not being apart from
    // it. The box ending at x = 14 overlaps the first one but exceeds its edge at 10 by 4, more
    // than 3; the one ending at 12 exceeds it by 2 and passes.
    const Case cases[] = {
        {"inside", AcDbExtents(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 9, 0)), 0.0, false},
        {"beyond on the right by less than tol", AcDbExtents(AcGePoint3d(5, 5, 0), AcGePoint3d(12, 9, 0)), 3.0, false},
        {"beyond on the right by more than tol", AcDbExtents(AcGePoint3d(5, 5, 0), AcGePoint3d(14, 9, 0)), 3.0, true},
        {"beyond below", AcDbExtents(AcGePoint3d(5, -4, 0), AcGePoint3d(6, 6, 0)), 3.0, true},
        {"far away", AcDbExtents(AcGePoint3d(50, 50, 0), AcGePoint3d(60, 60, 0)), 3.0, true},
        {"z does not count", AcDbExtents(AcGePoint3d(1, 1, -50), AcGePoint3d(9, 9, 50)), 0.0, false},
        {"empty other", AcDbExtents(), 0.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGeoBaseCalculate::IsOutExtents2d(box, c.other, c.tol), c.outside) << c.name;
    // Empty extents are not treated alike in both places: an empty second box is not outside,
    // while a box tested against empty extents is.
    EXPECT_TRUE(CGeoBaseCalculate::IsOutExtents2d(AcDbExtents(), box, 1.0));
}

TEST(GeometryHelpersTest, CompareAnglesAndPerpendicularity)
{
    // Compare allows small differences per coordinate: 5e-7 still counts as equal and 0.001 does
    // not. For vectors the direction matters, so opposite ones differ.
    EXPECT_EQ(qzcommon::Compare(AcGePoint3d(1, 2, 3), AcGePoint3d(1 + 5e-7, 2, 3 - 5e-7)), 1);
    EXPECT_EQ(qzcommon::Compare(AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, 3.001)), 0);
    EXPECT_EQ(qzcommon::Compare(AcGePoint2d(1, 2), AcGePoint2d(1, 2)), 1);
    EXPECT_EQ(qzcommon::Compare(AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 1)), 1);
    EXPECT_EQ(qzcommon::Compare(AcGeVector2d(0, 1), AcGeVector2d(0, -1)), 0);

    struct AngleCase {
        double in, out;
    };
    // The last entry guards the upper bound. Adding 2π to -1e-17 rounds to 2π itself, which is
    // outside the range of 0 up to but not including 2π, so the result has to be 0.
    const AngleCase angles[] = {{0, 0},          {kPi, kPi},          {-kPi / 2, 1.5 * kPi},
                                {2 * kPi, 0},    {5 * kPi, kPi},      {-4 * kPi - 0.25, 2 * kPi - 0.25},
                                {1e-20, 1e-20},  {-1e-17, 0}};
    for (const AngleCase& a : angles) {
        const double got = qzcommon::GetRationalAngle(a.in);
        EXPECT_GE(got, 0.0) << a.in;
        EXPECT_LT(got, 2 * kPi) << a.in;
        EXPECT_NEAR(got, a.out, 1e-12) << a.in;
    }

    const double fiveDegrees = 0.08726646259971647;
    const double d = kPi / 180;
    struct PerpCase {
        const char* name;
        AcGeVector2d a, b;
        int perpendicular;
    };
    // The limit is the deviation from a right angle: 94 degrees is 4 off and passes, 96 is 6 off
    // and fails. Lengths and order do not matter. A zero vector has a dot product of 0 with
    // everything, as perpendicular vectors do, so it needs its own check to give 0.
    const PerpCase perps[] = {
        {"axes", AcGeVector2d(1, 0), AcGeVector2d(0, 3), 1},
        {"axes reversed", AcGeVector2d(0, 2), AcGeVector2d(-1, 0), 1},
        {"4 degrees off", AcGeVector2d(1, 0), AcGeVector2d(std::cos(94 * d), std::sin(94 * d)), 1},
        {"6 degrees off", AcGeVector2d(1, 0), AcGeVector2d(std::cos(96 * d), std::sin(96 * d)), 0},
        {"parallel", AcGeVector2d(1, 1), AcGeVector2d(2, 2), 0},
        {"zero length", AcGeVector2d(0, 0), AcGeVector2d(0, 1), 0},
    };
    for (const PerpCase& p : perps)
        EXPECT_EQ(qzcommon::IsPerpendicular(p.a, p.b, fiveDegrees), p.perpendicular) << p.name;
}
