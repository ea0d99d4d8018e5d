/*
 * Moves a Qt window between a wrapper around the host's native window and a hidden parking window,
 * so that deleting the wrapper does not delete the window.
 */
#include <qt/HostWindowEmbedder.h>

#include <uia/DpiAwareness.h>

#include <QWindow>

namespace kv::qt {

HostWindowEmbedder::HostWindowEmbedder() = default;
HostWindowEmbedder::~HostWindowEmbedder() = default;

void HostWindowEmbedder::embed(HWND parent, QWindow* window)
{
    if (embeddedWindow != window)
        release();
    embeddedWindow = window;

    // A wrapper deletes its children, so the one before goes only when the window has left it.
    std::unique_ptr<QWindow> wrapper(QWindow::fromWinId(reinterpret_cast<WId>(parent)));
    window->setParent(wrapper.get());
    hostWindowWrapper = std::move(wrapper);
    window->setPosition(0, 0);

    // Mixed hosting lets a native parent hold a child window of another DPI awareness.
    const KV::UIA::ScopedDpiHosting mixedHosting(DPI_HOSTING_BEHAVIOR_MIXED);
    window->show();
}

void HostWindowEmbedder::release()
{
    if (embeddedWindow)
        park(*embeddedWindow);
    embeddedWindow.clear();
    // An embedded window sits in the parking window by now, so it does not go with the wrapper.
    hostWindowWrapper.reset();
}

void HostWindowEmbedder::park(QWindow& window)
{
    auto parking = std::make_unique<QWindow>();
    parking->hide();
    window.setParent(parking.get());
    parkingWindow = std::move(parking);
}

} // namespace kv::qt
