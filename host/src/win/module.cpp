// The table of loaded modules. Module records are never freed: a handle stays a valid
// key for the life of the process, and names no module once unloaded.
#include "host/win/module.h"

#include <cwchar>
#include <cwctype>
#include <deque>
#include <mutex>
#include <string>

#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "host/win/hostname.h"
#include "paths.h"

// Keeps a process-wide table of module records in which a handle is simply the address of its
// record. Registering a path adds a record or revives the old one, unregistering clears its loaded
// flag, and lookups by handle or name pass over unloaded records. The first record is the host
// program: a null handle or null name means it, and neither a reset nor unregisterModule unloads
// it. Modules::lock guards the records.
struct HINSTANCE__ {
    std::wstring fileName;
    bool loaded;
};

namespace {

struct Modules {
    Modules() { records.push_back({host::kHostProgramPath, true}); }
    std::mutex lock;
    std::deque<HINSTANCE__> records;  // stable addresses; records[0] is the host
};

Modules& modules()
{
    static Modules m;
    return m;
}

// Ignores case one character at a time, as the current C locale defines lower case.
bool sameText(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

std::wstring baseName(const std::wstring& path)
{
    std::size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

void resetModules()
{
    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    // Starts at 1 to leave the host loaded. Clearing the flag instead of erasing lets a later
    // registration of the same path return the same handle.
    for (std::size_t i = 1; i < m.records.size(); ++i)
        m.records[i].loaded = false;
}

const bool registered = [] {
    resetModules();
    host::sim::onReset(0, resetModules);
    return true;
}();

// The live record of a handle, or null.
HINSTANCE__* find(HMODULE h)
{
    // The caller must already hold m.lock; the mutex is not recursive, so it cannot be taken again
    // here.
    Modules& m = modules();
    if (!h)
        return &m.records.front();
    // Compares addresses without reading through h, so a handle that matches no record is just not
    // found.
    for (HINSTANCE__& r : m.records)
        if (&r == h)
            return r.loaded ? &r : nullptr;
    return nullptr;
}

}  // namespace

const wchar_t* host::win::detail::hostModuleFile()
{
    return host::kHostProgramPath;
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    std::wstring name;
    {
        std::lock_guard<std::mutex> g(modules().lock);
        HINSTANCE__* r = find(hModule);
        if (!r) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        // The copy lets the rest of the function work without the lock.
        name = r->fileName;
    }
    // Must come before the truncating copy, where nSize - 1 would wrap for zero.
    if (nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (!lpFilename) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Strictly less, to leave room for the terminator: a name of 9 characters needs nSize 10.
    if (name.size() < nSize) {
        std::wmemcpy(lpFilename, name.c_str(), name.size() + 1);
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(name.size());
    }
    // A short buffer gets what fits: nSize 5 yields 4 characters and a terminator, and the result
    // 5, equal to nSize, tells the caller that the name was cut.
    std::wmemcpy(lpFilename, name.c_str(), nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName)
{
    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    if (!lpModuleName)
        return &m.records.front();
    std::wstring want(lpModuleName);
    for (wchar_t& c : want)
        if (c == L'/')
            c = L'\\';
    bool hasPath = want.find(L'\\') != std::wstring::npos;
    // Looks for a dot in the last path part only, so one in a folder name does not count:
    // C:\v1.2\tool becomes C:\v1.2\tool.dll.
    if (baseName(want).find(L'.') == std::wstring::npos)
        want += L".dll";
    for (HINSTANCE__& r : m.records) {
        if (!r.loaded)
            continue;
        // A bare name matches any folder, and the earliest registered record that is loaded wins.
        if (hasPath ? sameText(r.fileName, want) : sameText(baseName(r.fileName), want))
            return &r;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

namespace host::sim {

HINSTANCE registerModule(const wchar_t* fileName)
{
    Modules& m = modules();
    std::wstring name = fileName ? fileName : L"";
    host::win::detail::ensureFolderOf(name.c_str());  // a loaded module's folder exists
    std::lock_guard<std::mutex> g(m.lock);
    // Unloaded records are searched too, which keeps one record, and so one handle, per path.
    for (HINSTANCE__& r : m.records)
        if (sameText(r.fileName, name)) {
            r.loaded = true;
            return &r;
        }
    m.records.push_back({name, true});
    return &m.records.back();
}

void unregisterModule(HINSTANCE module)
{
    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    if (module && module != &m.records.front())
        for (HINSTANCE__& r : m.records)
            if (&r == module)
                r.loaded = false;
}

HINSTANCE hostModule()
{
    Modules& m = modules();
    std::lock_guard<std::mutex> g(m.lock);
    return &m.records.front();
}

}  // namespace host::sim
