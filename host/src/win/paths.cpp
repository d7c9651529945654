// The file sandbox behind Windows paths: each session gets a fresh folder under the
// system temp folder; drive X: is its subfolder "X", a UNC path lives under "UNC".
#include "paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "host/win/codepage.h"
#include "host/win/error.h"

namespace fs = std::filesystem;

namespace host::win::detail {
namespace {

// Turns Windows paths into places below a private real folder, and holds the sharing rules,
// injected faults and current directory that go with them. Control centres on resolve, which
// normalises the text, has sessionDir make the folder on first use and lets entryName match each
// component against what exists. One Sandbox object holds the state, behind one recursive mutex.
// The open registry is keyed by real path and the fault tables by upper-cased full path, so a
// caller resolves first and looks up afterwards. A reset drops the folder and the faults; the next
// resolve builds a new folder.
struct FileFault {
    DWORD error;
    int count;  // -1: until cleared
};

struct Sandbox {
    std::string parent;        // empty: the system temp folder
    std::string dir;           // this session's folder; empty until first use
    std::wstring cwd = L"C:\\";
    std::map<unsigned, std::pair<std::string, OpenEntry>> opens;
    // Starts at 1 because registerOpen answers 0 for a refusal.
    unsigned nextId = 1;
    // The key is the upper-cased full path with one access bit (1 read, 2 write), so faults for
    // reading and writing the same file are counted apart.
    std::map<std::pair<std::wstring, unsigned>, FileFault> openFaults;
    std::map<std::wstring, FileFault> writeFaults;
    // Goes into the folder's name and is not set back by a reset, so two sessions of one process
    // never share a name.
    unsigned sessions = 0;
};

// Recursive because one thread takes it again: resolve holds it while sessionDir calls
// ensureFolderOf, which calls resolve.
std::recursive_mutex& lock()
{
    static std::recursive_mutex m;
    return m;
}

Sandbox& box()
{
    static Sandbox s;
    return s;
}

void removeDir(const std::string& dir)
{
    // The name is empty until a session first needs its folder, so a reset or exit before that has
    // nothing to remove.
    if (dir.empty())
        return;
    // With an error code the removal reports failure instead of throwing, which matters because a
    // destructor calls this.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Makes (once per session) the session's folder with drive C.
const std::string& sessionDir()
{
    Sandbox& s = box();
    if (s.dir.empty()) {
        std::error_code ec;
        fs::path parent = s.parent.empty() ? fs::temp_directory_path(ec) : fs::path(s.parent);
        if (parent.empty())
            parent = "/tmp";
        fs::path dir = parent / ("qzhost-" + std::to_string(::getpid()) + "-" + std::to_string(++s.sessions));
        // Process ids are reused, so a folder of the same name may remain from an earlier process;
        // the session must start empty.
        fs::remove_all(dir, ec);
        fs::create_directories(dir / "C", ec);
        // Must be set before ensureFolderOf: that call comes back here through resolve, and only a
        // filled dir stops it from building folders without end.
        s.dir = dir.string();
        ensureFolderOf(hostModuleFile());
    }
    return s.dir;
}

// Does not make the new folder, only forgets the old one. The parent, the id counter and the
// session counter keep their values.
void resetSandbox()
{
    std::lock_guard<std::recursive_mutex> g(lock());
    Sandbox& s = box();
    removeDir(s.dir);
    s.dir.clear();
    s.cwd = L"C:\\";
    s.openFaults.clear();
    s.writeFaults.clear();
    // Files still open keep their registry entries until their CFile closes them.
}

struct AtExit {
    ~AtExit() { removeDir(box().dir); }
};

// Exists for its initialiser, which runs at start-up and hooks resetSandbox into the session
// reset.
const bool registered = [] {
    box();  // made first, so it outlives the clean-up below
    static AtExit cleanup;
    host::sim::onReset(0, resetSandbox);
    return true;
}();

std::string toUtf8(const std::wstring& w)
{
    std::string out;
    if (w.empty())
        return out;
    // The first call, given no output buffer, only answers the byte count; the second fills a
    // string of that size. Passing the length explicitly keeps the terminator out of the count.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &out[0], n, nullptr, nullptr);
    return out;
}

// Sees single components only. The separators and the drive's colon are already split off, so a
// colon found here, as in "C:\a:b", is an error.
bool badChar(wchar_t c)
{
    return c < 32 || c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|' || c == L'?' || c == L'*';
}

// Maps character by character, so the length stays the same: "Data.txt" and "DATA.TXT" both become
// "DATA.TXT". For comparing and as a map key only, never as a name on disk.
std::wstring upperKey(const std::wstring& s)
{
    std::wstring k = s;
    for (wchar_t& c : k)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return k;
}

std::wstring fromUtf8(const std::string& s)
{
    std::wstring out;
    if (s.empty())
        return out;
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    out.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &out[0], n);
    return out;
}

// The real name of the entry of the real folder that the Windows name names: names are
// compared without regard to case, as the platform compares them, so an existing file
// or folder is found whatever case the caller uses; a name that names nothing yet keeps
// the caller's case (a new file is created with it).
std::string entryName(const std::string& realFolder, const std::wstring& name)
{
    std::string wanted = toUtf8(name);
    std::error_code ec;
    // The exact spelling wins, which decides the case where the real folder holds both "a" and
    // "A". symlink_status looks at the link itself, so a link with a missing target still counts
    // as an entry.
    if (fs::exists(fs::symlink_status(realFolder + "/" + wanted, ec)))
        return wanted;
    const std::wstring key = upperKey(name);
    // A folder that is missing or cannot be read sets ec and ends the loop, and the wanted name is
    // returned unchanged.
    for (fs::directory_iterator it(realFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string found = it->path().filename().string();
        if (upperKey(fromUtf8(found)) == key)
            return found;
    }
    return wanted;
}

}  // namespace

// Works in three stages: split the text into a root and parts, clean the parts into the full name,
// then walk the real folders. The file itself need not exist and is not created; only the session,
// drive or share folder is.
ResolvedPath resolve(const wchar_t* path)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    ResolvedPath r;
    if (!path || !*path) {
        r.error = ERROR_PATH_NOT_FOUND;
        return r;
    }
    std::wstring p(path);
    // Done first, so the prefix test and the splitting below need to know only one separator.
    for (wchar_t& c : p)
        if (c == L'/')
            c = L'\\';
    if (p.compare(0, 4, L"\\\\?\\") == 0)
        p.erase(0, 4);

