#include <uia/DeviceContextImpl.h>

#include <uia/Picture.h>
#include <uia/Scaling.h>

#include <new>

namespace KV::UIA {
namespace {

using DETAIL::scaled;

const BITMAPINFO* writeHeader(const Picture& picture)
{
    static_assert(sizeof(BITMAPINFO) == Picture::headerSize);
    constexpr LONG pixelsPerMetre = 1000;
    return new (picture.headerArea())
        BITMAPINFO{{Picture::headerSize, picture.width(), -picture.height(), 1, 32, BI_RGB,
                    static_cast<DWORD>(picture.pixels().size_bytes()), pixelsPerMetre, pixelsPerMetre, 0, 0}};
}

} // namespace

void DeviceContextImpl::drawPicture(const Picture& picture)
{
    if (!paint || !picture.hasBuffer())
        return;
    const GP::Size pictureSize{picture.width(), picture.height()};
    const GP::Size deviceSize = scaled(scaled(pictureSize, 1.0f / pictureScale), dpiScale);
    GP::Rect area = DETAIL::toRect(paint->rcPaint);
    if (area.right == 0 || area.bottom == 0) {
        area.right = deviceSize.width;
        area.bottom = deviceSize.height;
    }
    if (deviceSize == pictureSize)
        return copyArea(picture, DETAIL::toNative(area));

    const float ratio = pictureScale / dpiScale;
    SetStretchBltMode(paintDC, HALFTONE);
    StretchDIBits(paintDC, area.left, area.top, area.width(), area.height(), scaled(area.left, ratio),
                  picture.height() - scaled(area.bottom, ratio), scaled(area.width(), ratio),
                  scaled(area.height(), ratio), picture.pixels().data(), writeHeader(picture), DIB_RGB_COLORS, SRCCOPY);
}

void DeviceContextImpl::copyArea(const Picture& picture, const RECT& area) const
{
    SetDIBitsToDevice(paintDC, area.left, area.top, static_cast<DWORD>(area.right - area.left),
                      static_cast<DWORD>(area.bottom - area.top), area.left, picture.height() - area.bottom, 0,
                      static_cast<UINT>(picture.height()), picture.pixels().data(), writeHeader(picture),
                      DIB_RGB_COLORS);
}

} // namespace KV::UIA
