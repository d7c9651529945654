// The host application's own identity: its name and the full path of its program.
//
// Everything the host shows about itself takes them from here: the product name the
// application services and the PRODUCT variable give, the caption of the framework's
// message box, the application name of the classes the host registers, and the file
// name of the host module (its folder is the host's install folder).
#pragma once

namespace host {

// The host application's name, as it shows it to users.
inline constexpr wchar_t kHostName[] = L"QzHostCAD";

// The host program's full file name; a null module handle names this file.
inline constexpr wchar_t kHostProgramPath[] = L"C:\\Program Files\\QzHostCAD\\qzhostcad.exe";

}  // namespace host
