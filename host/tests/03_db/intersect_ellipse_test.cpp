// intersectWith with ellipses and elliptical arcs: against lines, rays, circles, arcs,
// polylines and other ellipses, in all four extension modes; closed-form cases, and an
// independent check against Boost.Geometry on dense polygons.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
using Make = std::function<std::unique_ptr<AcDbEntity>()>;

// An ellipse in the xy-plane (or with the given normal): centre, major axis, ratio, angles.
Make ellipse(AcGePoint3d c, AcGeVector3d major, double ratio, double s = 0.0, double e = 2.0 * kPi,
             AcGeVector3d normal = AcGeVector3d::kZAxis)
{
    return [=] { return std::make_unique<AcDbEllipse>(c, normal, major, ratio, s, e); };
}
Make line(AcGePoint3d a, AcGePoint3d b)
{
    return [=] { return std::make_unique<AcDbLine>(a, b); };
}
Make circle(AcGePoint3d c, double r)
{
    return [=] { return std::make_unique<AcDbCircle>(c, AcGeVector3d::kZAxis, r); };
}

// The ellipse x^2/16 + y^2/4 = 1 used by most cases.
const Make kE = ellipse({0, 0, 0}, {4, 0, 0}, 0.5);

struct Case {
    const char* name;
    Make a, b;
    AcDb::Intersect mode;
    std::vector<AcGePoint3d> expected;  // in any order
};

AcDb::Intersect swapped(AcDb::Intersect m)
{
    return m == AcDb::kExtendThis ? AcDb::kExtendArg : m == AcDb::kExtendArg ? AcDb::kExtendThis : m;
}

// Runs one pair one way round; the caller's sentinel point must stay first.
void check(const char* name, const AcDbEntity& a, const AcDbEntity& b, AcDb::Intersect mode,
           const std::vector<AcGePoint3d>& expected)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(99, 99, 99));
    ASSERT_EQ(a.intersectWith(&b, mode, pts), Acad::eOk) << name;
    EXPECT_EQ(pts[0], AcGePoint3d(99, 99, 99)) << name << ": the caller's point stays";
    ASSERT_EQ(pts.length(), static_cast<int>(expected.size()) + 1) << name;
    for (const AcGePoint3d& e : expected) {
        double best = 1e300;
        for (int i = 1; i < pts.length(); ++i)
            best = std::fmin(best, pts[i].distanceTo(e));
        EXPECT_LT(best, 1e-9) << name << ": missing (" << e.x << ", " << e.y << ", " << e.z << ")";
    }
}
}  // namespace

