// Number and text helpers: comparisons, blank splitting, decimal and hexadecimal texts.
#include <cmath>
#include <cstdint>

#include "companion/QzBaseClass.h"

namespace qzcommon {

namespace {

// Only the space and the tab separate words; any other character, a line break included, stays
// part of its word.
bool isBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

int hexDigit(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

// The length is tested first, so the second character is never looked up in a shorter text.
bool hasHexPrefix(const CString& text)
{
    return text.GetLength() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
}

// Writes from the right end of the buffer, so the digits need no reversing: 0x1F stores F, then 1,
// and the text starts at the 1.
CString hexDigits(std::uint64_t value)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    // Sixteen digits hold 64 bits; the last place is for the terminator.
    wchar_t buffer[17];
    int pos = 16;
    buffer[pos] = L'\0';
    // The body runs before the test so that 0 gives "0" and not an empty text.
    do {
        buffer[--pos] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return CString(buffer + pos);
}

}  // namespace

int CompareDbl(double a, double b) { return CompareDbl(a, b, kCompareTol); }

int CompareDbl(double a, double b, double tolerance)
{
    // The exact comparison is needed for equal infinities, whose difference is NaN, and for a zero
    // tolerance, which the strict "<" would never meet.
    if (a == b || std::fabs(a - b) < std::fabs(tolerance))
        return 0;
    // A NaN on either side fails every comparison and ends here as 1, whichever way round the
    // arguments are.
    return a < b ? -1 : 1;
}

double GetAbs(double value) { return std::fabs(value); }

int LookUpStringArray(const CStringArray& list, const CString& text)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

int SplitByBlank(const CString& text, CStringArray& words)
{
    words.RemoveAll();
    const int length = text.GetLength();
    int i = 0;
    while (i < length) {
        while (i < length && isBlank(text[i]))
            ++i;
        const int start = i;
        while (i < length && !isBlank(text[i]))
            ++i;
        // Trailing blanks leave start at the end of the text; no empty word is added for them.
        if (i > start)
            words.Add(text.Mid(start, i - start));
    }
    return static_cast<int>(words.GetSize());
}

int IsHex(CString& text)
{
    if (!hasHexPrefix(text) || text.GetLength() == 2)
        return 0;
    // The number of digits is not limited here, so a text of more than 64 bits passes although
    // Hex2Ten answers 0 for it.
    for (int i = 2; i < text.GetLength(); ++i)
        if (hexDigit(text[i]) < 0)
            return 0;
    return 1;
}

__int64 Hex2Ten(CString& text)
{
    int i = hasHexPrefix(text) ? 2 : 0;
    if (i == text.GetLength())
        return 0;
    std::uint64_t value = 0;
    for (; i < text.GetLength(); ++i) {
        const int digit = hexDigit(text[i]);
        // Once the top four bits are in use, another digit would push them out. Leading zeros do
        // not count towards this limit.
        if (digit < 0 || (value >> 60) != 0)
            return 0;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    // Sixteen digits from 8000000000000000 upwards come back negative; sixteen F give -1.
    return static_cast<__int64>(value);
}

int IsNumeric(const CString& text)
{
    const int length = text.GetLength();
    int i = 0;
    if (i < length && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    const int intStart = i;
    while (i < length && text[i] >= L'0' && text[i] <= L'9')
        ++i;
    // A digit is required before the point, so ".5" and a lone sign are refused; "5." fails the
    // same test after the point.
    if (i == intStart)
        return 0;
    if (i < length && text[i] == L'.') {
        const int fracStart = ++i;
        while (i < length && text[i] >= L'0' && text[i] <= L'9')
            ++i;
        if (i == fracStart)
            return 0;
    }
    return i == length ? 1 : 0;
}

CString Ten2Hex(long& value)
{
    const long long v = value;
    // Anything that fits 32 bits, signed or unsigned, is written as 32 bits: -1 gives FFFFFFFF,
    // not sixteen F.
    if (v >= INT32_MIN && v <= static_cast<long long>(UINT32_MAX))
        return hexDigits(static_cast<std::uint32_t>(v));
    return hexDigits(static_cast<std::uint64_t>(v));
}

CString Ten64ToHex(__int64& value) { return hexDigits(static_cast<std::uint64_t>(value)); }

}  // namespace qzcommon

namespace QzMfc::Fun {
int CheckDoubleIsNormal(double value) { return std::isfinite(value) ? 1 : 0; }
}  // namespace QzMfc::Fun
