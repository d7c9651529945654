// Group-code reader and writer over memory buffers.
#include "host/db/dxf/tags.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/db/dxf/text.h"

namespace host::dxf {

// Reads and writes drawing text as pairs of lines, a group code and then its value. TagReader
// walks a caller's buffer and returns values as views into it, so the buffer must outlive them.
// Every pair goes through next; peek holds one back for the following call, and a failure is
// remembered and returned again. The parse functions turn value text into numbers and leave the
// result untouched when they refuse it. TagWriter collects its lines in m_buf, which is either
// emptied into a sink or grown.
TagReader::TagReader(std::string_view buffer) : m_buf(buffer)
{
    // A UTF-8 byte-order mark before the first code line is not part of the file.
    if (m_buf.size() >= 3 && std::memcmp(m_buf.data(), "\xEF\xBB\xBF", 3) == 0)
        m_pos = 3;
}

namespace {

// The index of the lowest byte of w whose top bit is set, in memory order.
inline int littleEndianFirstByte(std::uint64_t w)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the line scan reads words in memory order");
    // w must not be zero, as the count of trailing zeros is undefined for it. A lowest flag at bit
    // 23 gives 23 >> 3, byte 2.
    return __builtin_ctzll(w) >> 3;
}

}  // namespace

// Returns false only at the end of the buffer; an empty line is a success with an empty view. A
// last line without a line feed still counts.
bool TagReader::nextLine(std::string_view& line)
{
    if (m_pos >= m_buf.size())
        return false;
    const char* start = m_buf.data() + m_pos;
    const char* end = m_buf.data() + m_buf.size();
    // Lines are mostly a few bytes long: eight bytes are tested at a time for the line
    // feed (the lowest flagged byte of the word is the first line feed in it).
    const char* p = start;
    while (end - p >= 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, because p can have any alignment.
        std::memcpy(&w, p, 8);
        std::uint64_t x = w ^ 0x0A0A0A0A0A0A0A0Aull;
        // The XOR has made each line feed a zero byte, and this flags zero bytes by their top bit.
        // A borrow can wrongly flag a byte above a real hit, such as 0x0B right after 0x0A, but
        // the lowest flag is always right, and only that one is used.
        std::uint64_t hit = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        if (hit) {
            p += littleEndianFirstByte(hit);
            break;
        }
        p += 8;
    }
    // Covers the last bytes, too few for a whole word. If the word loop already stopped on a line
    // feed, nothing moves here.
    if (end - p < 8 || *p != '\n')
        while (p < end && *p != '\n')
            ++p;
    std::size_t len = static_cast<std::size_t>(p - start);
    m_pos += p < end ? len + 1 : len;
    if (len > 0 && start[len - 1] == '\r')
        --len;
    line = std::string_view(start, len);
    return true;
}

// Gives the pair held by peek first, then reads on. Plain code lines are parsed in place; anything
// else goes through parseInt, which also takes a sign.
Acad::ErrorStatus TagReader::next(Tag& tag)
{
    if (m_havePeek) {
        m_havePeek = false;
        tag = m_peek;
        return Acad::eOk;
    }
    if (m_failed != Acad::eOk)
        return m_failed;
    const char* const begin = m_buf.data();
    const char* const end = begin + m_buf.size();
    if (m_pos >= m_buf.size())
        return m_failed = Acad::eEndOfFile;

    // The code line: blanks, digits, blanks, the line end.
    const char* p = begin + m_pos;
    const char* lineStart = p;
    while (p < end && *p == ' ')
        ++p;
    const char* digits = p;
    int code = 0;
    // Five digits at most keep code from overflowing. A longer line such as "000010" is then not
    // at its end and takes the slower path, which reads it as 10.
    while (p < end && *p >= '0' && *p <= '9' && p - digits < 5)
        code = code * 10 + (*p++ - '0');
    bool haveDigits = p != digits;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '\r')
        ++p;
    bool ended = p < end && *p == '\n';
    if (!(haveDigits && ended) || code > kMaxFileCode) {
        // Not the plain form: the whole line, as a number with a sign or not at all.
        std::string_view line;
        nextLine(line);
        ++m_line;
        long long v = -1;
        // A code line that reaches the end of the buffer without a line feed was cut short, so it
        // reports the end of the file rather than a bad code.
        bool cut = m_pos >= m_buf.size() && m_buf.back() != '\n';
        if (!parseInt(line, v) || v < kMinFileCode || v > kMaxFileCode)
            return m_failed = cut ? Acad::eEndOfFile : Acad::eInvalidDxfCode;
        if (cut)
            return m_failed = Acad::eEndOfFile;  // the value line is missing
        code = static_cast<int>(v);
    } else {
        (void)lineStart;
        // m_pos moves only now; until here p alone advanced, which lets the other branch read the
        // same line again from its start.
        m_pos = static_cast<std::size_t>(p + 1 - begin);
        ++m_line;
    }

    // The value line, without its line end.
    std::string_view value;
    if (!nextLine(value))
        return m_failed = Acad::eEndOfFile;
    ++m_line;
    tag.code = code;
    tag.value = value;
    return Acad::eOk;
}

