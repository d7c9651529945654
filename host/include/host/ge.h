// Umbrella header of the host's geometry library.
#pragma once

#include "host/ge/tolerance.h"
#include "host/ge/vector.h"
#include "host/ge/point.h"
#include "host/ge/matrix.h"
#include "host/ge/entity.h"
#include "host/ge/curve.h"
#include "host/ge/linear.h"
#include "host/ge/circarc.h"
#include "host/ge/plane.h"
