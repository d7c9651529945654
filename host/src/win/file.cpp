// CFile on the sandbox: Win32 creation dispositions, access and sharing rules, and the
// framework's exceptions for failed reads, writes and seeks.
#include "host/win/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/sim/win.h"
#include "host/win/error.h"
#include "host/win/fileapi.h"
#include "paths.h"

using host::win::detail::ResolvedPath;

namespace {

// What m_hFile points at while a file is open.
struct OpenFile {
    int fd;
    unsigned access;  // 1 read, 2 write
    // The nonzero id from registerOpen. It must go back through unregisterOpen, or the share check
    // would go on counting this file as open.
    unsigned registryId;
    // The resolved path, used to look up injected faults. It is kept apart from m_strFileName,
    // which SetFilePath can change while the file is open.
    std::wstring full;
};

// The cast is valid because Open stores nothing but an OpenFile in m_hFile, and Abort puts
// hFileNull back.
OpenFile* handleOf(HANDLE h)
{
    return h == CFile::hFileNull ? nullptr : static_cast<OpenFile*>(h);
}

// Both separators count, so "C:\dir/a.txt" gives "a.txt". A path that ends in a separator gives an
// empty name.
std::wstring lastComponent(const std::wstring& path)
{
    std::size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

}  // namespace

const HANDLE CFile::hFileNull = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull)
{
    // This local object only carries the details out of Open. What is thrown is a new exception
    // owned by the pool, so it outlives the constructor.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort throws nothing, which a destructor needs. With m_bCloseOnDelete clear, the handle
    // stays open and registered after the object is gone.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// Reports failure by FALSE, the last error and, if given, pError; it does not throw a
// CFileException itself. The previous file is closed even when the new open fails, and from the
// moment the path resolves m_strFileName names the new file.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    auto failWith = [&](DWORD error, const CString& name) {
        SetLastError(error);
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(static_cast<LONG>(error));
            pError->m_lOsError = static_cast<LONG>(error);
            pError->m_strFileName = name;
        }
        return FALSE;
    };
    Abort();  // an open object is closed first, as reopening a handle does
    CString given(lpszFileName);
    ResolvedPath path = host::win::detail::resolve(lpszFileName);
    // There is no full path yet, so the error carries the name as the caller spelled it.
    if (path.error)
        return failWith(path.error, given);
    m_strFileName = CString(path.full);

    unsigned access;
    // The low two bits hold one mode, not a set of flags, so the fourth combination is refused.
    switch (nOpenFlags & 3) {
    case modeRead: access = 1; break;
    case modeWrite: access = 2; break;
    case modeReadWrite: access = 3; break;
    default: return failWith(ERROR_INVALID_PARAMETER, m_strFileName);
    }
    // Uses the bit values of access, but for what others may do: shareDenyWrite gives 1, so others
    // may read and not write, and 0 lets nobody else in.
    unsigned share;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = 1; break;
    case shareDenyRead: share = 2; break;
    case shareDenyNone: share = 3; break;
    default: share = 0; break;  // shareExclusive and shareCompat
    }
    // Asked before the disk is looked at, so an injected fault wins over a missing file or a
    // sharing conflict.
    if (DWORD fault = host::win::detail::takeOpenFault(path.full, access))
        return failWith(fault, m_strFileName);

    bool create = nOpenFlags & modeCreate;
    // modeNoTruncate matters only together with modeCreate; without modeCreate an existing file is
    // never emptied.
    bool truncate = create && !(nOpenFlags & modeNoTruncate);
    struct stat st;
    bool exists = ::stat(path.real.c_str(), &st) == 0;
    // open() would accept a folder for reading, so folders have to be turned away here.
    if (exists && S_ISDIR(st.st_mode))
        return failWith(ERROR_ACCESS_DENIED, m_strFileName);
    if (!exists && !create)
        return failWith(host::win::detail::errorFromErrno(ENOENT, path.real), m_strFileName);

    // The share check comes before anything changes on disk.
    unsigned id = host::win::detail::registerOpen(path.real, {access, share});
    // Id 0 means the registry refused, so there is nothing to undo. Past this point a failure must
    // unregister the id before returning.
    if (id == 0)
        return failWith(ERROR_SHARING_VIOLATION, m_strFileName);
    int flags = (access == 1 ? O_RDONLY : access == 2 ? O_WRONLY : O_RDWR) | O_CLOEXEC;
    if (create)
        flags |= O_CREAT;
    if (truncate)
        flags |= O_TRUNC;
    int fd = ::open(path.real.c_str(), flags, 0644);
    if (fd < 0) {
        // errno is saved first because unregisterOpen may overwrite it.
        int err = errno;
        host::win::detail::unregisterOpen(id);
        return failWith(host::win::detail::errorFromErrno(err, path.real), m_strFileName);
    }
    m_hFile = new OpenFile{fd, access, id, path.full};
    // The last error can be nonzero after a successful open, so callers must judge by the return
    // value and not by GetLastError.
    if (create && exists)
        SetLastError(ERROR_ALREADY_EXISTS);  // the system reports an existing file so
    else
        SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void CFile::Close()
{
    Abort();
}

