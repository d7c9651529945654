// Group-code pairs of a drawing file: the reader over one memory buffer, number and
// handle parsing, and the writer into one growing buffer.
//
// The reader hands out views into the caller's buffer (no allocation per line), so the
// buffer must outlive every Tag read from it. Lines end in LF or CRLF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/db/errorstatus.h"

namespace host::dxf {

// One group-code pair; `value` views the reader's buffer, without its line end.
struct Tag {
    int code = 0;
    std::string_view value;
};

// Lowest and highest group code a file may hold (-5 .. -1 are chain-only codes and are
// refused in files).
constexpr int kMinFileCode = 0;
constexpr int kMaxFileCode = 1071;

class TagReader {
public:
    // Reads `buffer`, which the caller keeps alive while tags are in use.
    explicit TagReader(std::string_view buffer);

    // The next pair. eOk; eEndOfFile when the buffer ends (atEnd() tells whether it
    // ended cleanly before a code line or in the middle of a pair); eInvalidDxfCode
    // when the code line is no group code. After a failure every call fails the same.
    Acad::ErrorStatus next(Tag& tag);
    // The next pair without consuming it; the same results as next().
    Acad::ErrorStatus peek(Tag& tag);
    // True when every byte has been consumed at a pair boundary.
    bool atEnd() const { return m_pos >= m_buf.size() && !m_havePeek; }
    // 1-based line number of the last code line read (for diagnostics).
    std::size_t line() const { return m_line; }
    // Byte offset of the next pair in the buffer (a pair peeked at counts as read).
    std::size_t position() const { return m_pos; }

private:
    bool nextLine(std::string_view& line);

    std::string_view m_buf;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
    bool m_havePeek = false;
    Tag m_peek;
    Acad::ErrorStatus m_failed = Acad::eOk;
};

// ---- values -------------------------------------------------------------------------

// Numbers as files write them: surrounding blanks allowed, a leading '+' allowed. All
// return false (value untouched) when the text is no number of that kind or out of range.
bool parseDouble(std::string_view text, double& value);
bool parseInt(std::string_view text, long long& value);
bool parseInt16(std::string_view text, short& value);
bool parseInt32(std::string_view text, std::int32_t& value);
// A handle: 1 to 16 hexadecimal digits, either case; 0 is allowed (the null handle).
bool parseHandle(std::string_view text, std::uint64_t& value);
// Text without surrounding blanks.
std::string_view trimmed(std::string_view text);

// ---- writer -------------------------------------------------------------------------

// Writes pairs into one growing buffer: the code right-aligned in three columns, lines
// ended by CRLF. Reals are written in their shortest form that reads back exactly.
class TagWriter {
public:
    void raw(int code, std::string_view value);  // value written as it is (ASCII)
    void text(int code, std::wstring_view value); // value encoded (see text.h)
    void real(int code, double value);
    void integer(int code, long long value);
    void handle(int code, std::uint64_t value);   // upper-case hexadecimal
    // A point: codes code, code+10, code+20 (z only when `withZ`).
    void point(int code, double x, double y, double z, bool withZ = true);

    // True once a real that is no finite number was written: such a buffer would not
    // read back, so callers refuse to store it.
    bool wroteNonFinite() const { return m_nonFinite; }

    // The text written so far.
    const std::string& buffer()
    {
        m_buf.resize(m_size);
        return m_buf;
    }
    // Hands the text over and leaves the writer empty.
    void take(std::string& out)
    {
        m_buf.resize(m_size);
        out.swap(m_buf);
        m_buf.clear();
        m_size = 0;
    }
    void reserve(std::size_t bytes)
    {
        if (m_buf.size() < bytes)
            m_buf.resize(bytes);
    }
    // Appends bytes as they are (no line end).
    void append(const char* p, std::size_t n)
    {
        if (m_size + n > m_buf.size())
            grow(n);
        std::memcpy(&m_buf[m_size], p, n);
        m_size += n;
    }
    void append(std::string_view s) { append(s.data(), s.size()); }

    // Streams the text: from now on whenever the buffer fills, its bytes go to `sink`
    // and the buffer starts again (buffer() and take() then hold only the rest). A sink
    // answers false when it cannot take the bytes; the writer then drops what follows
    // and sinkFailed() tells.
    using Sink = bool (*)(void* context, const char* bytes, std::size_t n);
    void setSink(Sink sink, void* context, std::size_t bufferBytes)
    {
        m_sink = sink;
        m_sinkContext = context;
        reserve(bufferBytes);
    }
    // Hands what is buffered to the sink; false when it (now or before) failed.
    bool flush();
    bool sinkFailed() const { return m_sinkFailed; }

private:
    void codeLine(int code);
    void grow(std::size_t n);
    void lineEnd() { append("\r\n", 2); }
    std::string m_buf;       // written bytes, then spare room
    std::size_t m_size = 0;  // bytes written
    bool m_nonFinite = false;
    Sink m_sink = nullptr;
    void* m_sinkContext = nullptr;
    bool m_sinkFailed = false;
};

// Upper-case hexadecimal without leading zeros ("0" for 0).
std::string handleText(std::uint64_t value);

}  // namespace host::dxf
