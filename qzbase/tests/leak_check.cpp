// The leak check after every test of the library's test programs: no database object,
// selection set or file open, no resbuf left, nothing left registered with the
// allocation tracker.
#define QZ_LEAK_CHECK_DB
#define QZ_LEAK_CHECK_ED
#define QZ_LEAK_CHECK_TRACKER
#include "host_probes.h"

namespace {
const bool installed = qztest::installLeakCheck(qztest::hostProbes());
}  // namespace
