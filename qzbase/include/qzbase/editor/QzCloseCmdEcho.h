// CCloseCmdEcho: silences the host's command echo (CMDECHO 0) for the guard's life.
#pragma once

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

// The module-wide name through which the guards address the command echo (host
// variable names ignore case).
inline constexpr wchar_t kStrCmdEcho[] = L"cmdecho";

class QZBASE_API CCloseCmdEcho {
public:
    // Saves CMDECHO (0 when it cannot be read) and sets it to 0; results not looked at.
    CCloseCmdEcho();
    // Sets CMDECHO back to the saved value.
    ~CCloseCmdEcho();
    CCloseCmdEcho& operator=(const CCloseCmdEcho& other) = default;

private:
    int m_nCmdEcho;
};

}  // namespace QzCls::cad