// Each pair is also run the other way round (this and argument swapped, and the extension
// mode with them), which must give the same points.
TEST(IntersectEllipse, PairsGiveTheirClosedFormPoints)
{
    const double r3 = std::sqrt(3.0), s = 4.0 / std::sqrt(5.0);
    const double cx = std::sqrt(20.0 / 3.0), cy = std::sqrt(7.0 / 3.0);
    const double px = 8.0 / std::sqrt(3.0), py = std::sqrt(11.0 / 3.0);
    auto bulgedPolyline = [] {
        // A lower half circle of radius 5 about the origin, then straight up x = 5.
        auto pl = std::make_unique<AcDbPolyline>();
        pl->addVertexAt(0, {-5, 0}, 1.0);
        pl->addVertexAt(1, {5, 0});
        pl->addVertexAt(2, {5, 5});
        return std::unique_ptr<AcDbEntity>(std::move(pl));
    };
    const std::vector<Case> cases = {
        {"line across the ellipse", kE, line({-10, 1, 0}, {10, 1, 0}), AcDb::kOnBothOperands, {{-2 * r3, 1, 0}, {2 * r3, 1, 0}}},
        {"line tangent at the minor vertex", kE, line({-10, 2, 0}, {10, 2, 0}), AcDb::kOnBothOperands, {{0, 2, 0}}},
        {"line tangent at the major vertex", kE, line({4, -9, 0}, {4, 9, 0}), AcDb::kOnBothOperands, {{4, 0, 0}}},
        {"line passing above", kE, line({-10, 2.001, 0}, {10, 2.001, 0}), AcDb::kExtendBoth, {}},
        {"short line inside reaches the ellipse only extended", kE, line({-1, 1, 0}, {1, 1, 0}), AcDb::kExtendArg, {{-2 * r3, 1, 0}, {2 * r3, 1, 0}}},
        {"short line inside, bounded", kE, line({-1, 1, 0}, {1, 1, 0}), AcDb::kOnBothOperands, {}},
        {"rotated ellipse along its major axis", ellipse({1, 2, 0}, {3, 3, 0}, 1.0 / 3.0), line({-9, -8, 0}, {11, 12, 0}), AcDb::kOnBothOperands, {{-2, -1, 0}, {4, 5, 0}}},
        {"rotated ellipse along its minor axis", ellipse({1, 2, 0}, {3, 3, 0}, 1.0 / 3.0), line({-9, 12, 0}, {11, -8, 0}), AcDb::kOnBothOperands, {{0, 3, 0}, {2, 1, 0}}},
        {"ray from the centre", kE, [] { return std::make_unique<AcDbRay>(); }, AcDb::kOnBothOperands, {{4, 0, 0}}},
        {"ray extended backwards", kE, [] { return std::make_unique<AcDbRay>(); }, AcDb::kExtendArg, {{4, 0, 0}, {-4, 0, 0}}},
        {"line through the plane on the ellipse", kE, line({0, 2, -5}, {0, 2, 5}), AcDb::kOnBothOperands, {{0, 2, 0}}},
        {"line through the plane inside the ellipse", kE, line({0, 0, -5}, {0, 0, 5}), AcDb::kExtendBoth, {}},
        {"line parallel to the plane, off it", kE, line({-9, 0, 1}, {9, 0, 1}), AcDb::kExtendBoth, {}},
        {"circle crossing at four points", kE, circle({0, 0, 0}, 3), AcDb::kOnBothOperands, {{cx, cy, 0}, {-cx, cy, 0}, {cx, -cy, 0}, {-cx, -cy, 0}}},
        {"circle through the minor vertices", kE, circle({0, 0, 0}, 2), AcDb::kOnBothOperands, {{0, 2, 0}, {0, -2, 0}}},
        {"circle through the major vertices", kE, circle({0, 0, 0}, 4), AcDb::kOnBothOperands, {{4, 0, 0}, {-4, 0, 0}}},
        {"circle touching outside", kE, circle({6, 0, 0}, 2), AcDb::kOnBothOperands, {{4, 0, 0}}},
        {"circle apart", kE, circle({7, 0, 0}, 2), AcDb::kOnBothOperands, {}},
        {"quarter arc keeps its quadrant", kE, [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 3.0, 0.0, kPi / 2); }, AcDb::kOnBothOperands, {{cx, cy, 0}}},
        {"quarter arc extended to its circle", kE, [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 3.0, 0.0, kPi / 2); }, AcDb::kExtendArg, {{cx, cy, 0}, {-cx, cy, 0}, {cx, -cy, 0}, {-cx, -cy, 0}}},
        {"polyline with a bulge", ellipse({0, 0, 0}, {6, 0, 0}, 0.5), bulgedPolyline, AcDb::kOnBothOperands, {{px, -py, 0}, {-px, -py, 0}, {5, std::sqrt(11.0) / 2, 0}}},
        {"two ellipses crossing at four points", kE, ellipse({0, 0, 0}, {0, 4, 0}, 0.5), AcDb::kOnBothOperands, {{s, s, 0}, {-s, s, 0}, {s, -s, 0}, {-s, -s, 0}}},
        {"slimmer ellipse inside touching at the major vertices", kE, ellipse({0, 0, 0}, {-4, 0, 0}, 0.25), AcDb::kOnBothOperands, {{4, 0, 0}, {-4, 0, 0}}},
        {"the same ellipse overlaps: no points", kE, ellipse({0, 0, 0}, {-4, 0, 0}, 0.5, 1.0, 2.0), AcDb::kOnBothOperands, {}},
        {"ellipse in a crossing plane meets on the planes' line", kE, ellipse({0, 0, 0}, {0, 0, 3}, 2.0 / 3.0, 0.0, 2 * kPi, {1, 0, 0}), AcDb::kOnBothOperands, {{0, 2, 0}, {0, -2, 0}}},
        {"ellipse in a parallel plane", kE, ellipse({0, 0, 1}, {0, 4, 0}, 0.5), AcDb::kExtendBoth, {}},
        {"upper half arc misses a low line", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi), line({-10, -1, 0}, {10, -1, 0}), AcDb::kOnBothOperands, {}},
        {"upper half arc, the line extended", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi), line({-10, -1, 0}, {10, -1, 0}), AcDb::kExtendArg, {}},
        {"upper half arc extended to the whole ellipse", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi), line({-10, -1, 0}, {10, -1, 0}), AcDb::kExtendThis, {{-2 * r3, -1, 0}, {2 * r3, -1, 0}}},
        // The upper half (y >= 0) against the left half (x <= 0: the minor axis is -x).
        {"half arcs of two ellipses", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi), ellipse({0, 0, 0}, {0, 4, 0}, 0.5, 0.0, kPi), AcDb::kOnBothOperands, {{-s, s, 0}}},
        {"half arcs of two ellipses, both extended", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi), ellipse({0, 0, 0}, {0, 4, 0}, 0.5, 0.0, kPi), AcDb::kExtendBoth, {{s, s, 0}, {-s, s, 0}, {s, -s, 0}, {-s, -s, 0}}},
        {"arc end touching a line", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi / 2), line({-1, 2, 0}, {1, 2, 0}), AcDb::kOnBothOperands, {{0, 2, 0}}},
        // With a downward normal the minor axis is normal x major = -y: the quarter from
        // angle 0 to pi/2 runs from (4, 0) down to (0, -2).
        {"downward normal turns the arc below the axis", ellipse({0, 0, 0}, {4, 0, 0}, 0.5, 0.0, kPi / 2, {0, 0, -1}), line({2, -5, 0}, {2, 5, 0}), AcDb::kOnBothOperands, {{2, -r3, 0}}},
    };
    for (const Case& c : cases) {
        auto a = c.a(), b = c.b();
        check(c.name, *a, *b, c.mode, c.expected);
        check(c.name, *b, *a, swapped(c.mode), c.expected);
    }
}

