// Plane geometry of the ADS library: angles in [0, 2*pi), distances and polar points.
#include <gtest/gtest.h>

#include <cmath>

#include "host/arx.h"

namespace {

// Checks the plane geometry functions against values worked out by hand. A table of point pairs
// goes through acutAngle row by row, and each angle is compared both with its expected value and
// with the half-open range of one full turn. A second test covers distance and the polar point.
struct AngleCase {
    const char* name;
    ads_point from, to;
    double expected;
};

TEST(AdsGeom, AngleRunsCounterClockwiseFromTheXAxis)
{
    const double pi = AcGe::kPi;
    const AngleCase cases[] = {
        {"east", {0, 0, 0}, {5, 0, 0}, 0},
        {"north", {1, 1, 0}, {1, 3, 0}, pi / 2},
        {"west", {0, 0, 0}, {-2, 0, 0}, pi},
        {"south", {0, 0, 0}, {0, -2, 0}, 1.5 * pi},
        {"south-east, below the axis", {0, 0, 0}, {1, -1e-12, 0}, 2 * pi - 1e-12},
        {"height ignored", {0, 0, 0}, {1, 1, 50}, pi / 4},
        {"same point", {3, 3, 0}, {3, 3, 9}, 0},
    };
    for (const AngleCase& c : cases) {
        const double a = acutAngle(c.from, c.to);
        EXPECT_NEAR(c.expected, a, 1e-12) << c.name;
        EXPECT_GE(a, 0.0) << c.name;
        // For the row expecting 2*pi - 1e-12 the tolerance barely excludes 2*pi itself; this
        // strict bound does.
        EXPECT_LT(a, 2 * pi) << c.name;
    }
}

TEST(AdsGeom, DistanceAndPolarPoint)
{
    const ads_point a = {1, 2, 3}, b = {4, 6, 3};
    EXPECT_DOUBLE_EQ(5.0, acutDistance(a, b));
    ads_point p = {1, 1, 7};
    // A quarter turn at distance 2 takes (1,1) to (1,3), and Z stays 7.
    acutPolar(p, AcGe::kHalfPi, 2, p);  // in place
    EXPECT_NEAR(1, p[X], 1e-12);
    EXPECT_NEAR(3, p[Y], 1e-12);
    EXPECT_EQ(7, p[Z]);
}

}  // namespace
