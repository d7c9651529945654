// CArchive: buffered binary store and load over a CFile, and the stored form of CString.
#include "host/win/archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/win/codepage.h"

namespace {

// Moves typed values to and from a CFile through one buffer, which holds unwritten output when
// storing and bytes read ahead when loading. Numbers become little-endian integers of fixed size,
// and a CString becomes a length followed by its text. No type is stored, so values must be loaded
// in the order and with the sizes they were stored. Read returns a short count at the end of the
// file, while the operators turn it into an exception. After Close or Abort the archive has no
// file, and Read and Write throw.
constexpr std::size_t kMinBuffer = 128;

template <class T>
void storeLE(CArchive& ar, T value, UINT size)
{
    BYTE bytes[8];
    // Negative values are sign-extended and then cut to size bytes: a short of -2 is stored as FE
    // FF.
    ULONGLONG v = static_cast<ULONGLONG>(value);
    for (UINT i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(v >> (8 * i));
    ar.Write(bytes, size);
}

}  // namespace

// A buffer size that is zero, negative or under kMinBuffer becomes 128. The last parameter, a
// caller's buffer, is not used.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile),
      m_nMode(nMode),
      m_nBufSize(std::max<std::size_t>(kMinBuffer, nBufSize > 0 ? static_cast<std::size_t>(nBufSize) : 0))
{
    if (!pFile)
        AfxThrowInvalidArgException();
}

CArchive::~CArchive()
{
    if (!m_pFile)
        return;
    // With this flag, output still in the buffer is dropped rather than written.
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    // No exception may leave the destructor. When Close fails, m_pFile is still set, so Abort
    // drops the buffer and lets go of the file.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
        Abort();
    } catch (...) {
        Abort();
    }
}

CString CArchive::Name() const { return m_pFile ? m_pFile->GetFilePath() : CString(); }

// When loading, TRUE means only that the bytes read ahead are used up; the file may hold more.
BOOL CArchive::IsBufferEmpty() const
{
    if (IsLoading())
        return m_nRead >= m_buffer.size() ? TRUE : FALSE;
    return m_buffer.empty() ? TRUE : FALSE;
}

// Overwrites the buffer, so its bytes must have been used up. It is cut to what the file gave, and
// an empty buffer afterwards tells Read that the file has ended.
void CArchive::FillBuffer()
{
    m_buffer.resize(m_nBufSize);
    const UINT got = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
    m_buffer.resize(got);
    m_nRead = 0;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, Name());
    if (nMax == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nRead >= m_buffer.size()) {
            // A large read goes straight to the file once the buffer is used up.
            if (nMax - done >= m_nBufSize) {
                // With a 128-byte buffer holding 100 unread bytes, a request for 300 copies those
                // 100 and takes the other 200 directly from the file. The loop ends here even when
                // the file gives less.
                const UINT got = m_pFile->Read(out + done, nMax - done);
                done += got;
                break;
            }
            FillBuffer();
            if (m_buffer.empty())
                break;
        }
        const std::size_t n = std::min<std::size_t>(nMax - done, m_buffer.size() - m_nRead);
        std::memcpy(out + done, m_buffer.data() + m_nRead, n);
        m_nRead += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, Name());
    if (nMax == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    // With a 128-byte buffer holding 100 bytes, a write of 50 sends out the 100 and keeps the 50;
    // a write of 200 sends out the 100 and then the 200 directly. The older bytes must go first to
    // keep the file in order.
    if (m_buffer.size() + nMax > m_nBufSize) {
        if (!m_buffer.empty()) {
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_buffer.clear();
        }
        if (nMax >= m_nBufSize) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        if (!m_buffer.empty()) {
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            m_buffer.clear();
        }
        m_pFile->Flush();
    } else {
        // When loading, the file stands past what the caller has consumed. Moving back by the
        // unread bytes lines them up: 128 read and 40 used means a seek of -88.
        const std::size_t ahead = m_buffer.size() - std::min(m_nRead, m_buffer.size());
        m_buffer.clear();
        m_nRead = 0;
        if (ahead)
            m_pFile->Seek(-static_cast<LONGLONG>(ahead), CFile::current);
    }
}

// If Flush throws, m_pFile stays set and the archive still counts as open.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

