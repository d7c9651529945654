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
#include "host/rx/adesk.h"
#include "host/rx/rxobject.h"
#include "host/rx/appmsg.h"
#include "host/db/dbdefs.h"
#include "host/db/dbid.h"
#include "host/db/cmcolor.h"
#include "host/db/dbobject.h"
#include "host/db/dbsymtb.h"
#include "host/db/dbentity.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbdict.h"
#include "host/db/dbdatabase.h"
#include "host/ap/dbapserv.h"
// Areas add their public headers below as they land.
#include "host/ed/cmdline.h"
#include "host/ed/sysvar.h"
#include "host/ed/screen.h"
#include "host/ed/coords.h"
#include "host/ed/currentview.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
