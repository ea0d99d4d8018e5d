/*
 * Implements the parts of a native window that work through its handle: title, menu, icon, cursor,
 * parent, focus, painting and layered content. Title and cursor are also remembered here, so that
 * the modified mark and the cursor override can be taken back later. Callers give areas in logical
 * units, which are scaled before they reach Win32, while menu and icon work in physical pixels.
 * Creation details go to the DPI log channel.
 */
#include <uia/WindowImplBaseWin32.h>

#include "Trace.h"

#include <gp/Module.h>
#include <gp/TextConversion.h>
#include <uia/CursorTable.h>
#include <uia/HMenu.h>
#include <uia/Picture.h>
#include <uia/Scaling.h>
#include <uia/Window.h>
#include <windows/Cursor.h>
#include <windows/Gdi.h>
#include <windows/Input.h>
#include <windows/Menus.h>
#include <windows/Monitors.h>

#include <algorithm>
#include <utility>

namespace KV::UIA::DETAIL {
namespace {

// Layered windows need colours already multiplied by their alpha. Half-transparent red,
// 0x80FF0000, has alpha 128 and red 255 * 128 / 255 = 128, which gives 0x80800000.
std::uint32_t premultiplied(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * alpha / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// With the bottom row first.
HBITMAP premultipliedBitmap(HDC context, const Picture& picture)
{
    // A positive height means a bottom-up bitmap, and 32 bits a pixel leave no padding between its
    // rows.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), picture.width(), picture.height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0}};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* out = static_cast<std::uint32_t*>(bits);
    const auto width = static_cast<std::size_t>(picture.width());
    // Takes rows off the end of the picture, so one with rows 0, 1, 2 is written as 2, 1, 0. If
    // the bitmap could not be made, nothing is written.
    for (auto rows = picture.pixels(); bitmap && !rows.empty(); rows = rows.first(rows.size() - width))
        out = std::ranges::transform(rows.last(width), out, premultiplied).out;
    return bitmap;
}

std::string textOf(HWND window)
{
    // One unit more for the terminator, which GetWindowTextW counts in its limit. The reported
    // length can exceed the real one, so the text is cut at its null afterwards.
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, 0);
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return GP::utf16ToUTF8(text.c_str());
}

} // namespace

void WindowImplBaseWin32::detach()
{
    unsetCursor();
    setHandle(nullptr);
}

void WindowImplBaseWin32::setTitle(const char* text)
{
    title = text ? text : "";
    showTitle();
}

// The mark is added only for display and is not stored. If no title was set and the window shows
// "Doc", true keeps "Doc" as the title and shows "Doc*", and false shows "Doc" again.
void WindowImplBaseWin32::updateTitle(bool isModified)
{
    // Nothing happens unless the state changes, so repeated calls do not read the marked text back
    // as a title.
    if (std::exchange(modified, isModified) == isModified)
        return;
    // Text that still shows the mark is this object's own, and no title.
    if (title.empty() && isModified)
        title = textOf(handle);
    showTitle();
}

void WindowImplBaseWin32::showTitle()
{
    SetWindowTextW(handle, GP::utf8ToWide(modified ? title + "*" : title).c_str());
}

void WindowImplBaseWin32::setMenuBar(const HMenuBar& menuBar)
{
    // A child window cannot have a menu bar.
    if (styleBits(GWL_STYLE) & WS_CHILD)
        return;
    const Busy hold(*this);
    // Measured before the change, because a first menu bar takes its height from the client area.
    const GP::Size clientSize = getPhysicalSize(true);
    HMENU old = GetMenu(handle);
    menu = menuBar.getHandle();
    SetMenu(handle, menu);
    DrawMenuBar(handle);
    // Only a window that had no menu needs its client size back. SetMenu does not destroy the menu
    // it replaces, so that is done here, unless the same one was set again.
    if (!old)
        setPhysicalSize(clientSize, true);
    else if (old != menu)
        DestroyMenu(old);
}

// The first parameter has no effect. An unknown resource leaves the current icons as they are.
void WindowImplBaseWin32::setIcon(bool, std::uint16_t resourceId)
{
    HWND window = handle;
    HICON large = LoadIconW(GP::getModuleHandle(), MAKEINTRESOURCEW(resourceId));
    if (!large)
        return;
    // Loaded at the small size for the window's own DPI, for example 16 pixels at 96 DPI and 32 at
    // 192. If that fails, the large icon serves for both.
    HANDLE small = LoadImageW(GP::getModuleHandle(), MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                              GetSystemMetricsForDpi(SM_CXSMICON, getDpi()),
                              GetSystemMetricsForDpi(SM_CYSMICON, getDpi()), LR_DEFAULTCOLOR);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : large));
}

