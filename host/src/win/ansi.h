// Conversions between the thread's ANSI code page and wide text, shared by CString and
// the wide formatter. Internal to the Win32 subset.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace host::win::detail {

// Converts `length` bytes of ANSI text (the thread's code page) to wide text; bytes the
// code page does not define become its default character.
std::wstring ansiToWide(const char* text, std::size_t length);

// Formats with the wide printf rules of the original platform; appends to `out`.
void formatAppend(std::wstring& out, const wchar_t* format, va_list args);

}  // namespace host::win::detail
