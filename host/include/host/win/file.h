// The framework's CFile: binary file access through Windows paths, with the Win32
// creation, access and sharing rules.
//
// Paths are Windows paths ("\" and "/" both separate); the host maps drives to folders of
// its sandbox. A CFile owns its open file and closes it when destroyed.
#pragma once

#include "host/win/cstring.h"
#include "host/win/exception.h"
#include "host/win/types.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x00000,
        modeWrite = 0x00001,
        modeReadWrite = 0x00002,
        shareCompat = 0x00000,  // as shareExclusive
        shareExclusive = 0x00010,
        shareDenyWrite = 0x00020,
        shareDenyRead = 0x00030,
        shareDenyNone = 0x00040,
        modeNoInherit = 0x00080,
        modeCreate = 0x01000,
        modeNoTruncate = 0x02000,
        typeText = 0x04000,   // no effect on CFile: always binary
        typeBinary = 0x08000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    // Opens as Open does; throws a CFileException* on failure.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens the file. modeCreate alone creates or truncates; modeCreate|modeNoTruncate
    // opens or creates without truncating; without modeCreate the file must exist. The
    // share mode (shareExclusive when none is given) must agree with every other open of
    // the file. FALSE on failure, with *pError (when given) set to the cause, the Win32
    // error and the file name; the object then stays closed.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Closes the file; nothing when it is not open.
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    // Reads up to nCount bytes at the position; answers the bytes read (0 at the end).
    // Throws a CFileException* when the file is not open or not open for reading.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes at the position or throws a CFileException* (not open for
    // writing, disk full).
    virtual void Write(const void* lpBuf, UINT nCount);
    // Moves the position (bytes) relative to begin, current or end; answers the new
    // position. A position before the start throws (badSeek) and leaves it unchanged.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();

    // The full Windows path of the open (or last opened) file; its name; its name
    // without extension.
    virtual CString GetFilePath() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    // Delete and rename a file; throw a CFileException* on failure (missing file, file
    // open, target exists).
    static void Remove(LPCTSTR lpszFileName);
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

    // The open file (hFileNull when closed); owned by this object.
    HANDLE m_hFile;

protected:
    BOOL m_bCloseOnDelete = TRUE;
    CString m_strFileName;
};
