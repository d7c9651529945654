// host::sim: the controls through which tests and the runner steer the host.
//
// Nothing here is part of the SDK surface the library is written against; library code
// never includes this header. Each host area plugs into it:
//   - a fresh session (resetSession) calls every area's reset hook, lowest level first;
//   - everything the host shows a person is recorded here (alerts, message boxes, the
//     command line, debug output, prompts) and can be read back in order;
//   - faults are injected by kind: the next operation of that kind fails with a status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host::sim {

// ---- recording of what a person would see -------------------------------------------

enum class Shown {
    Alert,        // acedAlert
    MessageBox,   // MessageBoxW / AfxMessageBox
    CommandLine,  // acutPrintf and everything else on the command line
    DebugOutput,  // OutputDebugStringW
    Prompt,       // input prompts of the editor
    Note,         // host notes: entry points that are not built, refused calls
};

struct ShownItem {
    Shown kind;
    std::wstring text;
};

// Called by host functions; appends one item.
void record(Shown kind, std::wstring text);
// Everything recorded in this session, in order.
const std::vector<ShownItem>& shown();
// The texts of one kind, in order.
std::vector<std::wstring> shown(Shown kind);
// All command-line text of the session joined as printed.
std::wstring commandLine();
void clearShown();

// Records a "not implemented: <what>" note; host entry points that are not built call
// it and then answer a failure status, never a silent success.
void notImplemented(const char* what);

// ---- sessions ------------------------------------------------------------------------

// Areas register their reset hook once (at static construction); hooks run in order of
// level, lowest first (base 0, geometry 10, database 20, editor 30, windows 40).
void onReset(int level, std::function<void()> hook);
// A fresh session: every area's state back to that of a just-started host.
void resetSession();
// Number of resets so far (areas use it to notice that state is stale).
unsigned sessionNumber();
// Areas that own heap state register a shutdown hook too; the hooks run once when the
// process exits after a session was started, lowest level first, before the areas'
// own statics are destroyed, so the last session leaves nothing behind.
void onShutdown(int level, std::function<void()> hook);

// ---- fault injection -----------------------------------------------------------------

enum class Fault {
    Open,         // opening a database object
    Append,       // appending an entity to a block table record / object to a database
    Save,         // writing a drawing file
    Read,         // reading a drawing file
    HostCommand,  // a host command run through acedCommand / acedCmd
    GetVar,       // reading a system variable
    SetVar,       // writing a system variable
    DocLock,      // locking a document
    Alloc,        // a host allocation that may fail
    DeepClone,    // copying objects between databases (wblock, insert)
};

// The next `count` operations of the kind, after `skip` that succeed, fail with status.
void failNext(Fault kind, int status, int count = 1, int skip = 0);
// Host side: true (and the status) when this operation must fail.
bool takeFault(Fault kind, int& status);
void clearFaults();

}  // namespace host::sim
