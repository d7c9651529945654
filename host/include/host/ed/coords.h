// Coordinate conversions of the editor: acedTrans between world, user and display
// coordinates, and between pixels of the drawing window and drawing points.
//
// World (0) is the drawing's coordinate system, user (1) the current UCS, display (2)
// the view's: origin at the view target, z toward the viewer, the view's twist
// applied. The view shows VIEWSIZE drawing units over the height of the window's client
// area, centred on the view centre.
#pragma once

#include "host/ed/screen.h"
#include "host/ge/point.h"
#include "host/rb/adsdef.h"

// Converts pt from one coordinate system to another. from and to are RTSHORT nodes with
// the code 0, 1 or 2, or RT3DPOINT nodes holding an extrusion direction (the entity
// coordinate system of that normal). disp non-zero converts a displacement (no
// translation). result may be pt itself. RTNORM; RTERROR for an unknown code or a null
// argument, result untouched.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

// A pixel of the drawing window's client area to a point on the view plane, given in
// display coordinates (convert it to world with acedTrans from 2 to 0). windnum is the
// viewport number: 0, -1 or the current CVPORT stand for the current viewport; another
// number answers FALSE with ptOut untouched.
BOOL acedCoordFromPixelToWorld(const CPoint& ptIn, AcGePoint3d& ptOut);
BOOL acedCoordFromPixelToWorld(int windnum, CPoint ptIn, AcGePoint3d& ptOut);
// A world point to the nearest pixel of the drawing window's client area (pixels
// outside the window are given as they fall). FALSE, ptOut untouched, for another
// viewport or a point that falls out of the pixel range.
BOOL acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& ptIn, CPoint& ptOut);