Acad::ErrorStatus TagReader::peek(Tag& tag)
{
    if (!m_havePeek) {
        Acad::ErrorStatus es = next(m_peek);
        if (es != Acad::eOk)
            return es;
        // Set only after next succeeds: next must see it false to read from the buffer, and a
        // failed read leaves nothing held.
        m_havePeek = true;
    }
    tag = m_peek;
    return Acad::eOk;
}

// ---- values -------------------------------------------------------------------------

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

namespace {

std::string_view numberText(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

}  // namespace

bool parseDouble(std::string_view text, double& value)
{
    text = numberText(text);
    if (text.empty())
        return false;
    // Plain decimals of at most 15 digits: the digits and the power of ten are both exact
    // doubles, so their quotient is the correctly rounded value (as from_chars gives).
    {
        static const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* p = text.data();
        const char* e = p + text.size();
        bool negative = *p == '-';
        if (negative)
            ++p;
        long long mantissa = 0;
        // fraction is -1 until the point is seen, then counts the digits after it. A second point
        // stops the loop and leaves the text to from_chars.
        int digits = 0, fraction = -1;
        for (; p < e; ++p) {
            if (*p >= '0' && *p <= '9') {
                mantissa = mantissa * 10 + (*p - '0');
                // Stops before p advances, so p is short of e and the quick result below is not
                // taken.
                if (++digits > 15)
                    break;
                if (fraction >= 0)
                    ++fraction;
            } else if (*p == '.' && fraction < 0) {
                fraction = 0;
            } else {
                break;
            }
        }
        if (p == e && digits > 0 && digits <= 15) {
            double v = static_cast<double>(mantissa);
            // "-12.50" arrives as mantissa 1250 with fraction 2: 1250 / 100 is 12.5, and the sign
            // is applied last, so "-0" stays a negative zero.
            if (fraction > 0)
                v /= kPow10[fraction];
            value = negative ? -v : v;
            return true;
        }
    }
    double v = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be used up, and "inf" and "nan", which from_chars reads, are refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool parseInt(std::string_view text, long long& value)
{
    text = numberText(text);
    if (text.empty())
        return false;
    long long v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters are refused, so "12.0" is no integer.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

bool parseInt16(std::string_view text, short& value)
{
    long long v = 0;
    if (!parseInt(text, v) || v < -32768 || v > 32767)
        return false;
    value = static_cast<short>(v);
    return true;
}

bool parseInt32(std::string_view text, std::int32_t& value)
{
    long long v = 0;
    if (!parseInt(text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool parseHandle(std::string_view text, std::uint64_t& value)
{
    text = trimmed(text);
    // Sixteen hexadecimal digits fill 64 bits; longer text is refused even if it only has leading
    // zeros.
    if (text.empty() || text.size() > 16)
        return false;
    std::uint64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

std::string handleText(std::uint64_t value)
{
    char buf[17];
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    // to_chars writes lower-case digits and no terminator, so the loop stops at r.ptr: 0x1af
    // becomes "1AF".
    for (char* p = buf; p != r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f')
            *p = static_cast<char>(*p - 'a' + 'A');
    return std::string(buf, r.ptr);
}

// ---- writer -------------------------------------------------------------------------

void TagWriter::grow(std::size_t n)
{
    if (m_sink) {
        // Emptying the buffer into the sink often makes enough room; the buffer grows only for a
        // piece larger than itself.
        flush();
        if (m_size + n <= m_buf.size())
            return;
    }
    m_buf.resize(std::max<std::size_t>(2 * m_buf.size(), m_size + n + 4096));
}

bool TagWriter::flush()
{
    // After one failure the sink is not called again. The buffer is still emptied below, so
    // writing can continue without growing, and each later flush reports the failure.
    if (m_sink && m_size > 0 && !m_sinkFailed && !m_sink(m_sinkContext, m_buf.data(), m_size))
        m_sinkFailed = true;
    if (m_sink)
        m_size = 0;
    return !m_sinkFailed;
}

void TagWriter::codeLine(int code)
{
    // The code lines of every code a file holds, made once.
    static const auto lines = [] {
        std::vector<std::string> t(kMaxFileCode + 1);
        for (int c = 0; c <= kMaxFileCode; ++c) {
            std::string n = std::to_string(c);
            // Codes are right-aligned to three characters: 0 becomes "  0", 70 becomes " 70", and
            // 1071 stays as it is.
            t[c] = std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "\r\n";
        }
        return t;
    }();
    if (code >= 0 && code <= kMaxFileCode) {
        append(lines[static_cast<std::size_t>(code)]);
        return;
    }
    // Codes outside the table, negative ones included, are formatted the same way on each call.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, code);
    std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    if (n < 3)
        append("   ", 3 - n);
    append(buf, n);
    lineEnd();
}

void TagWriter::raw(int code, std::string_view value)
{
    codeLine(code);
    append(value);
    lineEnd();
}

void TagWriter::text(int code, std::wstring_view value)
{
    codeLine(code);
    bool plain = true;
    // Control characters, backslashes and anything beyond printable ASCII need encodeText; other
    // text is copied one byte per character.
    for (wchar_t c : value)
        if (c < 0x20 || c >= 0x7F || c == L'\\') {
            plain = false;
            break;
        }
    if (plain) {
        if (m_size + value.size() > m_buf.size())
            grow(value.size());
        for (wchar_t c : value)
            m_buf[m_size++] = static_cast<char>(c);
    } else {
        std::string enc;
        encodeText(value, enc);
        append(enc);
    }
    lineEnd();
}

// The range test comes before the cast to long long, which is undefined for values that do not
// fit. Negative zero avoids the integer form, which would lose its sign, and comes out as "-0.0".
void TagWriter::real(int code, double value)
{
    codeLine(code);
    // Whole numbers (frequent in drawings) are written as integers with ".0", which is
    // exact and much quicker than the general shortest form.
    if (value >= -1e15 && value <= 1e15 && value == static_cast<double>(static_cast<long long>(value)) &&
        !(value == 0.0 && std::signbit(value))) {
        char ib[24];
        auto r = std::to_chars(ib, ib + sizeof ib, static_cast<long long>(value));
        append(ib, static_cast<std::size_t>(r.ptr - ib));
        append(".0\r\n", 4);
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    // A value that is not finite is still written, but m_nonFinite records it. "1e+20" has an
    // exponent and gets no ".0".
    append(buf, n);
    // Keep reals recognisable as reals: "1.0", not "1".
    if (!std::isfinite(value))
        m_nonFinite = true;
    else if (!std::memchr(buf, '.', n) && !std::memchr(buf, 'e', n))
        append(".0", 2);
    lineEnd();
}

void TagWriter::integer(int code, long long value)
{
    codeLine(code);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    append(buf, static_cast<std::size_t>(r.ptr - buf));
    lineEnd();
}

void TagWriter::handle(int code, std::uint64_t value)
{
    codeLine(code);
    char buf[17];
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    for (char* p = buf; p != r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f')
            *p = static_cast<char>(*p - 'a' + 'A');
    append(buf, static_cast<std::size_t>(r.ptr - buf));
    lineEnd();
}

void TagWriter::point(int code, double x, double y, double z, bool withZ)
{
    // The coordinates lie ten codes apart: code 10 writes x under 10, y under 20 and, if wanted, z
    // under 30.
    real(code, x);
    real(code + 10, y);
    if (withZ)
        real(code + 20, z);
}

}  // namespace host::dxf
