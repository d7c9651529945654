// Module resources written in code: the entries of the modules' resource scripts, their
// binding to instance handles, and menu loading from the current resources.
#include <algorithm>
#include <map>
#include <vector>

#include "host/sim/ap.h"
#include "host/ui/resource.h"
#include "ui_internal.h"

namespace host::ui {
namespace {

struct Resources {
    std::vector<const host::ui::detail::MenuResourceEntry*> entries;
    std::map<const void*, HINSTANCE> bound;  // module -> instance handle
};

Resources& resources()
{
    static auto* r = new Resources;  // entries leave during static teardown
    return *r;
}

const AFX_MENU_RESOURCE* findMenu(HINSTANCE instance, UINT id)
{
    if (instance == nullptr)
        return nullptr;
    for (const auto* e : resources().entries) {
        auto it = resources().bound.find(e->module);
        if (it != resources().bound.end() && it->second == instance && e->menu->id == id)
            return e->menu;
    }
    return nullptr;
}

}  // namespace

WORD menuLanguage(HINSTANCE instance, UINT id)
{
    const AFX_MENU_RESOURCE* m = findMenu(instance, id);
    return m != nullptr ? m->language : 0;
}

namespace detail {

MenuResourceEntry::MenuResourceEntry(const void* moduleIn, const AFX_MENU_RESOURCE* menuIn)
    : module(moduleIn), menu(menuIn)
{
    resources().entries.push_back(this);
}

MenuResourceEntry::~MenuResourceEntry()
{
    auto& e = resources().entries;
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

void bindModuleResources(const void* module, HINSTANCE instance)
{
    resources().bound[module] = instance;
}

HINSTANCE boundInstance(const void* module)
{
    auto it = resources().bound.find(module);
    return it != resources().bound.end() ? it->second : nullptr;
}

}  // namespace detail
}  // namespace host::ui

HINSTANCE AfxGetResourceHandle()
{
    return host::sim::currentResourceHandle();
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName)
{
    if (lpMenuName == nullptr || !IS_INTRESOURCE(lpMenuName))
        return nullptr;  // menus are known by number only
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpMenuName));
    const AFX_MENU_RESOURCE* menu = host::ui::findMenu(hInstance, id);
    return menu != nullptr ? host::ui::buildMenu(menu->items) : nullptr;
}
