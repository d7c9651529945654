// The one place where the companions talk to the host's simulation layer: notes about
// host services that are missing, and the reset of the companions' process-wide state
// when the host starts a fresh session.
#pragma once

namespace companion::detail {
// Records a "not implemented" note with the host for a service that is missing.
void notBuilt(const char* what);
}  // namespace companion::detail
