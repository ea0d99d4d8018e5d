/*
 * Implements GDI device contexts, 32-bit bitmaps and solid brushes in memory. Each kind lives in a
 * handle table. SelectObject gives a context its target bitmap; FillRect and StretchDIBits then
 * look up the handles and pass the work to that bitmap, limited to the context's clip box. A
 * context without a target refuses both calls.
 */
#include <windows/Gdi.h>

#include "Failure.h"
#include "graphics/DeviceContext.h"
#include "screen/Rects.h"

#include <cstdlib>
#include <utility>

using namespace windows;

namespace {

struct Brush {
    std::uint32_t pixel;
};

using Bitmaps = HandleTable<Bitmap>;
using Brushes = HandleTable<Brush>;

bool isValidSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= largestCoordinate && height <= largestCoordinate;
}

// Checks the header and describes the pixels without reading them, which is why CreateDIBSection
// can pass null bits just to learn the shape.
std::optional<PixelView> viewOf(const void* bits, const BITMAPINFO* info)
{
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Widened before abs, because the most negative 32-bit height has no positive counterpart in
    // 32 bits. The sign itself only tells the row order: positive means bottom-up.
    const std::int64_t height = std::abs(std::int64_t{header.biHeight});
    if (header.biBitCount != 32 || (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) ||
        !isValidSize(header.biWidth, height))
        return failWith<std::optional<PixelView>>(ERROR_INVALID_PARAMETER);
    return PixelView{static_cast<const std::uint32_t*>(bits), header.biWidth, static_cast<LONG>(height),
                     header.biHeight > 0};
}

} // namespace

HDC GetDC(HWND window)
{
    // Only the screen, a null window, gets a context. It has no target, so its clip box is empty.
    return window ? failWith<HDC>(ERROR_NOT_SUPPORTED) : DeviceContexts::add<HDC>({});
}

int ReleaseDC(HWND, HDC context)
{
    return DeleteDC(context);
}

HDC CreateCompatibleDC(HDC)
{
    return DeviceContexts::add<HDC>({});
}

BOOL DeleteDC(HDC context)
{
    return DeviceContexts::remove(context);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    return isValidSize(width, height) ? Bitmaps::add<HBITMAP>({width, height})
                                      : failWith<HBITMAP>(ERROR_INVALID_PARAMETER);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    *bits = nullptr;
    const auto shape = viewOf(nullptr, info);
    if (!shape)
        return nullptr;
    // The row order is kept, as the caller writes straight into this memory through the returned
    // pointer.
    const auto bitmap = Bitmaps::add<HBITMAP>({shape->width, shape->height, shape->bottomUp});
    *bits = Bitmaps::find(bitmap)->data();
    return bitmap;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // COLORREF has red in the lowest byte, while the pixels have blue there: 0x00332211 becomes
    // 0xFF112233, fully opaque.
    return Brushes::add<HBRUSH>({0xFF000000 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF)});
}

BOOL DeleteObject(HGDIOBJ object)
{
    // The brushes are tried only if no bitmap was removed. A bitmap that is still selected lives
    // on through its context's shared target.
    return Bitmaps::remove(object) || Brushes::remove(object);
}

COLORREF GetSysColor(int index)
{
    return index == COLOR_WINDOW ? RGB(255, 255, 255) : 0;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ bitmap)
{
    const auto context = DeviceContexts::find(handle);
    // A context with a clip comes from BeginPaint and must keep the window's bitmap as its target.
    // A null bitmap is accepted and deselects.
    if (!context || context->clip || (bitmap && !Bitmaps::find(bitmap)))
        return failWith<HGDIOBJ>(ERROR_INVALID_HANDLE);
    context->target = Bitmaps::find(bitmap);
    return std::exchange(context->selected, bitmap);
}

int GetClipBox(HDC handle, RECT* box)
{
    // The values 0, 1 and 2 are those of ERROR, NULLREGION and SIMPLEREGION in Windows.
    enum Region { Error, Empty, Simple };
    const auto context = DeviceContexts::find(handle);
    if (!context)
        return Error;
    *box = context->clipBox();
    return isEmpty(*box) ? Empty : Simple;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    const auto context = DeviceContexts::find(handle);
    const auto brush = Brushes::find(brushHandle);
    if (!context || !context->target || !brush)
        return FALSE;
    context->target->fill(intersection(*rect, context->clipBox()), brush->pixel);
    return TRUE;
}

int SetStretchBltMode(HDC handle, int mode)
{
    const auto context = DeviceContexts::find(handle);
    return context ? std::exchange(context->stretchMode, mode) : 0;
}

int SetDIBitsToDevice(HDC context, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT firstLine,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    const auto source = viewOf(bits, info);
    // Only whole pictures are taken; one delivered in bands of lines is refused.
    if (!source || firstLine != 0 || lines != static_cast<UINT>(source->height))
        return failWith<int>(ERROR_NOT_SUPPORTED);
    const auto across = static_cast<int>(width);
    const auto down = static_cast<int>(height);
    return StretchDIBits(context, x, y, across, down, sourceX, sourceY, across, down, bits, info, usage, SRCCOPY);
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD operation)
{
    const auto context = DeviceContexts::find(handle);
    const auto source = viewOf(bits, info);
    if (!context || !context->target || !source || operation != SRCCOPY)
        return 0;
    // sourceY counts from the bottom row, while draw counts from the top. With a height of 100, a
    // sourceY of 10 and a sourceHeight of 30, the rectangle starts at row 60.
    context->target->draw(rectAt(x, y, width, height), *source,
                          rectAt(sourceX, source->height - sourceY - sourceHeight, sourceWidth, sourceHeight),
                          context->clipBox(), context->stretchMode == HALFTONE);
    return source->height;
}
