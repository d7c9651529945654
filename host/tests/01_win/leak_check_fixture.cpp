// The leak check after every test of this program: no file open, no resbuf left.
#include "host_probes.h"

namespace {
const bool installed = qztest::installLeakCheck(qztest::hostProbes());
}  // namespace
