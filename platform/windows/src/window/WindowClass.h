#pragma once

#include <windows/Window.h>

#include <memory>

namespace windows {

/// A registered window class. It never changes, and stays registered for as long as a window holds it. Any thread.
struct WindowClass {
    ATOM atom;
    WideString name;
    WNDCLASSW attributes; ///< Without its texts.
};

/// By name or atom. Null, with the last error set, when there is none.
std::shared_ptr<const WindowClass> findWindowClass(LPCWSTR name, HINSTANCE module);

} // namespace windows
