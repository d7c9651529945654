// Folders of the library's module and of the host program.
#pragma once

#include <host/afx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// The folder of the module's file, ending in its backslash ("C:\app\" for
// "C:\app\x.arx"); a null module gives the host program's folder. 1 on success; 0 with
// an empty folder when the system gives no name; on a caught exception the failure
// marker is logged and the result is 0.
QZBASE_API int GetModelPath(HINSTANCE module, CString& folder);
// The host program's folder: the folder is emptied, then GetModelPath(nullptr, folder).
QZBASE_API int GetCadPath(CString& folder);

}  // namespace QzFun::cad
