// Text values of drawing files: \U+XXXX escapes, UTF-8 and code-page decoding.
#include "host/db/dxf/text.h"

#include "host/win/codepage.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace host::dxf {
namespace {

// encodeText writes escape digits in upper case; escapeAt leaves the reading of each digit to
// hexDigit.
const char kHex[] = "0123456789ABCDEF";

// Writes the low 16 bits of unit as four digits, so callers must pass at most 0xFFFF: 0x0A gives
// \U+000A.
void appendEscape(unsigned unit, std::string& out)
{
    char buf[7] = {'\\', 'U', '+', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15],
                   kHex[(unit >> 4) & 15], kHex[unit & 15]};
    out.append(buf, 7);
}

// The unit of a \U+XXXX escape at text[i], or -1.
long escapeAt(const std::wstring& text, std::size_t i)
{
    // The length test comes first: an escape takes seven characters, so once i + 7 fits, the reads
    // up to text[i + 6] stay inside the string.
    if (i + 7 > text.size() || text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') ||
        text[i + 2] != L'+')
        return -1;
    long v = 0;
    for (std::size_t k = i + 3; k < i + 7; ++k) {
        wchar_t c = text[k];
        int h = c < 128 ? hexDigit(static_cast<char>(c)) : -1;
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

// Replaces \U+XXXX escapes in place; an escaped surrogate pair becomes one character.
void unescape(std::wstring& text)
{
    // Without a backslash there can be no escape, so the usual text is left as it is and no second
    // string is built.
    if (text.find(L'\\') == std::wstring::npos)
        return;
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        long unit = escapeAt(text, i);
        if (unit < 0) {
            out += text[i++];
            continue;
        }
        i += 7;
        // Worked pair: \U+D83D\U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 in one
        // wchar_t. A high surrogate without a low one after it falls through and is kept as a
        // single unit.
        if (unit >= 0xD800 && unit < 0xDC00) {
            long low = escapeAt(text, i);
            if (low >= 0xDC00 && low < 0xE000) {
                i += 7;
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        out += static_cast<wchar_t>(unit);
    }
    text.swap(out);
}

// Strict UTF-8; false (out unspecified) on any invalid sequence.
bool decodeUtf8(std::string_view bytes, std::wstring& out)
{
    out.clear();
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned c = *p++;
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            continue;
        }
        // extra is the number of continuation bytes and min the smallest value that needs that
        // length. C0 80 decodes to 0, below 0x80, and is rejected as overlong.
        int extra;
        unsigned min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, c &= 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, c &= 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, c &= 0x07, min = 0x10000;
        } else {
            return false;
        }
        // Tested before the loop reads p[k], so a sequence cut off by the end of the input fails
        // instead of reading past it.
        if (end - p < extra)
            return false;
        for (int k = 0; k < extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        p += extra;
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return false;
        out += static_cast<wchar_t>(c);
    }
    return true;
}

}  // namespace

void encodeText(const wchar_t* text, std::size_t length, std::string& out)
{
    // The text \U+0041 typed by a user goes out as \U+005CU+0041. On reading, unescape turns the
    // first seven characters into a backslash and goes on after them, so the rest stays plain
    // text.
    for (std::size_t i = 0; i < length; ++i) {
        auto c = static_cast<std::uint32_t>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            // A backslash that reads as the start of an escape is escaped itself.
            if (c == '\\' && i + 2 < length && (text[i + 1] == L'U' || text[i + 1] == L'u') &&
                text[i + 2] == L'+')
                appendEscape(c, out);
            else
                out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            // Control characters would break the line; lone surrogates have no UTF-8.
            appendEscape(c > 0x10FFFF ? 0xFFFD : c, out);
        } else {
            host::win::appendUtf8(out, static_cast<char32_t>(c));
        }
    }
}

void encodeText(std::wstring_view text, std::string& out)
{
    encodeText(text.data(), text.size(), out);
}

void TextDecoder::setCodePage(std::string_view name)
{
    // Takes the digits after the last underscore: ANSI_936 gives 936. A name without an
    // underscore, without digits, with trailing characters, or with a number that is zero,
    // negative or too large leaves the current page unchanged.
    std::size_t us = name.rfind('_');
    if (us == std::string_view::npos)
        return;
    int page = 0;
    const char* first = name.data() + us + 1;
    const char* last = name.data() + name.size();
    auto r = std::from_chars(first, last, page);
    if (r.ec == std::errc() && r.ptr == last && page > 0)
        m_codePage = page;
}

void TextDecoder::decode(std::string_view bytes, std::wstring& out) const
{
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure ASCII needs no decoder. Otherwise strict UTF-8 is tried when m_utf8 is set, and bytes
    // that fail it are decoded again from the start by code page; decodeCodePage clears what the
    // failed attempt left in out.
    if (ascii) {
        out.assign(bytes.begin(), bytes.end());
    } else if (!m_utf8 || !decodeUtf8(bytes, out)) {
        decodeCodePage(bytes, out);
    }
    // Escapes are resolved after the bytes are characters, so they work the same in all three
    // cases.
    unescape(out);
}

void TextDecoder::decodeCodePage(std::string_view bytes, std::wstring& out) const
{
    out.clear();
    // The first call only measures, the second fills the buffer. Empty input skips both and leaves
    // out empty.
    int n = bytes.empty() ? 0
                          : MultiByteToWideChar(static_cast<UINT>(m_codePage), 0, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0);
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n));
        MultiByteToWideChar(static_cast<UINT>(m_codePage), 0, bytes.data(), static_cast<int>(bytes.size()),
                            out.data(), n);
        return;
    }
    // A code page the host has no table for: ASCII stays, every other byte is unknown.
    for (char c : bytes)
        out += static_cast<unsigned char>(c) < 0x80 ? static_cast<wchar_t>(c) : L'\xFFFD';
}

}  // namespace host::dxf
