#pragma once

#include <windows/Types.h>

#include <QPointer>

#include <memory>

class QWindow;

namespace kv::qt {

/// Puts a Qt window into a native window of the host's, and takes it out again. GUI thread only.
class HostWindowEmbedder {
public:
    HostWindowEmbedder();

    /// A window that is still embedded or parked is deleted too.
    ~HostWindowEmbedder();

    /// Shows the window at the parent's top left corner. It stays the caller's, and may be deleted at any time.
    void embed(HWND parent, QWindow* window);

    /// The window lives on out of sight, whatever becomes of the host's.
    void release();

private:
    void park(QWindow& window);

    std::unique_ptr<QWindow> parkingWindow;
    std::unique_ptr<QWindow> hostWindowWrapper;
    QPointer<QWindow> embeddedWindow;
};

} // namespace kv::qt
