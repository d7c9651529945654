// Win32 file-system functions on the sandbox.
#include "host/win/fileapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/sim/win.h"
#include "paths.h"

namespace fs = std::filesystem;
using host::win::detail::ResolvedPath;
using host::win::detail::resolve;

namespace {

// Returns FALSE so that a caller can set the error and leave in one statement; in functions
// returning bool it converts to false.
BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Copies text with the Win32 count rules (see GetCurrentDirectoryW).
DWORD copyOut(const std::wstring& text, DWORD size, LPWSTR buffer)
{
    // The result has two meanings. "C:\Temp" has 7 characters: a size of 7 writes nothing and
    // returns 8, the room needed with the terminator, while a size of 8 copies it and returns 7.
    if (!buffer || size < text.size() + 1)
        return static_cast<DWORD>(text.size() + 1);
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// stat of a resolved path; false with the last error set when it does not exist.
bool statOf(const ResolvedPath& p, struct stat& st)
{
    if (p.error)
        return fail(p.error);
    if (::stat(p.real.c_str(), &st) != 0)
        return fail(host::win::detail::errorFromErrno(errno, p.real));
    return true;
}

using host::sim::FileStep;

// An injected fault for the step on the path, set as the last error.
bool stepFails(FileStep step, const ResolvedPath& p)
{
    // Move, link and copy ask for this after their own checks and just before touching the disk,
    // so a call refused earlier never asks for the fault.
    DWORD fault = host::win::detail::takeStepFault(static_cast<int>(step), p.full);
    if (fault)
        SetLastError(fault);
    return fault != 0;
}

// Puts the folder holding a real path on the disk, so a rename in it is kept.
void syncFolderOf(const std::string& real)
{
    // "/a/b.txt" gives "/a". For "/b.txt" the cut is at 0 and would leave an empty string, so the
    // root is named outright.
    const std::size_t cut = real.find_last_of('/');
    const std::string folder = cut == std::string::npos || cut == 0 ? std::string("/") : real.substr(0, cut);
    // Best effort: the rename has already happened, so a folder that cannot be opened or synced is
    // not reported.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The two ends of a copy or a link: the existing file (a file, not a folder) and the new
// name, with whether something stands at the new name already (and its stat). False with
// the last error set where either end is refused.
bool fileAndNewName(LPCWSTR existing, LPCWSTR newName, ResolvedPath& from, ResolvedPath& to, struct stat& toSt,
                    bool& toExists)
{
    // The existing file is checked first, so its error is the one reported when both names are
    // bad.
    from = resolve(existing);
    struct stat st;
    if (!statOf(from, st))
        return false;
    if (S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    to = resolve(newName);
    if (to.error)
        return fail(to.error);
    // toSt is filled only when toExists comes out true; callers must test that before reading it.
    toExists = ::stat(to.real.c_str(), &toSt) == 0;
    return true;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
    struct stat st;
    if (!statOf(resolve(lpFileName), st))
        return INVALID_FILE_ATTRIBUTES;
    // Only these two values are produced; permissions and other properties of the real file are
    // not reflected.
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
}

BOOL PathFileExistsW(LPCWSTR pszPath)
{
    // Folders count as existing too. When the answer is FALSE, the last error set by the lookup
    // remains and tells why.
    return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    ResolvedPath p = resolve(lpPathName);
    if (p.error)
        return fail(p.error);
    // mkdir() makes a single level, so ENOENT means that the parent is missing, which Win32
    // reports as a path error and not as a missing file.
    if (::mkdir(p.real.c_str(), 0755) != 0)
        return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : host::win::detail::errorFromErrno(errno, p.real));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName)
{
    ResolvedPath p = resolve(lpPathName);
    struct stat st;
    if (!statOf(p, st))
        return FALSE;
    if (!S_ISDIR(st.st_mode))
        return fail(ERROR_DIRECTORY);
    // A root such as "C:\" has three characters, and any folder below it has a longer path.
    if (p.full.size() <= 3)  // a drive root
        return fail(ERROR_ACCESS_DENIED);
    if (::rmdir(p.real.c_str()) != 0)
        return fail(host::win::detail::errorFromErrno(errno, p.real));
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
    ResolvedPath p = resolve(lpFileName);
    struct stat st;
    if (!statOf(p, st))
        return FALSE;
    if (S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    // Files opened through CFile are never shared for deletion.
    if (host::win::detail::isOpen(p.real))
        return fail(ERROR_SHARING_VIOLATION);
    // unlink() would remove the name of a file that is still open, so the refusal above is what
    // gives the Windows behaviour.
    if (::unlink(p.real.c_str()) != 0)
        return fail(host::win::detail::errorFromErrno(errno, p.real));
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags)
{
    // Unknown flags are refused before either path is looked at.
    if (dwFlags & ~static_cast<DWORD>(MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
        return fail(ERROR_INVALID_PARAMETER);
    ResolvedPath from = resolve(lpExistingFileName);
    struct stat st;
    if (!statOf(from, st))
        return FALSE;
    ResolvedPath to = resolve(lpNewFileName);
    if (to.error)
        return fail(to.error);
    struct stat st2;
    if (::stat(to.real.c_str(), &st2) == 0) {
        // rename() replaces an existing file without asking, so the rule that a replacement must
        // be requested has to be enforced here.
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING))
            return fail(ERROR_ALREADY_EXISTS);
        // Even with the replace flag, only a file may take the place of a file.
        if (S_ISDIR(st2.st_mode) || S_ISDIR(st.st_mode))
            return fail(ERROR_ACCESS_DENIED);
        // When both names lead to the same file, the check of the source below covers it.
        if (to.real != from.real && host::win::detail::isOpen(to.real))
            return fail(ERROR_SHARING_VIOLATION);
    }
    if (host::win::detail::isOpen(from.real))
        return fail(ERROR_SHARING_VIOLATION);
    if (stepFails(FileStep::Move, to))
        return FALSE;
    // rename() replaces the new name in one step: at every moment the name is either the
    // old file or the moved one.
    if (::rename(from.real.c_str(), to.real.c_str()) != 0)
        return fail(host::win::detail::errorFromErrno(errno, to.real));
    // Comes after the rename, so that the new directory entry is what gets synced.
    if (dwFlags & MOVEFILE_WRITE_THROUGH)
        syncFolderOf(to.real);
    return TRUE;
}

// With no flags an existing target gives ERROR_ALREADY_EXISTS, which CFile::Rename then throws as
// accessDenied.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName)
{
    return MoveFileExW(lpExistingFileName, lpNewFileName, 0);
}

BOOL CreateHardLinkW(LPCWSTR lpFileName, LPCWSTR lpExistingFileName, LPSECURITY_ATTRIBUTES)
{
    ResolvedPath from, to;
    struct stat st2;
    bool exists = false;
    // The new name comes first in this function's parameters, the reverse of CopyFileW, so the two
    // are swapped for the helper.
    if (!fileAndNewName(lpExistingFileName, lpFileName, from, to, st2, exists))
        return FALSE;
    if (exists)
        return fail(ERROR_ALREADY_EXISTS);
    if (stepFails(FileStep::Link, to))
        return FALSE;
    if (::link(from.real.c_str(), to.real.c_str()) != 0)
        return fail(host::win::detail::errorFromErrno(errno, to.real));
    return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists)
{
    ResolvedPath from, to;
    struct stat st2;
    bool exists = false;
    if (!fileAndNewName(lpExistingFileName, lpNewFileName, from, to, st2, exists))
        return FALSE;
    // The code differs from the ERROR_ALREADY_EXISTS that moves and links give for the same
    // situation.
    if (exists && bFailIfExists)
        return fail(ERROR_FILE_EXISTS);
    // Overwriting is allowed only for a file that CFile does not hold open. An open source is not
    // refused.
    if (exists && (S_ISDIR(st2.st_mode) || host::win::detail::isOpen(to.real)))
        return fail(S_ISDIR(st2.st_mode) ? ERROR_ACCESS_DENIED : ERROR_SHARING_VIOLATION);
    if (stepFails(FileStep::Copy, to))
        return FALSE;
    // With an error_code the copy reports failure through ec; the other overload would throw a C++
    // exception through a Win32-style function.
    std::error_code ec;
    fs::copy_file(from.real, to.real, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return fail(host::win::detail::errorFromErrno(ec.value(), to.real));
    return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    return copyOut(host::win::detail::currentDirectory(), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName)
{
    ResolvedPath p = resolve(lpPathName);
    struct stat st;
    if (!statOf(p, st))
        return FALSE;
    if (!S_ISDIR(st.st_mode))
        return fail(ERROR_DIRECTORY);
    // currentDirectory() returns a reference, so this assignment is the change itself. The
    // resolved full path is stored, not the caller's spelling, and the process's own working
    // directory is left alone.
    host::win::detail::currentDirectory() = p.full;
    return TRUE;
}

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart)
{
    ResolvedPath p = resolve(lpFileName);
    if (p.error) {
        SetLastError(p.error);
        return 0;
    }
    std::wstring full = p.full;
    std::wstring given(lpFileName);
    wchar_t lastChar = given.back();
    // Puts back a closing separator that the resolved path lacks: "C:\dir\" resolved to "C:\dir"
    // gets it again, while the root "C:\" already ends in one and is not doubled.
    if ((lastChar == L'\\' || lastChar == L'/') && full.back() != L'\\')
        full += L'\\';
    DWORD n = copyOut(full, nBufferLength, lpBuffer);
    // Equality means that the text was copied, since a short buffer returns size + 1. Otherwise
    // lpBuffer holds no path to point into, and *lpFilePart is left untouched.
    if (lpFilePart && n == full.size()) {
        // In "C:\dir\a.txt" the last backslash is at 6, so the file part starts at lpBuffer + 7. A
        // path ending in a backslash has no file part and gives null.
        std::size_t at = full.rfind(L'\\');
        *lpFilePart = (at + 1 < full.size()) ? lpBuffer + at + 1 : nullptr;
    }
    return n;
}

// ---- simulation helpers -------------------------------------------------------------

namespace host::sim {

// Reads around CFile: no share check is made and no open fault is asked for, so a test can look at
// a file that is held open. On failure bytes keeps its old content.
bool readFile(const wchar_t* windowsPath, std::string& bytes)
{
    ResolvedPath p = resolve(windowsPath);
    if (p.error)
        return false;
    std::ifstream in(p.real, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const wchar_t* windowsPath, const std::string& bytes)
{
    ResolvedPath p = resolve(windowsPath);
    if (p.error)
        return false;
    // The stream creates a missing file but not a missing folder, so this has to come before it is
    // opened.
    host::win::detail::ensureFolderOf(windowsPath);
    // Existing content is replaced, and binary mode keeps the bytes exactly as given.
    std::ofstream out(p.real, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace host::sim
