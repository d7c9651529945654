// Plane geometry of the ADS library: angle, distance and polar point of ads_points.
#pragma once

#include "host/rb/adsdef.h"

// Angle in radians, in [0, 2*pi), of the line from pt1 to pt2 in the XY plane,
// counter-clockwise from the x axis; 0 when the points coincide in plan.
ads_real acutAngle(const ads_point pt1, const ads_point pt2);
// 3D distance between the points.
ads_real acutDistance(const ads_point pt1, const ads_point pt2);
// The point at dist from pt in the XY plane along angle (radians); z is pt's. result may
// be pt.
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
