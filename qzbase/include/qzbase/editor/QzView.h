// The view and coordinates of the drawing window: point conversions between the current
// UCS, the display and the world; the visible window and the cursor position; zooms by
// host command and by setting the current view; and the display refresh.
//
// None of these keeps state. Coordinate systems are named by their acedTrans codes:
// world 0, user 1 (the current UCS, "Ccs" in the names), display 2. The conversions
// convert positions, not displacements, and pass no failure on: when the host cannot
// convert, the point comes back as it was given.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// ---- coordinate conversions ------------------------------------------------------------
// The 2D forms convert (x, y, 0) and answer the x and y of the result.

// User (1) to display (2).
QZBASE_API AcGePoint3d CcsToDcs(const AcGePoint3d& pt);
QZBASE_API AcGePoint2d CcsToDcs(const AcGePoint2d& pt);
// Display (2) to user (1).
QZBASE_API AcGePoint3d DcsToCcs(const AcGePoint3d& pt);
QZBASE_API AcGePoint2d DcsToCcs(const AcGePoint2d& pt);
// User (1) to world (0).
QZBASE_API AcGePoint3d CcsToWcs(const AcGePoint3d& pt);
QZBASE_API AcGePoint2d CcsToWcs(const AcGePoint2d& pt);
// World (0) to user (1).
QZBASE_API AcGePoint3d WcsToCcs(const AcGePoint3d& pt);
QZBASE_API AcGePoint2d WcsToCcs(const AcGePoint2d& pt);

// ---- view and cursor -------------------------------------------------------------------

// The visible window from the system variables: height VIEWSIZE, centre VIEWCTR, width
// the height times the SCREENSIZE aspect; z 0. The corners are in VIEWCTR's system (the
// current UCS), not converted. When a variable cannot be read or the screen size is not
// positive, both points are left as they were.
QZBASE_API void GetScreenPt(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);
// The world position (z 0) of the mouse cursor in the drawing window. Without a host
// document window, the screen position is taken as a pixel of the window as it is.
QZBASE_API void GetCursorPt(AcGePoint3d& pt);
// The screen pixel of a world point: its pixel in the drawing window, made relative to
// the screen when the host has a document window (else left in client pixels). When the
// point has no pixel, the pixel is left as it was.
QZBASE_API void CoordPtFromCADtoScreent(AcGePoint3d pt, CPoint& pixel);

// ---- zoom ------------------------------------------------------------------------------
// The command forms run host ZOOM commands: call them only where host commands may run
// (inside a command of the calling module). Corners and centres are in the current UCS,
// heights and widths in drawing units.

// ZOOM Extents with the command echo off during the command.
QZBASE_API void ZoomCmdE();
// ZOOM Previous with the command echo off during the command.
QZBASE_API void ZoomCmdP();
// ZOOM Window on the two corners; the command echo is left as it is.
QZBASE_API void ZoomCmdW(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
// A window zoom without a command: the view is centred on the window of the corners
// and shows all of it.
QZBASE_API void ZoomW(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
// Makes the current view show the width x height box centred on the point, keeping the
// view direction, target, twist and lens length. The view shows the whole box also in a
// rotated UCS or a non-plan view. Nothing happens for a negative height or width, or
// when the box shows no area on screen.
QZBASE_API void ZoomInCenter(const AcGePoint3d& centre, double height, double width);
// The same box placed so that the point lies at the fraction of its width and height
// from its lower-left corner (0.5 centres the point, 0 puts it at the lower-left).
QZBASE_API void ZoomOnPt(const AcGePoint3d& pt, double fraction, double height, double width);
// With force, a window zoom on the corners (ZoomW), 1. Without, the view is widened to
// the union of the visible window and the corners' box when a corner lies outside the
// window (1); when both lie inside, nothing happens (0). 0 after a caught exception.
QZBASE_API int ZoomBy2Pt(const AcGePoint3d& corner1, const AcGePoint3d& corner2, bool force);

// Flushes the current document's queued graphics and updates the display; nothing
// without a current document.
QZBASE_API void FlashGraphics();

}  // namespace QzFun::cad

namespace QzFun {
// Queues the current document's changes for a graphics flush, flushes them and updates
// the display; nothing without a current document.
QZBASE_API void RefreshDisplay();
}  // namespace QzFun

// GUtility is the library's group of small placement helpers; it is a namespace so that
// each concept adds its helpers in its own header.
namespace GUtility {
// Converts the point (three numbers) from the current UCS to the world in place; a null
// pointer does nothing.
QZBASE_API void ucs2wcs(double* pt);
}  // namespace GUtility
