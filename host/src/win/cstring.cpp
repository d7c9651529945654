// CString and CStringArray: to be completed by the Win32 work.
#include "host/win/cstring.h"
