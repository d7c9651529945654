// The module's own instance handle, kept by the module entry at process attach; it
// names the module's file and so its folder (logs, configuration).
#pragma once

#include <host/afx.h>
#include <host/rx/appmsg.h>

#include "qzbase/frame/QzExport.h"

// Called by the host's loader: reason 1 at process attach (the handle is kept), 0 at
// detach. Always 1.
extern "C" QZBASE_API BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
// The host's application messages (load, unload, ...); 0, the host's OK, for every one.
extern "C" QZBASE_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);

namespace QzFun::oth {
QZBASE_API HINSTANCE GetModuleInstance();
}  // namespace QzFun::oth
