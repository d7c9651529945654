// The framework's exceptions: CException, CFileException and CInvalidArgException.
//
// The host throws them as pointers, as the framework does (`throw e` with e a
// CException*). A thrown exception is owned by the host: the catcher may call Delete()
// to free it at once; otherwise the host frees it at the next session reset or at exit,
// so a catch-all handler that drops the pointer leaks nothing.
#pragma once

#include "host/win/cstring.h"
#include "host/win/types.h"

typedef UINT* PUINT;

class CException {
public:
    CException() = default;
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;
    virtual ~CException() = default;

    // Frees the exception when it is the host's or was made with auto-delete; else nothing.
    void Delete();
    // Copies the message (at most nMaxError characters with the terminator); FALSE when
    // there is no message or no buffer. pnHelpContext, when given, is set to 0.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    // Shows the message in a message box; answers the box's answer.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

protected:
    BOOL m_bAutoDelete = TRUE;
};

class CInvalidArgException : public CException {
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr);

    // The cause for a Win32 error code (genericException for codes it does not know).
    static int OsErrorToException(LONG lOsError);
    // Throws a host-owned CFileException for the error.
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Throw host-owned exceptions (see above).
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowInvalidArgException();
