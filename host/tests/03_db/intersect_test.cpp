// intersectWith: crossings, tangents and touching ends count; overlaps give nothing; the
// caller's array is appended to, never cleared.
#include <cmath>
#include <functional>
#include <memory>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The helpers return the base entity type so that every shape fits the one factory signature in
// Case. All of them lie in the plane z = 0.
std::unique_ptr<AcDbEntity> line(double x0, double y0, double x1, double y1)
{
    return std::make_unique<AcDbLine>(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}
std::unique_ptr<AcDbEntity> circle(double x, double y, double r)
{
    return std::make_unique<AcDbCircle>(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
}
std::unique_ptr<AcDbEntity> arc(double x, double y, double r, double s, double e)
{
    return std::make_unique<AcDbArc>(AcGePoint3d(x, y, 0), r, s, e);
}
// Only four vertices are given; the closed flag supplies the last edge, from (0, 10) back to (0,
// 0).
std::unique_ptr<AcDbEntity> square()
{
    auto pl = std::make_unique<AcDbPolyline>();
    pl->addVertexAt(0, {0, 0});
    pl->addVertexAt(1, {10, 0});
    pl->addVertexAt(2, {10, 10});
    pl->addVertexAt(3, {0, 10});
    pl->setClosed(true);
    return pl;
}

// Operands are stored as factories, not as objects: a unique_ptr cannot be copied into the vector
// from an initializer list, and each case gets fresh entities this way.
struct Case {
    const char* name;
    std::function<std::unique_ptr<AcDbEntity>()> a, b;
    // The mode is seen from a, on which intersectWith is called: kExtendThis lengthens a, and
    // kExtendArg lengthens b.
    AcDb::Intersect mode;
    std::vector<AcGePoint3d> expected;  // in any order
};
}  // namespace

TEST(IntersectWith, PairsOfCurvesGiveTheirPoints)
{
    // This is the square root of 2, about 1.414. A circle of this radius about the square's corner
    // at the origin cuts the two edges that meet there at (s, 0) and (0, s).
    const double s = std::sqrt(0.5) * 2.0;
    // The expected points follow from simple figures. A line at y = 1 cuts a circle of radius 2 at
    // x = +-sqrt(4 - 1), and two such circles with centres 2 apart meet at x = 1, y = +-sqrt(3).
    // Collinear lines give no points when they share a stretch but one when they share just an
    // end. The diagonal passes through two corners of the square, where two edges meet, and each
    // corner must be reported once.
    const std::vector<Case> cases = {
        {"crossing lines", [] { return line(0, 0, 2, 2); }, [] { return line(0, 2, 2, 0); }, AcDb::kOnBothOperands, {{1, 1, 0}}},
        {"lines apart", [] { return line(0, 0, 1, 0); }, [] { return line(2, -1, 2, 1); }, AcDb::kOnBothOperands, {}},
        {"lines meet when this one is extended", [] { return line(0, 0, 1, 0); }, [] { return line(2, -1, 2, 1); }, AcDb::kExtendThis, {{2, 0, 0}}},
        {"touching end points", [] { return line(0, 0, 1, 0); }, [] { return line(1, 0, 1, 5); }, AcDb::kOnBothOperands, {{1, 0, 0}}},
        {"parallel lines", [] { return line(0, 0, 1, 0); }, [] { return line(0, 1, 1, 1); }, AcDb::kExtendBoth, {}},
        {"collinear overlap", [] { return line(0, 0, 2, 0); }, [] { return line(1, 0, 3, 0); }, AcDb::kOnBothOperands, {}},
        {"collinear end to end", [] { return line(0, 0, 1, 0); }, [] { return line(1, 0, 3, 0); }, AcDb::kOnBothOperands, {{1, 0, 0}}},
        {"line through circle", [] { return line(-5, 0, 5, 0); }, [] { return circle(0, 0, 2); }, AcDb::kOnBothOperands, {{-2, 0, 0}, {2, 0, 0}}},
        {"line tangent to circle", [] { return line(-5, 2, 5, 2); }, [] { return circle(0, 0, 2); }, AcDb::kOnBothOperands, {{0, 2, 0}}},
        {"line and upper half arc", [] { return line(-5, 1, 5, 1); }, [] { return arc(0, 0, 2, 0, kPi); }, AcDb::kOnBothOperands, {{-std::sqrt(3.0), 1, 0}, {std::sqrt(3.0), 1, 0}}},
        {"line misses the arc's sweep", [] { return line(-5, -1, 5, -1); }, [] { return arc(0, 0, 2, 0, kPi); }, AcDb::kOnBothOperands, {}},
        {"line meets the extended arc", [] { return line(-5, -1, 5, -1); }, [] { return arc(0, 0, 2, 0, kPi); }, AcDb::kExtendArg, {{-std::sqrt(3.0), -1, 0}, {std::sqrt(3.0), -1, 0}}},
        {"two circles", [] { return circle(0, 0, 2); }, [] { return circle(2, 0, 2); }, AcDb::kOnBothOperands, {{1, std::sqrt(3.0), 0}, {1, -std::sqrt(3.0), 0}}},
        {"circles touching", [] { return circle(0, 0, 1); }, [] { return circle(3, 0, 2); }, AcDb::kOnBothOperands, {{1, 0, 0}}},
        {"co-circular arcs", [] { return arc(0, 0, 1, 0, kPi); }, [] { return arc(0, 0, 1, 0.5 * kPi, 1.5 * kPi); }, AcDb::kOnBothOperands, {}},
        {"diagonal through square polyline", [] { return line(-1, -1, 11, 11); }, square, AcDb::kOnBothOperands, {{0, 0, 0}, {10, 10, 0}}},
        {"line across square polyline", [] { return line(5, -5, 5, 15); }, square, AcDb::kOnBothOperands, {{5, 0, 0}, {5, 10, 0}}},
        {"circle on square corner", [s] { return circle(0, 0, s); }, square, AcDb::kOnBothOperands, {{s, 0, 0}, {0, s, 0}}},
    };
    for (const Case& c : cases) {
        auto a = c.a(), b = c.b();
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(99, 99, 99));  // the caller's contents stay
        ASSERT_EQ(a->intersectWith(b.get(), c.mode, pts), Acad::eOk) << c.name;
        // The extra one is the caller's own point. The exact count is what catches duplicates and
        // stray points, because the loop below only looks for missing ones.
        ASSERT_EQ(pts.length(), static_cast<int>(c.expected.size()) + 1) << c.name;
        EXPECT_EQ(pts[0], AcGePoint3d(99, 99, 99)) << c.name;
        for (const AcGePoint3d& e : c.expected) {
            bool hit = false;
            // The search starts at 1 to skip the caller's point, and it accepts any position
            // because the order of the results is not fixed.
            for (int i = 1; i < pts.length(); ++i)
                hit = hit || pts[i].distanceTo(e) < 1e-9;
            EXPECT_TRUE(hit) << c.name << ": missing (" << e.x << ", " << e.y << ")";
        }
    }
}

TEST(IntersectWith, UnsupportedKindsFailLoudly)
{
    // Clearing the session first ensures that a note found at the end comes from this call and not
    // from an earlier test.
    host::sim::resetSession();
    AcDbText text(AcGePoint3d(0, 0, 0), L"abc");
    AcDbLine l(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    AcGePoint3dArray pts;
    // A pair that is not supported must differ from a pair that does not meet. Both leave the
    // array empty, so the status and the shown note are what tell them apart.
    EXPECT_EQ(l.intersectWith(&text, AcDb::kOnBothOperands, pts), Acad::eNotImplementedYet);
    EXPECT_EQ(pts.length(), 0);
    EXPECT_FALSE(host::sim::shown(host::sim::Shown::Note).empty());
}
