// The module's own instance handle, kept by the module entry at process attach; it
// names the module's file and so its folder (logs, configuration).
#pragma once

#include <host/afx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::oth {
QZBASE_API HINSTANCE GetModuleInstance();
}  // namespace QzFun::oth
