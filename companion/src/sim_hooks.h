// Host services the companions need that the host does not offer yet.
#pragma once

namespace companion::detail {
// Records a "not implemented" note with the host for a service that is missing.
void notBuilt(const char* what);
}  // namespace companion::detail
