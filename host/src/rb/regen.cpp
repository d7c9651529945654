// ads_regen: counted regenerations of the drawing.
#include "host/rb/regen.h"

#include "host/rb/adsdef.h"
#include "host/sim/rb.h"
#include "host/sim/sim.h"

namespace {

int g_regens = 0;

const bool g_registered = [] {
    host::sim::onReset(0, [] { g_regens = 0; });
    return true;
}();

}  // namespace

int ads_regen()
{
    ++g_regens;
    return RTNORM;
}

namespace host::sim {

int regenCount() { return g_regens; }

}  // namespace host::sim
