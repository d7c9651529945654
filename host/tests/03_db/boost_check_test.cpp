// Independent check: intersections and areas of straight geometry against
// Boost.Geometry on seeded random input.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <random>

#include "db_fixture.h"

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;

TEST(BoostCheck, LineCrossingsAgreeWithBoostGeometry)
{
    // The fixed seed makes a failing case number repeatable with the same standard library;
    // distributions may give other values with another one.
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<double> coord(-100.0, 100.0);
    int crossings = 0;
    for (int i = 0; i < 2000; ++i) {
        // A braced list is evaluated from left to right, so the eight draws go to fixed places.
        const double c[8] = {coord(rng), coord(rng), coord(rng), coord(rng),
                             coord(rng), coord(rng), coord(rng), coord(rng)};
        AcDbLine a(AcGePoint3d(c[0], c[1], 0), AcGePoint3d(c[2], c[3], 0));
        AcDbLine b(AcGePoint3d(c[4], c[5], 0), AcGePoint3d(c[6], c[7], 0));
        AcGePoint3dArray ours;
        // Neither line is extended, which matches how Boost treats the two linestrings. A pair
        // that doesn't meet still returns eOk, with no points.
        ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, ours), Acad::eOk);
        bg::model::linestring<BPoint> la{{c[0], c[1]}, {c[2], c[3]}}, lb{{c[4], c[5]}, {c[6], c[7]}};
        std::vector<BPoint> theirs;
        bg::intersection(la, lb, theirs);
        // Must hold before ours[0] is read below, as it ensures that the array has an element
        // whenever Boost found one.
        ASSERT_EQ(ours.length(), static_cast<int>(theirs.size())) << "case " << i;
        if (!theirs.empty()) {
            ++crossings;
            EXPECT_NEAR(ours[0].x, theirs[0].x(), 1e-7) << "case " << i;
            EXPECT_NEAR(ours[0].y, theirs[0].y(), 1e-7) << "case " << i;
        }
    }
    // Without this the loop could pass on pairs that never meet, comparing nothing but zero
    // counts.
    EXPECT_GT(crossings, 100) << "the sample exercises crossings";
}

TEST(BoostCheck, PolylineAreaAgreesWithBoostGeometry)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> radius(5.0, 50.0);
    for (int n = 3; n < 40; ++n) {
        // A star-shaped polygon: vertices by increasing angle, so it never crosses itself.
        AcDbPolyline pl;
        bg::model::polygon<BPoint, false> poly;  // counter-clockwise
        for (int i = 0; i < n; ++i) {
            // The product is a double before the division by n, so nothing is truncated: for n = 4
            // the angles are 0, 90, 180 and 270 degrees.
            const double a = 2.0 * 3.14159265358979323846 * i / n, r = radius(rng);
            pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(r * std::cos(a), r * std::sin(a)));
            bg::append(poly.outer(), BPoint(r * std::cos(a), r * std::sin(a)));
        }
        pl.setClosed(true);
        // Repeats the first point to close the ring, as the polygon type expects; setClosed() does
        // the same job for the polyline.
        bg::correct(poly);
        double ours = 0;
        ASSERT_EQ(pl.getArea(ours), Acad::eOk);
        // The tolerance grows with the area: 1e-5 for an area of 1000.
        EXPECT_NEAR(ours, std::fabs(bg::area(poly)), 1e-8 * ours) << n << " vertices";
    }
}