// Tangencies away from the vertices, where no axis symmetry helps: a tangent line, a
// circle inside touching once, and the ellipse's mirror image in its tangent line each
// meet the ellipse at the one point of contact; the same figures pushed a little apart
// meet nowhere and pushed a little together meet twice. Also far from the origin.
TEST(IntersectEllipse, TangenciesAtAnyPointGiveOnePoint)
{
    for (const double far : {0.0, 1e4}) {
        for (const double t : {0.3, 0.7, 2.0, 4.5}) {
            const AcGePoint3d c(far + 1, far - 2, 0);
            const AcGeVector3d u(std::cos(0.4), std::sin(0.4), 0), v(-u.y, u.x, 0);
            const double a = 4, b = 2;
            AcDbEllipse e(c, AcGeVector3d::kZAxis, u * a, b / a);
            const AcGePoint3d p = c + u * (a * std::cos(t)) + v * (b * std::sin(t));
            const AcGeVector3d tan = (u * (-a * std::sin(t)) + v * (b * std::cos(t))).normal();
            const AcGeVector3d out(tan.y, -tan.x, 0);  // outward normal of a counter-clockwise curve
            const std::string at = "t = " + std::to_string(t) + (far > 0 ? " far out" : "");
            // The host's tolerance grows with the distance from the origin; so does the gap.
            const double g = far > 0 ? 1e-2 : 1e-4;
            for (const double gap : {0.0, g, -g}) {
                const AcGeVector3d shift = out * gap;
                const size_t n = gap == 0.0 ? 1 : gap > 0 ? 0 : 2;
                const std::vector<AcGePoint3d> one = {p};
                const auto expect = [&](const char* what, const AcDbEntity& other) {
                    AcGePoint3dArray pts;
                    ASSERT_EQ(e.intersectWith(&other, AcDb::kOnBothOperands, pts), Acad::eOk);
                    const std::string name = std::string(what) + ", " + at + ", gap " + std::to_string(gap);
                    ASSERT_EQ(pts.length(), static_cast<int>(n)) << name;
                    for (int i = 0; i < pts.length(); ++i)
                        EXPECT_LT(pts[i].distanceTo(p), n == 1 ? 1e-9 * (1 + far) : 1.0) << name;
                    AcGePoint3dArray back;
                    ASSERT_EQ(other.intersectWith(&e, AcDb::kOnBothOperands, back), Acad::eOk);
                    EXPECT_EQ(back.length(), static_cast<int>(n)) << name << ", the other way round";
                };
                expect("tangent line", AcDbLine(p + shift - tan * 5, p + shift + tan * 5));
                // The curvature radius is at least b^2/a = 1, so a circle of 0.8 fits inside.
                expect("inner circle", AcDbCircle(p - out * 0.8 - shift, AcGeVector3d::kZAxis, 0.8));
                // The mirror image in the tangent line lies wholly on its other side.
                const AcGePoint3d cm = c + out * (2 * (p - c).dotProduct(out)) + shift * 2;
                const AcGeVector3d um = u - out * (2 * u.dotProduct(out));
                expect("mirrored ellipse", AcDbEllipse(cm, AcGeVector3d::kZAxis, um * a, b / a));
            }
        }
    }
}

