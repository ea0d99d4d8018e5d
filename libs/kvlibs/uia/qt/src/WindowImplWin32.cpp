#include <uia/WindowImplWin32.h>

#include "DropTargetImplWin32.h"
#include "Trace.h"
#include "WindowClasses.h"

#include <gp/Module.h>
#include <gp/TextConversion.h>
#include <uia/DefaultDpiAwareness.h>
#include <uia/DeviceContextImpl.h>
#include <uia/Scaling.h>
#include <uia/Screen.h>
#include <windows/Menus.h>

#include <utility>

namespace KV::UIA::DETAIL {
namespace {

using CreateData = Window::CreateData;

/// Waits for the first message of its native window, which comes before `CreateWindowExW` gives the handle.
WindowImplWin32* windowBeingCreated = nullptr;

const Window* ownerIn(const CreateData& data)
{
    return data.flags & CreateData::OwnerGiven ? data.owner : nullptr;
}

HWND ownerHandleIn(const CreateData& data)
{
    return ownerIn(data) ? data.owner->getNativeHandle() : nullptr;
}

unsigned dpiAround(HWND parent)
{
    return parent ? GetDpiForWindow(parent) : GetDpiForSystem();
}

COLORREF colorRefOf(std::uint32_t color)
{
    return color == 0 ? GetSysColor(COLOR_WINDOW)
                      : RGB(static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color));
}

GP::Point initialPosition(const CreateData& data, unsigned style, std::int32_t width)
{
    if (!(data.flags & CreateData::PositionGiven))
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    GP::Point position = data.rect.topLeft();
    if ((data.flags & CreateData::OwnerGiven) && !(data.flags & CreateData::PositionIsPhysical))
        position = scaled(position, scaleOfDpi(dpiAround(ownerHandleIn(data))));
    // Without a size of its own the window counts as just wide enough to be reached.
    constexpr std::int32_t narrowest = 250;
    return style & WS_CHILD ? position : keepOnScreen(position, width == CW_USEDEFAULT ? narrowest : width);
}

} // namespace

WindowImplWin32::WindowImplWin32(Window& owner) : WindowImplBaseWin32(owner) {}

WindowImplWin32::~WindowImplWin32()
{
    detach();
}

void WindowImplWin32::detach()
{
    if (windowBeingCreated == this)
        windowBeingCreated = nullptr;
    if (handle)
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    if (backgroundBrush)
        DeleteObject(std::exchange(backgroundBrush, nullptr));
    WindowImplBaseWin32::detach();
}

void WindowImplWin32::setHandle(HWND window)
{
    if (window == handle)
        return;
    if (!window)
        dropTarget.reset();
    deviceContext = window ? std::make_shared<DeviceContextImpl>() : nullptr;
    handle = window;
}

void WindowImplWin32::createWin32Window(const CreateData& data, eWin32WindowClass kind, unsigned style,
                                        unsigned exStyle)
{
    if (windowBeingCreated || handle || !takeOwner(data))
        return;
    const Busy hold(*this);
    takeFeatures(data);
    if (data.features & CreateData::Layered)
        exStyle |= WS_EX_LAYERED;

    HWND parent = ownerHandleIn(data);
    const ScopedDpiHosting hosting(data.mixedHostingRequested ? DPI_HOSTING_BEHAVIOR_MIXED
                                                              : DPI_HOSTING_BEHAVIOR_DEFAULT);
    const auto awareness =
        data.useProcessDefaultContext
            ? defaultDpiAwarenessContext()
            : chooseDpiAwarenessContext(data.hiDpiRequested, data.dpiFromOwnerRequested, parent, style);
    hiDpiEnabled = (data.hiDpiRequested || data.useProcessDefaultContext) && isDpiAwareContext(awareness);
    const ScopedDpiContext context(awareness);

    const unsigned dpi = hiDpiEnabled ? dpiAround(parent) : logicalDpi;
    const GP::Size size = initialSize(data, style, exStyle, dpi);
    const GP::Point position = initialPosition(data, style, size.width);
    UIA_TRACE_DPI("---------- {} Window ----------", style & WS_CHILD ? "Child" : "Top Level");
    traceDPIWindowCreation(data, ownerIn(data), awareness, scaleOfDpi(dpi), size);

    windowBeingCreated = this;
    HWND created =
        CreateWindowExW(exStyle, windowClassName(kind).c_str(), GP::utf8ToWide(title).c_str(), style, position.x,
                        position.y, size.width, size.height, parent, nullptr, GP::getModuleHandle(), nullptr);
    if (windowBeingCreated == this)
        windowBeingCreated = nullptr;
    if (!created || created != handle)
        return;
    extendSystemMenu(data.features);
    if (data.features & CreateData::DropTarget)
        dropTarget = std::make_unique<DropTargetImplWin32>(*getOwner());
}

