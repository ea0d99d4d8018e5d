#include <uia/WindowImplBaseWin32.h>

#include <uia/Scaling.h>
#include <uia/Screen.h>

#include <algorithm>
#include <optional>

namespace KV::UIA::DETAIL {
namespace {

constexpr UINT quietly = SWP_NOZORDER | SWP_NOACTIVATE;

std::optional<WINDOWPLACEMENT> placementOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    return GetWindowPlacement(window, &placement) ? std::optional(placement) : std::nullopt;
}

GP::Rect measure(BOOL (*query)(HWND, RECT*), HWND window)
{
    RECT rect{};
    query(window, &rect);
    return toRect(rect);
}

GP::Point moved(GP::Point point, GP::Point by, int times = 1)
{
    return {point.x + times * by.x, point.y + times * by.y};
}

bool isSet(GP::Point position)
{
    return position.x > WindowPlacement::unset && position.y > WindowPlacement::unset;
}

WindowPlacement::Layer layerOf(HWND window)
{
    const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (exStyle & WS_EX_MDICHILD)
        return WindowPlacement::MdiChild;
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP) && (exStyle & WS_EX_TOOLWINDOW))
        return exStyle & WS_EX_NOACTIVATE ? WindowPlacement::InactiveToolPopUp : WindowPlacement::ToolPopUp;
    return exStyle & WS_EX_TOPMOST ? WindowPlacement::Topmost : WindowPlacement::Ordinary;
}

std::int32_t indexInLayer(HWND window, WindowPlacement::Layer layer)
{
    std::int32_t index = 0;
    while (layer != WindowPlacement::Ordinary && (window = GetWindow(window, GW_HWNDPREV)) && layerOf(window) == layer)
        ++index;
    return index;
}

/// A size that the desktop cannot hold counts as none.
GP::Size plausibleSize(GP::Size size)
{
    const GP::Rect desktop = desktopBounds();
    const bool fits =
        size.width >= 0 && size.height >= 0 && size.width <= desktop.width() && size.height <= desktop.height();
    return fits ? size : GP::Size{};
}

/// A stored position may lie on a monitor that is no longer there.
GP::Point onSomeScreen(GP::Point position, std::int32_t width)
{
    const bool reachable = screenAt(position).valid ||
                           (position.x <= INT32_MAX - width && screenAt({position.x + width, position.y}).valid);
    return reachable ? position : nearestScreen(position).workArea.topLeft();
}

UINT showCommandFor(std::int32_t showState, UINT current)
{
    constexpr UINT commands[] = {SW_HIDE, SW_RESTORE, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    return static_cast<std::size_t>(showState) < std::size(commands) ? commands[showState] : current;
}

} // namespace

float WindowImplBaseWin32::getDpiScale() const
{
    return hiDpiEnabled ? scaleOfDpi(getDpi()) : 1.0f;
}

float WindowImplBaseWin32::pictureScaleFor(float dpiScale) const
{
    return integerPictureScale ? std::ceil(dpiScale) : 1.0f;
}

/// The whole window lies in its parent's units; the client area has the window's own.
float WindowImplBaseWin32::positionFactor(bool client) const
{
    if (client)
        return scaleOfDpi(getDpi());
    return hasParentWindow && parentHiDpiEnabled ? scaleOfDpi(GetDpiForWindow(GetParent(handle))) : 1.0f;
}

GP::Size WindowImplBaseWin32::withFrame(GP::Size clientSize) const
{
    RECT rect = toNative(GP::Rect::at({}, clientSize));
    AdjustWindowRectExForDpi(&rect, styleBits(GWL_STYLE), menu != nullptr, styleBits(GWL_EXSTYLE), getDpi());
    return toRect(rect).size();
}

GP::Point WindowImplBaseWin32::clientOffset() const
{
    POINT origin{};
    ClientToScreen(handle, &origin);
    return moved(toPoint(origin), measure(GetWindowRect, handle).topLeft(), -1);
}

