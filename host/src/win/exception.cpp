// The framework's exceptions and the host's pool of thrown ones.
#include "host/win/exception.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <mutex>
#include <vector>

#include "host/sim/sim.h"
#include "host/win/archive.h"
#include "host/win/error.h"
#include "host/win/msgbox.h"

namespace {

// Exceptions the host has thrown and still owns.
struct Pool {
    // Held for each access to items: in throwOwned, in Delete and in the reset handler.
    std::mutex lock;
    std::vector<std::unique_ptr<CException>> items;
};

// The pool is a local static, built on the first call, so it is ready even when another file's
// static initialiser throws or registers something first.
Pool& pool()
{
    static Pool p;
    return p;
}

// Runs during static initialisation, so the reset handler is in place without an explicit call.
// The initialiser exists for its side effect; the bool only gives it something to initialise.
const bool registered = [] {
    pool();
    host::sim::onReset(0, [] {
        // The exceptions are swapped out under the lock and destroyed when old leaves scope, after
        // the lock is released. A destructor that reached pool().lock while it was held would
        // deadlock, since std::mutex is not recursive. Pointers to pooled exceptions dangle after
        // a reset.
        std::vector<std::unique_ptr<CException>> old;
        {
            std::lock_guard<std::mutex> g(pool().lock);
            old.swap(pool().items);
        }
    });
    return true;
}();

// Throws with the exception's own type, so `catch (CFileException*)` matches.
template <class E>
[[noreturn]] void throwOwned(E* e)
{
    {
        // The pool takes ownership before the throw, so a handler may catch the pointer and simply
        // drop it: the object then lives until Delete or the next reset.
        std::lock_guard<std::mutex> g(pool().lock);
        pool().items.emplace_back(e);
    }
    throw e;
}

// Cuts the text to fit and still returns TRUE, so a caller is not told of a cut. With size 6,
// "Invalid argument." is stored as "Inval" plus the terminator.
BOOL copyMessage(const std::wstring& text, LPTSTR out, UINT size, PUINT help)
{
    if (help)
        *help = 0;
    // Refusing size 0 also keeps size - 1 below from wrapping round to a huge unsigned count.
    if (!out || size == 0)
        return FALSE;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = L'\0';
    return TRUE;
}

// The message with %1 replaced by the file's name ("an unnamed file" without one), its
// first letter in capitals when the name opens it.
std::wstring withFileName(const wchar_t* message, const CString& fileName)
{
    std::wstring text = message;
    const std::wstring name = fileName.IsEmpty() ? L"an unnamed file" : fileName.str();
    // Only the first %1 is replaced, and the inserted name is not searched again, so a file name
    // that itself contains %1 is kept as it is.
    const std::size_t at = text.find(L"%1");
    if (at != std::wstring::npos)
        text.replace(at, 2, name);
    if (!text.empty() && text[0] == L'a' && at == 0)
        text[0] = L'A';
    return text;
}

}  // namespace

// Ends the life of a caught exception. One found in the pool is destroyed whatever m_bAutoDelete
// says; one outside it is deleted only when that flag is set. The caller must not touch the
// pointer afterwards.
void CException::Delete()
{
    // Declared outside the locked block so that the object, which is this one, is destroyed at the
    // end of the function with the lock already released.
    std::unique_ptr<CException> owned;
    {
        std::lock_guard<std::mutex> g(pool().lock);
        auto& items = pool().items;
        auto it = std::find_if(items.begin(), items.end(), [this](const auto& p) { return p.get() == this; });
        if (it != items.end()) {
            owned = std::move(*it);
            items.erase(it);
        }
    }
    if (!owned && m_bAutoDelete)
        delete this;
}

// The base class has no text to give. It still leaves an empty string and a zero help context, so
// a caller that ignores the FALSE reads defined values.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = L'\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    (void)nMessageID;
    // Texts longer than 511 characters are cut by copyMessage, which still counts as success, so
    // the fallback appears only when GetErrorMessage returns FALSE.
    wchar_t text[512];
    if (!GetErrorMessage(text, 512))
        std::wcscpy(text, L"No error message is available.");
    return AfxMessageBox(text, nType);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return copyMessage(L"Invalid argument.", lpszError, nMaxError, pnHelpContext);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

// Many system codes share one cause, so the mapping cannot be reversed: ERROR_FILE_EXISTS and
// ERROR_ACCESS_DENIED both become accessDenied. Callers that need the exact code read m_lOsError.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_FAULT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_READ_FAULT:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Indexed by cause, so the order must follow the enumeration from none to endOfFile. A new
    // cause needs its text at the same position.
    static const wchar_t* const texts[] = {
        L"No error occurred.",
        L"An unknown error occurred while accessing %1.",
        L"%1 was not found.",
        L"%1 contains an incorrect path.",
        L"%1 could not be opened because there are too many open files.",
        L"Access to %1 was denied.",
        L"An incorrect file handle was associated with %1.",
        L"%1 could not be removed because it is the current directory.",
        L"%1 could not be created because the directory is full.",
        L"Seek failed on %1.",
        L"A hardware I/O error was reported while accessing %1.",
        L"A sharing violation occurred while accessing %1.",
        L"A locking violation occurred while accessing %1.",
        L"Disk full while accessing %1.",
        L"An attempt was made to access %1 past its end.",
    };
    // m_cause can hold any int handed to the constructor, so a value outside the table is shown as
    // the generic error instead of indexing past the array.
    int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : genericException;
    return copyMessage(withFileName(texts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

// The cause is taken as given and not checked against lOsError; ThrowOsError is the entry that
// derives one from the other.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throwOwned(new CFileException(cause, lOsError, lpszFileName));
}

void AfxThrowInvalidArgException()
{
    throwOwned(new CInvalidArgException());
}

// ---- CArchiveException (host/win/archive.h) ---------------------------------------------

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Same scheme as the file table but with its own numbering: index 3 is a read past the end
    // here and an incorrect path there, so causes of the two classes are not interchangeable.
    static const wchar_t* const texts[] = {
        L"No error occurred.",
        L"An unknown error occurred while accessing %1.",
        L"An attempt was made to write to %1 while it was being read.",
        L"An attempt was made to access %1 past its end.",
        L"An attempt was made to read from %1 while it was being written.",
        L"%1 has an incorrect format.",
        L"%1 contains an unexpected object.",
        L"%1 contains an incorrect schema.",
    };
    int cause = (m_cause >= none && m_cause <= badSchema) ? m_cause : genericException;
    return copyMessage(withFileName(texts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throwOwned(new CArchiveException(cause, lpszArchiveName));
}
