#include <uia/AttachedWindowQtImpl.h>

#include <uia/DpiAwareness.h>
#include <uia/Scaling.h>
#include <windows/Input.h>
#include <windows/Placement.h>

namespace KV::UIA {

HWND AttachedWindowQtImpl::getHandle() const
{
    return window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
}

GP::Rect AttachedWindowQtImpl::getRect(DETAIL::RectMode) const
{
    if (!window)
        return {};
    const QRect geometry = window->geometry();
    return GP::Rect::at({geometry.x(), geometry.y()}, {geometry.width(), geometry.height()});
}

GP::Point AttachedWindowQtImpl::clientToScreen(const GP::Point& point) const
{
    if (!window)
        return point;
    const ScopedDpiContext context(getHandle());
    POINT result = DETAIL::toNative(isHiDpiEnabled() ? DETAIL::scaled(point, getDpiScale()) : point);
    ClientToScreen(getHandle(), &result);
    return DETAIL::toPoint(result);
}

void AttachedWindowQtImpl::setFocus()
{
    if (HWND handle = getHandle(); handle && GetFocus() != handle)
        SetFocus(handle);
}

bool AttachedWindowQtImpl::focusTopLevel()
{
    HWND handle = getHandle();
    if (!handle || GetFocus() != handle)
        return false;
    SetFocus(GetAncestor(handle, GA_ROOT));
    return true;
}

float AttachedWindowQtImpl::getDpiScale() const
{
    return window ? static_cast<float>(window->devicePixelRatio()) : 1.0f;
}

std::uint32_t AttachedWindowQtImpl::getDpi() const
{
    return window ? static_cast<std::uint32_t>(window->devicePixelRatio() * DETAIL::logicalDpi) : 0;
}

bool AttachedWindowQtImpl::isHiDpiAware() const
{
    return !window || DETAIL::isDpiAwareContext(GetWindowDpiAwarenessContext(getHandle()));
}

bool AttachedWindowQtImpl::isMixedHosting() const
{
    return !window || GetWindowDpiHostingBehavior(getHandle()) == DPI_HOSTING_BEHAVIOR_MIXED;
}

} // namespace KV::UIA