// A very slim ellipse, and one crossing another at shallow angles near its vertices.
TEST(IntersectEllipse, SlimAndShallowCrossingsAreFound)
{
    // x^2/100 + y^2/1e-4 = 1 against the circle of radius 5: y is tiny, x = +-5 nearly.
    AcDbEllipse slim(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 1e-3);
    AcDbCircle c(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
    AcGePoint3dArray pts;
    ASSERT_EQ(slim.intersectWith(&c, AcDb::kOnBothOperands, pts), Acad::eOk);
    ASSERT_EQ(pts.length(), 4);
    for (const AcGePoint3d& q : pts) {
        EXPECT_NEAR(q.x * q.x + q.y * q.y, 25.0, 1e-9);
        EXPECT_NEAR(q.x * q.x / 100 + q.y * q.y / 1e-4, 1.0, 1e-9);
    }
    // Two ellipses of nearly equal shape, one a little wider and flatter: four crossings
    // at angles of a few degrees.
    AcDbEllipse e1(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    AcDbEllipse e2(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4.05, 0, 0), 1.95 / 4.05);
    AcGePoint3dArray four;
    ASSERT_EQ(e1.intersectWith(&e2, AcDb::kOnBothOperands, four), Acad::eOk);
    ASSERT_EQ(four.length(), 4);
    for (const AcGePoint3d& q : four) {
        EXPECT_NEAR(q.x * q.x / 16 + q.y * q.y / 4, 1.0, 1e-9);
        EXPECT_NEAR(q.x * q.x / (4.05 * 4.05) + q.y * q.y / (1.95 * 1.95), 1.0, 1e-9);
    }
    // The same ellipse turned by a small angle d about its centre: by symmetry the two
    // cross on the axes turned by d/2, where they run nearly together.
    for (const double d : {1e-2, 1e-3, 1e-5}) {
        AcDbEllipse turned(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4 * std::cos(d), 4 * std::sin(d), 0),
                           0.5);
        AcGePoint3dArray pts;
        ASSERT_EQ(e1.intersectWith(&turned, AcDb::kOnBothOperands, pts), Acad::eOk);
        ASSERT_EQ(pts.length(), 4) << "turned by " << d;
        for (const AcGePoint3d& q : pts) {
            const double along = std::atan2(q.y, q.x) - d / 2;
            EXPECT_NEAR(std::sin(2 * along), 0.0, 1e-6) << "turned by " << d;
            EXPECT_NEAR(q.x * q.x / 16 + q.y * q.y / 4, 1.0, 1e-9) << "turned by " << d;
        }
    }
}

