// Whole drawing files: reading, saving with a backup, and the sharing rules.
#include "host/db/dxf/fileio.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>

#include "host/win/file.h"
#include "host/win/fileapi.h"

namespace host::dxf {
namespace {

// One database's claim on a file. `holder` is compared as an address and not dereferenced here;
// `path` keeps the name as given, because the map key is lower-cased.
struct Hold {
    const void* holder;
    int mode;
    std::wstring path;
};

// A multimap, since several holders may share one file under the same key.
std::multimap<std::wstring, Hold>& holds()
{
    static std::multimap<std::wstring, Hold> h;
    return h;
}

// Makes the key under which holds are filed and looked up: the full path in lower case, so a
// relative name and a full one in other capitals meet at the same entry.
std::wstring shareKey(const std::wstring& path)
{
    std::wstring k = fullWindowsPath(path.c_str());
    for (wchar_t& c : k)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return k;
}

bool deniesRead(int mode)
{
    return mode == kShDenyRead || mode == kShDenyReadWrite;
}

bool deniesWrite(int mode)
{
    return mode == kShDenyWrite || mode == kShDenyReadWrite;
}

}  // namespace

// Null or empty input gives an empty string. When the call fails, or the result doesn't fit, the
// path comes back as given; for a short buffer the call returns the size it needs, which the `n <
// 1024` test catches.
std::wstring fullWindowsPath(const wchar_t* path)
{
    if (!path || !*path)
        return std::wstring();
    wchar_t buf[1024];
    DWORD n = GetFullPathNameW(path, 1024, buf, nullptr);
    return n > 0 && n < 1024 ? std::wstring(buf, n) : std::wstring(path);
}

// C:\d\plan.dxf gives C:\d\plan.bak. In C:\a.b\plan the last dot belongs to the folder, so the
// suffix is appended: C:\a.b\plan.bak.
std::wstring backupPath(const std::wstring& path)
{
    std::size_t sep = path.find_last_of(L"\\/");
    std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep))
        return path + L".bak";
    return path.substr(0, dot) + L".bak";
}

namespace {

Acad::ErrorStatus statusOfOpen(const CFileException& ex)
{
    switch (ex.m_cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return Acad::eFileNotFound;
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return Acad::eFileSharingViolation;
    default:
        return Acad::eFileAccessErr;
    }
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// The attributes are looked at before opening, so that a missing file and a directory get statuses
// of their own. While the file is open, others may read it but not write to it.
Acad::ErrorStatus openForRead(const wchar_t* path, CFile& file)
{
    if (!path || !*path)
        return Acad::eFileNotFound;
    DWORD attrs = GetFileAttributesW(path);
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return Acad::eFileNotFound;
    if (attrs & FILE_ATTRIBUTE_DIRECTORY)
        return Acad::eFileAccessErr;
    CFileException ex;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &ex))
        return statusOfOpen(ex);
    return Acad::eOk;
}

