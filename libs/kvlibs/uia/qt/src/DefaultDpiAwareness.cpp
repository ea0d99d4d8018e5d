/*
 * Picks the DPI awareness that windows get by default: the calling thread's own when Qt runs as a
 * plug-in in an unaware or system-aware host, and per-monitor v2 otherwise.
 */
#include <uia/DefaultDpiAwareness.h>

#include <QCoreApplication>

namespace KV::UIA::DETAIL {
namespace {

DPI_AWARENESS_CONTEXT hostContext = nullptr;

} // namespace

void initDefaultDpiAwarenessContext()
{
    // Without an application the attribute says nothing yet, so the stored choice stays as it was;
    // null reads as per-monitor v2.
    if (!QCoreApplication::instance())
        return;
    const auto current = GetThreadDpiAwarenessContext();
    const bool followsHost = QCoreApplication::testAttribute(Qt::AA_PluginApplication) &&
                             (AreDpiAwarenessContextsEqual(current, DPI_AWARENESS_CONTEXT_UNAWARE) ||
                              AreDpiAwarenessContextsEqual(current, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE));
    hostContext = followsHost ? current : nullptr;
}

DPI_AWARENESS_CONTEXT defaultDpiAwarenessContext()
{
    return hostContext ? hostContext : DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
}

} // namespace KV::UIA::DETAIL
