// The leak check after every test of this program: no database object, selection set or
// file open, no resbuf left.
#define QZ_LEAK_CHECK_DB
#define QZ_LEAK_CHECK_ED
#include "host_probes.h"

namespace {
const bool installed = qztest::installLeakCheck(qztest::hostProbes());
}  // namespace
