#include <uia/DropSourceImplWin32.h>

#include <uia/Picture.h>
#include <uia/PictureDC.h>
#include <windows/Input.h>

#include <cstring>

namespace KV::UIA::DETAIL {
namespace {

/// Shows as nothing in an image without alpha.
constexpr COLORREF colorKey = 0xC0C0C0;

HBITMAP bitmapWithAlpha(const Picture& picture)
{
    BITMAPV5HEADER header{};
    header.bmiHeader = {sizeof header, picture.width(), -picture.height(), 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0};
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap)
        std::memcpy(bits, picture.pixels().data(), picture.pixels().size_bytes());
    return bitmap;
}

} // namespace

DropSourceImplWin32::DropSourceImplWin32(IDataObject* data, const DragImage* image)
{
    if (!image || !image->picture ||
        FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDragSourceHelper,
                                imageHelper.putVoid())))
        return;
    const Picture& picture = *image->picture;
    SHDRAGIMAGE shown{{picture.width(), picture.height()},
                      {image->hotSpotX, image->hotSpotY},
                      picture.hasAlpha ? bitmapWithAlpha(picture) : PictureDC(picture, colorKey).releaseBitmap(),
                      picture.hasAlpha ? CLR_NONE : colorKey};
    if (FAILED(imageHelper->InitializeFromBitmap(&shown, data)))
        DeleteObject(shown.hbmpDragImage);
}

HRESULT DropSourceImplWin32::QueryContinueDrag(BOOL escapePressed, DWORD keys)
{
    if (escapePressed) {
        cancelled = true;
        return DRAGDROP_S_CANCEL;
    }
    return keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

} // namespace KV::UIA::DETAIL
