// The four companion libraries in one include: the base library (tracker, casts,
// timer), the error log, the utility library and the CAD geometry helpers.
#pragma once

#include "companion/QZBaseOpr.h"
#include "companion/Telvance.h"
#include "companion/QzBaseClass.h"
#include "companion/QzCADBase.h"
