// The one place where the companions talk to the host's simulation layer.
//
// A fresh host session is a freshly started process for the companions too: the error
// log goes back to the current directory and the timing table is emptied. The
// allocation tracker is left to the test fixtures, which clear it themselves.
#include "sim_hooks.h"

#include "companion/QZBaseOpr.h"
#include "companion/Telvance.h"
#include "host/sim/sim.h"

namespace companion::detail {

void notBuilt(const char* what) { host::sim::notImplemented(what); }

namespace {
const bool s_registered = [] {
    host::sim::onReset(0, [] {
        QZERROR::SetErrorLogDir(CString());
        CTiming::ClearStatistics();
    });
    return true;
}();
}  // namespace

}  // namespace companion::detail
