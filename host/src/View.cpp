/*
 * Shows an effect's editor in a window of its own and acts as the container the editor talks to.
 * The window comes first, then the editor is initialised, attached and asked for its size, and
 * only then is the window shown. Key presses, resizes and parameter clicks are passed to optional
 * callbacks, and a wish to close is only recorded for the owner to see.
 */
#include <host/View.h>

#include <host/Display.h>
#include <host/Error.h>

#include <windows/Characters.h>
#include <windows/Dpi.h>
#include <windows/Input.h>
#include <windows/Placement.h>

#include <cmath>

namespace host {

namespace {

constexpr char16_t className[] = u"HostView";

/// No border, and no sizing frame: the editor alone decides how large the window is.
constexpr DWORD windowStyle = WS_SYSMENU;

/// Until the editor has said what it needs.
constexpr int firstExtent = 100;

// Control stands for AAX's Command, and either Windows key for its Control.
constexpr std::pair<int, AAX_Modifier> modifierKeys[] = {
    {VK_SHIFT, AAX_ModifierShift},  {VK_CONTROL, AAX_ModifierCommand}, {VK_MENU, AAX_ModifierAlt},
    {VK_LWIN, AAX_ModifierControl}, {VK_RWIN, AAX_ModifierControl},
};

WideString widen(const std::string& text)
{
    // UTF-16 never needs more units than UTF-8 has bytes, so this is long enough; the result is
    // then cut to the units written. A two-byte "é" becomes one.
    WideString wide(text.size(), u'\0');
    const auto length = static_cast<int>(text.size());
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::unique_ptr<AAX_IEffectGUI> createGui(const Effect& effect)
{
    const auto factory = effect.factories.find(AAX_FactorySelector::EffectGUI);
    std::unique_ptr<AAX_Interface> made = factory != effect.factories.end() ? factory->second() : nullptr;
    // The cast of a null pointer is null too, so this one test covers a missing factory, a factory
    // that made nothing and an object of another type.
    if (dynamic_cast<AAX_IEffectGUI*>(made.get()) == nullptr)
        throw Error(effect.name + " has no editor");
    return std::unique_ptr<AAX_IEffectGUI>(static_cast<AAX_IEffectGUI*>(made.release()));
}

} // namespace

View::View(const Effect& effect, Instance& instance, const ViewOptions& options) : gui(createGui(effect))
{
    try {
        createWindow(effect.name, options);
        openEditor(instance);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the editor and any window
        // are taken down here.
        close();
        throw;
    }
    ShowWindow(handle, SW_SHOW);
}

View::~View()
{
    close();
}

void View::createWindow(const std::string& title, const ViewOptions& options)
{
    // A window class can be registered only once per process, so the static makes all later views
    // reuse it.
    [[maybe_unused]] static const ATOM windowClass = [] {
        WNDCLASSW description{};
        description.lpfnWndProc = windowProcedure;
        description.lpszClassName = className;
        return RegisterClassW(&description);
    }();

    requireDisplay();
    const POINT position = options.position.value_or(POINT{CW_USEDEFAULT, CW_USEDEFAULT});
    handle = CreateWindowExW(0, className, widen(title).c_str(), windowStyle, position.x, position.y, firstExtent,
                             firstExtent, nullptr, nullptr, nullptr, nullptr);
    if (handle == nullptr)
        throw Error("cannot create a window");
    // Messages sent during CreateWindowExW arrive before this, which is why windowProcedure has to
    // cope with a null view.
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void View::openEditor(Instance& instance)
{
    AAX_Point size;
    // The order matters, and the first failure skips the rest: the editor is asked for its size
    // only once it is initialised and attached.
    if (gui->Initialize(instance.services(), &instance.plugIn()) != AAX_Result::Success ||
        gui->SetViewContainer(this) != AAX_Result::Success || gui->GetViewSize(size) != AAX_Result::Success)
        throw Error("the plug-in could not open its editor");
    SetViewSize(size);
}

// The editor goes before the window that contains it. DestroyWindow sends WM_DESTROY, which clears
// handle; if the window is gone already, handle is null and nothing is destroyed twice.
void View::close() noexcept
{
    gui->Uninitialize();
    gui.reset();
    if (handle != nullptr)
        DestroyWindow(handle);
}

LRESULT View::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = reinterpret_cast<View*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY:
        view->handle = nullptr;
        [[fallthrough]];
    case WM_CLOSE:
        // Returning 0 to WM_CLOSE keeps the default procedure from destroying the window, so it
        // stays until the View is closed.
        view->closeRequested = true;
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // The callback only listens: the message still goes to the default procedure below.
        if (view->onKey)
            view->onKey(static_cast<int>(wParam), message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

AAX_Result View::GetModifiers(std::uint32_t& modifiers)
{
    modifiers = 0;
    for (const auto& [key, modifier] : modifierKeys) {
        // The top bit means that the key is down, which makes the returned SHORT negative.
        if (GetAsyncKeyState(key) < 0)
            modifiers |= modifier;
    }
    return AAX_Result::Success;
}

// The size is that of the editor's area, without the title bar. It serves the first sizing as well
// as later requests from the editor.
AAX_Result View::SetViewSize(AAX_Point size)
{
    if (handle == nullptr)
        return AAX_Result::NullObject;
    RECT frame{0, 0, static_cast<LONG>(std::lround(size.horizontal)), static_cast<LONG>(std::lround(size.vertical))};
    // Grows the rectangle outwards, so left and top may turn negative. With 3 pixels on either
    // side, a width of 400 becomes -3 to 403, hence the subtraction below gives 406.
    AdjustWindowRectExForDpi(&frame, windowStyle, false, 0, GetDpiForWindow(handle));
    SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (onResize)
        onResize(size);
    return AAX_Result::Success;
}

AAX_Result View::HandleParameterMouseDown(std::string_view id, std::uint32_t modifiers)
{
    return offer({std::string(id), true, modifiers});
}

AAX_Result View::HandleParameterMouseUp(std::string_view id, std::uint32_t modifiers)
{
    return offer({std::string(id), false, modifiers});
}

// Unimplemented, the answer without a callback or when it declines, leaves the click to the
// plug-in's own control.
AAX_Result View::offer(const ParameterClick& click) const
{
    return onParameterClick && onParameterClick(click) ? AAX_Result::Success : AAX_Result::Unimplemented;
}

} // namespace host
