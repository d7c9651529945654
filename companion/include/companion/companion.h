// The four companion libraries in one include: the base library (tracker, casts,
// timer), the error log, the utility library and the CAD geometry helpers.
//
// Everything declared is built, with one stand-in: CQzEditCtrl keeps its text itself and
// its CopyAll answers 0 with a "not implemented" note until the host has a clipboard and
// a window model.
#pragma once

#include "companion/QZBaseOpr.h"
#include "companion/Telvance.h"
#include "companion/QzBaseClass.h"
#include "companion/QzCADBase.h"
