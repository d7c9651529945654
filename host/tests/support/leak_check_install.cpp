// The leak check after every test of a test program, with the counts of the areas the
// program links (QZ_LEAK_CHECK_DB, _ED and _TRACKER, set by the build).
#include "host_probes.h"

namespace {
const bool installed = qztest::installLeakCheck(qztest::hostProbes());
}  // namespace