    // Root (drive letter or UNC server and share) and the remaining text.
    std::wstring root;            // "C:" or "\\server\share"
    std::vector<std::wstring> parts;
    std::wstring rest;
    const std::wstring& cwd = box().cwd;
    auto splitInto = [](const std::wstring& text, std::vector<std::wstring>& out) {
        std::size_t i = 0;
        // The "<=" lets an empty text, or one ending in a separator, yield a last empty piece:
        // "a\" gives "a" and "". The clean-up loop drops empty pieces.
        while (i <= text.size()) {
            std::size_t j = text.find(L'\\', i);
            if (j == std::wstring::npos)
                j = text.size();
            out.push_back(text.substr(i, j - i));
            i = j + 1;
        }
    };
    auto cwdParts = [&](std::vector<std::wstring>& out) {
        // Skips the three characters "X:\", so "C:\work\in" gives "work" and "in".
        splitInto(cwd.substr(3), out);  // cwd is always "X:\..."
    };
    if (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\') {
        std::vector<std::wstring> all;
        splitInto(p.substr(2), all);
        // A UNC path needs both a server and a share. "\\srv\share\a" gets the root "\\srv\share"
        // and the single part "a"; "\\srv" alone is refused.
        if (all.size() < 2 || all[0].empty() || all[1].empty()) {
            r.error = ERROR_INVALID_NAME;
            return r;
        }
        root = L"\\\\" + all[0] + L"\\" + all[1];
        parts.assign(all.begin() + 2, all.end());
    } else if (p.size() >= 2 && p[1] == L':' && std::iswalpha(static_cast<wint_t>(p[0]))) {
        wchar_t drive = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(p[0])));
        root = std::wstring(1, drive) + L":";
        rest = p.substr(2);
        // With C:\work current, "C:a" means C:\work\a, while "C:\a" ignores the current directory.
        // "D:a" becomes D:\a, since only one current directory is kept, not one for each drive.
        if (rest.empty() || rest[0] != L'\\') {
            if (cwd[0] == drive)  // drive-relative: against the current directory
                cwdParts(parts);
        }
        splitInto(rest, parts);
    } else if (p[0] == L'\\') {
        // A leading separator keeps only the current drive: "\a" with D:\work current is D:\a.
        root = cwd.substr(0, 2);
        splitInto(p, parts);
    } else {
        root = cwd.substr(0, 2);
        cwdParts(parts);
        splitInto(p, parts);
    }

    // Components: empty and "." vanish, ".." climbs (never above the root), trailing
    // dots and blanks are dropped as the system drops them.
    std::vector<std::wstring> clean;
    for (std::wstring part : parts) {
        if (part.empty() || part == L".")
            continue;
        // Has to come before the trimming of trailing dots, which would reduce ".." to nothing and
        // lose the climb. "C:\a\..\..\b" ends as C:\b.
        if (part == L"..") {
            if (!clean.empty())
                clean.pop_back();
            continue;
        }
        while (!part.empty() && (part.back() == L'.' || part.back() == L' '))
            part.pop_back();
        // A part made only of dots and blanks, such as "...", is empty by now and vanishes like
        // ".".
        if (part.empty())
            continue;
        for (wchar_t c : part)
            if (badChar(c)) {
                r.error = ERROR_INVALID_NAME;
                return r;
            }
        clean.push_back(part);
    }

    // The root always ends in a separator, so a bare drive comes out as "C:\"; further separators
    // go only between parts.
    r.full = root + L"\\";
    for (std::size_t i = 0; i < clean.size(); ++i) {
        if (i)
            r.full += L'\\';
        r.full += clean[i];
    }
    // The limit counts the terminating null, so the longest accepted text is MAX_PATH - 1
    // characters. The full name is cleared so that a failed result carries no path.
    if (r.full.size() >= MAX_PATH) {
        r.error = ERROR_FILENAME_EXCED_RANGE;
        r.full.clear();
        return r;
    }

    // Reached only by paths that passed the checks, so a refused path creates nothing on disk.
    std::string real = sessionDir();
    std::error_code ec;
    if (root[0] == L'\\') {
        real += "/UNC";
        fs::create_directories(real, ec);
        // For the root "\\srv\share" the separator is found at index 5: three characters from
        // index 2 give "srv", and the text from index 6 gives "share".
        real += "/" + entryName(real, root.substr(2, root.find(L'\\', 2) - 2));
        fs::create_directories(real, ec);
        real += "/" + entryName(real, root.substr(root.find(L'\\', 2) + 1));
    } else {
        real += "/" + toUtf8(root.substr(0, 1));
    }
    fs::create_directories(real, ec);  // every drive and share exists
    // Each component is looked up in the real folder found for those before it. With a folder
    // "data" present, "C:\DATA\New.txt" ends in "C/data/New.txt". From the first missing component
    // on, the caller's case is kept.
    for (const std::wstring& c : clean)
        real += "/" + entryName(real, c);
    r.real = real;
    return r;
}

