// Host side of the object snap and the point filter, shared by the prompts.
#pragma once

#include "host/db/dbid.h"
#include "host/sim/osnap.h"

namespace host::ed {

// Runs a cursor point over the entity (null: nothing in the aperture) through the active
// custom snap modes and the current document's point filter, with lastWorld as the last
// point; rawUcs is the cursor point in the current UCS. Records it as the last try.
host::sim::PointTry runCursorPoint(AcDbObjectId entity, const double rawUcs[3], const double lastWorld[3]);

// A click with object snap answered at a point prompt: false when the filter asked for a
// retry; else true with the point to take in the current UCS. baseUcs is the prompt's
// base point (null: LASTPOINT).
bool osnapPickAtPrompt(AcDbObjectId entity, const double rawUcs[3], const double* baseUcs, double outUcs[3]);

}  // namespace host::ed
