// Whole-file text access through the host's CFile, shared by the error log, the ini
// store and the version reader. Text is stored in the ANSI code page; a file that starts
// with the UTF-8 byte-order mark is read as UTF-8.
#pragma once

#include <string>

#include "host/win/cstring.h"

namespace companion::detail {

// Wide text to the bytes of the ANSI code page (characters it lacks become '?').
std::string toAnsi(const std::wstring& text);
// The whole file as wide text. False (text emptied) when the file cannot be opened or read.
bool readTextFile(const CString& path, std::wstring& text);
// Replaces the file with the text: written to "<path>.$qz$" beside it, flushed, then
// renamed over the old file, so a failure leaves the old file whole at the path. False
// when the file may not be replaced or the text cannot be written.
bool writeTextFile(const CString& path, const std::wstring& text);
// Appends the text at the end of the file, creating it when missing; false on failure.
bool appendTextFile(const CString& path, const std::wstring& text);

}  // namespace companion::detail
