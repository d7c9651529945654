// The wide formatter behind CString::Format: the printf rules of the original platform
// (%s and %c wide, %hs/%S and %hc/%C narrow, long 32 bits, %I64 and %ll 64 bits, %I
// pointer-sized, %p as 16 upper-case hex digits). Each conversion is parsed here, its
// argument fetched at the Windows width, and numbers are formatted one at a time.
#include "ansi.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "host/sim/sim.h"

namespace host::win::detail {
namespace {

enum class Size { Default, Char, Short, Long32, Int64, Ptr, LongDouble, Wide, Narrow };

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Default;
    wchar_t conv = 0;
};

// Pads `body` (sign/prefix already inside) to the width, left or right, with blanks.
void padAppend(std::wstring& out, const std::wstring& body, const Spec& s, wchar_t fill = L' ')
{
    std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
    if (body.size() >= width) {
        out += body;
        return;
    }
    std::size_t pad = width - body.size();
    if (s.left) {
        out += body;
        out.append(pad, L' ');
    } else {
        out.append(pad, fill);
        out += body;
    }
}

// Runs one numeric conversion through the C library; `fmt` is a narrow format.
template <class T>
void cAppend(std::wstring& out, const std::string& fmt, T value)
{
    int n = std::snprintf(nullptr, 0, fmt.c_str(), value);
    if (n <= 0)
        return;
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&buf[0], buf.size(), fmt.c_str(), value);
    buf.resize(static_cast<std::size_t>(n));
    out.append(buf.begin(), buf.end());  // numbers are plain ASCII
}

std::string flagsWidthPrecision(const Spec& s, bool withZero)
{
    std::string f = "%";
    if (s.left) f += '-';
    if (s.plus) f += '+';
    if (s.space) f += ' ';
    if (s.alt) f += '#';
    if (s.zero && withZero) f += '0';
    if (s.width > 0) f += std::to_string(s.width);
    if (s.precision >= 0) f += "." + std::to_string(s.precision);
    return f;
}

void appendInteger(std::wstring& out, const Spec& s, va_list& args)
{
    bool isSigned = s.conv == L'd' || s.conv == L'i';
    std::string fmt = flagsWidthPrecision(s, true);
    if (isSigned) {
        long long v;
        switch (s.size) {
        case Size::Int64:
        case Size::Ptr: v = va_arg(args, long long); break;
        case Size::Short: v = static_cast<short>(va_arg(args, int)); break;
        case Size::Char: v = static_cast<signed char>(va_arg(args, int)); break;
        default: v = va_arg(args, int); break;  // int and the 32-bit long
        }
        cAppend(out, fmt + "lld", v);
    } else {
        unsigned long long v;
        switch (s.size) {
        case Size::Int64:
        case Size::Ptr: v = va_arg(args, unsigned long long); break;
        case Size::Short: v = static_cast<unsigned short>(va_arg(args, unsigned int)); break;
        case Size::Char: v = static_cast<unsigned char>(va_arg(args, unsigned int)); break;
        default: v = va_arg(args, unsigned int); break;
        }
        char c = static_cast<char>(s.conv);
        cAppend(out, fmt + "ll" + c, v);
    }
}

// Infinities and NaNs print as the original platform's runtime prints them:
// "inf", "nan", "-nan(ind)" for the indefinite NaN, "nan(snan)" for a signalling one.
void appendNonFinite(std::wstring& out, const Spec& s, double v)
{
    std::wstring body;
    bool neg = std::signbit(v);
    if (neg)
        body = L"-";
    else if (s.plus)
        body = L"+";
    else if (s.space)
        body = L" ";
    if (std::isinf(v)) {
        body += L"inf";
    } else {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bool quiet = (bits >> 51) & 1;
        std::uint64_t payload = bits & ((std::uint64_t(1) << 51) - 1);
        if (!quiet)
            body += L"nan(snan)";
        else if (neg && payload == 0)
            body += L"nan(ind)";
        else
            body += L"nan";
    }
    if (std::iswupper(static_cast<wint_t>(s.conv)))
        for (wchar_t& c : body)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    padAppend(out, body, s);
}

void appendFloat(std::wstring& out, Spec s, va_list& args)
{
    // long double is double on the original platform, so %Lf also takes a double.
    double v = va_arg(args, double);
    if (!std::isfinite(v)) {
        appendNonFinite(out, s, v);
        return;
    }
    // The original runtime prints %a with all 13 hex digits of the mantissa by default.
    if ((s.conv == L'a' || s.conv == L'A') && s.precision < 0)
        s.precision = 13;
    cAppend(out, flagsWidthPrecision(s, true) + static_cast<char>(s.conv), v);
}

void appendText(std::wstring& out, const Spec& s, const wchar_t* text, std::size_t len)
{
    std::size_t n = len;
    if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < n)
        n = static_cast<std::size_t>(s.precision);
    // The original runtime pads strings with zeros too when the 0 flag is given.
    padAppend(out, std::wstring(text, n), s, s.zero ? L'0' : L' ');
}

