// The editor's command line and alert box: acutPrintf and acedAlert.
//
// Everything printed or alerted is recorded by the host (host::sim::shown) in order.
#pragma once

#include "host/rb/adsdef.h"

// Prints to the command line. The format follows CString::Format's wide printf rules
// (%s is a wide string, %I64d and %lld 64-bit, %ld 32-bit). A null format prints nothing.
// Always answers RTNORM.
int acutPrintf(const ACHAR* format, ...);

// Shows a message box with the text and an OK button; answers RTNORM once dismissed.
// A null text shows an empty box.
int acedAlert(const ACHAR* text);
