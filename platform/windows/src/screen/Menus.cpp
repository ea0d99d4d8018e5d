#include <windows/Menus.h>

#include "Failure.h"
#include "HandleTable.h"
#include "Text.h"
#include "screen/Screen.h"

using namespace windows;

namespace {

constexpr UINT noItem = UINT32_MAX;

struct Item {
    UINT state;
    UINT id;
    HMENU subMenu;
    WideString text;
};

struct Menu {
    std::vector<Item> items;
};

using Menus = HandleTable<Menu>;

Item* findItem(HMENU handle, UINT which, UINT flags)
{
    const auto menu = Menus::find(handle);
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return which < menu->items.size() ? &menu->items[which] : nullptr;
    for (Item& item : menu->items) {
        if (Item* below = findItem(item.subMenu, which, flags))
            return below;
        if (!(item.state & (MF_POPUP | MF_SEPARATOR)) && item.id == which)
            return &item;
    }
    return nullptr;
}

const Item* itemAt(HMENU menu, int position)
{
    return findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
}

} // namespace

HMENU CreateMenu()
{
    return Menus::add<HMENU>({});
}

BOOL DestroyMenu(HMENU handle)
{
    const auto menu = Menus::find(handle);
    if (!Menus::remove(handle))
        return FALSE;
    for (const Item& item : menu->items)
        DestroyMenu(item.subMenu);
    return TRUE;
}

BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCWSTR text)
{
    const auto menu = Menus::find(handle);
    if (!menu || !(flags & MF_BYPOSITION))
        return failWith(ERROR_INVALID_PARAMETER);
    const bool opens = flags & MF_POPUP;
    const auto place = static_cast<std::ptrdiff_t>(std::min<std::size_t>(position, menu->items.size()));
    menu->items.insert(menu->items.begin() + place,
                       {flags & ~MF_BYPOSITION, opens ? noItem : static_cast<UINT>(id),
                        opens ? reinterpret_cast<HMENU>(id) : nullptr, WideString(viewOf(text))});
    return TRUE;
}

int GetMenuItemCount(HMENU handle)
{
    const auto menu = Menus::find(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const Item* item = itemAt(menu, position);
    return item ? item->id : noItem;
}

UINT GetMenuState(HMENU menu, UINT which, UINT flags)
{
    const Item* item = findItem(menu, which, flags);
    return item ? item->state : noItem;
}

BOOL EnableMenuItem(HMENU menu, UINT which, UINT flags)
{
    Item* item = findItem(menu, which, flags);
    if (!item)
        return -1;
    return static_cast<BOOL>(std::exchange(item->state, (item->state & ~MF_GRAYED) | (flags & MF_GRAYED)) & MF_GRAYED);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const Item* item = itemAt(menu, position);
    return item ? item->subMenu : nullptr;
}

int GetMenuStringW(HMENU menu, UINT which, LPWSTR text, int size, UINT flags)
{
    const Item* item = findItem(menu, which, flags);
    return item && size > 0 ? static_cast<int>(copyTerminated(item->text, text, static_cast<std::size_t>(size))) : 0;
}

HMENU GetMenu(HWND handle)
{
    const auto window = findAnyWindow(handle);
    return window && !isChild(*window) ? window->menu : nullptr;
}

BOOL SetMenu(HWND handle, HMENU menu)
{
    const auto window = findAnyWindow(handle);
    if (!window || isChild(*window) || (menu && !Menus::find(menu)))
        return failWith(ERROR_INVALID_PARAMETER);
    window->menu = menu;
    return TRUE;
}

BOOL DrawMenuBar(HWND window)
{
    return IsWindow(window);
}

HMENU GetSystemMenu(HWND handle, BOOL revert)
{
    const auto window = findOwnWindow(handle);
    if (!window || !(window->style & WS_SYSMENU))
        return nullptr;
    HMENU& menu = window->screen.systemMenu;
    if (revert)
        DestroyMenu(std::exchange(menu, nullptr));
    else if (!menu)
        menu = CreateMenu();
    return menu;
}
