// Crossing-parity tests of points against polygons of arcs and segments (checked against
// Boost.Geometry), clipping of segments and arcs at a polygon, and the plan intersections
// of line and arc entities.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/CGeUtil2d.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = AcGe::kPi;
using P = AcGePoint2d;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;
using BMultiLine = bg::model::multi_linestring<BLine>;
using BPolygon = bg::model::polygon<BPoint, false, false>;  // counter-clockwise, open

// Opens the protected parity test to the tests.
class Util : public CGeUtil2d {
public:
    using CGeUtil2d::IsPointInPolygon;
};

// A polygon that owns its curves.
struct Polygon {
    std::vector<std::unique_ptr<AcGeCurve2d>> owned;
    AcArray<AcGeCurve2d*> curves;
    Polygon& Seg(AcGePoint2d a, AcGePoint2d b) { return Add(new AcGeLineSeg2d(a, b)); }
    Polygon& Arc(AcGePoint2d c, double r, double s, double e) { return Add(new AcGeCircArc2d(c, r, s, e)); }
    Polygon& Add(AcGeCurve2d* c)
    {
        owned.emplace_back(c);
        curves.append(c);
        return *this;
    }
    // A closed chain of segments through the points.
    static Polygon Chain(const std::vector<AcGePoint2d>& pts)
    {
        Polygon p;
        for (size_t i = 0; i < pts.size(); ++i)
            p.Seg(pts[i], pts[(i + 1) % pts.size()]);
        return p;
    }
};

Polygon Square() { return Polygon::Chain({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}); }
Polygon Diamond() { return Polygon::Chain({{0, -2}, {2, 0}, {0, 2}, {-2, 0}}); }
// A disc of radius 2 made of two half circles.
Polygon Disc()
{
    Polygon p;
    p.Arc({0, 0}, 2, 0, kPi).Arc({0, 0}, 2, kPi, 2 * kPi);
    return p;
}
// The square with its right side bulging out as a half circle.
Polygon Bump()
{
    Polygon p;
    p.Seg({1, -1}, {-1, -1}).Seg({-1, -1}, {-1, 1}).Seg({-1, 1}, {1, 1}).Arc({1, 0}, 1, -kPi / 2, kPi / 2);
    return p;
}

class Clip : public QzLibTest {
protected:
    // Clips and takes the pieces out of the tracker; the caller owns them.
    static int Run(Polygon& poly, AcGeCurve2d& curve, std::vector<std::unique_ptr<AcGeCurve2d>>& out)
    {
        AcArray<AcGeCurve2d*> pieces;
        const int rc = CGeUtil2d::ClipCurve(poly.curves, curve, pieces);
        for (int i = 0; i < pieces.length(); ++i) {
            QZ_UNTRACK(pieces[i]);
            out.emplace_back(pieces[i]);
        }
        return rc;
    }
};

