// Umbrella header of the host's geometry library.
#pragma once

#include "host/ge/tolerance.h"
#include "host/ge/vector.h"
#include "host/ge/point.h"
#include "host/ge/matrix.h"
