// Umbrella header of the framework and Win32 subset: base types, CString and
// CStringArray, CMap, files and memory files, archives, time, message boxes, critical
// sections, windows.
#pragma once

#include "host/win/types.h"
#include "host/win/cstring.h"
#include "host/win/error.h"
#include "host/win/codepage.h"
#include "host/win/time.h"
#include "host/win/msgbox.h"
#include "host/win/exception.h"
#include "host/win/file.h"
#include "host/win/fileapi.h"
#include "host/win/module.h"
#include "host/win/hostname.h"
#include "host/win/sync.h"
#include "host/win/heap.h"
#include "host/win/input.h"
#include "host/win/carray.h"
#include "host/win/object.h"
#include "host/win/collections.h"
#include "host/win/memfile.h"
#include "host/win/archive.h"
// Areas add their public headers below as they land.
