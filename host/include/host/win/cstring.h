// CString (wide, as the framework's CStringW) and CStringArray.
//
// A CString owns its characters. GetBuffer hands out a writable buffer that stays
// valid until ReleaseBuffer or the next change of the string.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/win/types.h"

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);
    // A narrow text is converted from the thread's ANSI code page.
    CString(const char* text);
    CString(wchar_t ch, int repeat = 1);
    explicit CString(const std::wstring& text) : m_s(text) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t ch);

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }
    operator const wchar_t*() const { return m_s.c_str(); }
    const wchar_t* GetString() const { return m_s.c_str(); }
    const std::wstring& str() const { return m_s; }

    // Writable buffer of at least minLength characters plus a terminator.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    // newLength -1: the length is taken up to the first terminator.
    void ReleaseBuffer(int newLength = -1);

    // Formatting with the wide printf rules of the original platform: %s and %c take
    // wide arguments (%hs, %S and %C narrow ones), %I64d/%I64u/%I64x and %lld take
    // 64-bit integers, %ld/%lu/%lx 32-bit ones. Format replaces the text, AppendFormat
    // appends to it; the output has no length limit. A CString argument may be passed
    // as it is for %s (it is passed on as its text); %n is refused and prints nothing.
    template <class... Args>
    void Format(const wchar_t* format, const Args&... args);
    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args);
    void FormatV(const wchar_t* format, va_list args);
    // The C-variadic forms behind the two templates.
    void FormatArgs(const wchar_t* format, ...);
    void AppendFormatArgs(const wchar_t* format, ...);

    CString& Append(const wchar_t* text);
    CString& Append(const wchar_t* text, int length);
    CString& AppendChar(wchar_t ch);
    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);

    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* chars) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* chars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* chars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* chars);

    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

private:
    std::wstring m_s;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

typedef CString CStringW;

namespace host::win {

// What a formatting function passes on through "...": a CString or std::wstring as its
// text, anything else unchanged. Other non-trivial class types are refused when compiling.
template <class T>
const T& formatArg(const T& value)
{
    return value;
}
inline const wchar_t* formatArg(const CString& value)
{
    return value.GetString();
}
inline const wchar_t* formatArg(const std::wstring& value)
{
    return value.c_str();
}

template <class... Args>
constexpr bool formatArgsPassable()
{
    return (std::is_trivially_copyable<std::decay_t<decltype(formatArg(std::declval<const Args&>()))>>::value &&
            ... && true);
}

}  // namespace host::win

template <class... Args>
void CString::Format(const wchar_t* format, const Args&... args)
{
    static_assert(host::win::formatArgsPassable<Args...>(), "a formatting argument cannot pass through '...'");
    FormatArgs(format, host::win::formatArg(args)...);
}

template <class... Args>
void CString::AppendFormat(const wchar_t* format, const Args&... args)
{
    static_assert(host::win::formatArgsPassable<Args...>(), "a formatting argument cannot pass through '...'");
    AppendFormatArgs(format, host::win::formatArg(args)...);
}

// The framework's CStringArray: a growable array of CString, indexed from 0.
class CStringArray {
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = default;
    CStringArray& operator=(const CStringArray&) = default;
    virtual ~CStringArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1);

    const CString& GetAt(INT_PTR index) const;
    void SetAt(INT_PTR index, const CString& value);
    CString& ElementAt(INT_PTR index);
    const CString& operator[](INT_PTR index) const { return GetAt(index); }
    CString& operator[](INT_PTR index) { return ElementAt(index); }

    INT_PTR Add(const CString& value);
    INT_PTR Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    void InsertAt(INT_PTR index, const CString& value, INT_PTR count = 1);
    void RemoveAt(INT_PTR index, INT_PTR count = 1);
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
