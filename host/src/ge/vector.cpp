// Geometry basics: to be completed by the geometry work.
#include "host/ge.h"
