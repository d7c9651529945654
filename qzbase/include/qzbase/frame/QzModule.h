// The module's own instance handle, kept by the module entry at process attach; it
// names the module's file and so its folder (logs, configuration).
#pragma once

#include <host/afx.h>
#include <host/rx/appmsg.h>

#include "qzbase/frame/QzExport.h"

// Called by the host's loader: reason 1 at process attach (the handle is kept and the
// module attached as an extension module, so its resources are found by the handle), 0
// at detach. Always 1.
extern "C" QZBASE_API BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
// The host's application messages (load, unload, ...); 0, the host's OK, for every one.
// The unload message releases the module's singletons in their fixed order: message
// board, message-output manager, point-offset manager, zoom singleton, version
// registry, command log, configuration file, open-object registry, Ctrl+Alt filter.
extern "C" QZBASE_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);

// Load: registers what the module holds between load and unload (the Ctrl+Alt filter).
QZBASE_API void InitModuleServices();
// Unload: ReleaseModuleServices.
QZBASE_API void UnloadModuleServices();
// Destroys the module-wide singletons that exist in the fixed order: message window,
// message-output manager, point-offset manager, zoom-to-entities singleton, go-to dialog,
// go-to facade, go-to-array dialog, entity-information and delete dialogs, module
// version registry, command log, axis-grid snap manager, configuration file, open-object
// registry (the command log its report brings back is released after it), Ctrl+Alt
// filter. Steps whose singleton does not exist do nothing.
QZBASE_API void ReleaseModuleServices();

namespace QzFun::oth {
QZBASE_API HINSTANCE GetModuleInstance();
}  // namespace QzFun::oth
