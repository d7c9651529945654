// Setting the current view of the drawing window, and refreshing the display.
#pragma once

#include "host/db/dbsymtb.h"
#include "host/db/errorstatus.h"

class AcDbViewport;

// Makes the record's view the current one: centre (display coordinates), target, view
// direction, twist and lens length are taken over; the height becomes the greater of
// the record's height and its width scaled to the window's height over width, so the
// whole width x height window is visible. The record stays the caller's. eInvalidInput
// for a null record, a zero direction or a height or width that is not positive or not
// finite (view unchanged). A viewport other than null (the current one) is not built:
// eNotImplementedYet, a note, view unchanged.
Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport);

// Redraws the drawing window; the host keeps no pixels, so nothing changes.
void acedUpdateDisplay();
