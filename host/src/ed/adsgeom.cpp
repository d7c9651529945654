// Plane geometry of the ADS library.
#include "host/ed/adsgeom.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;
}

ads_real acutAngle(const ads_point pt1, const ads_point pt2)
{
    const double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y];
    if (dx == 0 && dy == 0)
        return 0;
    double a = std::atan2(dy, dx);
    if (a < 0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

ads_real acutDistance(const ads_point pt1, const ads_point pt2)
{
    const double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y], dz = pt2[Z] - pt1[Z];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result)
{
    const double x = pt[X] + dist * std::cos(angle), y = pt[Y] + dist * std::sin(angle), z = pt[Z];
    result[X] = x;
    result[Y] = y;
    result[Z] = z;
}
