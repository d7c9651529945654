// Resbuf allocation: to be completed by the resbuf work.
#include "host/rb/resbuf.h"
