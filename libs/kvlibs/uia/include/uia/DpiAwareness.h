#pragma once

#include <gp/Geometry.h>
#include <windows/Dpi.h>

#include <string>

/// How a window chooses its DPI awareness, and how a thread borrows that of a window. GUI thread only.
namespace KV::UIA {

/// Does nothing for null.
void restoreThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT saved);

/// Makes a context the thread's for as long as it lives. Null, and a window without a context, change nothing.
class ScopedDpiContext {
public:
    explicit ScopedDpiContext(DPI_AWARENESS_CONTEXT context);
    explicit ScopedDpiContext(HWND window) : ScopedDpiContext(GetWindowDpiAwarenessContext(window)) {}
    ~ScopedDpiContext() { restoreThreadDpiAwarenessContext(saved); }
    ScopedDpiContext(const ScopedDpiContext&) = delete;
    ScopedDpiContext& operator=(const ScopedDpiContext&) = delete;

private:
    DPI_AWARENESS_CONTEXT saved;
};

namespace DETAIL {

/// The DPI at which a logical unit is a pixel.
inline constexpr unsigned logicalDpi = 96;

/// Does nothing for DPI_HOSTING_BEHAVIOR_INVALID.
void restoreThreadDpiHostingBehavior(DPI_HOSTING_BEHAVIOR saved);

bool isDpiAwareContext(DPI_AWARENESS_CONTEXT context);
std::string dpiAwarenessContextName(DPI_AWARENESS_CONTEXT context);

/// A child can differ from its parent only where the parent allows mixed hosting.
DPI_AWARENESS_CONTEXT chooseDpiAwarenessContext(bool hiDpiRequested, bool dpiFromOwnerRequested, HWND ownerHandle,
                                                unsigned style);

GP::Point physicalToLogicalPoint(HWND window, GP::Point point);

} // namespace DETAIL

/// Sets the thread's DPI hosting behaviour for as long as it lives.
class ScopedDpiHosting {
public:
    explicit ScopedDpiHosting(DPI_HOSTING_BEHAVIOR behavior) : saved(SetThreadDpiHostingBehavior(behavior)) {}
    ~ScopedDpiHosting() { DETAIL::restoreThreadDpiHostingBehavior(saved); }
    ScopedDpiHosting(const ScopedDpiHosting&) = delete;
    ScopedDpiHosting& operator=(const ScopedDpiHosting&) = delete;

private:
    DPI_HOSTING_BEHAVIOR saved;
};

} // namespace KV::UIA
