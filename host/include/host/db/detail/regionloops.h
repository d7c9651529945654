// The loops that make regions, for host code that builds regions from a selection (the
// REGION command) and must know which curves went into one. Library code never includes
// this.
#pragma once

#include <vector>

#include "host/db/dbentity.h"

namespace host::db::detail {

// The closed loops among the curves: each closed curve (closed polyline, circle, whole
// ellipse) is a loop of its own; lines, arcs and open polylines that meet end to end
// within 1e-6 in a closed chain make one loop each. Every loop is given as indexes into
// curves, in chain order; a curve takes part in one loop at most. Entries that are no
// curve are skipped.
std::vector<std::vector<int>> regionLoops(const AcDbVoidPtrArray& curves);

}  // namespace host::db::detail