GP::Rect WindowImplBaseWin32::rawRect(bool client) const
{
    const ScopedDpiContext context(handle);
    const WINDOWPLACEMENT placement = placementOf(handle).value_or(WINDOWPLACEMENT{});
    GP::Point position = toRect(placement.rcNormalPosition).topLeft();
    if (isMaximized())
        position = {std::max(placement.ptMaxPosition.x, 0), std::max(placement.ptMaxPosition.y, 0)};
    else if (isMinimized())
        position = toPoint(placement.ptMinPosition);
    return client ? GP::Rect::at(moved(position, clientOffset()), measure(GetClientRect, handle).size())
                  : GP::Rect::at(position, measure(GetWindowRect, handle).size());
}

GP::Rect WindowImplBaseWin32::toWindowRect(const GP::Rect& rect, bool client) const
{
    if (!client)
        return rect;
    const GP::Rect outer = rawRect(false);
    const GP::Rect inner = rawRect(true);
    return {rect.left + outer.left - inner.left, rect.top + outer.top - inner.top,
            rect.right + outer.right - inner.right, rect.bottom + outer.bottom - inner.bottom};
}

void WindowImplBaseWin32::moveNative(const GP::Rect& rect, UINT flags)
{
    SetWindowPos(handle, HWND_TOP, rect.left, rect.top, rect.width(), rect.height(),
                 flags | SWP_NOOWNERZORDER | (deferErase ? SWP_DEFERERASE : 0));
}

/// Moves a window that is neither maximized nor minimized, without showing it.
void WindowImplBaseWin32::placeNormal(const GP::Rect& windowRect, UINT fallbackFlags)
{
    auto placement = placementOf(handle);
    if (!placement)
        return moveNative(windowRect, quietly | fallbackFlags);
    if (!(styleBits(GWL_STYLE) & WS_VISIBLE))
        placement->showCmd = SW_HIDE;
    placement->rcNormalPosition = toNative(windowRect);
    SetWindowPlacement(handle, &*placement);
}

GP::Rect WindowImplBaseWin32::getRect(RectMode mode) const
{
    const GP::Rect raw = rawRect(mode.client);
    if (mode.physical)
        return raw;
    const float toLogical = 1.0f / positionFactor(mode.client);
    return hiDpiEnabled ? scaled(raw, toLogical) : GP::Rect::at(scaled(raw.topLeft(), toLogical), raw.size());
}

void WindowImplBaseWin32::setRect(const GP::Rect& rect, RectMode mode)
{
    const GP::Rect physical = mode.physical ? rect : scaled(rect, rectScale(mode.client));
    const ScopedDpiContext context(handle);
    const GP::Rect windowRect = toWindowRect(physical, mode.client);
    if (isNormal())
        placeNormal(windowRect, 0);
    else
        setPhysicalGeometry(windowRect, false);
}

void WindowImplBaseWin32::setPosition(const GP::Point& position, bool client)
{
    setPhysicalPosition(scaled(position, positionFactor(client)), client);
}

void WindowImplBaseWin32::setPhysicalPosition(const GP::Point& position, bool client)
{
    const ScopedDpiContext context(handle);
    if (hasParentWindow)
        return moveNative(GP::Rect::at(position, {}), SWP_NOSIZE | SWP_NOACTIVATE);

    constexpr std::int32_t narrowest = 250;
    const GP::Size size = getPhysicalGeometry(false).size();
    const GP::Point corner =
        keepOnScreen(client ? moved(position, clientOffset(), -1) : position, std::max(size.width, narrowest));
    if (isNormal())
        placeNormal(GP::Rect::at(corner, rawRect(false).size()), SWP_NOSIZE);
    else
        setPhysicalGeometry(GP::Rect::at(corner, size), false);
}

void WindowImplBaseWin32::setSize(const GP::Size& size, bool client)
{
    setPhysicalSize(scaled(size, rectScale(client)), client);
}

void WindowImplBaseWin32::setPhysicalSize(const GP::Size& size, bool client)
{
    const ScopedDpiContext context(handle);
    const GP::Size outer = toWindowRect(GP::Rect::at({}, size), client).size();
    if (isNormal())
        moveNative(GP::Rect::at({}, outer), quietly | SWP_NOMOVE);
    else
        setPhysicalGeometry(GP::Rect::at(getPhysicalGeometry(false).topLeft(), outer), false);
}

GP::Rect WindowImplBaseWin32::getLogicalGeometry(bool client) const
{
    return scaled(getPhysicalGeometry(client), 1.0f / rectScale(client));
}

