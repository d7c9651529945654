// CMemFile: a CFile over memory the file owns or the caller lends.
#include "host/win/memfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/win/error.h"

// Serves file reads, writes and seeks from one block of memory, with separate counts for its
// capacity, the file's length and the current position. m_bAutoDelete tells whether the block is
// the file's own to free or belongs to the caller. Write and SetLength get their room from GrowTo,
// which may replace the block and take ownership, while Free returns the object to an empty file
// that owns its memory.
CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Free(); }

// Keeps m_nGrowBytes, so a growable file can be written again after Close. Repeated calls do no
// harm, because freeing a null pointer does nothing.
void CMemFile::Free()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Free();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // Without growth the buffer counts as existing content; with growth it is only room to write
    // into. Attaching 100 bytes gives length 100 for nGrowBytes 0, but length 0 for nGrowBytes 16.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* memory = m_lpBuffer;
    // Clearing the pointer first keeps Free from releasing the block, which now belongs to the
    // caller. Free also zeroes the length, so read GetLength before detaching.
    m_lpBuffer = nullptr;
    m_bAutoDelete = FALSE;
    Free();
    return memory;
}

BOOL CMemFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError)
{
    if (pError) {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = ERROR_INVALID_FUNCTION;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

void CMemFile::Close() { Free(); }

void CMemFile::Abort() { Free(); }

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position past the end is legal after Seek; stopping here keeps the subtraction below from
    // wrapping. With length 10 and position 7, a request for 8 bytes returns 3.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const SIZE_T n = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

// Makes room for size bytes. A file over the caller's buffer that may grow moves into
// memory of its own, so the caller's buffer is never reallocated.
void CMemFile::GrowTo(SIZE_T size)
{
    if (size <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    const SIZE_T step = m_nGrowBytes;
    if (size > SIZE_MAX - step)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    // Rounds up to a whole number of steps: size 1025 with step 1024 gives 2048. The check above
    // keeps the sum from overflowing.
    const SIZE_T capacity = (size + step - 1) / step * step;
    BYTE* memory = nullptr;
    if (m_bAutoDelete) {
        memory = static_cast<BYTE*>(std::realloc(m_lpBuffer, capacity));
    } else {
        memory = static_cast<BYTE*>(std::malloc(capacity));
        if (memory && m_nFileSize)
            std::memcpy(memory, m_lpBuffer, m_nFileSize);
    }
    // A failed realloc leaves the old block intact, and the members are not yet changed, so the
    // file keeps its contents when this throws.
    if (!memory)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    m_lpBuffer = memory;
    m_nBufferSize = capacity;
    m_bAutoDelete = TRUE;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    if (m_nPosition > SIZE_MAX - nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    const SIZE_T end = m_nPosition + nCount;
    GrowTo(end);
    // Zeroes the gap left by a seek past the end: with length 10 and position 20, writing 4 bytes
    // clears bytes 10 to 19 and makes the length 24.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize)
        m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = 0;
    switch (nFrom) {
    case begin: base = 0; break;
    case current: base = static_cast<LONGLONG>(m_nPosition); break;
    case end: base = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    // Refuses a target below zero or beyond INT64_MAX. A target past the end is accepted and does
    // not change the length.
    if ((lOff < 0 && base + lOff < 0) || (lOff > 0 && base > INT64_MAX - lOff))
        CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK);
    m_nPosition = static_cast<SIZE_T>(base + lOff);
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    const SIZE_T size = static_cast<SIZE_T>(dwNewLen);
    GrowTo(size);
    // Clears the added range, which may hold uninitialized memory or bytes left from before an
    // earlier shrink; shrinking keeps the block.
    if (size > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, size - m_nFileSize);
    m_nFileSize = size;
    if (m_nPosition > size)
        m_nPosition = size;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

void CMemFile::Flush() {}
