// Module resources written in code, and the framework's access to the current ones.
//
// A module's resource script is a source file of the module that defines its menus
// with the macros below. The resources are bound to the module's instance handle when
// the module attaches itself as an extension module (AfxInitExtensionModule, at process
// attach), and are found by that handle: LoadMenu(handle, id), or the framework's
// lookups in the current resources (the top of the host's resource stack,
// acDocManager->pushResourceHandle / popResourceHandle).
//
//   BEGIN_MENU_RESOURCE(myMenu, 3002, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
//       MENU_POPUP(L"Edit")
//           MENU_ITEM(L"Copy", 32779)
//           MENU_SEPARATOR()
//       MENU_END()
//   END_MENU_RESOURCE(myMenu)
#pragma once

#include "host/ui/msg.h"
#include "host/win/types.h"

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define RT_MENU MAKEINTRESOURCE(4)

#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#define SUBLANGID(lgid) (static_cast<WORD>(lgid) >> 10)
#define LANG_NEUTRAL 0x00
#define LANG_CHINESE 0x04
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02

// One line of a menu resource.
struct AFX_MENU_RESOURCE_ITEM {
    int kind;        // 0 end of the menu, 1 item, 2 separator, 3 pop-up start, 4 pop-up end
    LPCWSTR text;
    UINT id;
};

struct AFX_MENU_RESOURCE {
    UINT id;
    WORD language;
    const AFX_MENU_RESOURCE_ITEM* items;
};

namespace host::ui::detail {
// Enters a menu of a module's resource script (the module is known by an address of
// its own) for as long as the object lives.
struct MenuResourceEntry {
    MenuResourceEntry(const void* module, const AFX_MENU_RESOURCE* menu);
    ~MenuResourceEntry();
    MenuResourceEntry(const MenuResourceEntry&) = delete;
    MenuResourceEntry& operator=(const MenuResourceEntry&) = delete;

    const void* module;
    const AFX_MENU_RESOURCE* menu;
};
// Binds the resources entered from the module to its instance handle.
void bindModuleResources(const void* module, HINSTANCE instance);
// The instance handle the module's resources are bound to; null when none.
HINSTANCE boundInstance(const void* module);
// Deletes the framework's resource-chain entries (CDynLinkLibrary) of the module.
void releaseDynLinkLibraries(HMODULE module);
}  // namespace host::ui::detail

// The object of the shared object (or program) a source file is linked into.
extern "C" void* __dso_handle __attribute__((visibility("hidden")));

#define BEGIN_MENU_RESOURCE(name, resourceId, languageId)                  \
    static const WORD name##_language = languageId;                         \
    static const UINT name##_id = resourceId;                               \
    static const AFX_MENU_RESOURCE_ITEM name##_items[] = {
#define MENU_ITEM(text, id) {1, text, id},
#define MENU_SEPARATOR() {2, nullptr, 0},
#define MENU_POPUP(text) {3, text, 0},
#define MENU_END() {4, nullptr, 0},
#define END_MENU_RESOURCE(name)                                                                  \
    {0, nullptr, 0}};                                                                            \
    static const AFX_MENU_RESOURCE name = {name##_id, name##_language, name##_items};            \
    static host::ui::detail::MenuResourceEntry name##_entry(&__dso_handle, &name);

// The framework's record of an extension module.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

// Attaches the calling module as an extension module: its resource script's resources
// become the resources of hMod. FALSE (and nothing changes) for a null handle or a record
// that is attached already.
inline BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hMod)
{
    if (hMod == nullptr || state.bInitialized)
        return FALSE;
    host::ui::detail::bindModuleResources(&__dso_handle, hMod);
    state.bInitialized = TRUE;
    state.hModule = hMod;
    state.hResource = hMod;
    return TRUE;
}
// Detaches it: its resources are no longer found by its handle.
inline void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL = FALSE)
{
    host::ui::detail::releaseDynLinkLibraries(state.hModule);
    if (state.bInitialized)
        host::ui::detail::bindModuleResources(&__dso_handle, nullptr);
    state.bInitialized = FALSE;
}

// The current resources: the top of the host's resource stack.
HINSTANCE AfxGetResourceHandle();
// The menu resource of the module (id as MAKEINTRESOURCE, or a name that no resource
// has here); null when the module holds none. The caller destroys the menu unless it
// is given to a window, which destroys it with itself.
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
inline HMENU LoadMenu(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    return LoadMenuW(hInstance, lpMenuName);
}
