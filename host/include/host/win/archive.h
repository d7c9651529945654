// The framework's CArchive: the binary stream that Serialize functions store to and load
// from, over a CFile (a memory file included), and CArchiveException.
//
// Numbers are stored little-endian at their Windows widths: bool and BYTE and char as one
// byte, short, WORD and wchar_t as two (a wchar_t outside 16 bits keeps its low 16), int,
// UINT, float as four, 64-bit integers and double as eight. A CString is stored as the
// framework stores wide text: the 0xFF 0xFFFE mark, the length in UTF-16 units (one byte
// below 0xFF, else 0xFF and two bytes below 0xFFFE, else 0xFF 0xFFFF and four bytes), then
// the UTF-16 units; loading also takes narrow text (no mark), converted from the thread's
// ANSI code page.
//
// An archive stores or loads, never both: Read or a load on a storing archive throws a
// CArchiveException* (writeOnly), Write or a store on a loading one throws readOnly; a
// load past the end of the file throws endOfFile. Storing is buffered: Flush or Close
// writes to the file (the destructor closes an archive that is still open, unless it was
// made with bNoFlushOnDelete). The archive never closes or owns its file.
#pragma once

#include <vector>

#include "host/win/cstring.h"
#include "host/win/exception.h"
#include "host/win/file.h"
#include "host/win/types.h"

class CArchiveException : public CException {
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

// Throws a host-owned CArchiveException (see exception.h on ownership).
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // pFile stays the caller's and must outlive the archive. nBufSize: bytes buffered
    // between the archive and the file (at least 128 are used); lpBuf is not used.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: TRUE when every byte read ahead has been handed out; storing: TRUE when
    // nothing waits to be written.
    BOOL IsBufferEmpty() const;
    // The file, or null once closed.
    CFile* GetFile() const { return m_pFile; }

    // Loading: up to nMax bytes; answers how many were there (fewer only at the end).
    UINT Read(void* lpBuf, UINT nMax);
    // Storing: all nMax bytes.
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffered bytes to the file and flushes it. Loading: drops
    // the bytes read ahead and moves the file back to the archive's position.
    void Flush();
    // Flush, then detaches from the file (which stays open).
    void Close();
    // Detaches without writing what is buffered; never throws.
    void Abort();

    CArchive& operator<<(bool b);
    CArchive& operator<<(char ch);
    CArchive& operator<<(signed char ch);
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(short w);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(wchar_t ch);
    CArchive& operator<<(int i);
    CArchive& operator<<(UINT u);
    CArchive& operator<<(long l);
    CArchive& operator<<(unsigned long l);
    CArchive& operator<<(long long l);
    CArchive& operator<<(unsigned long long l);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(bool& b);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(signed char& ch);
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(short& w);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(int& i);
    CArchive& operator>>(UINT& u);
    CArchive& operator>>(long& l);
    CArchive& operator>>(unsigned long& l);
    CArchive& operator>>(long long& l);
    CArchive& operator>>(unsigned long long& l);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

private:
    void Need(void* out, UINT size);
    void Put(const void* in, UINT size);
    void FillBuffer();
    CString Name() const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;  // storing: bytes not yet written; loading: bytes read ahead
    std::size_t m_nRead = 0;      // loading: bytes of m_buffer already handed out
    std::size_t m_nBufSize;
};

CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);
