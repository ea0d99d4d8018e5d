#pragma once

#include <uia/WindowBase.h>

namespace KV::UIA {

struct DragEventData;

/// A window. Without an implementation every operation does nothing and answers zero, false or null. Sizes are in
/// logical units unless called physical, and `client` leaves the frame out. GUI thread only.
class Window : public WindowBase {
public:
    /// Gives this window a new implementation of that class.
    template <class Impl>
    Impl& makeImpl()
    {
        auto made = std::make_unique<Impl>(*this);
        Impl& result = *made;
        setImpl(std::move(made));
        return result;
    }

    /// Destroys the native window, and with it the implementation.
    void close();

    HWND getNativeHandle() const { return impl ? impl->getHandle() : nullptr; }
    void invalidate();
    void setFocus();

    GP::Size getSize(bool client) const { return impl ? impl->getSize(client) : GP::Size{}; }
    GP::Size getClientSize() const { return getSize(true); }
    GP::Size getPhysicalSize(bool client) const { return impl ? impl->getPhysicalSize(client) : GP::Size{}; }
    void setSize(const GP::Size& size, bool client);

    bool isTransparent() const { return transparent; }

    /// Presents the picture of a layered window; false for any other.
    bool updateLayered(const Picture& picture) { return impl && layered && impl->updateLayered(picture); }

    bool isHiDpiEnabled() const { return impl && impl->isHiDpiEnabled(); }
    bool isHiDpiAware() const { return impl && impl->isHiDpiAware(); }
    bool isMixedHosting() const { return impl && impl->isMixedHosting(); }

    /// Asks `target` about a drag over this window and keeps track of who would take the drop. An in-process object is
    /// refused on every native window but the one that it comes from.
    bool dispatchDragOver(DragEventData& event, EventTarget* target);
};

} // namespace KV::UIA
