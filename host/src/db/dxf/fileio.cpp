// Whole drawing files: reading, saving with a backup, and the sharing rules.
#include "host/db/dxf/fileio.h"

#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/sim/win.h"

namespace host::dxf {
namespace {

// The real path of a Windows path in the host's file sandbox ("" when refused).
std::string realPathOf(const std::wstring& path)
{
    return host::sim::realPath(path.c_str());
}

struct Hold {
    const void* holder;
    int mode;
    std::wstring path;
};

std::multimap<std::wstring, Hold>& holds()
{
    static std::multimap<std::wstring, Hold> h;
    return h;
}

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

std::wstring fullWindowsPath(const wchar_t* path)
{
    std::wstring full = host::sim::fullPath(path ? path : L"");
    return full.empty() && path ? std::wstring(path) : full;
}

std::wstring backupPath(const std::wstring& path)
{
    std::size_t sep = path.find_last_of(L"\\/");
    std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep))
        return path + L".bak";
    return path.substr(0, dot) + L".bak";
}

Acad::ErrorStatus readWholeFile(const wchar_t* path, std::string& bytes)
{
    bytes.clear();
    std::string real = realPathOf(fullWindowsPath(path));
    struct stat st {};
    if (real.empty() || ::stat(real.c_str(), &st) != 0)
        return errno == EACCES ? Acad::eFileAccessErr : Acad::eFileNotFound;
    if (!S_ISREG(st.st_mode))
        return Acad::eFileAccessErr;
    std::FILE* f = std::fopen(real.c_str(), "rb");
    if (!f)
        return Acad::eFileAccessErr;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad || got != bytes.size()) {
        bytes.clear();
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}

Acad::ErrorStatus writeWholeFile(const wchar_t* path, const std::string& bytes, bool keepBackup)
{
    std::wstring full = fullWindowsPath(path);
    std::string real = realPathOf(full);
    if (real.empty() || real.back() == '/')
        return Acad::eFileAccessErr;
    std::string temp = real + ".$qz$";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return Acad::eFileAccessErr;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        return Acad::eFileAccessErr;
    }
    struct stat st {};
    if (keepBackup && ::stat(real.c_str(), &st) == 0) {
        std::string bak = realPathOf(backupPath(full));
        if (std::rename(real.c_str(), bak.c_str()) != 0) {
            std::remove(temp.c_str());
            return Acad::eFileSystemErr;
        }
    }
    if (std::rename(temp.c_str(), real.c_str()) != 0) {
        std::remove(temp.c_str());
        return Acad::eFileSystemErr;
    }
    return Acad::eOk;
}

Acad::ErrorStatus checkShareForRead(const void* holder, const std::wstring& path, int mode)
{
    if (mode != kShDenyNone && mode != kShDenyWrite && mode != kShDenyRead && mode != kShDenyReadWrite)
        return Acad::eInvalidInput;
    auto range = holds().equal_range(shareKey(path));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.holder == holder)
            continue;
        if (deniesRead(it->second.mode) || deniesRead(mode))
            return Acad::eFileSharingViolation;
    }
    return Acad::eOk;
}

Acad::ErrorStatus checkShareForWrite(const void* holder, const std::wstring& path)
{
    auto range = holds().equal_range(shareKey(path));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.holder != holder && deniesWrite(it->second.mode))
            return Acad::eFileSharingViolation;
    return Acad::eOk;
}

void holdFile(const void* holder, const std::wstring& path, int mode)
{
    releaseFiles(holder);
    holds().emplace(shareKey(path), Hold{holder, mode, path});
}

void pruneHolds(bool (*stillHeld)(const void* holder, const std::wstring& path))
{
    for (auto it = holds().begin(); it != holds().end();)
        it = stillHeld(it->second.holder, it->second.path) ? std::next(it) : holds().erase(it);
}

void releaseFiles(const void* holder)
{
    for (auto it = holds().begin(); it != holds().end();)
        it = it->second.holder == holder ? holds().erase(it) : std::next(it);
}

}  // namespace host::dxf
