// Text values of drawing files: wide text to file bytes and back.
//
// Files are written in UTF-8, the text encoding of AC1021 and later files (readers of
// those files take names and texts in it as they stand). Control characters, which
// would break a value's line, are written as \U+XXXX escapes, and so is a backslash
// that would read as the start of such an escape, so every text reads back unchanged.
// Reading accepts UTF-8 or the code page the file names in $DWGCODEPAGE (files older
// than AC1021), and decodes \U+XXXX escapes (surrogate pairs included) in both.
#pragma once

#include <string>
#include <string_view>

namespace host::dxf {

// The value of a hexadecimal digit (either case), or -1.
inline int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Appends the file form of `text` (the first `length` characters) to `out`.
void encodeText(const wchar_t* text, std::size_t length, std::string& out);
void encodeText(std::wstring_view text, std::string& out);

// How the bytes of a file's text values are read.
class TextDecoder {
public:
    // UTF-8 first; bytes that are no valid UTF-8 are read in the code page.
    TextDecoder() = default;
    // Sets the code page from a $DWGCODEPAGE value such as "ANSI_936"; unknown names
    // keep the current one (ANSI_1252 by default).
    void setCodePage(std::string_view dwgCodePage);
    // Files older than AC1021 hold code-page text; later ones UTF-8.
    void setUtf8(bool utf8) { m_utf8 = utf8; }

    // Replaces `out` with the text of the value `bytes`.
    void decode(std::string_view bytes, std::wstring& out) const;
    std::wstring decode(std::string_view bytes) const
    {
        std::wstring s;
        decode(bytes, s);
        return s;
    }

private:
    void decodeCodePage(std::string_view bytes, std::wstring& out) const;

    bool m_utf8 = true;
    int m_codePage = 1252;
};

}  // namespace host::dxf
