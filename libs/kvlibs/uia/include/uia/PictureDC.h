#pragma once

#include <uia/DeviceContextImpl.h>

namespace KV::UIA {

/// A device context over a bitmap of a picture's size, which starts out with the picture's first frame in its top left
/// corner. GUI thread only.
class PictureDC : public DeviceContextImpl {
public:
    explicit PictureDC(const Picture& picture, COLORREF background = 0);
    ~PictureDC() override;

    /// Hands the bitmap to the caller, who must delete it; null when none could be made.
    HBITMAP releaseBitmap();

private:
    HBITMAP bitmap = nullptr;
};

} // namespace KV::UIA
