#include <uia/HMenu.h>

#include <windows/Menus.h>

namespace KV::UIA {

int HMenu::getItemCount() const
{
    return GetMenuItemCount(handle);
}

int HMenu::getItemID(int position) const
{
    return static_cast<int>(GetMenuItemID(handle, position));
}

HMenu::ItemKind HMenu::getItemKind(int position) const
{
    const UINT state = GetMenuState(handle, static_cast<UINT>(position), MF_BYPOSITION);
    if (state & MF_POPUP)
        return SubMenuItem;
    return state & MF_SEPARATOR ? SeparatorItem : CommandItem;
}

void HMenu::enableCommand(int commandId, bool enable)
{
    EnableMenuItem(handle, static_cast<UINT>(commandId), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

bool HMenu::findItem(int commandId, HMENU& menu, int& position) const
{
    for (int index = 0, count = getItemCount(); index < count; ++index) {
        const ItemKind kind = getItemKind(index);
        if (kind == SubMenuItem && HMenu(GetSubMenu(handle, index)).findItem(commandId, menu, position))
            return true;
        if (kind == CommandItem && getItemID(index) == commandId) {
            menu = handle;
            position = index;
            return true;
        }
    }
    return false;
}

} // namespace KV::UIA
