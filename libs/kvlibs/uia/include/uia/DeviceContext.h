#pragma once

namespace KV::UIA {

class Picture;

/// What a window paints through while it handles `Event::Paint`. GUI thread only.
class DeviceContext {
public:
    DeviceContext() = default;
    virtual ~DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    /// Shows the picture from the window's top left corner, as far as the window needs painting.
    virtual void drawPicture(const Picture& picture) = 0;

    /// Picture pixels per logical unit.
    virtual float getPictureScale() const = 0;
};

} // namespace KV::UIA
