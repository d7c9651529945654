// The error log: one time-stamped line per message in "QzError.log".
#include "companion/Telvance.h"

#include <mutex>

#include "host/win/time.h"
#include "textfile.h"

const wchar_t* const QZERROR::kLogFileName = L"QzError.log";

namespace {
std::mutex g_logLock;
CString& logFolder()
{
    static auto* folder = new CString;
    return *folder;
}
}  // namespace

CString QZERROR::GetErrorLogPath()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    const CString& folder = logFolder();
    if (folder.IsEmpty())
        return CString(kLogFileName);
    const wchar_t last = folder[folder.GetLength() - 1];
    if (last == L'\\' || last == L'/')
        return folder + kLogFileName;
    return folder + L"\\" + kLogFileName;
}

void QZERROR::SetErrorLogDir(CString folder)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    logFolder() = folder;
}

int QZERROR::PrintInfo(CString message, unsigned long level)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString line;
    line.Format(L"%d.%d.%d %d:%d:%d [%I64u] %s\r\n", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, static_cast<unsigned long long>(level), message.GetString());
    return companion::detail::appendTextFile(GetErrorLogPath(), line.str()) ? 1 : 0;
}