// Neither writes nor seeks, so it works after a file error too.
void CArchive::Abort()
{
    m_buffer.clear();
    m_nRead = 0;
    m_pFile = nullptr;
}

// Reads exactly size bytes or throws. The operators read into a local array, so their target keeps
// its value on failure.
void CArchive::Need(void* out, UINT size)
{
    if (Read(out, size) != size)
        AfxThrowArchiveException(CArchiveException::endOfFile, Name());
}

namespace {
// The value of size little-endian bytes.
ULONGLONG fromLE(const BYTE* bytes, UINT size)
{
    ULONGLONG v = 0;
    for (UINT i = 0; i < size; ++i)
        v |= static_cast<ULONGLONG>(bytes[i]) << (8 * i);
    return v;
}
}  // namespace

// Size is the stored width, not sizeof, and must not exceed the 8 bytes of storeLE. Casting back
// to Type restores the sign: FE FF loads as 0xFFFE, which as a short is -2. A long takes 8 bytes,
// so it cannot be loaded as an int.
#define QZ_ARCHIVE_INTEGER_(Type, Size)                  \
    CArchive& CArchive::operator<<(Type value)           \
    {                                                    \
        storeLE(*this, value, Size);                     \
        return *this;                                    \
    }                                                    \
    CArchive& CArchive::operator>>(Type& value)          \
    {                                                    \
        BYTE bytes[Size];                                \
        Need(bytes, Size);                               \
        value = static_cast<Type>(fromLE(bytes, Size));  \
        return *this;                                    \
    }
QZ_ARCHIVE_INTEGER_(char, 1)
QZ_ARCHIVE_INTEGER_(signed char, 1)
QZ_ARCHIVE_INTEGER_(BYTE, 1)
QZ_ARCHIVE_INTEGER_(short, 2)
QZ_ARCHIVE_INTEGER_(WORD, 2)
QZ_ARCHIVE_INTEGER_(int, 4)
QZ_ARCHIVE_INTEGER_(UINT, 4)
QZ_ARCHIVE_INTEGER_(long, 8)
QZ_ARCHIVE_INTEGER_(unsigned long, 8)
QZ_ARCHIVE_INTEGER_(long long, 8)
QZ_ARCHIVE_INTEGER_(unsigned long long, 8)
#undef QZ_ARCHIVE_INTEGER_

CArchive& CArchive::operator<<(bool b)
{
    return *this << static_cast<BYTE>(b ? 1 : 0);
}
CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
}

// Stores the low 16 bits only, in two bytes, however wide wchar_t is.
CArchive& CArchive::operator<<(wchar_t ch)
{
    return *this << static_cast<WORD>(static_cast<std::uint32_t>(ch) & 0xFFFFu);
}
CArchive& CArchive::operator>>(wchar_t& ch)
{
    WORD w = 0;
    *this >> w;
    ch = static_cast<wchar_t>(w);
    return *this;
}

// Stores the bit pattern, not a converted number, so the value comes back bit for bit.
CArchive& CArchive::operator<<(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return *this << static_cast<UINT>(bits);
}
CArchive& CArchive::operator>>(float& f)
{
    UINT bits = 0;
    *this >> bits;
    std::uint32_t b = bits;
    std::memcpy(&f, &b, sizeof f);
    return *this;
}

CArchive& CArchive::operator<<(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return *this << static_cast<unsigned long long>(bits);
}
CArchive& CArchive::operator>>(double& d)
{
    unsigned long long bits = 0;
    *this >> bits;
    std::uint64_t b = bits;
    std::memcpy(&d, &b, sizeof d);
    return *this;
}

// ---- CString ------------------------------------------------------------------------------

