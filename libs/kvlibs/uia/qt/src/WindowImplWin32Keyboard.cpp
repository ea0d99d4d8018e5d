#include <uia/WindowImplWin32.h>

#include <gp/TextConversion.h>
#include <uia/Application.h>
#include <uia/InputRoute.h>
#include <uia/Keyboard.h>
#include <uia/PlugInFormatInfo.h>
#include <windows/Input.h>

#include <utility>

namespace KV::UIA::DETAIL {
namespace {

/// In a plug-in the accelerators are the host's.
bool isStandalone()
{
    return PlugInFormatInfo::instance().format == PlugInFormat::Standalone;
}

bool hasKeyFlag(LPARAM lParam, WORD flag)
{
    return (HIWORD(static_cast<ULONG_PTR>(lParam)) & flag) != 0;
}

/// A key that is pressed together with Alt, or F10; not Alt by itself.
bool isSystemChord(WPARAM key, LPARAM lParam)
{
    return (hasKeyFlag(lParam, KF_ALTDOWN) && key != VK_MENU) || key == VK_F10;
}

std::string textOf(WPARAM character)
{
    const auto unit = static_cast<char16_t>(character);
    return GP::utf16RangeToUTF8(&unit, 1);
}

} // namespace

WindowImplWin32::Answer WindowImplWin32::win32WindowKeyboardEventProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUTLANGCHANGE) {
        refreshKeyboardLayout();
        return std::nullopt;
    }
    if (getOwner()->preTranslateKey(message, wParam, lParam))
        return std::nullopt;

    switch (message) {
    case WM_KEYDOWN:
    case WM_IME_KEYDOWN:
    case WM_SYSKEYDOWN:
        return onKeyDown(message, wParam, lParam);
    case WM_SYSKEYUP:
        if (isSystemChord(wParam, lParam))
            return onKeyUp(wParam, lParam);
        updateModifiers();
        return std::nullopt;
    case WM_KEYUP:
    case WM_IME_KEYUP:
        return onKeyUp(wParam, lParam);
    case WM_DEADCHAR:
        if (std::string text = textOf(wParam); wParam != 0)
            report(Event::DeadCharacter, &text, true);
        return std::nullopt;
    case WM_SYSDEADCHAR:
        return std::nullopt;
    default:
        return onCharacter(message, wParam);
    }
}

WindowImplWin32::Answer WindowImplWin32::onKeyDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    updateModifiers();
    if (message == WM_SYSKEYDOWN && !isSystemChord(wParam, lParam))
        return std::nullopt;

    KeyEventData key{.firstPress = !hasKeyFlag(lParam, KF_REPEAT)};
    key.keyCode = translateKey(wParam, lParam, &key.keyId, false);
    pendingAcceleratorKey = 0;
    InputRoute::reset();
    if (KeyEventData offered = key; report(Event::KeyDown, &offered, true))
        return 0;
    if (isStandalone() && key.firstPress && message != WM_IME_KEYDOWN)
        pendingAcceleratorKey = key.keyCode;

    // A key that types a character waits for it, as the window may want the character.
    const bool typesNothing = (pendingAcceleratorKey & Key::Function) || (lastModifiers & Modifier::Control);
    if (message == WM_SYSKEYDOWN || !typesNothing || !runAccelerator(pendingAcceleratorKey))
        return std::nullopt;
    pendingAcceleratorKey = 0;
    return 0;
}

WindowImplWin32::Answer WindowImplWin32::onKeyUp(WPARAM wParam, LPARAM lParam)
{
    KeyEventData key;
    key.keyCode = translateKey(wParam, lParam, &key.keyId, true);
    const Answer answer = report(Event::KeyUp, &key, true);
    updateModifiers();
    return answer;
}

WindowImplWin32::Answer WindowImplWin32::onCharacter(UINT message, WPARAM wParam)
{
    const std::int32_t key = std::exchange(pendingAcceleratorKey, 0);
    if (message != WM_SYSCHAR && wParam >= ' ') {
        if (std::string text = textOf(wParam); report(Event::Character, &text, true))
            return 0;
    }
    if (key == 0 || (lastModifiers & Modifier::Control) || (message == WM_SYSCHAR && !sysCharAccelerators))
        return std::nullopt;
    return runAccelerator(key);
}

WindowImplWin32::Answer WindowImplWin32::runAccelerator(std::int32_t key)
{
    Application* application = isStandalone() ? Application::getInstance() : nullptr;
    std::int32_t command =
        application ? application->getAccelerators().findCommand(static_cast<std::uint32_t>(key)) : 0;
    if (command == Command::Zoom) {
        zoom();
        return 0;
    }
    return command > 0 ? report(Event::Command, &command, true) : std::nullopt;
}

void WindowImplWin32::updateModifiers()
{
    ModifiersEventData data{.modifiers = getKeyModifiers()};
    if (std::exchange(lastModifiers, data.modifiers) != data.modifiers)
        report(Event::ModifiersChanged, &data, true);
}

} // namespace KV::UIA::DETAIL
