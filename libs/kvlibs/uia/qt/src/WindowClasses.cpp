/*
 * Registers the window classes from a table that pairs each name stem with a style and a window
 * procedure. A counter records how many rows are registered, and both registering and undoing work
 * from it. Most messages go to the common procedure; the frameless and overlay classes answer a
 * few themselves.
 */
#include "WindowClasses.h"

#include <gp/Module.h>
#include <gp/TextConversion.h>
#include <windows/Cursor.h>
#include <windows/Input.h>

#include <fmt/core.h>

namespace KV::UIA::DETAIL {
namespace {

LRESULT CALLBACK framelessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The proposed rectangle is left as it is, so the client area covers the whole window and no
    // frame remains. WM_NCPAINT is swallowed below for the same reason.
    if (message == WM_NCCALCSIZE)
        return wParam ? WVR_REDRAW | WVR_VALIDRECTS : 0;
    return message == WM_NCPAINT ? 0 : WindowImplWin32::windowProcCommon(window, message, wParam, lParam);
}

LRESULT CALLBACK overlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A click on an overlay does not activate it, so the active window stays active, but the click
    // itself is still delivered.
    return message == WM_MOUSEACTIVATE ? MA_NOACTIVATE
                                       : WindowImplWin32::windowProcCommon(window, message, wParam, lParam);
}

struct ClassRow {
    const char* stem;
    UINT style;
    WNDPROC procedure;
};

/// In the order of `eWin32WindowClass`.
constexpr ClassRow classRows[] = {
    {"KVNormalWindow", CS_DBLCLKS, WindowImplWin32::windowProcCommon},
    {"KVFramelessWindow", CS_DBLCLKS, framelessProc},
    {"KVChildWindow", CS_DBLCLKS, WindowImplWin32::windowProcCommon},
    {"KVVSTChildWindow", CS_OWNDC | CS_DBLCLKS, WindowImplWin32::windowProcCommon},
    {"KVOverlayWindow", CS_DBLCLKS, overlayProc},
};

// The rows before this index are registered, and the rest are not.
std::size_t registeredCount = 0;

std::u16string nameOf(const ClassRow& row)
{
    // The module's address makes the name unique within the process: a module at 0x7FF612340000
    // gets "KVNormalWindow00007FF612340000".
    return GP::utf8ToWide(fmt::format("{}{:016X}", row.stem, reinterpret_cast<std::uintptr_t>(GP::getModuleHandle())));
}

bool registerClass(const ClassRow& row)
{
    const std::u16string name = nameOf(row);
    WNDCLASSW description{};
    description.style = row.style;
    description.lpfnWndProc = row.procedure;
    description.hInstance = GP::getModuleHandle();
    description.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = name.c_str();
    return RegisterClassW(&description) != 0;
}

} // namespace

bool registerWindowClasses()
{
    // Starts at the counter, so a second call finds nothing left to do and succeeds.
    for (; registeredCount < std::size(classRows); ++registeredCount) {
        if (!registerClass(classRows[registeredCount])) {
            // The failed row has not been counted. If the third fails, the counter is 2, and just
            // the first two are undone.
            unregisterWindowClasses();
            return false;
        }
    }
    return true;
}

void unregisterWindowClasses()
{
    // Goes backwards and lowers the counter before each use, so it ends at 0 and a later
    // registration starts afresh.
    while (registeredCount > 0)
        UnregisterClassW(nameOf(classRows[--registeredCount]).c_str(), GP::getModuleHandle());
}

std::u16string windowClassName(WindowImplWin32::eWin32WindowClass kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind becomes a huge index and so falls back to the first row as well.
    return nameOf(classRows[index < std::size(classRows) ? index : 0]);
}

} // namespace KV::UIA::DETAIL