void appendString(std::wstring& out, const Spec& s, bool narrow, va_list& args)
{
    if (narrow) {
        const char* p = va_arg(args, const char*);
        if (!p) {
            appendText(out, s, L"(null)", 6);
            return;
        }
        // The precision bounds the bytes read, so an unterminated array is safe.
        std::size_t n = s.precision >= 0 ? strnlen(p, static_cast<std::size_t>(s.precision))
                                         : std::strlen(p);
        std::wstring w = ansiToWide(p, n);
        appendText(out, s, w.c_str(), w.size());
        return;
    }
    const wchar_t* p = va_arg(args, const wchar_t*);
    if (!p)
        p = L"(null)";
    std::size_t n = s.precision >= 0 ? wcsnlen(p, static_cast<std::size_t>(s.precision))
                                     : std::wcslen(p);
    appendText(out, s, p, n);
}

void appendChar(std::wstring& out, const Spec& s, bool narrow, va_list& args)
{
    int v = va_arg(args, int);
    std::wstring body;
    if (narrow) {
        char c = static_cast<char>(v);
        body = ansiToWide(&c, 1);
    } else {
        body.assign(1, static_cast<wchar_t>(v));
    }
    padAppend(out, body, s, s.zero ? L'0' : L' ');
}

}  // namespace

void formatAppend(std::wstring& out, const wchar_t* format, va_list args)
{
    if (!format)
        return;
    va_list ap;
    va_copy(ap, args);
    const wchar_t* p = format;
    while (*p) {
        if (*p != L'%') {
            const wchar_t* q = p;
            while (*q && *q != L'%')
                ++q;
            out.append(p, q);
            p = q;
            continue;
        }
        const wchar_t* start = p++;
        if (*p == L'%') {
            out += L'%';
            ++p;
            continue;
        }
        Spec s;
        for (;; ++p) {
            if (*p == L'-') s.left = true;
            else if (*p == L'+') s.plus = true;
            else if (*p == L' ') s.space = true;
            else if (*p == L'#') s.alt = true;
            else if (*p == L'0') s.zero = true;
            else break;
        }
        if (*p == L'*') {
            int w = va_arg(ap, int);
            if (w < 0) {
                s.left = true;
                w = w == INT32_MIN ? INT32_MAX : -w;
            }
            s.width = w;
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                s.width = s.width > 100000000 ? s.width : s.width * 10 + (*p - L'0');
                ++p;
            }
        }
        if (*p == L'.') {
            ++p;
            s.precision = 0;
            if (*p == L'*') {
                int pr = va_arg(ap, int);
                s.precision = pr < 0 ? -1 : pr;
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') {
                    s.precision = s.precision > 100000000 ? s.precision : s.precision * 10 + (*p - L'0');
                    ++p;
                }
            }
        }
        // Size prefixes.
        if (*p == L'h') {
            ++p;
            if (*p == L'h') {
                s.size = Size::Char;
                ++p;
            } else {
                s.size = Size::Short;
            }
        } else if (*p == L'l') {
            ++p;
            if (*p == L'l') {
                s.size = Size::Int64;
                ++p;
            } else {
                s.size = Size::Long32;
            }
        } else if (*p == L'I') {
            if (p[1] == L'6' && p[2] == L'4') {
                s.size = Size::Int64;
                p += 3;
            } else if (p[1] == L'3' && p[2] == L'2') {
                s.size = Size::Long32;
                p += 3;
            } else {
                s.size = Size::Ptr;
                ++p;
            }
        } else if (*p == L'z' || *p == L'j' || *p == L't') {
            s.size = Size::Ptr;
            ++p;
        } else if (*p == L'L') {
            s.size = Size::LongDouble;
            ++p;
        } else if (*p == L'w') {
            s.size = Size::Wide;
            ++p;
        }
        s.conv = *p;
        switch (s.conv) {
        case L'd': case L'i': case L'u': case L'x': case L'X': case L'o':
            appendInteger(out, s, ap);
            break;
        case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
            appendFloat(out, s, ap);
            break;
        case L's':
            appendString(out, s, s.size == Size::Short, ap);
            break;
        case L'S':
            appendString(out, s, !(s.size == Size::Long32 || s.size == Size::Wide), ap);
            break;
        case L'c':
            appendChar(out, s, s.size == Size::Short, ap);
            break;
        case L'C':
            appendChar(out, s, !(s.size == Size::Long32 || s.size == Size::Wide), ap);
            break;
        case L'p': {
            Spec ps = s;
            ps.conv = L'X';
            ps.size = Size::Ptr;
            ps.precision = 16;
            ps.alt = false;
            ps.plus = ps.space = false;
            std::string fmt = flagsWidthPrecision(ps, false);
            cAppend(out, fmt + "llX",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(ap, void*))));
            break;
        }
        case L'n':
            // Writing through a caller's pointer from a format text is refused: the
            // argument is consumed and nothing is printed or written.
            (void)va_arg(ap, void*);
            host::sim::record(host::sim::Shown::Note, L"refused: %n in a format");
            break;
        case 0:
            // A directive cut off by the end of the format prints nothing.
            va_end(ap);
            return;
        default:
            // An unknown directive is copied as it stands; it takes no argument.
            out.append(start, p + 1);
            break;
        }
        ++p;
    }
    va_end(ap);
}

}  // namespace host::win::detail
