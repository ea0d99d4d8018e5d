#pragma once

#include <uia/DeviceContext.h>
#include <windows/Gdi.h>

namespace KV::UIA {

/// Draws pictures into a GDI device context. A window fills the fields around each paint. GUI thread only.
class DeviceContextImpl : public DeviceContext {
public:
    /// Draws nothing outside a paint.
    void drawPicture(const Picture& picture) override;
    float getPictureScale() const override { return pictureScale; }

    HDC paintDC = nullptr;
    const PAINTSTRUCT* paint = nullptr;
    float pictureScale = 1.0f;
    float dpiScale = 1.0f; ///< Device pixels per logical unit

protected:
    /// Draws `area` of the picture to the same place, pixel for pixel.
    void copyArea(const Picture& picture, const RECT& area) const;
};

} // namespace KV::UIA