// Gives the whole file or an error with `bytes` empty; a partial read is not handed out.
Acad::ErrorStatus readWholeFile(const wchar_t* path, std::string& bytes)
{
    bytes.clear();
    CFile f;
    if (Acad::ErrorStatus es = openForRead(path, f); es != Acad::eOk)
        return es;
    try {
        ULONGLONG len = f.GetLength();
        if (len > (1ull << 31)) {
            f.Close();
            return Acad::eOutOfMemory;  // no drawing file of the host is that large
        }
        bytes.resize(static_cast<std::size_t>(len));
        std::size_t got = 0;
        // A read may return fewer bytes than asked, so the loop goes on until the buffer is full
        // or a read gives 0. The count is compared with the length afterwards.
        while (got < bytes.size()) {
            UINT n = f.Read(bytes.data() + got, static_cast<UINT>(bytes.size() - got));
            if (n == 0)
                break;
            got += n;
        }
        f.Close();
        if (got != bytes.size()) {
            bytes.clear();
            return Acad::eFileAccessErr;
        }
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing, which Close could do.
        f.Abort();
        bytes.clear();
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}

Acad::ErrorStatus writeWholeFile(const wchar_t* path, const std::string& bytes, bool keepBackup)
{
    return writeFileThrough(
        path,
        [&bytes](CFile& f) {
            std::size_t done = 0;
            while (done < bytes.size()) {
                // Write takes a 32-bit count, so large texts go in pieces of at most 1 GiB: 2.5
                // GiB is written as 1, 1 and 0.5.
                UINT n = static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
                f.Write(bytes.data() + done, n);
                done += n;
            }
            return Acad::eOk;
        },
        keepBackup);
}

// `fill` reports failure by its status or by throwing a CException. Either way the temporary file
// is deleted and the drawing at `path` is left untouched.
Acad::ErrorStatus writeFileThrough(const wchar_t* path, const std::function<Acad::ErrorStatus(CFile&)>& fill,
                                   bool keepBackup)
{
    if (!path || !*path)
        return Acad::eFileAccessErr;
    std::wstring full = fullWindowsPath(path);
    // A trailing backslash names a folder, not a file.
    if (full.empty() || full.back() == L'\\')
        return Acad::eFileAccessErr;
    // The text goes to a file of its own first; the drawing is replaced only once all of
    // it is written.
    std::wstring temp = tempPathFor(full);
    {
        // The inner block ends the life of `f` before the rename; a file still open for exclusive
        // use could not be moved.
        CFile f;
        CFileException ex;
        if (!f.Open(temp.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &ex))
            return statusOfOpen(ex) == Acad::eFileSharingViolation ? Acad::eFileSharingViolation
                                                                   : Acad::eFileAccessErr;
        try {
            Acad::ErrorStatus es = fill(f);
            if (es != Acad::eOk) {
                // The file must be closed before DeleteFileW, as it was opened without sharing.
                f.Abort();
                DeleteFileW(temp.c_str());
                return es;
            }
            // Flush and Close can throw as well, so they stay inside the try: a failure there must
            // also keep the old drawing.
            f.Flush();
            f.Close();
        } catch (CException* e) {
            e->Delete();
            f.Abort();
            DeleteFileW(temp.c_str());
            return Acad::eFileAccessErr;
        }
    }
    return replaceWithTemp(temp, full, keepBackup);
}

// The name stays in the target's folder, so the later rename stays on one volume and needs no
// copying. keepAsBackup uses it for the backup too.
std::wstring tempPathFor(const std::wstring& full)
{
    return full + L".$qz$";
}

namespace {

// The status of a failed step: another open of the file, or anything else.
Acad::ErrorStatus statusOfStep()
{
    // Reads the thread's last error, so callers must ask for it before their cleanup DeleteFileW,
    // which may overwrite it.
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION
               ? Acad::eFileSharingViolation
               : Acad::eFileSystemErr;
}

// Keeps the old file `full` as its backup `bak`. The backup is made under a name of its
// own (a second name of the old file, or a copy of it) and only then renamed over an
// older backup, so a failure leaves the older backup as it was.
Acad::ErrorStatus keepAsBackup(const std::wstring& full, const std::wstring& bak)
{
    const std::wstring next = tempPathFor(bak);
    if (exists(next))
        DeleteFileW(next.c_str());  // left by an earlier save that was cut short
    // A hard link costs no copying; the copy serves where a link can't be made. The link is enough
    // because the save later replaces the name `full` and doesn't write into the old file, so the
    // backup keeps the old contents.
    if (!CreateHardLinkW(next.c_str(), full.c_str(), nullptr) && !CopyFileW(full.c_str(), next.c_str(), TRUE)) {
        Acad::ErrorStatus es = statusOfStep();
        DeleteFileW(next.c_str());
        return es;
    }
    if (!MoveFileExW(next.c_str(), bak.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Acad::ErrorStatus es = statusOfStep();
        DeleteFileW(next.c_str());
        return es;
    }
    return Acad::eOk;
}

}  // namespace

// Takes over `temp`: it is either renamed to `full` or deleted. The backup comes first, because
// after the rename the old contents would no longer be reachable under `full`.
Acad::ErrorStatus replaceWithTemp(const std::wstring& temp, const std::wstring& full, bool keepBackup)
{
    if (keepBackup && exists(full)) {
        Acad::ErrorStatus es = keepAsBackup(full, backupPath(full));
        if (es != Acad::eOk) {
            // Without the requested backup the save is given up, and the old drawing stays in
            // place.
            DeleteFileW(temp.c_str());
            return es;
        }
    }
    // One rename replaces the old file: the path never lacks a whole drawing.
    if (!MoveFileExW(temp.c_str(), full.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Acad::ErrorStatus es = statusOfStep();
        DeleteFileW(temp.c_str());
        return es;
    }
    return Acad::eOk;
}

// A conflict arises when either side denies reading: an earlier hold with kShDenyRead stops this
// read, and asking for kShDenyRead fails if another holder has the file. Two holders with
// kShDenyWrite can both read.
Acad::ErrorStatus checkShareForRead(const void* holder, const std::wstring& path, int mode)
{
    if (mode != kShDenyNone && mode != kShDenyWrite && mode != kShDenyRead && mode != kShDenyReadWrite)
        return Acad::eInvalidInput;
    auto range = holds().equal_range(shareKey(path));
    for (auto it = range.first; it != range.second; ++it) {
        // A holder's own hold doesn't block it, so a database can read its file again.
        if (it->second.holder == holder)
            continue;
        if (deniesRead(it->second.mode) || deniesRead(mode))
            return Acad::eFileSharingViolation;
    }
    return Acad::eOk;
}

// Looks just at what other holders deny; a writer brings no mode of its own.
Acad::ErrorStatus checkShareForWrite(const void* holder, const std::wstring& path)
{
    auto range = holds().equal_range(shareKey(path));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.holder != holder && deniesWrite(it->second.mode))
            return Acad::eFileSharingViolation;
    return Acad::eOk;
}

// A holder has at most one file, so its former hold goes first. No conflict is checked here;
// checkShareForRead has to run before.
void holdFile(const void* holder, const std::wstring& path, int mode)
{
    releaseFiles(holder);
    holds().emplace(shareKey(path), Hold{holder, mode, path});
}

// Drops the holds that the callback no longer confirms. Run it before a share check, or a hold
// left by a database that is gone could still refuse the file.
void pruneHolds(bool (*stillHeld)(const void* holder, const std::wstring& path))
{
    for (auto it = holds().begin(); it != holds().end();)
        it = stillHeld(it->second.holder, it->second.path) ? std::next(it) : holds().erase(it);
}

void releaseFiles(const void* holder)
{
    // erase returns the next entry, so the loop must not advance again after it.
    for (auto it = holds().begin(); it != holds().end();)
        it = it->second.holder == holder ? holds().erase(it) : std::next(it);
}

}  // namespace host::dxf
