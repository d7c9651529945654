// The command log and the catch-all logger.
//
// Every guarded function of the library reports a caught exception through
// QzAcutPrintfErrMsg, which appends a time-stamped line to "CMD.log" in the log folder
// and shows nothing. The log folder is the module's own folder unless a caller set one
// with CErrLog::SetErrorLogDir. Lines are written in the thread's ANSI code page; files
// are opened, appended to and closed per message, never truncated by a print.
#pragma once

#include <host/afx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzCls::oth {

class QZBASE_API CErrLog {
public:
    // The singleton, created (and registered with the allocation tracker) on first use.
    static CErrLog* Instance();
    // Deletes the singleton; a later Instance() creates it anew. Nothing when absent.
    static void Release();

    CErrLog(const CErrLog& other);
    CErrLog& operator=(const CErrLog& other);

    // Sets the log folder (empty: back to the module's folder), passes it on to the
    // error log and empties "CurCMD.log" there.
    void SetErrorLogDir(CString folder);
    // Hands the text to the error log; its result, or 1 while printing is disabled.
    int PrintErrorMsg(CString text, unsigned long level);
    // Appends one line "当前命令:<text>" to "CMD.log"; 1 written, 0 not.
    int PrintCmdMsg(CString text);
    // The same for "CurCMD.log".
    int PrintCurCmdMsg(CString text);
    // Appends one plain line to the named file in the log folder; 1 written, 0 not.
    int PrintLogMsg(const CString& fileName, const CString& text);

private:
    CErrLog();
    virtual ~CErrLog();

    // The log folder with its trailing backslash; empty when it cannot be found.
    CString GetQZAppPath();
    int AppendToLog(const wchar_t* fileName, const CString& text);

    int m_bEnabled;
    CString m_strLogDir;

    static CErrLog* s_pInstance;
};

}  // namespace QzCls::oth

// Formats with the wide printf rules (at most 10239 characters are kept) and appends
// the text to the command log. Always RTNORM (5100): a logging failure never reaches
// the caller.
QZBASE_API int QzAcutPrintfErrMsg(const wchar_t* format, ...);
// Formats the same way and prints the text on the host command line; the result of
// acutPrintf.
QZBASE_API int QzAcutPrintfPromp(const wchar_t* format, ...);

namespace QzFun::oth {
// The library's everyday debug print, switched off: 0 at once, nothing shown, the
// arguments not read.
QZBASE_API int QzAcutPrintf(QZE::eErrorLevel_T level, const wchar_t* format, ...);
QZBASE_API int QzAcutPrintf(const wchar_t* format, ...);
}  // namespace QzFun::oth