void ExpectNear(const AcGePoint2d& got, const AcGePoint2d& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

// The parity test answers 0 for a point inside and 1 for a point outside, also where
// the ray from the point runs through a vertex or touches an arc.
TEST(ClipParity, PointInsideAnswersZeroOutsideAnswersOne)
{
    Polygon square = Square(), disc = Disc(), bump = Bump();
    struct Case {
        const char* name;
        Polygon* poly;
        AcGePoint2d q;
        int expected;
    } cases[] = {
        {"inside the square", &square, {0, 0}, 0},
        {"right of the square", &square, {3, 0}, 1},
        {"left of the square", &square, {-3, 0}, 1},
        {"inside the disc", &disc, {0.5, 0.5}, 0},
        {"inside the bump", &bump, {1.5, 0}, 0},
        {"right of the bump", &bump, {2.5, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::IsPointInPolygon(c.poly->curves, c.q), c.expected) << c.name;
}

// A ray through a vertex where two edges meet crosses the boundary once (or, where both
// edges lie on one side, not at all), and a ray that only touches an arc does not cross.
TEST(ClipParity, RegressionRayThroughAVertexOrTouchingAnArcCountsRight)
{
    Polygon diamond = Diamond(), disc = Disc(), bump = Bump();
    struct Case {
        const char* name;
        Polygon* poly;
        AcGePoint2d q;
        int expected;
    } cases[] = {
        {"inside the diamond level with its right vertex", &diamond, {0, 0}, 0},
        {"left of the diamond level with both vertices", &diamond, {-3, 0}, 1},
        {"inside the diamond just below its top vertex", &diamond, {0, 1.999}, 0},
        {"left of the diamond level with its top vertex", &diamond, {-3, 2}, 1},
        {"inside the disc level with the arcs' joint", &disc, {0, 0}, 0},
        {"left of the disc level with its top", &disc, {-5, 2}, 1},
        {"left of the disc level with the joint", &disc, {-5, 0}, 1},
        {"left of the bump level with its top", &bump, {-3, 1}, 1},
        {"inside the bump level with the arc's joint to the top edge", &bump, {0, 1 - 1e-13}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::IsPointInPolygon(c.poly->curves, c.q), c.expected) << c.name;
}

// On a concave polygon with a bulged edge, the parity test agrees with Boost.Geometry's
// containment for a grid of points (the arc sampled densely on Boost's side).
TEST(ClipParity, AgreesWithBoostOnAGrid)
{
    const std::vector<AcGePoint2d> pts{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {3, 1}, {2, 4}, {0, 4}};
    Polygon poly;
    BPolygon ref;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        poly.Seg(pts[i], pts[i + 1]);
        bg::append(ref.outer(), BPoint(pts[i].x, pts[i].y));
    }
    bg::append(ref.outer(), BPoint(0, 4));
    // The closing edge (0, 4) -> (0, 0) bulges out to the left: a half circle about (0, 2).
    poly.Arc({0, 2}, 2, kPi / 2, 3 * kPi / 2);
    for (int i = 1; i < 400; ++i) {
        const double a = kPi / 2 + kPi * i / 400;
        bg::append(ref.outer(), BPoint(2 * std::cos(a), 2 + 2 * std::sin(a)));
    }
    BLine boundary(ref.outer().begin(), ref.outer().end());
    boundary.push_back(ref.outer().front());
    int checked = 0;
    for (double x = -2.45; x <= 6.5; x += 0.25) {
        for (double y = -0.5; y <= 4.5; y += 0.25) {  // vertex heights included
            const BPoint bp(x, y);
            if (bg::distance(bp, boundary) < 0.02)
                continue;  // next to the boundary, where the sampled arc differs
            const int inside = bg::within(bp, ref) ? 0 : 1;
            EXPECT_EQ(Util::IsPointInPolygon(poly.curves, {x, y}), inside) << x << ", " << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

TEST(ClipParity, SegmentTestLooksAtTheEndPoint)
{
    Polygon square = Square();
    AcGeLineSeg2d endOutside(P(-5, 0), P(5, 0)), endInside(P(-5, 0), P(0, 0));
    AcGeCircArc2d arcEndInside({0, -3}, 3, kPi / 4, kPi / 2);  // ends at (0, 0)
    EXPECT_EQ(CGeUtil2d::IsSegLineInPolygon(square.curves, endOutside), 1);
    EXPECT_EQ(CGeUtil2d::IsSegLineInPolygon(square.curves, endInside), 0);
    EXPECT_EQ(CGeUtil2d::IsSegLineInPolygon(square.curves, arcEndInside), 0);
}

TEST(ClipParity, UnbuiltFormsAnswerTheirFixedValues)
{
    AcGePoint2dArray pts;
    pts.append(P(0, 0));
    AcGeLineSeg2d a(P(0, 0), P(1, 1)), b(P(0, 1), P(1, 0));
    EXPECT_EQ(CGeUtil2d::IsSegLineInPolygon(pts, a), 0);
    int count = 77;
    AcGePoint2d p1(9, 9), p2(8, 8);
    EXPECT_EQ(CGeUtil2d::CurveIntersectWith(a, b, count, p1, p2, AcGeContext::gTol), 1);
    EXPECT_EQ(count, 77);
    EXPECT_EQ(p1, AcGePoint2d(9, 9));
    EXPECT_EQ(p2, AcGePoint2d(8, 8));
}

TEST_F(Clip, SegmentEndingInsideGivesThePieceFromTheBoundary)
{
    Polygon square = Square();
    AcGeLineSeg2d seg(P(-5, 0), P(0, 0));
    std::vector<std::unique_ptr<AcGeCurve2d>> out;
    EXPECT_EQ(Run(square, seg, out), 1);
    ASSERT_EQ(out.size(), 1u);
    auto* piece = static_cast<AcGeLineSeg2d*>(out[0].get());
    ASSERT_TRUE(piece->isKindOf(AcGe::kLineSeg2d));
    ExpectNear(piece->startPoint(), {-1, 0}, "start");
    ExpectNear(piece->endPoint(), {0, 0}, "end");
}

// A segment that runs through the polygon and ends outside still gives its inside part.
TEST_F(Clip, RegressionSegmentEndingOutsideStillGivesItsInsidePiece)
{
    Polygon square = Square();
    AcGeLineSeg2d seg(P(-5, 0), P(5, 0));
    std::vector<std::unique_ptr<AcGeCurve2d>> out;
    EXPECT_EQ(Run(square, seg, out), 1);
    ASSERT_EQ(out.size(), 1u);
    auto* piece = static_cast<AcGeLineSeg2d*>(out[0].get());
    ExpectNear(piece->startPoint(), {-1, 0}, "start");
    ExpectNear(piece->endPoint(), {1, 0}, "end");
}

TEST_F(Clip, CurveNotMeetingTheBoundaryAnswersZeroAndAppendsNothing)
{
    Polygon square = Square();
    AcGeLineSeg2d inside(P(-0.5, 0), P(0.5, 0.2)), outside(P(3, 3), P(4, 5));
    AcGeCircArc2d arcInside({0, 0}, 0.5, 0, 2);
    for (AcGeCurve2d* c : std::vector<AcGeCurve2d*>{&inside, &outside, &arcInside}) {
        std::vector<std::unique_ptr<AcGeCurve2d>> out;
        EXPECT_EQ(Run(square, *c, out), 0);
        EXPECT_TRUE(out.empty());
    }
}

// A diagonal through two corners hits two edges at each corner: each corner is one
// crossing, and the piece between them is the whole diagonal inside.
TEST_F(Clip, CornerHitByTwoEdgesCountsOnce)
{
    Polygon square = Square();
    AcGeLineSeg2d seg(P(-3, -3), P(3, 3));
    std::vector<std::unique_ptr<AcGeCurve2d>> out;
    EXPECT_EQ(Run(square, seg, out), 1);
    ASSERT_EQ(out.size(), 1u);
    auto* piece = static_cast<AcGeLineSeg2d*>(out[0].get());
    ExpectNear(piece->startPoint(), {-1, -1}, "start");
    ExpectNear(piece->endPoint(), {1, 1}, "end");
}

// A segment that touches the diamond's tip from outside and then crosses it keeps only
// the part inside.
TEST_F(Clip, RegressionTouchingAVertexFromOutsideMakesNoPiece)
{
    Polygon diamond = Diamond();
    AcGeLineSeg2d touch(P(-4, 2), P(4, 2));
    std::vector<std::unique_ptr<AcGeCurve2d>> out;
    EXPECT_EQ(Run(diamond, touch, out), 1);
    EXPECT_TRUE(out.empty());
}

TEST_F(Clip, PiecesAreAppendedBehindWhatTheArrayHolds)
{
    Polygon square = Square();
    AcGeLineSeg2d seg(P(-5, 0), P(0, 0));
    AcGeLineSeg2d keep(P(7, 7), P(8, 8));
    AcArray<AcGeCurve2d*> pieces;
    pieces.append(&keep);
    EXPECT_EQ(CGeUtil2d::ClipCurve(square.curves, seg, pieces), 1);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(pieces[0], &keep);
    QZ_UNTRACK(pieces[1]);
    delete pieces[1];
}

// Arc pieces lie on the source arc and run the way it does, clockwise ones included.
TEST_F(Clip, ArcPiecesFollowTheSourceArc)
{
    Polygon square = Square();
    // Both arcs run over the top of the circle about (0, -2) of radius 2.5, which enters
    // the square through its sides at height -2 + sqrt(5.25).
    const double h = -2 + std::sqrt(5.25);
    struct Case {
        const char* name;
        AcGeCircArc2d arc;
        AcGePoint2d from, to;
    } cases[] = {
        {"counter-clockwise", AcGeCircArc2d(P(0, -2), 2.5, 0.1, kPi - 0.1), P(1, h), P(-1, h)},
        {"clockwise", AcGeCircArc2d(P(0, -2), 2.5, -(kPi - 0.1), -0.1, AcGeVector2d::kXAxis, true),
         P(-1, h), P(1, h)},
    };
    for (Case& c : cases) {
        std::vector<std::unique_ptr<AcGeCurve2d>> out;
        EXPECT_EQ(Run(square, c.arc, out), 1) << c.name;
        ASSERT_EQ(out.size(), 1u) << c.name;
        auto* piece = static_cast<AcGeCircArc2d*>(out[0].get());
        ASSERT_TRUE(piece->isKindOf(AcGe::kCircArc2d)) << c.name;
        ExpectNear(piece->startPoint(), c.from, std::string(c.name) + " start");
        ExpectNear(piece->endPoint(), c.to, std::string(c.name) + " end");
        ExpectNear(piece->evalPoint(0.5 * (piece->startAng() + piece->endAng())), P(0, 0.5),
                   std::string(c.name) + " middle");
        EXPECT_EQ(piece->isClockWise(), c.arc.isClockWise()) << c.name;
    }
}

// Clipping segments at a concave polygon keeps the same length inside as Boost.Geometry's
// intersection of the segment with the polygon.
TEST_F(Clip, InsideLengthAgreesWithBoost)
{
    const std::vector<AcGePoint2d> pts{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {3, 1}, {2, 4}, {0, 4}};
    Polygon poly = Polygon::Chain(pts);
    BPolygon ref;
    for (const AcGePoint2d& p : pts)
        bg::append(ref.outer(), BPoint(p.x, p.y));
    struct Case {
        const char* name;
        AcGePoint2d a, b;
    } cases[] = {
        {"across both lobes", {-1, 3}, {7, 3}},
        {"into the notch", {3, 5}, {3, 0.5}},
        {"diagonal", {-1, -1}, {7, 5}},
        {"starting inside", {1, 1}, {7, 2.5}},
        {"through the notch tip", {1, 1}, {5, 1}},
    };
    for (const Case& c : cases) {
        AcGeLineSeg2d seg(c.a, c.b);
        std::vector<std::unique_ptr<AcGeCurve2d>> out;
        Run(poly, seg, out);
        double got = 0.0;
        for (auto& piece : out)
            got += static_cast<AcGeLineSeg2d*>(piece.get())->length();
        BLine line{BPoint(c.a.x, c.a.y), BPoint(c.b.x, c.b.y)};
        BMultiLine inside;
        bg::intersection(line, ref, inside);
        EXPECT_NEAR(got, bg::length(inside), 1e-9) << c.name;
    }
}

TEST_F(Clip, EntityIntersectionsInPlan)
{
    auto line = [](AcGePoint3d a, AcGePoint3d b) { return std::make_unique<AcDbLine>(a, b); };
    auto l1 = line({0, 0, 0}, {10, 0, 0});
    auto l2 = line({0, 5, 3}, {10, 5, 3});  // parallel
    auto l3 = line({5, -5, 7}, {5, 5, 7});  // crosses l1 at (5, 0) in plan
    auto arc = std::make_unique<AcDbArc>(AcGePoint3d(5, 0, 2), 3.0, 0.0, kPi);  // upper half
    // Seen from below (normal -z) the angles 0 to pi/2 run from (2, 0) to (5, 3) in plan,
    // clockwise: the upper-left quarter.
    auto down = std::make_unique<AcDbArc>(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 0, -1), 3.0, 0.0, kPi / 2);
    auto l4 = line({3, -5, 0}, {3, 5, 0});
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    const AcGeTol& tol = AcGeContext::gTol;

    int count = -1;
    AcGePoint2d p1(99, 99), p2(99, 99);
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(l1.get(), l2.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(l1.get(), l3.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 1);
    ExpectNear(p1, {5, 0}, "line and line");

    // l3 runs up through the arc's top (5, 3); l1 meets its two ends.
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(arc.get(), l3.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 1);
    ExpectNear(p1, {5, 3}, "arc and line");
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(l3.get(), arc.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 1);
    ExpectNear(p1, {5, 3}, "line and arc");
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(down.get(), l4.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 1);
    ExpectNear(p1, {3, std::sqrt(5.0)}, "downward arc and line");
    // Two arcs of different circles: the upper half about (5, 0) and one about (8, 0).
    auto other = std::make_unique<AcDbArc>(AcGePoint3d(8, 0, 0), 3.0, 0.0, kPi);
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(arc.get(), other.get(), count, p1, p2, tol), 1);
    EXPECT_EQ(count, 1);
    ExpectNear(p1, {6.5, std::sqrt(9 - 2.25)}, "arc and arc");

    count = 42;
    p1.set(7, 7);
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(circle.get(), l1.get(), count, p1, p2, tol), 0);
    EXPECT_EQ(CGeUtil2d::DBObjIntersectWith(l1.get(), nullptr, count, p1, p2, tol), 0);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(p1, AcGePoint2d(7, 7));
}

// Clipping arcs at a concave polygon keeps the same length inside as Boost.Geometry's
// intersection of the densely sampled arc with the polygon.
TEST_F(Clip, ArcInsideLengthAgreesWithBoost)
{
    const std::vector<AcGePoint2d> pts{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {3, 1}, {2, 4}, {0, 4}};
    Polygon poly = Polygon::Chain(pts);
    BPolygon ref;
    for (const AcGePoint2d& p : pts)
        bg::append(ref.outer(), BPoint(p.x, p.y));
    struct Case {
        const char* name;
        AcGeCircArc2d arc;
    } cases[] = {
        {"over the notch", AcGeCircArc2d(P(3, 0), 2.5, 0.2, kPi - 0.2)},
        {"full circle round the notch tip", AcGeCircArc2d(P(3, 1), 1.5, 0.0, 2 * kPi)},
        {"clockwise across the top", AcGeCircArc2d(P(3, -1), 4.5, -(kPi - 0.3), -0.3, AcGeVector2d::kXAxis, true)},
        {"reference vector turned", AcGeCircArc2d(P(1, 2), 2.0, 0.5, 4.0, AcGeVector2d(0, 1))},
    };
    for (Case& c : cases) {
        std::vector<std::unique_ptr<AcGeCurve2d>> out;
        EXPECT_EQ(Run(poly, c.arc, out), 1) << c.name;
        double got = 0.0;
        for (auto& piece : out) {
            auto* a = static_cast<AcGeCircArc2d*>(piece.get());
            ASSERT_NEAR(a->radius(), c.arc.radius(), 1e-12) << c.name;
            got += a->length(a->startAng(), a->endAng());
        }
        BLine sampled;
        const int n = 20000;
        for (int i = 0; i <= n; ++i) {
            const AcGePoint2d p = c.arc.evalPoint(c.arc.startAng() + (c.arc.endAng() - c.arc.startAng()) * i / n);
            sampled.push_back(BPoint(p.x, p.y));
        }
        BMultiLine inside;
        bg::intersection(sampled, ref, inside);
        EXPECT_NEAR(got, bg::length(inside), 1e-4) << c.name;
    }
}