// Circles of curvature: at a vertex the contact is of fourth order and the circle
// touches the ellipse there only; elsewhere it crosses at the point of contact and meets
// the ellipse once more.
TEST(IntersectEllipse, CirclesOfCurvatureMeetAtTheirContact)
{
    AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    struct Osc {
        const char* name;
        AcGePoint3d centre;
        double r;
        AcGePoint3d contact;
        int count;
    };
    // At t = 0.7: the curvature centre is ((a^2 - b^2)/a cos^3 t, (b^2 - a^2)/b sin^3 t).
    const double t = 0.7, ct = std::cos(t), st = std::sin(t);
    const AcGePoint3d p(4 * ct, 2 * st, 0), k(3 * ct * ct * ct, -6 * st * st * st, 0);
    const std::vector<Osc> cases = {
        {"at the major vertex", {3, 0, 0}, 1.0, {4, 0, 0}, 1},
        {"at the minor vertex", {0, -6, 0}, 8.0, {0, 2, 0}, 1},
        {"at t = 0.7", k, p.distanceTo(k), p, 2},
    };
    for (const Osc& c : cases) {
        AcDbCircle circ(c.centre, AcGeVector3d::kZAxis, c.r);
        AcGePoint3dArray pts;
        ASSERT_EQ(e.intersectWith(&circ, AcDb::kOnBothOperands, pts), Acad::eOk);
        ASSERT_EQ(pts.length(), c.count) << c.name;
        double nearest = 1e300;
        for (const AcGePoint3d& q : pts) {
            nearest = std::fmin(nearest, q.distanceTo(c.contact));
            EXPECT_NEAR(q.distanceTo(c.centre), c.r, 1e-9) << c.name;
            EXPECT_NEAR(q.x * q.x / 16 + q.y * q.y / 4, 1.0, 1e-9) << c.name;
        }
        // A contact of high order pins the point only to the cube or fourth root of the
        // tolerance along the curve.
        EXPECT_LT(nearest, 1e-2) << c.name;
    }
}

TEST(IntersectEllipse, UnsupportedKindStillFailsLoudly)
{
    host::sim::resetSession();
    AcDbText text(AcGePoint3d(0, 0, 0), L"abc");
    auto e = kE();
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(e->intersectWith(&text, AcDb::kOnBothOperands, pts), Acad::eNotImplementedYet);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_EQ(pts[0], AcGePoint3d(1, 2, 3));
    EXPECT_FALSE(host::sim::shown(host::sim::Shown::Note).empty());
}

