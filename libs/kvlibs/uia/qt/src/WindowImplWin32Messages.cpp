#include <uia/WindowImplWin32.h>

#include "DropTargetImplWin32.h"
#include "Trace.h"

#include <uia/Application.h>
#include <uia/DeviceContextImpl.h>
#include <uia/Scaling.h>
#include <uia/Screen.h>
#include <windows/Input.h>
#include <windows/Menus.h>
#include <windows/Monitors.h>

#include <algorithm>
#include <utility>

namespace KV::UIA::DETAIL {
namespace {

bool isAmong(UINT message, std::initializer_list<UINT> messages)
{
    return std::ranges::find(messages, message) != messages.end();
}

bool isKeyboardMessage(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR) ||
           isAmong(message, {WM_INPUTLANGCHANGE, WM_IME_CHAR, WM_IME_KEYDOWN, WM_IME_KEYUP});
}

bool isMouseMessage(UINT message)
{
    return (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) ||
           isAmong(message, {WM_CANCELMODE, WM_SETCURSOR, WM_INPUT, WM_CAPTURECHANGED, WM_MOUSELEAVE});
}

bool isFrameClick(UINT message)
{
    return isAmong(message, {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCMBUTTONDOWN,
                             WM_NCMBUTTONUP, WM_PARENTNOTIFY});
}

bool isForControl(UINT message)
{
    return (message >= WM_DRAWITEM && message <= WM_CHARTOITEM) || message == WM_COMPAREITEM;
}

/// The messages that concern the whole application, whichever window gets them.
std::optional<LRESULT> tellApplication(UINT message, WPARAM wParam)
{
    Application* application = Application::getInstance();
    if (message == WM_DISPLAYCHANGE && isScreenListBuilt()) {
        refreshScreenList();
        if (application)
            application->sendEvent(Event::DisplayChanged, nullptr);
        return 1;
    }
    if (!application)
        return std::nullopt;
    if (message == WM_ACTIVATEAPP)
        application->sendEvent(wParam ? Event::ApplicationActivated : Event::ApplicationDeactivated, nullptr);
    if (message != WM_POWERBROADCAST || (wParam != PBT_APMSUSPEND && wParam != PBT_APMRESUMESUSPEND))
        return std::nullopt;
    wParam == PBT_APMSUSPEND ? application->onSystemSuspend() : application->onSystemResume();
    return 0;
}

/// From BeginPaint to EndPaint. It needs nothing of the window, which may go meanwhile.
class PaintScope {
public:
    PaintScope(HWND window, std::shared_ptr<DeviceContextImpl> shared)
        : window(window), context(std::move(shared)), outer(context->paint)
    {
        BeginPaint(window, &paint);
        use(&paint);
    }

    ~PaintScope()
    {
        use(outer);
        EndPaint(window, &paint);
    }

    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    void use(const PAINTSTRUCT* current)
    {
        context->paint = current;
        context->paintDC = current ? current->hdc : nullptr;
    }

    HWND window;
    std::shared_ptr<DeviceContextImpl> context;
    const PAINTSTRUCT* outer; ///< Of a paint that this one runs inside
    PAINTSTRUCT paint{};
};

} // namespace

WindowImplWin32::Answer WindowImplWin32::report(int type, void* data, bool toApplication)
{
    return sendEvent(type, data, toApplication) ? Answer(0) : std::nullopt;
}

WindowImplWin32::Answer WindowImplWin32::win32WindowEventProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isKeyboardMessage(message))
        return win32WindowKeyboardEventProc(message, wParam, lParam);
    if (isMouseMessage(message))
        return win32WindowMouseEventProc(message, wParam, lParam);
    if (isAmong(message, {WM_CREATE, WM_DESTROY, WM_CLOSE, WM_NCCREATE}))
        return win32WindowLifetimeEventProc(message);
    if (isAmong(message, {WM_SIZE, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_DPICHANGED, WM_DPICHANGED_AFTERPARENT}))
        return win32WindowGeometryEventProc(message, wParam, lParam);
    if (isAmong(message, {WM_PAINT, WM_ERASEBKGND}))
        return win32WindowPaintEventProc(message, wParam);
    if (isAmong(message, {WM_COMMAND, WM_SYSCOMMAND, WM_INITMENUPOPUP}))
        return win32WindowMenuEventProc(message, wParam);
    if (isAmong(message, {WM_ACTIVATEAPP, WM_DISPLAYCHANGE, WM_POWERBROADCAST}))
        return tellApplication(message, wParam);
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;

    if (message == WM_ACTIVATE || message == WM_CHILDACTIVATE)
        report(message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE ? Event::WindowDeactivated
                                                                       : Event::WindowActivated);
    else if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        report(message == WM_SETFOCUS ? Event::FocusGained : Event::FocusLost);
    else if (isFrameClick(message) && forwardFrameClicks)
        forwardFrameClick(message, wParam, lParam);
    else if (HWND control = isForControl(message) ? GetDlgItem(handle, static_cast<int>(wParam)) : nullptr)
        SendMessageW(control, message, wParam, lParam);
    return std::nullopt;
}

