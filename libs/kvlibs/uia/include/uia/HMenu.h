#pragma once

#include <windows/Types.h>

#include <cstdint>

namespace KV::UIA {

/// A native menu that somebody else owns. GUI thread only.
class HMenu {
public:
    enum ItemKind : int { CommandItem = 0, SubMenuItem = 1, SeparatorItem = 2 };

    explicit HMenu(HMENU handle = nullptr) : handle(handle) {}
    virtual ~HMenu() = default;

    HMENU getHandle() const { return handle; }

    /// Both answer -1 for a menu that does not exist.
    int getItemCount() const;
    int getItemID(int position) const;

    ItemKind getItemKind(int position) const;

    /// Enables or greys the first item with that command, here or in a sub-menu.
    void enableCommand(int commandId, bool enable);

    /// Searches depth first; gives the menu that holds the item and the item's position in it.
    bool findItem(int commandId, HMENU& menu, int& position) const;

private:
    HMENU handle;
};

class HMenuBar : public HMenu {
public:
    using HMenu::HMenu;
};

/// An item that is about to be shown.
struct MenuItemRef {
    static constexpr std::int32_t wholeMenu = -1;

    std::int32_t commandId = wholeMenu;
    HMenu* menu = nullptr;

    void setEnabled(bool enable) const { menu->enableCommand(commandId, enable); }
};

} // namespace KV::UIA
