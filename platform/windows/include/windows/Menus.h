#pragma once

// Menus as trees of items that belong to windows. The layer keeps them but does not draw them. GUI thread only.

#include <windows/Errors.h>

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;

WINDOWS_API HMENU CreateMenu();

/// Also destroys the sub-menus.
WINDOWS_API BOOL DestroyMenu(HMENU menu);

/// Inserts before the item at a position, or at the end for -1. With MF_POPUP, `id` is the sub-menu.
WINDOWS_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text);

/// These answer -1 for a menu or an item that does not exist. By command they also search the sub-menus.
WINDOWS_API int GetMenuItemCount(HMENU menu);
WINDOWS_API UINT GetMenuItemID(HMENU menu, int position);
WINDOWS_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
WINDOWS_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);

WINDOWS_API HMENU GetSubMenu(HMENU menu, int position);
WINDOWS_API int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags);

/// A window destroys its menus with itself. A child has no menu bar.
WINDOWS_API HMENU GetMenu(HWND window);
WINDOWS_API BOOL SetMenu(HWND window, HMENU menu);
WINDOWS_API BOOL DrawMenuBar(HWND window);

/// Null for a window without WS_SYSMENU. It starts empty: the standard commands are the window manager's.
WINDOWS_API HMENU GetSystemMenu(HWND window, BOOL revert);