void WindowImplBaseWin32::setCursor(const QCursor* shape)
{
    cursor = shape;
    cursorPushed = true;
    setOverrideCursor(shape);
}

void WindowImplBaseWin32::unsetCursor()
{
    cursor = nullptr;
    // The override is undone only if this window had set one, so a second call does not remove an
    // override that came from elsewhere.
    if (std::exchange(cursorPushed, false))
        setOverrideCursor(nullptr);
}

void WindowImplBaseWin32::setParent(Window* parent)
{
    // With no parent, or one without a native handle, SetParent gets null and the desktop becomes
    // the parent.
    HWND parentHandle = parent ? parent->getNativeHandle() : nullptr;
    hasParentWindow = parentHandle != nullptr;
    SetParent(handle, parentHandle);
}

void WindowImplBaseWin32::setFocus()
{
    if (handle)
        SetFocus(handle);
}

bool WindowImplBaseWin32::focusTopLevel()
{
    // Focus goes to the root of the parent chain, not to this window. The result is true even when
    // no root is found.
    if (HWND top = GetAncestor(handle, GA_ROOT))
        SetFocus(top);
    return true;
}

void WindowImplBaseWin32::raise()
{
    const ScopedDpiContext context(handle);
    moveNative({}, SWP_NOSIZE | SWP_NOMOVE);
}

void WindowImplBaseWin32::invalidate()
{
    const ScopedDpiContext context(handle);
    // The whole client area is marked, without erasing the background first.
    InvalidateRect(handle, nullptr, FALSE);
}

void WindowImplBaseWin32::invalidateRect(const GP::Rect& rect)
{
    const ScopedDpiContext context(handle);
    // The rectangle comes in logical units, and Win32 expects pixels.
    const RECT area = toNative(scaled(rect, getDpiScale()));
    InvalidateRect(handle, &area, FALSE);
}

void WindowImplBaseWin32::update()
{
    const ScopedDpiContext context(handle);
    // Paints at once if something is marked, instead of waiting for the message queue to run dry.
    UpdateWindow(handle);
}

bool WindowImplBaseWin32::updateLayered(const Picture& picture)
{
    // A picture without pixels counts as success and leaves the window showing what it did before.
    if (!picture.hasBuffer())
        return true;
    HDC context = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = premultipliedBitmap(context, picture);
    SelectObject(context, bitmap);
    GdiFlush();
    const SIZE size{picture.width(), picture.height()};
    const POINT origin{};
    // The constant 255 adds no transparency of its own, so only the alpha of each pixel counts.
    // The null position below keeps the window where it is, while its size becomes the picture's.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(handle, nullptr, nullptr, &size, context, &origin, 0, &blend, ULW_ALPHA);
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(context);
    DeleteObject(bitmap);
    return true;
}

void WindowImplBaseWin32::traceDPIWindowCreation(const WindowBase::CreateData& data, const Window* ownerWindow,
                                                 DPI_AWARENESS_CONTEXT context, float pixelRatio, GP::Size physicalSize)
{
    // Calls one of the owner's queries, and keeps a missing owner apart from one that answers
    // false.
    const auto ofOwner = [&](bool (Window::*question)() const) {
        return !ownerWindow ? "no owner" : (ownerWindow->*question)() ? "true" : "false";
    };
    const bool sizeGiven = data.flags & WindowBase::CreateData::SizeGiven;
    // A size of -1 by -1 in the log means that none was given.
    const GP::Size requested = sizeGiven ? data.rect.size() : GP::Size{-1, -1};
    UIA_TRACE_DPI("HiDPI requested: {}", data.hiDpiRequested);
    UIA_TRACE_DPI("Mixed Hosting behavior requested: {}", data.mixedHostingRequested);
    UIA_TRACE_DPI("DPI from owner requested: {}", data.dpiFromOwnerRequested);
    UIA_TRACE_DPI("Owner is DPI aware: {}", ofOwner(&Window::isHiDpiAware));
    UIA_TRACE_DPI("Owner supports HiDPI scaling: {}", ofOwner(&Window::isHiDpiEnabled));
    UIA_TRACE_DPI("Has owner mixed behavior enabled: {}", ofOwner(&Window::isMixedHosting));
    UIA_TRACE_DPI("Try to create window with awareness: {}", dpiAwarenessContextName(context));
    UIA_TRACE_DPI("Apply pixel ratio: {}", pixelRatio);
    UIA_TRACE_DPI("Requested physicalSize {}: is size given {} size ({}, {})",
                  (data.flags & WindowBase::CreateData::SizeIsPhysical) != 0, sizeGiven, requested.width,
                  requested.height);
    UIA_TRACE_DPI("Applied physical window size: ({}, {})", physicalSize.width, physicalSize.height);
}

} // namespace KV::UIA::DETAIL
