#include <uia/DpiAwareness.h>

#include <uia/Scaling.h>
#include <windows/Window.h>

namespace KV::UIA {
namespace {

struct KnownContext {
    DPI_AWARENESS_CONTEXT context;
    const char* name;
    bool aware;
};

const KnownContext* findContext(DPI_AWARENESS_CONTEXT context)
{
    static const KnownContext known[] = {
        {DPI_AWARENESS_CONTEXT_UNAWARE, "DPI_AWARENESS_CONTEXT_UNAWARE", false},
        {DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, "DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED", false},
        {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, "DPI_AWARENESS_CONTEXT_SYSTEM_AWARE", true},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, "DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE", true},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, "DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2", true},
    };
    for (const KnownContext& row : known) {
        if (AreDpiAwarenessContextsEqual(context, row.context))
            return &row;
    }
    return nullptr;
}

} // namespace

void restoreThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT saved)
{
    if (saved)
        SetThreadDpiAwarenessContext(saved);
}

ScopedDpiContext::ScopedDpiContext(DPI_AWARENESS_CONTEXT context)
    : saved(context ? SetThreadDpiAwarenessContext(context) : nullptr)
{
}

void DETAIL::restoreThreadDpiHostingBehavior(DPI_HOSTING_BEHAVIOR saved)
{
    if (saved != DPI_HOSTING_BEHAVIOR_INVALID)
        SetThreadDpiHostingBehavior(saved);
}

bool DETAIL::isDpiAwareContext(DPI_AWARENESS_CONTEXT context)
{
    const KnownContext* row = findContext(context);
    return row && row->aware;
}

std::string DETAIL::dpiAwarenessContextName(DPI_AWARENESS_CONTEXT context)
{
    const KnownContext* row = findContext(context);
    return row ? row->name : "Could not retrieve awareness context!";
}

DPI_AWARENESS_CONTEXT DETAIL::chooseDpiAwarenessContext(bool hiDpiRequested, bool dpiFromOwnerRequested,
                                                        HWND ownerHandle, unsigned style)
{
    const auto ownerContext = GetWindowDpiAwarenessContext(ownerHandle);
    if (dpiFromOwnerRequested)
        return ownerContext;
    if (!(style & WS_CHILD))
        return hiDpiRequested ? DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 : DPI_AWARENESS_CONTEXT_UNAWARE;
    if (GetWindowDpiHostingBehavior(ownerHandle) != DPI_HOSTING_BEHAVIOR_MIXED)
        return ownerContext;
    if (!hiDpiRequested)
        return DPI_AWARENESS_CONTEXT_UNAWARE;
    const bool perMonitor = GetAwarenessFromDpiAwarenessContext(ownerContext) == DPI_AWARENESS_PER_MONITOR_AWARE;
    return perMonitor ? DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 : ownerContext;
}

GP::Point DETAIL::physicalToLogicalPoint(HWND window, GP::Point point)
{
    return scaled(point, 1.0f / scaleOfDpi(GetDpiForWindow(window)));
}

} // namespace KV::UIA
