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
#include "qzbase/drawing/QzGoTo.h"
#include "qzbase/frame/AsdkDataManager.h"
#include "qzbase/frame/MsgBoard.h"
#include "qzbase/frame/QzDebugMsg.h"

namespace {
// The module's statics, in order of construction.
HINSTANCE s_hInstance = nullptr;
AFX_EXTENSION_MODULE s_extensionModule = {FALSE, nullptr, nullptr};
AsdkDataManager<CDocData> s_docDataManager;
}  // namespace

namespace QzFun::oth {
AsdkDataManager<CDocData>& DocDataManager()
{
    return s_docDataManager;
}
}  // namespace QzFun::oth

// Load: the snap class and the Ctrl+Alt filter; every other service starts on first use.
void InitModuleServices()
{
    CAxisOsnapInfo::rxInit();
    QzCls::cad::CCtrlAltMouse::Instance();
}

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
    CDlgGoTo::EndDlg();                          // go-to dialog
    QzCls::oth::CGoTo::Release();                // go-to facade
    ReleaseGoToArrDlg();                         // go-to-array dialog
    CDlgEntInfo::EndDlg();                       // entity-information dialog
    CCDialog_Delete::EndDlg();                   // delete dialog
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

void UnloadModuleServices()
{
    ReleaseModuleServices();
}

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

// Process attach keeps the instance handle, attaches the module as an extension module
// (its resources join the framework's resource chain) and initialises the host's dialog
// library; detach ends the extension module. See QzModule.h.
extern "C" QZBASE_API BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == 1) {
        s_hInstance = instance;
        if (AfxInitExtensionModule(s_extensionModule, instance))
            new CDynLinkLibrary(s_extensionModule);  // the framework owns it
        InitAcUiDLL();
    } else if (reason == 0) {
        if (s_extensionModule.bInitialized)
            AfxTermExtensionModule(s_extensionModule);
    }
    return 1;
}

// Load: unlocked, aware of several documents, then the module services; unload: the
// singletons in their order. See QzModule.h.
extern "C" QZBASE_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    switch (message) {
    case AcRx::kInitAppMsg:
        if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
            linker->unlockApplication(appId);
            linker->registerAppMDIAware(appId);
        }
        InitModuleServices();
        break;
    case AcRx::kUnloadAppMsg:
        UnloadModuleServices();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
