// The framework's CMemFile: a CFile whose bytes live in memory.
//
// A memory file made with a grow size owns its memory, grows it by that many bytes at a
// time (rounded up to what a write needs) and frees it when closed or destroyed. One made
// over the caller's buffer (or given one with Attach) reads and writes that buffer; with
// a grow size of 0 it cannot grow, and a write past its end throws a CFileException*
// (diskFull) and writes nothing. Detach hands the memory to the caller, who frees it with
// free() when the file owned it.
#pragma once

#include "host/win/file.h"

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Uses the caller's buffer (the file's length becomes nBufferSize when nGrowBytes is
    // 0, else 0); memory the file held before is freed.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands out the memory and leaves the file empty.
    BYTE* Detach();

    // Open has no meaning for a memory file: FALSE, with *pError set to genericException.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Frees the memory it owns and empties the file.
    void Close() override;
    void Abort() override;
    // Reads up to nCount bytes at the position; answers the bytes read (0 at the end).
    UINT Read(void* lpBuf, UINT nCount) override;
    // Writes at the position, growing the file (a gap left by a seek is zero-filled).
    void Write(const void* lpBuf, UINT nCount) override;
    // A position before the start throws (badSeek); past the end is allowed.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;

private:
    void GrowTo(SIZE_T size);
    void Free();

    UINT m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;
};