// Independent check: the ellipse as a dense closed polygon in Boost.Geometry. Counts must
// agree and points lie within the polygon's chord error. Cases where a crossing is too
// shallow for the polygon to settle its count are left out.
namespace {
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;

struct RandomEllipse {
    double cx, cy, a, ratio, rot;
    std::unique_ptr<AcDbEllipse> entity() const
    {
        return std::make_unique<AcDbEllipse>(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis,
                                             AcGeVector3d(a * std::cos(rot), a * std::sin(rot), 0), ratio);
    }
    BLine polygon(int n) const
    {
        BLine ls;
        for (int i = 0; i <= n; ++i) {
            const double t = 2.0 * kPi * (i % n) / n, x = a * std::cos(t), y = a * ratio * std::sin(t);
            ls.push_back({cx + x * std::cos(rot) - y * std::sin(rot), cy + x * std::sin(rot) + y * std::cos(rot)});
        }
        return ls;
    }
    // The unit tangent at the point nearest q (q is on the ellipse).
    AcGeVector3d tangentAt(const AcGePoint3d& q) const
    {
        const double dx = q.x - cx, dy = q.y - cy;
        const double x = dx * std::cos(rot) + dy * std::sin(rot), y = -dx * std::sin(rot) + dy * std::cos(rot);
        const double t = std::atan2(y / (a * ratio), x / a);
        const double tx = -a * std::sin(t), ty = a * ratio * std::cos(t);
        return AcGeVector3d(tx * std::cos(rot) - ty * std::sin(rot), tx * std::sin(rot) + ty * std::cos(rot), 0).normal();
    }
};

RandomEllipse randomEllipse(std::mt19937& rng)
{
    std::uniform_real_distribution<double> c(-20, 20), a(5, 40), ratio(0.3, 1.0), rot(0, kPi);
    return {c(rng), c(rng), a(rng), ratio(rng), rot(rng)};
}

bool closePair(const std::vector<BPoint>& pts, double d)
{
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (bg::distance(pts[i], pts[j]) < d)
                return true;
    return false;
}

// Matches every point of ours with one of theirs within tol; false when counts differ.
void compare(const AcGePoint3dArray& ours, const std::vector<BPoint>& theirs, double tol, int caseNo)
{
    ASSERT_EQ(ours.length(), static_cast<int>(theirs.size())) << "case " << caseNo;
    for (int i = 0; i < ours.length(); ++i) {
        double best = 1e300;
        for (const BPoint& p : theirs)
            best = std::fmin(best, std::hypot(ours[i].x - p.x(), ours[i].y - p.y()));
        EXPECT_LT(best, tol) << "case " << caseNo << " point " << i;
    }
}
}  // namespace

TEST(IntersectEllipse, LineCrossingsAgreeWithBoostGeometry)
{
    std::mt19937 rng(1231);
    std::uniform_real_distribution<double> coord(-60, 60);
    int crossings = 0;
    for (int i = 0; i < 300; ++i) {
        const RandomEllipse re = randomEllipse(rng);
        const AcGePoint3d p0(coord(rng), coord(rng), 0), p1(coord(rng), coord(rng), 0);
        auto e = re.entity();
        AcDbLine l(p0, p1);
        AcGePoint3dArray ours;
        ASSERT_EQ(e->intersectWith(&l, AcDb::kOnBothOperands, ours), Acad::eOk);
        std::vector<BPoint> theirs;
        bg::intersection(re.polygon(8192), BLine{{p0.x, p0.y}, {p1.x, p1.y}}, theirs);
        bool shallow = closePair(theirs, 1.0);
        for (const AcGePoint3d& q : ours)
            shallow = shallow || std::fabs(re.tangentAt(q).crossProduct((p1 - p0).normal()).z) < 0.2;
        if (shallow)
            continue;
        crossings += ours.length();
        compare(ours, theirs, 1e-3, i);
    }
    EXPECT_GT(crossings, 100) << "the sample exercises crossings";
}

TEST(IntersectEllipse, EllipseCrossingsAgreeWithBoostGeometry)
{
    std::mt19937 rng(2027);
    int crossings = 0, fourfold = 0;
    for (int i = 0; i < 150; ++i) {
        const RandomEllipse r1 = randomEllipse(rng), r2 = randomEllipse(rng);
        auto e1 = r1.entity(), e2 = r2.entity();
        AcGePoint3dArray ours;
        ASSERT_EQ(e1->intersectWith(e2.get(), AcDb::kOnBothOperands, ours), Acad::eOk);
        std::vector<BPoint> theirs;
        bg::intersection(r1.polygon(4096), r2.polygon(4096), theirs);
        bool shallow = closePair(theirs, 1.0);
        for (const AcGePoint3d& q : ours)
            shallow = shallow || std::fabs(r1.tangentAt(q).crossProduct(r2.tangentAt(q)).z) < 0.2;
        if (shallow)
            continue;
        crossings += ours.length();
        fourfold += ours.length() == 4;
        compare(ours, theirs, 5e-3, i);
    }
    EXPECT_GT(crossings, 100) << "the sample exercises crossings";
    EXPECT_GT(fourfold, 3) << "the sample exercises four crossings";
}
