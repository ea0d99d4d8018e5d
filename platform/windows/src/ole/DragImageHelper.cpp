/*
 * Shows a picture at the pointer during a drag, in a layered window that moves along. The source
 * helper turns a bitmap into that window, owns it, and records it with its hot spot in one shared
 * DragImage. The target helper keeps no image of its own: it moves, shows and hides what the
 * shared record names, so the source helper has to be initialised first.
 */
#include "ole/DragImageHelper.h"

#include "Immortal.h"
#include "graphics/DeviceContext.h"
#include "screen/Screen.h"

#include <windows/ComObject.h>
#include <windows/OleDragDrop.h>

namespace windows {
namespace {

/// The image of the running drag: a layered window that lets the pointer through.
struct DragImage {
    HWND window = nullptr;
    POINT hotSpot{};
    bool overTarget = false;
};

std::uint32_t premultiplied(std::uint32_t pixel, COLORREF key)
{
    const auto channel = [&](int shift) { return static_cast<BYTE>(pixel >> shift); };
    // Without a colour key the pixel's own alpha counts. With one, that alpha is ignored: pixels
    // of the key's colour become clear, all others opaque. A COLORREF has red in its low byte
    // while the pixel has blue there, hence RGB().
    const std::uint32_t alpha = key == CLR_NONE                                   ? channel(24)
                                : RGB(channel(16), channel(8), channel(0)) == key ? 0
                                                                                  : 255;
    std::uint32_t result = alpha << 24;
    // AC_SRC_ALPHA blending expects colours already multiplied by alpha. Without a key, 0x80FF0000
    // has alpha 128, so red becomes 255 * 128 / 255 = 128 and the result is 0x80800000.
    for (const int shift : {0, 8, 16})
        result |= channel(shift) * alpha / 255 << shift;
    return result;
}

HWND makeImageWindow(Bitmap& bitmap, const SHDRAGIMAGE& image)
{
    // Converts the caller's bitmap in place, so it must not be run twice over the same pixels.
    for (LONG y = 0; y < bitmap.bounds().bottom; ++y) {
        for (std::uint32_t& pixel : std::span(bitmap.row(y), static_cast<std::size_t>(bitmap.bounds().right)))
            pixel = premultiplied(pixel, image.crColorKey);
    }
    WNDCLASSW description{};
    description.lpfnWndProc = DefWindowProcW;
    description.lpszClassName = u"DragImage";
    RegisterClassW(&description);
    // The size of 1 by 1 is provisional: UpdateLayeredWindow below sets the real size together
    // with the pixels.
    HWND window =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE, description.lpszClassName,
                        nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HDC context = CreateCompatibleDC(nullptr);
    SelectObject(context, image.hbmpDragImage);
    const POINT origin{};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &image.sizeDragImage, context, &origin, 0, &blend, ULW_ALPHA);
    // Has to go before the caller deletes the bitmap, which is still selected into it.
    DeleteDC(context);
    return window;
}

class SourceHelper final : public ComObject<IDragSourceHelper, IID_IDragSourceHelper> {
public:
    ~SourceHelper() override { DestroyWindow(window); }

    HRESULT InitializeFromBitmap(SHDRAGIMAGE* image, IDataObject*) override
    {
        const auto bitmap = HandleTable<Bitmap>::find(image->hbmpDragImage);
        if (!bitmap)
            return E_INVALIDARG;
        // A second call replaces the image: the new window is complete before the old one is
        // destroyed.
        DestroyWindow(std::exchange(window, makeImageWindow(*bitmap, *image)));
        // Success takes the bitmap over. After E_INVALIDARG it is still the caller's.
        DeleteObject(image->hbmpDragImage);
        // Overwrites the whole record, so `overTarget` is false again and the window stays hidden
        // until a target is entered.
        immortal<DragImage>() = {.window = window, .hotSpot = image->ptOffset};
        return S_OK;
    }

private:
    HWND window = nullptr;
};

class TargetHelper final : public ComObject<IDropTargetHelper, IID_IDropTargetHelper> {
public:
    HRESULT DragEnter(HWND, IDataObject*, POINT* point, DWORD effect) override
    {
        image.overTarget = true;
        // Moved before it is shown, so that it does not appear at its last place first.
        DragOver(point, effect);
        return Show(TRUE);
    }

    HRESULT DragOver(POINT* point, DWORD) override
    {
        // With the pointer at (300, 200) and a hot spot of (10, 20), the window's corner goes to
        // (290, 180).
        SetWindowPos(image.window, HWND_TOP, point->x - image.hotSpot.x, point->y - image.hotSpot.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
        return S_OK;
    }

    HRESULT DragLeave() override
    {
        image.overTarget = false;
        ShowWindow(image.window, SW_HIDE);
        return S_OK;
    }

    HRESULT Drop(IDataObject*, POINT*, DWORD) override { return DragLeave(); }

    HRESULT Show(BOOL) override
    {
        // Painting cannot spoil an image that is a window of its own. Hiding it would uncover the window below, and so
        // cause the next paint, for ever.
        ShowWindow(image.window, image.overTarget ? SW_SHOWNA : SW_HIDE);
        return S_OK;
    }

private:
    DragImage& image = immortal<DragImage>();
};

} // namespace

HRESULT createDragImageHelper(REFIID id, void** object)
{
    return id == IID_IDragSourceHelper ? createComObject<SourceHelper>(id, object)
                                       : createComObject<TargetHelper>(id, object);
}

} // namespace windows