WindowImplWin32::Answer WindowImplWin32::win32WindowLifetimeEventProc(UINT message)
{
    switch (message) {
    case WM_NCCREATE:
        EnableNonClientDpiScaling(handle);
        break;
    case WM_CREATE:
        UIA_TRACE_DPI("---------- Window Created ----------");
        UIA_TRACE_DPI("DPI awareness: {}", dpiAwarenessContextName(GetWindowDpiAwarenessContext(handle)));
        UIA_TRACE_DPI("DPI mixed hosting behavior: {}", isMixedHosting());
        UIA_TRACE_DPI("Is HiDPI supported (enables scaling): {}", isHiDpiEnabled());
        report(Event::WindowCreated);
        break;
    case WM_DESTROY:
        report(Event::WindowDestroyed);
        break;
    default:
        bool allow = true;
        report(Event::QueryClose, &allow);
        if (!allow)
            return 0;
    }
    return std::nullopt;
}

WindowImplWin32::Answer WindowImplWin32::win32WindowGeometryEventProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const auto state = wParam == SIZE_MINIMIZED   ? ShowStateChange::Minimized
                           : wParam == SIZE_MAXIMIZED ? ShowStateChange::Maximized
                                                      : ShowStateChange::Normal;
        ShowStateChange change{state, std::exchange(showState, state)};
        return report(Event::ShowStateChanged, &change);
    }
    case WM_GETMINMAXINFO:
        applySizeLimits(*reinterpret_cast<MINMAXINFO*>(lParam));
        defaultWindowProc(message, wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = defaultWindowProc(message, wParam, lParam);
        const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(position.flags & SWP_NOZORDER) && position.hwndInsertAfter == HWND_TOP)
            report(Event::WindowRaised);
        return result;
    }
    case WM_DPICHANGED:
        UIA_TRACE_DPI("DPI changed event: {}", getDpiScale());
        if (hiDpiEnabled) {
            UIA_TRACE_DPI("New DPI applied: {}", getDpiScale());
            const GP::Rect to = toRect(*reinterpret_cast<const RECT*>(lParam));
            SetWindowPos(handle, nullptr, to.left, to.top, to.width(), to.height(), SWP_NOZORDER | SWP_NOACTIVATE);
            followDpi(HIWORD(wParam));
        }
        return std::nullopt;
    default:
        UIA_TRACE_DPI("DPI changed after parent event: {}", getDpiScale());
        if (hiDpiEnabled)
            followDpi(getDpi());
        return std::nullopt;
    }
}

void WindowImplWin32::followDpi(unsigned dpi)
{
    float scale = pictureScaleFor(scaleOfDpi(dpi));
    report(Event::PictureScaleChanged, &scale);
    InvalidateRect(handle, nullptr, FALSE);
}

void WindowImplWin32::applySizeLimits(MINMAXINFO& info)
{
    SizeLimits limits;
    if (!report(Event::QuerySizeLimits, &limits))
        return;
    const auto trackSize = [&](GP::Size logical) {
        // Bounded before the scaling too, which would overflow for an owner that answers "no limit".
        const auto bounded = [](GP::Size size) {
            constexpr std::int32_t largest = 16000;
            return GP::Size{std::clamp(size.width, 0, largest), std::clamp(size.height, 0, largest)};
        };
        const GP::Size size = bounded(withFrame(scaled(bounded(logical), getDpiScale())));
        return POINT{size.width, size.height};
    };
    if (limits.which & SizeLimits::Maximum)
        info.ptMaxTrackSize = trackSize(limits.maximum);
    if (limits.which & SizeLimits::Minimum) {
        const POINT minimum = trackSize(limits.minimum);
        info.ptMinTrackSize = {std::max(info.ptMinTrackSize.x, minimum.x), std::max(info.ptMinTrackSize.y, minimum.y)};
    }
}

WindowImplWin32::Answer WindowImplWin32::win32WindowPaintEventProc(UINT message, WPARAM wParam)
{
    if (message == WM_ERASEBKGND) {
        const auto context = reinterpret_cast<HDC>(wParam);
        if (RECT box{}; backgroundBrush && GetClipBox(context, &box))
            FillRect(context, &box, backgroundBrush);
        return 1;
    }

    if (dropTarget)
        dropTarget->showDragImage(false);
    Answer answer;
    {
        PaintEventData data{deviceContext.get()};
        deviceContext->pictureScale = getPictureScale();
        deviceContext->dpiScale = getDpiScale();
        const PaintScope painting(handle, deviceContext);
        answer = report(Event::Paint, &data);
    }
    // Gone when the handler has destroyed the window.
    if (dropTarget)
        dropTarget->showDragImage(true);
    return answer;
}

WindowImplWin32::Answer WindowImplWin32::win32WindowMenuEventProc(UINT message, WPARAM wParam)
{
    if (message == WM_INITMENUPOPUP)
        return prepareMenu(reinterpret_cast<HMENU>(wParam));
    std::int32_t command = LOWORD(wParam);
    if (message == WM_COMMAND)
        return report(Event::Command, &command, true);

    if (command == Command::Zoom)
        zoom();
    else if (command == Command::ShowToolbar)
        report(Event::Command, &command);
    else
        return std::nullopt;
    return 0;
}

WindowImplWin32::Answer WindowImplWin32::prepareMenu(HMENU popUp)
{
    HMenu items(popUp);
    MenuItemRef whole{MenuItemRef::wholeMenu, &items};
    if (report(Event::UpdateMenu, &whole, true) || items.getItemCount() <= 0)
        return 0;

    Answer answer;
    for (int position = 0; position < items.getItemCount(); ++position) {
        if (items.getItemKind(position) != HMenu::CommandItem)
            continue;
        MenuItemRef item{items.getItemID(position), &items};
        answer = report(Event::UpdateMenuItem, &item, true);
        if (!answer && item.commandId == Command::Zoom) {
            item.setEnabled(isNormal());
            answer = 0;
        }
    }
    return answer;
}

} // namespace KV::UIA::DETAIL
