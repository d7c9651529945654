// Code pages: the thread's ANSI code page and the conversions between it (or UTF-8)
// and wide text, with the Win32 result rules.
//
// Wide text is one wchar_t per character here (32-bit wchar_t); counts of wide
// characters are counts of wchar_t.
#pragma once

#include "host/win/error.h"
#include "host/win/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The host's ANSI and OEM code pages (both 936 in a fresh session).
UINT GetACP();
UINT GetOEMCP();

// Wide text to the code page's bytes. cchWideChar -1: the text up to and including its
// terminator. cbMultiByte 0: the size needed is returned and nothing is written.
// Characters the code page lacks become lpDefaultChar's first byte, or the code page's
// own default character ('?'); *lpUsedDefaultChar says whether that happened (both must
// be null for UTF-8). Result: the bytes written (or needed); 0 on failure with the last
// error ERROR_INSUFFICIENT_BUFFER (output too small, nothing written),
// ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS or ERROR_NO_UNICODE_TRANSLATION.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// The code page's bytes to wide text; the same count and failure rules. Byte sequences
// the code page does not define become U+FFFD (UTF-8) or the code page's default
// character, unless MB_ERR_INVALID_CHARS asks for failure (ERROR_NO_UNICODE_TRANSLATION).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

#include <string>

namespace host::win {
// Host side (not an SDK name): appends the UTF-8 bytes of one Unicode scalar value. The
// conversions above and the drawing-file writer share it.
void appendUtf8(std::string& out, char32_t c);
}  // namespace host::win
