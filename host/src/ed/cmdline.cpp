// The command line and the alert box, recorded for the simulation.
#include "host/ed/cmdline.h"

#include <cstdarg>

#include "host/sim/sim.h"
#include "host/win/cstring.h"

int acutPrintf(const ACHAR* format, ...)
{
    if (!format)
        return RTNORM;
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    host::sim::record(host::sim::Shown::CommandLine, text.str());
    return RTNORM;
}

int acedAlert(const ACHAR* text)
{
    host::sim::record(host::sim::Shown::Alert, text ? std::wstring(text) : std::wstring());
    return RTNORM;
}
