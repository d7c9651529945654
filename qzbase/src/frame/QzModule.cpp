// The module's entry points: process attach and detach, and the host's load and unload
// messages.
#include <vector>

#include <host/arx.h>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzModule.h"
#include "QzModuleName.h"
#include "qzbase/frame/QzOpenAction.h"
#include "qzbase/frame/QzArxVersion.h"
#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/editor/QzAxisOsnap.h"
#include "qzbase/editor/QzEdGuardZoom.h"
#include "qzbase/editor/QzPtInputOffset.h"
#include "qzbase/editor/QzWinMsgFilter.h"
#include "qzbase/frame/MsgBoard.h"
#include "qzbase/frame/QzDebugMsg.h"

namespace {
HINSTANCE s_hInstance = nullptr;
// The module's record as an extension module: its resources (the resource script)
// belong to its instance handle once attached.
AFX_EXTENSION_MODULE s_extensionModule = {FALSE, nullptr, nullptr};

// Destroys the module-wide singletons that exist, in the fixed unload order. Each step
// does nothing when its singleton was never made. The version registry goes before the
// configuration file because it writes its reports into that file, which is saved when
// it is released.
void ReleaseModuleServices()
{
    DestroyMsgBoard();                           // message window
    QzCls::oth::CManagerMsgOutType::Release();   // message-output manager
    CManagePtOffset::Release();                  // point-offset manager
    QzCls::cad::CZoomEByEnt::Release();          // zoom-to-entities singleton
    CManageArxVersion::Release();                // module version registry
    QzCls::oth::CErrLog::Release();              // command log
    CManageQZOsnap::Release();                   // axis-grid snap manager
    QzBaseConfig::Release();                     // configuration file, written back
    // The open-object registry reports what was left open through the command log,
    // which that report brings back; it is released once more after it.
    CQzAcDbOpenActionManage::Release();
    QzCls::oth::CErrLog::Release();
    QzCls::cad::CCtrlAltMouse::Release();        // Ctrl+Alt filter, last
}
}  // namespace

namespace QzFun::oth {
HINSTANCE GetModuleInstance()
{
    return s_hInstance;
}

CString ModuleFileName(HINSTANCE module)
{
    const DWORD kLongestPath = 32768;
    for (DWORD size = 250; size <= kLongestPath; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(buffer.data(), static_cast<int>(length));
    }
    return CString();
}
}  // namespace QzFun::oth

// Process attach keeps the instance handle; see QzModule.h.
extern "C" QZBASE_API BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == 1) {
        s_hInstance = instance;
        AfxInitExtensionModule(s_extensionModule, instance);  // attached already: left alone
    } else if (reason == 0) {
        AfxTermExtensionModule(s_extensionModule);
    }
    return 1;
}

// The unload message releases the module-wide singletons; see QzModule.h.
extern "C" QZBASE_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void*)
{
    if (message == AcRx::kInitAppMsg)
        CAxisOsnapInfo::rxInit();  // the axis-grid snap's class, before any service
    if (message == AcRx::kUnloadAppMsg)
        ReleaseModuleServices();
    return AcRx::kRetOK;
}