/// False when the owner's native window has gone.
bool WindowImplWin32::takeOwner(const CreateData& data)
{
    if (data.flags & CreateData::OwnerGiven)
        getOwner()->parent = data.owner;
    HWND parent = ownerHandleIn(data);
    if (parent && !IsWindow(parent))
        return false;
    hasParentWindow = parent != nullptr;
    parentHiDpiEnabled = parent && data.owner->isHiDpiEnabled();
    return true;
}

void WindowImplWin32::takeFeatures(const CreateData& data)
{
    integerPictureScale = data.integerPictureScale;
    deferErase = data.features & CreateData::DeferErase;
    if (data.features & CreateData::Layered)
        getOwner()->layered = getOwner()->transparent = true;
    if (data.flags & CreateData::BackgroundGiven)
        DeleteObject(std::exchange(backgroundBrush, CreateSolidBrush(colorRefOf(data.backgroundColor))));
    title = data.flags & CreateData::TitleGiven ? data.title : std::string();
}

GP::Size WindowImplWin32::initialSize(const CreateData& data, unsigned style, unsigned exStyle, unsigned dpi) const
{
    if (!(data.flags & CreateData::SizeGiven))
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    if (!(data.flags & CreateData::SizeIsClientSize))
        return data.rect.size();
    const float scale = data.flags & CreateData::SizeIsPhysical ? 1.0f : scaleOfDpi(dpi);
    RECT rect = toNative(GP::Rect::at({}, scaled(data.rect.size(), scale)));
    // An MDI child gets the frame of an ordinary top-level window, whatever its style.
    const bool mdi = exStyle & WS_EX_MDICHILD;
    AdjustWindowRectExForDpi(&rect, mdi ? WS_OVERLAPPEDWINDOW : style, FALSE, mdi ? 0 : exStyle, dpi);
    return toRect(rect).size();
}

void WindowImplWin32::extendSystemMenu(std::uint32_t features)
{
    constexpr UINT atEnd = UINT32_MAX;
    if (!(features & (CreateData::ToolbarMenuItem | CreateData::ZoomMenuItem)))
        return;
    HMENU systemMenu = GetSystemMenu(handle, FALSE);
    if (!systemMenu)
        return;
    InsertMenuW(systemMenu, atEnd, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    if (features & CreateData::ToolbarMenuItem)
        InsertMenuW(systemMenu, atEnd, MF_BYPOSITION, Command::ShowToolbar, u"Show &Toolbar");
    if (features & CreateData::ZoomMenuItem)
        InsertMenuW(systemMenu, atEnd, MF_BYPOSITION, Command::Zoom, u"&Zoom Window");
}

LRESULT WindowImplWin32::defaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return handle ? DefWindowProcW(handle, message, wParam, lParam) : 0;
}

LRESULT WindowImplWin32::windowProcCommon(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<WindowImplWin32*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self && windowBeingCreated) {
        self = std::exchange(windowBeingCreated, nullptr);
        self->setHandle(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self || self->handle != window)
        return DefWindowProcW(window, message, wParam, lParam);

    const Busy hold(*self);
    const Answer answer = self->win32WindowEventProc(message, wParam, lParam);
    const LRESULT result = answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY && self->getOwner())
        self->getOwner()->setImpl(nullptr);
    return result;
}

} // namespace KV::UIA::DETAIL