void WindowImplBaseWin32::setLogicalGeometry(const GP::Rect& rect, bool client)
{
    setPhysicalGeometry(scaled(rect, rectScale(client)), client);
}

GP::Rect WindowImplBaseWin32::getPhysicalGeometry(bool client) const
{
    const ScopedDpiContext context(handle);
    const GP::Point corner = toRect(placementOf(handle).value_or(WINDOWPLACEMENT{}).rcNormalPosition).topLeft();
    // The client area is reported behind both borders.
    GP::Rect rect = GP::Rect::at(moved(corner, clientOffset(), 2), measure(GetClientRect, handle).size());
    if (!client) {
        rect.left = corner.x;
        rect.top = corner.y;
    }
    return rect;
}

void WindowImplBaseWin32::setPhysicalGeometry(const GP::Rect& rect, bool client)
{
    const ScopedDpiContext context(handle);
    if (auto placement = placementOf(handle)) {
        placement->rcNormalPosition = toNative(toWindowRect(rect, client));
        placement->showCmd = styleBits(GWL_STYLE) & WS_VISIBLE ? SW_SHOWNA : SW_HIDE;
        SetWindowPlacement(handle, &*placement);
    }
}

WindowPlacement WindowImplBaseWin32::getPlacement() const
{
    WindowPlacement result;
    result.showState = !isVisible()    ? WindowPlacement::Hidden
                       : isMaximized() ? WindowPlacement::Maximized
                       : isMinimized() ? WindowPlacement::Minimized
                                       : WindowPlacement::Normal;

    const ScopedDpiContext context(isHiDpiAware() ? DPI_AWARENESS_CONTEXT_UNAWARE : nullptr);
    const WINDOWPLACEMENT native = placementOf(handle).value_or(WINDOWPLACEMENT{});
    const GP::Rect normal = toRect(native.rcNormalPosition);
    const GP::Size frame = withFrame({});
    result.position = normal.topLeft();
    result.clientSize = {normal.width() - frame.width, normal.height() - frame.height};
    if (native.ptMinPosition.x >= 0 || native.ptMinPosition.y >= 0)
        result.minimizedPosition = toPoint(native.ptMinPosition);
    result.zLayer = layerOf(handle);
    result.zIndexInLayer = indexInLayer(handle, layerOf(handle));
    return result;
}

void WindowImplBaseWin32::setPlacement(const WindowPlacement& placement)
{
    const GP::Size clientSize = plausibleSize(placement.clientSize);
    const auto corner =
        isSet(placement.position) ? std::optional(onSomeScreen(placement.position, clientSize.width)) : std::nullopt;

    const ScopedDpiContext context(isHiDpiAware() ? DPI_AWARENESS_CONTEXT_UNAWARE : nullptr);
    auto native = placementOf(handle);
    if (!native)
        return;
    const GP::Rect old = toRect(native->rcNormalPosition);
    native->rcNormalPosition = toNative(
        GP::Rect::at(corner.value_or(old.topLeft()), clientSize == GP::Size{} ? old.size() : withFrame(clientSize)));
    if (isSet(placement.minimizedPosition)) {
        native->flags |= WPF_SETMINPOSITION;
        native->ptMinPosition = toNative(placement.minimizedPosition);
    }
    native->showCmd = showCommandFor(placement.showState, native->showCmd);
    SetWindowPlacement(handle, &*native);
}

GP::Rect WindowImplBaseWin32::clientToScreen(const GP::Rect& rect) const
{
    const GP::Point first = clientToScreen(rect.topLeft());
    const GP::Point last = clientToScreen(GP::Point{rect.right, rect.bottom});
    return {first.x, first.y, last.x, last.y};
}

GP::Point WindowImplBaseWin32::clientToScreen(const GP::Point& point) const
{
    const ScopedDpiContext context(handle);
    POINT result = toNative(scaled(point, getDpiScale()));
    ClientToScreen(handle, &result);
    return toPoint(result);
}

GP::Point WindowImplBaseWin32::screenToClient(const GP::Point& point) const
{
    const ScopedDpiContext context(handle);
    POINT result = toNative(point);
    ScreenToClient(handle, &result);
    return scaled(toPoint(result), 1.0f / getDpiScale());
}

} // namespace KV::UIA::DETAIL
