// The command log singleton and the catch-all logger.
#include <vector>

#include <companion/QZBaseOpr.h>
#include <companion/Telvance.h>
#include <host/arx.h>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzModule.h"
#include "QzModuleName.h"

namespace {

// The longest text one formatted log message keeps, in characters.
constexpr int kMaxMessageChars = 10239;

CString FormatMessageV(const wchar_t* format, va_list args)
{
    CString text;
    if (format)
        text.FormatV(format, args);
    if (text.GetLength() > kMaxMessageChars)
        text = text.Left(kMaxMessageChars);
    return text;
}

// "%d.%d.%d %d:%d:%d...%s \r\n" with the local time; a time that cannot be converted
// prints as 0.0.0 -1:-1:-1.
CString StampLine(const CString& text)
{
    const CTime now = CTime::GetCurrentTime();
    CString line;
    line.Format(L"%d.%d.%d %d:%d:%d...%s \r\n", now.GetYear(), now.GetMonth(), now.GetDay(),
                now.GetHour(), now.GetMinute(), now.GetSecond(), (const wchar_t*)text);
    return line;
}

// The line in the thread's ANSI code page, without the terminating zero. False when it
// cannot be converted; nothing is written then.
bool ToAnsi(const CString& line, std::vector<char>& bytes)
{
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, line, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    const int written =
        WideCharToMultiByte(CP_THREAD_ACP, 0, line, -1, bytes.data(), size, nullptr, nullptr);
    if (written <= 0)
        return false;
    bytes.resize(static_cast<size_t>(written - 1));
    return true;
}

// Appends the bytes at the end of an opened file and closes it.
int WriteAtEnd(CFile& file, const std::vector<char>& bytes)
{
    file.SeekToEnd();
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
    return 1;
}

}  // namespace

namespace QzCls::oth {

CErrLog* CErrLog::s_pInstance = nullptr;

CErrLog::CErrLog() : m_bEnabled(1) {}

CErrLog::~CErrLog() = default;

CErrLog::CErrLog(const CErrLog& other) : m_bEnabled(other.m_bEnabled), m_strLogDir(other.m_strLogDir) {}

CErrLog& CErrLog::operator=(const CErrLog& other)
{
    m_bEnabled = other.m_bEnabled;
    m_strLogDir = other.m_strLogDir;
    return *this;
}

CErrLog* CErrLog::Instance()
{
    if (!s_pInstance)
        s_pInstance = static_cast<CErrLog*>(
            CQZMemoryManager::Instance()->AddMemoryInfo(new CErrLog, __FILE__, __LINE__));
    return s_pInstance;
}

void CErrLog::Release()
{
    if (!s_pInstance)
        return;
    CQZMemoryManager::Instance()->RemoveMemoryInfo(s_pInstance, __FILE__, __LINE__);
    delete s_pInstance;
    s_pInstance = nullptr;
}

CString CErrLog::GetQZAppPath()
{
    try {
        if (!m_strLogDir.IsEmpty())
            return m_strLogDir + L"\\";

        const CString path = QzFun::oth::ModuleFileName(QzFun::oth::GetModuleInstance());
        const int slash = path.ReverseFind(L'\\');
        return slash < 0 ? CString() : path.Left(slash + 1);
    } catch (...) {
        AfxMessageBox(L"文件路径获取出错");
        return CString();
    }
}

void CErrLog::SetErrorLogDir(CString folder)
{
    m_strLogDir = folder;
    QZERROR::SetErrorLogDir(folder);
    CFile file;
    if (file.Open(GetQZAppPath() + L"CurCMD.log", CFile::modeCreate | CFile::modeWrite))
        file.Close();
}

int CErrLog::PrintErrorMsg(CString text, unsigned long level)
{
    if (!m_bEnabled)
        return 1;
    return QZERROR::PrintInfo(text, level);
}

int CErrLog::PrintCmdMsg(CString text)
{
    return AppendToLog(L"CMD.log", text);
}

int CErrLog::PrintCurCmdMsg(CString text)
{
    return AppendToLog(L"CurCMD.log", text);
}

int CErrLog::AppendToLog(const wchar_t* fileName, const CString& text)
{
    if (!m_bEnabled)
        return 1;
    std::vector<char> bytes;
    if (!ToAnsi(StampLine(CString(L"当前命令:") + text), bytes))
        return 0;

    const CString path = GetQZAppPath() + fileName;
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        file.Close();
    } else {
        // The probe can fail on a file that exists (it may be locked for reading); the
        // creation therefore never truncates, so the log is never emptied.
        if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite))
            return 0;
        file.Close();
    }
    if (!file.Open(path, CFile::modeWrite | CFile::shareDenyNone))
        return 0;
    return WriteAtEnd(file, bytes);
}

int CErrLog::PrintLogMsg(const CString& fileName, const CString& text)
{
    if (!m_bEnabled)
        return 1;
    std::vector<char> bytes;
    if (!ToAnsi(StampLine(text), bytes))
        return 0;
    CFile file;
    if (!file.Open(GetQZAppPath() + fileName,
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone))
        return 0;
    return WriteAtEnd(file, bytes);
}

}  // namespace QzCls::oth

int QzAcutPrintfErrMsg(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const CString text = FormatMessageV(format, args);
    va_end(args);
    QzCls::oth::CErrLog::Instance()->PrintCmdMsg(text);
    return RTNORM;
}

int QzAcutPrintfPromp(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const CString text = FormatMessageV(format, args);
    va_end(args);
    return acutPrintf(L"%s", (const wchar_t*)text);
}

namespace QzFun::oth {

int QzAcutPrintf(QZE::eErrorLevel_T, const wchar_t*, ...)
{
    return 0;
}

int QzAcutPrintf(const wchar_t*, ...)
{
    return 0;
}

}  // namespace QzFun::oth
