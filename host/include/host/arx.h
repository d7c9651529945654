// Umbrella header of the host application's SDK surface: geometry, runtime classes,
// drawing database, resbufs, editor and documents. The library includes this and
// afx.h, nothing deeper, so swapping the platform touches only these two files.
#pragma once

#include "host/afx.h"
#include "host/ge.h"
#include "host/rb/adsdef.h"
#include "host/rb/resbuf.h"
#include "host/rb/groupcode.h"
#include "host/rb/xdata.h"
#include "host/db/errorstatus.h"
// Areas add their public headers below as they land.
#include "host/ed/cmdline.h"
#include "host/ed/sysvar.h"
#include "host/ed/screen.h"
#include "host/ed/coords.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