// Creates the parent folders but not the file: "C:\app\x.dll" makes "C/app". A path that does not
// resolve is ignored without a report.
void ensureFolderOf(const wchar_t* windowsFile)
{
    ResolvedPath r = resolve(windowsFile);
    if (r.error)
        return;
    std::error_code ec;
    fs::create_directories(fs::path(r.real).parent_path(), ec);
}

DWORD errorFromErrno(int err, const std::string& real)
{
    switch (err) {
    case ENOENT: {
        std::error_code ec;
        // If the parent folder exists, the file itself is missing; otherwise the path leading to
        // it is.
        return fs::is_directory(fs::path(real).parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    // An errno not listed above is reported as a denied access, so a failure never comes out as 0.
    default: return ERROR_ACCESS_DENIED;
    }
}

// Paths are compared as exact strings. That works because resolve gives every spelling of an
// existing file the same real name.
unsigned registerOpen(const std::string& real, OpenEntry entry)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    Sandbox& s = box();
    for (const auto& [id, open] : s.opens) {
        if (open.first != real)
            continue;
        const OpenEntry& o = open.second;
        // Each side must allow what the other does.
        if ((entry.access & ~o.share) || (o.access & ~entry.share))
            return 0;
    }
    unsigned id = s.nextId++;
    s.opens[id] = {real, entry};
    return id;
}

// An id that is not registered, 0 included, erases nothing.
void unregisterOpen(unsigned id)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    box().opens.erase(id);
}

