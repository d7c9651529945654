// Umbrella header of the framework and Win32 subset: base types, CString and
// CStringArray, files, time, message boxes, critical sections, windows.
#pragma once

#include "host/win/types.h"
#include "host/win/cstring.h"
#include "host/win/error.h"
#include "host/win/codepage.h"
#include "host/win/time.h"
// Areas add their public headers below as they land.
