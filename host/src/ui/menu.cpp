// Menus: items with command ids, check marks and disabled states, pop-ups; CMenu.
#include <set>

#include "host/ui/resource.h"
#include "ui_internal.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace host::ui {
namespace {

std::set<HMENU__*>& menus()
{
    static auto* m = new std::set<HMENU__*>;
    return *m;
}

HMENU make(bool popup)
{
    auto* m = new HMENU__;
    m->popup = popup;
    menus().insert(m);
    return m;
}

HMENU__* live(HMENU m)
{
    return m != nullptr && menus().count(m) != 0 ? m : nullptr;
}

// The item by command (searched in pop-ups too) or by position.
HMENU__::Item* find(HMENU m, UINT id, UINT flags)
{
    HMENU__* menu = live(m);
    if (menu == nullptr)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return id < menu->items.size() ? &menu->items[id] : nullptr;
    for (HMENU__::Item& item : menu->items) {
        if ((item.flags & MF_POPUP) == 0 && (item.flags & MF_SEPARATOR) == 0 && item.id == id)
            return &item;
        if (item.flags & MF_POPUP)
            if (HMENU__::Item* inner = find(item.sub, id, flags))
                return inner;
    }
    return nullptr;
}

}  // namespace

void destroyMenuTree(HMENU m)
{
    HMENU__* menu = live(m);
    if (menu == nullptr)
        return;
    menus().erase(menu);
    for (HMENU__::Item& item : menu->items)
        if (item.flags & MF_POPUP)
            destroyMenuTree(item.sub);
    if (menu->temporary)
        menu->temporary->m_hMenu = nullptr;
    delete menu;
}

HMENU buildMenu(const AFX_MENU_RESOURCE_ITEM* items)
{
    std::vector<HMENU> stack{make(false)};
    for (const AFX_MENU_RESOURCE_ITEM* it = items; it->kind != 0; ++it) {
        HMENU top = stack.back();
        switch (it->kind) {
        case 1:
            AppendMenuW(top, MF_STRING, it->id, it->text);
            break;
        case 2:
            AppendMenuW(top, MF_SEPARATOR, 0, nullptr);
            break;
        case 3: {
            HMENU sub = make(true);
            AppendMenuW(top, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), it->text);
            stack.push_back(sub);
            break;
        }
        case 4:
            if (stack.size() > 1)
                stack.pop_back();
            break;
        default:
            break;
        }
    }
    return stack.front();
}

}  // namespace host::ui

using host::ui::live;

HMENU CreateMenu()
{
    return host::ui::make(false);
}

HMENU CreatePopupMenu()
{
    return host::ui::make(true);
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (live(hMenu) == nullptr)
        return FALSE;
    host::ui::destroyMenuTree(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return live(hMenu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem)
{
    HMENU__* m = live(hMenu);
    if (m == nullptr)
        return FALSE;
    HMENU__::Item item;
    item.flags = uFlags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (uFlags & MF_POPUP) {
        item.sub = reinterpret_cast<HMENU>(uIDNewItem);
        if (live(item.sub) == nullptr)
            return FALSE;
    } else {
        item.id = static_cast<UINT>(uIDNewItem);
    }
    if (lpNewItem != nullptr && (uFlags & MF_SEPARATOR) == 0)
        item.text = lpNewItem;
    m->items.push_back(std::move(item));
    return TRUE;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    HMENU__::Item* item = host::ui::find(hMenu, uIDCheckItem, uCheck);
    if (item == nullptr)
        return static_cast<DWORD>(-1);
    const DWORD before = item->flags & MF_CHECKED;
    if (uCheck & MF_CHECKED)
        item->flags |= MF_CHECKED;
    else
        item->flags &= ~static_cast<UINT>(MF_CHECKED);
    return before;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    HMENU__::Item* item = host::ui::find(hMenu, uIDEnableItem, uEnable);
    if (item == nullptr)
        return -1;
    const UINT before = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(before);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    HMENU__::Item* item = host::ui::find(hMenu, uId, uFlags);
    return item == nullptr ? static_cast<UINT>(-1) : item->flags;
}

int GetMenuItemCount(HMENU hMenu)
{
    HMENU__* m = live(hMenu);
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    HMENU__* m = live(hMenu);
    if (m == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size())
        return static_cast<UINT>(-1);
    const HMENU__::Item& item = m->items[static_cast<std::size_t>(nPos)];
    if (item.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return item.flags & MF_SEPARATOR ? 0 : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    HMENU__* m = live(hMenu);
    if (m == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= m->items.size())
        return nullptr;
    const HMENU__::Item& item = m->items[static_cast<std::size_t>(nPos)];
    return item.flags & MF_POPUP ? item.sub : nullptr;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags)
{
    HMENU__::Item* item = host::ui::find(hMenu, uIDItem, flags);
    if (item == nullptr)
        return 0;
    if (lpString == nullptr || cchMax < 1)
        return static_cast<int>(item->text.size());
    const int n = std::min(static_cast<int>(item->text.size()), cchMax - 1);
    std::wmemcpy(lpString, item->text.data(), static_cast<std::size_t>(n));
    lpString[n] = L'\0';
    return n;
}

// ---- CMenu ---------------------------------------------------------------------------

CMenu::~CMenu()
{
    if (m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    HMENU__* m = live(hMenu);
    if (m == nullptr)
        return nullptr;
    if (!m->temporary) {
        m->temporary = std::make_unique<CMenu>();
        m->temporary->m_hMenu = hMenu;
    }
    return m->temporary.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu != nullptr || live(hMenu) == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    HMENU m = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    if (m == nullptr)
        return FALSE;
    if (!Attach(m)) {
        ::DestroyMenu(m);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    HMENU h = Detach();
    return h != nullptr ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    HMENU__::Item* item = host::ui::find(m_hMenu, nIDItem, nFlags);
    rString = item != nullptr ? CString(item->text.c_str()) : CString();
    return item != nullptr ? static_cast<int>(item->text.size()) : 0;
}