bool isOpen(const std::string& real)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    for (const auto& [id, open] : box().opens)
        if (open.first == real)
            return true;
    return false;
}

// Counts opens, not files: one file opened twice counts as two.
int openCount()
{
    std::lock_guard<std::recursive_mutex> g(lock());
    return static_cast<int>(box().opens.size());
}

namespace {

// The caller holds the lock. A count of 2 yields the error twice and then the entry goes; a
// negative count is never lowered.
DWORD take(std::map<std::wstring, FileFault>& faults, const std::wstring& key)
{
    auto it = faults.find(key);
    if (it == faults.end())
        return 0;
    DWORD error = it->second.error;
    if (it->second.count > 0 && --it->second.count == 0)
        faults.erase(it);
    return error;
}

}  // namespace

DWORD takeOpenFault(const std::wstring& full, unsigned access)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    Sandbox& s = box();
    std::wstring key = upperKey(full);
    for (unsigned bit : {1u, 2u}) {
        if (!(access & bit))
            continue;
        auto it = s.openFaults.find({key, bit});
        if (it == s.openFaults.end())
            continue;
        // Copied out first, because erasing the entry makes the iterator invalid.
        DWORD error = it->second.error;
        if (it->second.count > 0 && --it->second.count == 0)
            s.openFaults.erase(it);
        // Only one fault is used up per call. Opening for both accesses (3) takes the read fault
        // first and leaves a write fault for a later open.
        return error;
    }
    return 0;
}

DWORD takeWriteFault(const std::wstring& full)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    return take(box().writeFaults, upperKey(full));
}

// Used by the current-directory functions.
std::wstring& currentDirectory()
{
    // Gives out the stored string itself, so an assignment changes how the next relative path
    // resolves. resolve cuts it by position and compares its first letter with an upper-case
    // drive, so the "X:\" form must be kept.
    return box().cwd;
}

}  // namespace host::win::detail

// ---- simulation controls ----------------------------------------------------------------

namespace host::sim {

using namespace host::win::detail;

// Read only when a session folder is made: a folder already in use stays where it is, and the new
// parent counts from the next reset on. It also survives resets.
void setSandboxParent(const std::string& realFolder)
{
    std::lock_guard<std::recursive_mutex> g(lock());
    box().parent = realFolder;
}

std::string sandboxDir()
{
    std::lock_guard<std::recursive_mutex> g(lock());
    return sessionDir();
}

// Answers an empty string for a path that does not resolve. The file named need not exist.
std::string realPath(const wchar_t* windowsPath)
{
    ResolvedPath r = resolve(windowsPath);
    return r.error ? std::string() : r.real;
}

std::wstring fullPath(const wchar_t* windowsPath)
{
    ResolvedPath r = resolve(windowsPath);
    return r.error ? std::wstring() : r.full;
}

void failFileOpen(const wchar_t* windowsPath, FileAccess access, DWORD error, int count)
{
    // Resolved now, so a relative path is tied to the directory current at this call, not at the
    // later open.
    ResolvedPath r = resolve(windowsPath);
    if (r.error || count == 0)
        return;
    std::lock_guard<std::recursive_mutex> g(lock());
    unsigned bit = access == FileAccess::Read ? 1u : 2u;
    // A second fault for the same path and access replaces the first, count included.
    box().openFaults[{upperKey(r.full), bit}] = FileFault{error, count};
}

void failFileWrite(const wchar_t* windowsPath, DWORD error, int count)
{
    ResolvedPath r = resolve(windowsPath);
    if (r.error || count == 0)
        return;
    std::lock_guard<std::recursive_mutex> g(lock());
    box().writeFaults[upperKey(r.full)] = FileFault{error, count};
}

void clearFileFaults()
{
    std::lock_guard<std::recursive_mutex> g(lock());
    box().openFaults.clear();
    box().writeFaults.clear();
}

int openFileCount()
{
    return openCount();
}

}  // namespace host::sim
