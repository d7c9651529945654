// Whole-file text access through the host's CFile.
#include "textfile.h"

#include <vector>

#include "host/win/codepage.h"
#include "host/win/fileapi.h"
#include "host/win/file.h"

namespace companion::detail {

namespace {

std::wstring fromBytes(UINT codePage, const char* bytes, int count)
{
    if (count <= 0)
        return {};
    const int needed = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring text(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, bytes, count, &text[0], needed);
    return text;
}

// Appends the bytes at the end of the file, creating it when missing.
bool appendBytes(const CString& path, const std::string& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite))
        return false;
    try {
        file.SeekToEnd();
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return false;
    }
    return true;
}

// Replaces the file with the bytes so that the path always holds the old file or the
// new one, whole: the bytes go to a temporary file beside it, are flushed to the disk,
// and the temporary file is renamed over the old one in one step. A path that may not be
// written (read-only, locked, a folder that refuses it) is refused before any text is
// written; a file made there only for that check is removed again when the save fails.
bool replaceBytes(const CString& path, const std::string& bytes)
{
    const bool existed = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    {
        CFile probe;
        if (!probe.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyNone))
            return false;
        probe.Close();
    }
    const CString temp = path + L".$qz$";
    auto failed = [&] {
        DeleteFileW(temp);
        if (!existed)
            DeleteFileW(path);
        return false;
    };
    CFile file;
    if (!file.Open(temp, CFile::modeWrite | CFile::modeCreate | CFile::shareExclusive))
        return failed();
    try {
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Flush();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return failed();
    }
    if (!MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failed();
    return true;
}

}  // namespace

std::string toAnsi(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int count = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string bytes(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), count, &bytes[0], needed, nullptr, nullptr);
    return bytes;
}

bool readTextFile(const CString& path, std::wstring& text)
{
    text.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    std::string bytes;
    try {
        char buffer[4096];
        for (;;) {
            const UINT got = file.Read(buffer, sizeof buffer);
            if (got == 0)
                break;
            bytes.append(buffer, got);
        }
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return false;
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = fromBytes(CP_UTF8, bytes.data() + 3, static_cast<int>(bytes.size() - 3));
    else
        text = fromBytes(CP_ACP, bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

bool writeTextFile(const CString& path, const std::wstring& text)
{
    return replaceBytes(path, toAnsi(text));
}

bool appendTextFile(const CString& path, const std::wstring& text)
{
    return appendBytes(path, toAnsi(text));
}

}  // namespace companion::detail
