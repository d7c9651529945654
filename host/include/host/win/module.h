// Modules the host has loaded: their handles and file names.
//
// A module handle (HINSTANCE/HMODULE) names a module the host loaded; the host
// application itself is one. Tests and the runner register modules through host::sim.
#pragma once

#include "host/win/error.h"
#include "host/win/types.h"

// Copies the module's full file name into lpFilename (nSize characters with the
// terminator). A null module is the host application. Result: the length copied without
// the terminator; when the name does not fit, the first nSize-1 characters and a
// terminator are copied and nSize is answered with ERROR_INSUFFICIENT_BUFFER; an unknown
// module answers 0 with ERROR_MOD_NOT_FOUND and leaves the buffer alone; nSize 0
// answers 0 with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
// The handle of a loaded module by its file name (a full path, or the name alone; ".dll"
// is assumed when there is no extension), compared without regard to case. A null name
// is the host application. Null with ERROR_MOD_NOT_FOUND when none matches.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

// The generic (Unicode build) names.
inline DWORD GetModuleFileName(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    return GetModuleFileNameW(hModule, lpFilename, nSize);
}
inline HMODULE GetModuleHandle(LPCWSTR lpModuleName)
{
    return GetModuleHandleW(lpModuleName);
}
