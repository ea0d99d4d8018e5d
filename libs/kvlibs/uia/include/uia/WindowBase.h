#pragma once

#include <gp/Geometry.h>
#include <uia/EventTarget.h>
#include <uia/WindowImpl.h>

#include <cstdint>
#include <memory>
#include <string>

namespace KV::UIA {

/// An event target that owns the implementation of a window. It exists before and after the native window, and has no
/// implementation then. GUI thread only.
class WindowBase : public EventTarget {
public:
    struct CreateData {
        enum Flag : std::uint32_t {
            SizeGiven = 0x1,
            PositionGiven = 0x2,
            SizeIsClientSize = 0x4,
            TitleGiven = 0x10,
            BackgroundGiven = 0x20,
            OwnerGiven = 0x40,
            PositionIsPhysical = 0x80,
            SizeIsPhysical = 0x100,
        };
        enum Feature : std::uint32_t {
            DropTarget = 0x400,
            Layered = 0x1000,
            DeferErase = 0x4000,
            ZoomMenuItem = 0x20000,
            ToolbarMenuItem = 0x40000,
        };

        std::uint32_t flags = 0;
        std::uint32_t features = 0;
        bool hiDpiRequested = false;
        bool mixedHostingRequested = false;
        bool dpiFromOwnerRequested = false;
        bool integerPictureScale = false;
        bool useProcessDefaultContext = false;
        GP::Rect rect;
        std::string title;
        std::uint32_t backgroundColor = 0; ///< 0x00RRGGBB; 0 stands for the system's window colour
        Window* owner = nullptr;           ///< Its native window becomes the parent or owner of the new one
    };

    ~WindowBase() override;

    virtual void setCursor(const QCursor* cursor);
    virtual void unsetCursor();

    /// True leaves a key message to the system.
    virtual bool preTranslateKey(unsigned /*message*/, std::uint64_t /*wParam*/, std::int64_t /*lParam*/)
    {
        return false;
    }

    DETAIL::WindowImpl* getImpl() const { return impl.get(); }

    /// Lets the present implementation go, which is safe even from one of its own events. Its native window stays.
    void setImpl(std::unique_ptr<DETAIL::WindowImpl> next) { impl.reset(next.release()); }

    Window* parent = nullptr; ///< The owner given at creation
    bool layered = false;
    bool transparent = false;

protected:
    WindowBase() = default;

    std::unique_ptr<DETAIL::WindowImpl, DETAIL::WindowImpl::Disposer> impl;
};

} // namespace KV::UIA