// Can be called repeatedly: the handle is reset at the end, so a second call finds nothing to do.
// Close can share it because writes go straight to the descriptor and no buffer here needs
// flushing.
void CFile::Abort()
{
    OpenFile* f = handleOf(m_hFile);
    if (!f)
        return;
    ::close(f->fd);
    host::win::detail::unregisterOpen(f->registryId);
    delete f;
    m_hFile = hFileNull;
}

namespace {

// Never returns null. It names invalidFile itself because OsErrorToException would turn
// ERROR_INVALID_HANDLE into fileNotFound.
OpenFile* openOrThrow(HANDLE h, const CString& name)
{
    OpenFile* f = handleOf(h);
    if (!f)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, name);
    return f;
}

}  // namespace

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    // A count of zero succeeds even with a null buffer or without read access, but not on a closed
    // file, which is checked first.
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    if (!(f->access & 1))
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
    std::size_t done = 0;
    char* out = static_cast<char*>(lpBuf);
    // read() may deliver less than asked, so the loop goes on until the count is met or the file
    // ends. With 10 bytes left and nCount 16, it gets 10, then 0, and returns 10. A short result
    // therefore means end of file.
    while (done < nCount) {
        ssize_t n = ::read(f->fd, out + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(ERROR_READ_FAULT, m_strFileName);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    if (!(f->access & 2))
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
    // Checked once per call, before the first byte, so an injected failure leaves the file
    // unchanged.
    if (DWORD fault = host::win::detail::takeWriteFault(f->full))
        CFileException::ThrowOsError(static_cast<LONG>(fault), m_strFileName);
    std::size_t done = 0;
    const char* in = static_cast<const char*>(lpBuf);
    // Either all nCount bytes are written or an exception is thrown. A failure after a partial
    // write leaves the earlier bytes in the file and the position moved.
    while (done < nCount) {
        ssize_t n = ::write(f->fd, in + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(static_cast<LONG>(host::win::detail::errorFromErrno(errno, "")),
                                         m_strFileName);
        }
        done += static_cast<std::size_t>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    LONGLONG base;
    switch (nFrom) {
    case begin: base = 0; break;
    case current: base = ::lseek(f->fd, 0, SEEK_CUR); break;
    // GetLength uses fstat, so finding the end does not move the position; a refused seek leaves
    // it where it was.
    case end: base = static_cast<LONGLONG>(GetLength()); break;
    default: AfxThrowInvalidArgException();
    }
    // In a 100-byte file, -120 from end gives -20 and is refused. The upper test subtracts from
    // INT64_MAX because computing base + lOff first could overflow. A target past the end of the
    // file is allowed.
    if ((lOff < 0 && base + lOff < 0) || (lOff > 0 && base > INT64_MAX - lOff))
        CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
    off_t pos = ::lseek(f->fd, static_cast<off_t>(base + lOff), SEEK_SET);
    if (pos < 0)
        CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    struct stat st;
    if (::fstat(f->fd, &st) != 0)
        CFileException::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    if (!(f->access & 2))
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
    // Growing the file fills the new part with zero bytes.
    if (::ftruncate(f->fd, static_cast<off_t>(dwNewLen)) != 0)
        CFileException::ThrowOsError(static_cast<LONG>(host::win::detail::errorFromErrno(errno, "")),
                                     m_strFileName);
    // The position moves to the new end, as setting the end of file does.
    ::lseek(f->fd, static_cast<off_t>(dwNewLen), SEEK_SET);
}

ULONGLONG CFile::GetPosition() const
{
    OpenFile* f = openOrThrow(m_hFile, m_strFileName);
    return static_cast<ULONGLONG>(::lseek(f->fd, 0, SEEK_CUR));
}

void CFile::Flush()
{
    // A closed file is silently accepted here, whereas Read, Write and Seek throw.
    OpenFile* f = handleOf(m_hFile);
    if (!f)
        return;
    // Flushing a handle without write access is refused by the system.
    if (!(f->access & 2))
        CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
    if (DWORD fault = host::win::detail::takeStepFault(static_cast<int>(host::sim::FileStep::Flush), f->full))
        CFileException::ThrowOsError(static_cast<LONG>(fault), m_strFileName);
    // What was written reaches the disk before Flush returns.
    if (::fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowOsError(static_cast<LONG>(host::win::detail::errorFromErrno(errno, "")),
                                     m_strFileName);
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

CString CFile::GetFileName() const
{
    return CString(lastComponent(m_strFileName.str()));
}

CString CFile::GetFileTitle() const
{
    std::wstring name = lastComponent(m_strFileName.str());
    // Only the last extension is removed: "a.tar.gz" gives "a.tar".
    std::size_t dot = name.rfind(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

// Changes only the name that is reported and put into exceptions; an open descriptor goes on using
// the same file.
void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // The exception names the old file even when the new name caused the refusal.
    if (!MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}