namespace {

// Stands where a 16-bit length would, after a 0xFF byte, and says that wide text follows; in the
// file the prefix reads FF FE FF.
constexpr WORD kUnicodeMark = 0xFFFE;

// Takes the shortest form that fits, with an all-ones value announcing the next wider one: 5 is
// stored as 05, and 300 as FF 2C 01.
void storeLength(CArchive& ar, ULONGLONG length)
{
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    // 0xFFFE itself must use the 32-bit form, because as a 16-bit value it would be read as the
    // wide-text mark.
    if (length < 0xFFFE) {
        ar << static_cast<WORD>(length);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (length < 0xFFFFFFFFull) {
        ar << static_cast<UINT>(length);
        return;
    }
    ar << static_cast<UINT>(0xFFFFFFFFu) << static_cast<unsigned long long>(length);
}

// The stored length; unicode becomes true when the wide-text mark comes first.
ULONGLONG loadLength(CArchive& ar, bool& unicode)
{
    unicode = false;
    // The first pass may meet the mark, the second then reads the real length: FF FE FF 05 gives
    // unicode true and 5. Only a second mark leads to the exception below.
    for (int pass = 0; pass < 2; ++pass) {
        BYTE b = 0;
        ar >> b;
        if (b < 0xFF)
            return b;
        WORD w = 0;
        ar >> w;
        if (w == kUnicodeMark) {
            if (unicode)
                break;  // a second mark: not a stored text
            unicode = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        UINT d = 0;
        ar >> d;
        if (d < 0xFFFFFFFFu)
            return d;
        unsigned long long q = 0;
        ar >> q;
        return q;
    }
    AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile() ? ar.GetFile()->GetFilePath().GetString()
                                                                       : nullptr);
}

}  // namespace

// Writes the wide form even for plain ASCII: "Ab" becomes FF FE FF 02 41 00 62 00. The length
// counts 16-bit units, so a character above 0xFFFF counts as two.
CArchive& operator<<(CArchive& ar, const CString& string)
{
    std::vector<BYTE> units;
    units.reserve(static_cast<std::size_t>(string.GetLength()) * 2);
    auto put = [&units](std::uint32_t u) {
        units.push_back(static_cast<BYTE>(u & 0xFF));
        units.push_back(static_cast<BYTE>(u >> 8));
    };
    for (wchar_t ch : string.str()) {
        const std::uint32_t c = static_cast<std::uint32_t>(ch);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // Splits the character into a surrogate pair: 0x1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            const std::uint32_t v = c - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        } else {
            put(c & 0xFFFF);
        }
    }
    ar << static_cast<BYTE>(0xFF) << kUnicodeMark;
    storeLength(ar, units.size() / 2);
    if (!units.empty())
        ar.Write(units.data(), static_cast<UINT>(units.size()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    bool unicode = false;
    ULONGLONG length = loadLength(ar, unicode);
    // The bytes are read in pieces, so a corrupt length ends at the end of the file
    // rather than in one huge allocation.
    constexpr ULONGLONG kPiece = 1 << 16;
    std::vector<BYTE> bytes;
    const ULONGLONG total = unicode ? length * 2 : length;
    // Rejects a length whose doubling would wrap around, before total is used.
    if (unicode && length > (~0ull) / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (ULONGLONG done = 0; done < total;) {
        // 150000 bytes are read as 65536, 65536 and 18928.
        const UINT n = static_cast<UINT>(std::min(kPiece, total - done));
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        if (ar.Read(bytes.data() + at, n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile,
                                     ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
        done += n;
    }
    std::wstring text;
    if (unicode) {
        text.reserve(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            std::uint32_t u = static_cast<std::uint32_t>(bytes[i]) | (static_cast<std::uint32_t>(bytes[i + 1]) << 8);
            // Joins a surrogate pair into one character, the reverse of the split when storing. A
            // high surrogate without a low one after it, or at the very end, is kept as it is.
            if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
                const std::uint32_t low =
                    static_cast<std::uint32_t>(bytes[i + 2]) | (static_cast<std::uint32_t>(bytes[i + 3]) << 8);
                if (low >= 0xDC00 && low < 0xE000) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    // Skips the low half, on top of the loop's own step of 2.
                    i += 2;
                }
            }
            text.push_back(static_cast<wchar_t>(u));
        }
    } else if (!bytes.empty()) {
        // Text without the mark is in the ANSI code page. The first call only measures; the byte
        // count is passed, so no terminator is expected or added.
        const int n = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCCH>(bytes.data()),
                                          static_cast<int>(bytes.size()), nullptr, 0);
        if (n > 0) {
            text.resize(static_cast<std::size_t>(n));
            MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCCH>(bytes.data()), static_cast<int>(bytes.size()),
                                text.data(), n);
        }
    }
    // Assigned last, so an exception on the way leaves the caller's string unchanged.
    string = CString(text);
    return ar;
}
