#pragma once

#include <windows/Types.h>

#include <QWindow>

namespace kv::qt {

/// Null for no window, and for one that has no native window yet; it never creates one. GUI thread only.
inline HWND nativeHandleOf(const QWindow* window)
{
    return window != nullptr && window->handle() != nullptr ? reinterpret_cast<HWND>(window->winId()) : nullptr;
}

} // namespace kv::qt
