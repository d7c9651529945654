// The one place where the companions talk to the host's simulation layer: recording
// that a host service they need is not there yet.
#include "host_gaps.h"

#include "host/sim/sim.h"

namespace companion::detail {
void notBuilt(const char* what) { host::sim::notImplemented(what); }
}  // namespace companion::detail
