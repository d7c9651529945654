// CString and CStringArray with the framework's index and clamping rules.
#include "host/win/cstring.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <stdexcept>

#include "ansi.h"

namespace {

std::size_t lengthOf(const wchar_t* text)
{
    return text ? std::wcslen(text) : 0;
}

bool inSet(wchar_t ch, const wchar_t* set)
{
    return set && std::wcschr(set, ch) != nullptr && ch != 0;
}

}  // namespace

// ---- construction and assignment ----------------------------------------------------

CString::CString(const wchar_t* text) : m_s(text ? text : L"") {}

CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_s.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const char* text)
{
    if (text)
        m_s = host::win::detail::ansiToWide(text, std::strlen(text));
}

CString::CString(wchar_t ch, int repeat)
{
    if (repeat > 0)
        m_s.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(const wchar_t* text)
{
    // The text may point into this string, so build the copy first.
    std::wstring copy(text ? text : L"");
    m_s.swap(copy);
    return *this;
}

CString& CString::operator=(const char* text)
{
    m_s = text ? host::win::detail::ansiToWide(text, std::strlen(text)) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_s.assign(1, ch);
    return *this;
}

// ---- characters and buffers ---------------------------------------------------------

wchar_t CString::GetAt(int index) const
{
    // Reading the terminator is allowed, as in the framework.
    if (index < 0 || index > GetLength())
        throw std::out_of_range("CString::GetAt: index out of range");
    return m_s.c_str()[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString::SetAt: index out of range");
    m_s[static_cast<std::size_t>(index)] = ch;
}

wchar_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(static_cast<std::size_t>(minLength), L'\0');
    return &m_s[0];
}

wchar_t* CString::GetBufferSetLength(int length)
{
    m_s.resize(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength)
{
    std::size_t n = newLength < 0 ? wcsnlen(m_s.c_str(), m_s.size())
                                  : std::min(static_cast<std::size_t>(newLength), m_s.size());
    m_s.resize(n);
}

// ---- formatting ---------------------------------------------------------------------

void CString::FormatArgs(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    // Formatted into a fresh string: an argument may be this string's own text.
    std::wstring out;
    host::win::detail::formatAppend(out, format, args);
    m_s.swap(out);
}

void CString::AppendFormatArgs(const wchar_t* format, ...)
{
    std::wstring out = m_s;
    va_list args;
    va_start(args, format);
    host::win::detail::formatAppend(out, format, args);
    va_end(args);
    m_s.swap(out);
}

// ---- appending ----------------------------------------------------------------------

CString& CString::Append(const wchar_t* text)
{
    if (text)
        m_s += std::wstring(text);
    return *this;
}

CString& CString::Append(const wchar_t* text, int length)
{
    // Stops at a terminator inside the first `length` characters.
    if (text && length > 0)
        m_s += std::wstring(text, wcsnlen(text, static_cast<std::size_t>(length)));
    return *this;
}

CString& CString::AppendChar(wchar_t ch)
{
    m_s += ch;
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_s += other.m_s;
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    return Append(text);
}

CString& CString::operator+=(wchar_t ch)
{
    return AppendChar(ch);
}

// ---- comparison ---------------------------------------------------------------------

int CString::Compare(const wchar_t* other) const
{
    return std::wcscmp(m_s.c_str(), other ? other : L"");
}

int CString::CompareNoCase(const wchar_t* other) const
{
    const wchar_t* a = m_s.c_str();
    const wchar_t* b = other ? other : L"";
    for (;; ++a, ++b) {
        wint_t ca = std::towlower(static_cast<wint_t>(*a));
        wint_t cb = std::towlower(static_cast<wint_t>(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// ---- searching ----------------------------------------------------------------------

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    std::size_t at = m_s.find(ch, static_cast<std::size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    // Like the C library search, the text ends at its first terminator.
    const wchar_t* base = m_s.c_str();
    const wchar_t* hit = std::wcsstr(base + start, sub);
    return hit ? static_cast<int>(hit - base) : -1;
}

int CString::ReverseFind(wchar_t ch) const
{
    const wchar_t* base = m_s.c_str();
    const wchar_t* hit = std::wcsrchr(base, ch);
    return hit ? static_cast<int>(hit - base) : -1;
}

int CString::FindOneOf(const wchar_t* chars) const
{
    if (!chars)
        return -1;
    const wchar_t* base = m_s.c_str();
    const wchar_t* hit = std::wcspbrk(base, chars);
    return hit ? static_cast<int>(hit - base) : -1;
}

// ---- extraction ---------------------------------------------------------------------

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_s.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    int len = GetLength();
    if (first >= len || count == 0)
        return CString();
    if (count > len - first)
        count = len - first;
    return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    if (!chars)
        return CString();
    return Left(static_cast<int>(std::wcsspn(m_s.c_str(), chars)));
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    if (!chars)
        return *this;
    return Left(static_cast<int>(std::wcscspn(m_s.c_str(), chars)));
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    int len = GetLength();
    if (start >= 0 && start < len) {
        const wchar_t* base = m_s.c_str();
        if (!delimiters || !*delimiters)
            return CString(base + start);  // no delimiters: the rest; start stays
        int including = static_cast<int>(std::wcsspn(base + start, delimiters));
        if (start + including < len) {
            int from = start + including;
            int until = static_cast<int>(std::wcscspn(base + from, delimiters));
            start = from + until + 1;
            return Mid(from, until);
        }
    }
    start = -1;
    return CString();
}

// ---- in-place changes ---------------------------------------------------------------

CString& CString::MakeUpper()
{
    for (wchar_t& c : m_s)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_s)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

namespace {

template <class Pred>
void trimLeftIf(std::wstring& s, Pred pred)
{
    std::size_t i = 0;
    while (i < s.size() && pred(s[i]))
        ++i;
    s.erase(0, i);
}

template <class Pred>
void trimRightIf(std::wstring& s, Pred pred)
{
    std::size_t n = s.size();
    while (n > 0 && pred(s[n - 1]))
        --n;
    s.resize(n);
}

bool isBlank(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

}  // namespace

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(const wchar_t* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft()
{
    trimLeftIf(m_s, isBlank);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch)
{
    trimLeftIf(m_s, [ch](wchar_t c) { return c == ch; });
    return *this;
}

CString& CString::TrimLeft(const wchar_t* chars)
{
    trimLeftIf(m_s, [chars](wchar_t c) { return inSet(c, chars); });
    return *this;
}

CString& CString::TrimRight()
{
    trimRightIf(m_s, isBlank);
    return *this;
}

CString& CString::TrimRight(wchar_t ch)
{
    trimRightIf(m_s, [ch](wchar_t c) { return c == ch; });
    return *this;
}

CString& CString::TrimRight(const wchar_t* chars)
{
    trimRightIf(m_s, [chars](wchar_t c) { return inSet(c, chars); });
    return *this;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    if (oldCh == newCh)
        return 0;
    for (wchar_t& c : m_s)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    std::size_t oldLen = lengthOf(oldText);
    if (oldLen == 0)
        return 0;
    // Copies first: either text may point into this string.
    std::wstring from(oldText, oldLen);
    std::wstring to(newText ? newText : L"");
    std::wstring out;
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = m_s.find(from, pos);
        if (hit == std::wstring::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out += to;
        pos = hit + oldLen;
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(m_s, pos, std::wstring::npos);
    m_s.swap(out);
    return count;
}

int CString::Remove(wchar_t ch)
{
    std::size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, wchar_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    index = std::clamp(index, 0, GetLength());
    std::wstring copy(text ? text : L"");
    m_s.insert(static_cast<std::size_t>(index), copy);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    int len = GetLength();
    if (count > 0 && index < len) {
        count = std::min(count, len - index);
        m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

// ---- free operators -----------------------------------------------------------------

CString operator+(const CString& a, const CString& b)
{
    return CString(a.str() + b.str());
}

CString operator+(const CString& a, const wchar_t* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const wchar_t* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, wchar_t b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(wchar_t a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// ---- CStringArray -------------------------------------------------------------------

void CStringArray::SetSize(INT_PTR newSize, INT_PTR growBy)
{
    (void)growBy;  // growth is the vector's business
    m_items.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
}

const CString& CStringArray::GetAt(INT_PTR index) const
{
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("CStringArray::GetAt: index out of range");
    return m_items[static_cast<std::size_t>(index)];
}

void CStringArray::SetAt(INT_PTR index, const CString& value)
{
    ElementAt(index) = value;
}

CString& CStringArray::ElementAt(INT_PTR index)
{
    if (index < 0 || index >= GetSize())
        throw std::out_of_range("CStringArray::ElementAt: index out of range");
    return m_items[static_cast<std::size_t>(index)];
}

INT_PTR CStringArray::Add(const CString& value)
{
    m_items.push_back(value);
    return GetSize() - 1;
}

INT_PTR CStringArray::Append(const CStringArray& other)
{
    INT_PTR first = GetSize();
    std::vector<CString> copy = other.m_items;  // `other` may be this array
    m_items.insert(m_items.end(), copy.begin(), copy.end());
    return first;
}

void CStringArray::InsertAt(INT_PTR index, const CString& value, INT_PTR count)
{
    if (index < 0 || count < 0)
        throw std::invalid_argument("CStringArray::InsertAt: negative index or count");
    CString copy = value;  // `value` may be an element of this array
    if (index >= GetSize())
        m_items.resize(static_cast<std::size_t>(index));
    m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), copy);
}

void CStringArray::RemoveAt(INT_PTR index, INT_PTR count)
{
    if (index < 0 || count < 0 || count > GetSize() - index)
        throw std::invalid_argument("CStringArray::RemoveAt: range outside the array");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}
