// The full file name of a loaded module, inside the library.
#pragma once

#include <host/afx.h>

namespace QzFun::oth {
// Asks the system with a 250-character buffer and grows it while the name does not fit,
// so a long path is never cut (a cut name would give a wrong folder or file). Empty
// when the system gives no name.
CString ModuleFileName(HINSTANCE module);
}  // namespace QzFun::oth
