// The file sandbox: mapping Windows paths to real paths, the current directory, the
// registry of open files (for sharing rules) and injected file faults. Internal to the
// Win32 subset.
#pragma once

#include <string>

#include "host/win/types.h"

namespace host::win::detail {

struct ResolvedPath {
    DWORD error = 0;      // 0 when the path is usable
    std::wstring full;    // "C:\dir\name"
    std::string real;     // its place in the sandbox
};

// Resolves a Windows path (absolute, drive-relative, root-relative or relative to the
// current directory). Errors: ERROR_PATH_NOT_FOUND (empty), ERROR_INVALID_NAME (bad
// characters), ERROR_FILENAME_EXCED_RANGE (MAX_PATH or longer).
ResolvedPath resolve(const wchar_t* path);

// Win32 error code for an errno value; `real` decides between a missing file and a
// missing folder for ENOENT.
DWORD errorFromErrno(int err, const std::string& real);

// Access bits: 1 read, 2 write. Share bits: 1 read, 2 write.
struct OpenEntry {
    unsigned access;
    unsigned share;
};
// Registers an open of the real path when it agrees with every other open of it;
// answers an id, or 0 (sharing violation).
unsigned registerOpen(const std::string& real, OpenEntry entry);
void unregisterOpen(unsigned id);
bool isOpen(const std::string& real);
int openCount();

// An injected fault for opening the path with the access (1 read, 2 write): its error
// or 0. Consumes one count.
DWORD takeOpenFault(const std::wstring& full, unsigned access);
DWORD takeWriteFault(const std::wstring& full);
// An injected fault for a step of replacing a file (host::sim::FileStep as an int).
DWORD takeStepFault(int step, const std::wstring& full);

// Makes the folders above a file in the sandbox (a loaded module's folder exists).
void ensureFolderOf(const wchar_t* windowsFile);
// The host application's file name (defined with the module table).
const wchar_t* hostModuleFile();

// The current directory, always a full path "X:\..."; callers hold no lock across use.
std::wstring& currentDirectory();

}  // namespace host::win::detail
