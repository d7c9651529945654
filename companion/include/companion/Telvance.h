// The maker's error-log library: messages with a level appended to an error log file.
//
// The log is the file "QzError.log" in the folder set last with SetErrorLogDir, or in
// the current directory while none is set. Each message is one line in the ANSI code
// page:
//     "<year>.<month>.<day> <hour>:<minute>:<second> [<level>] <message>\r\n"
// with no leading zeros in the date and time (the host's local clock). The level is
// recorded as given; the callers' convention is 1 for errors and reports, 1000 and up
// for drawing-file events.
#pragma once

#include "host/win/cstring.h"

class QZERROR {
public:
    // Appends one line to the error log. 1 when the line was written, 0 when the file
    // could not be opened or written (nothing is shown then).
    static int PrintInfo(CString message, unsigned long level);
    // Later messages go to "QzError.log" in that folder (a trailing "\" or "/" is
    // optional). An empty folder goes back to the current directory.
    static void SetErrorLogDir(CString folder);
    // The full name of the file the next message goes to.
    static CString GetErrorLogPath();
    // The log's file name inside its folder: "QzError.log".
    static const wchar_t* const kLogFileName;
};
