/*
 * Paints windows through bitmaps kept in their records. invalidate gathers the area to repaint,
 * needsPainting tells whether WM_PAINT is due, BeginPaint takes that area and opens a context on
 * the bitmap, and EndPaint presents the result. Layered windows go another way:
 * UpdateLayeredWindow copies a finished picture into the bitmap and presents it at once.
 */
#include "Failure.h"
#include "graphics/DeviceContext.h"
#include "screen/Screen.h"

using namespace windows;

namespace {

/// The window's bitmap, at the size that its client area has now.
const std::shared_ptr<Bitmap>& contentsOf(WindowRecord& window)
{
    const RECT client = clientRectOf(window);
    auto& contents = window.screen.contents;
    // A new size means a new, zeroed bitmap, so the old contents are lost. A context that still
    // holds the old bitmap keeps it alive.
    if (!contents || contents->bounds().right != client.right || contents->bounds().bottom != client.bottom)
        contents = std::make_shared<Bitmap>(client.right, client.bottom);
    return contents;
}

void present(const WindowRecord& window, const RECT& area)
{
    if (window.screen.surface && window.screen.contents)
        window.screen.surface->present(*window.screen.contents, area);
}

} // namespace

void windows::invalidate(WindowRecord& window, const RECT& area, bool erase)
{
    // A layered window shows what it was last given.
    if (window.exStyle & WS_EX_LAYERED) {
        present(window, area);
        return;
    }
    window.screen.unpainted = enclosing(window.screen.unpainted, intersection(area, clientRectOf(window)));
    // Once asked for, erasing stays due until BeginPaint, even if later requests do without it.
    window.screen.needsErasing |= erase;
    // The request may come from a Qt handler, while the loop waits.
    if (window.queue)
        window.queue->wake();
}

bool windows::needsPainting(const WindowRecord& window)
{
    // An area that is invalidated while the window is hidden or minimized stays pending until it
    // shows.
    return !isEmpty(window.screen.unpainted) && (window.style & (WS_VISIBLE | WS_MINIMIZE)) == WS_VISIBLE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    const auto window = findAnyWindow(handle);
    if (window)
        invalidate(*window, rect ? *rect : clientRectOf(*window), erase);
    return window != nullptr;
}

BOOL UpdateWindow(HWND handle)
{
    const auto window = findAnyWindow(handle);
    if (window && needsPainting(*window))
        window->send(WM_PAINT);
    return window != nullptr;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    *paint = {};
    const auto window = findOwnWindow(handle);
    if (!window)
        return nullptr;
    // The pending area is cleared before any drawing, so an invalidation during painting counts
    // towards the next WM_PAINT. It is cut to the client area again, as the window may have shrunk
    // since.
    paint->rcPaint = intersection(std::exchange(window->screen.unpainted, {}), clientRectOf(*window));
    paint->hdc = DeviceContexts::add<HDC>({.target = contentsOf(*window), .clip = paint->rcPaint});
    // The context must exist by now, because the handler erases through it. A zero result means
    // that it did not erase, which fErase passes on to the painter.
    if (std::exchange(window->screen.needsErasing, false))
        paint->fErase = !window->send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc));
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (const auto window = findOwnWindow(handle))
        present(*window, paint->rcPaint);
    // Removed even if the window was destroyed during painting.
    DeviceContexts::remove(paint->hdc);
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND handle, HDC, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF, const BLENDFUNCTION* blend, DWORD flags)
{
    const auto window = findOwnWindow(handle);
    const auto context = DeviceContexts::find(source);
    if (!window || !(window->exStyle & WS_EX_LAYERED) || !context || !context->target || !size || !sourcePoint)
        return failWith(ERROR_INVALID_PARAMETER);
    if (flags != ULW_ALPHA || !blend || blend->SourceConstantAlpha != 255 || blend->AlphaFormat != AC_SRC_ALPHA)
        return failWith(ERROR_NOT_SUPPORTED);

    const POINT corner = position ? *position : POINT{};
    const int frame = 2 * window->screen.border;
    // The size passed is that of the picture, so the border is added on both sides: 200 wide with
    // a border of 1 makes 202. This has to precede contentsOf, which sizes the bitmap by the
    // current client area.
    SetWindowPos(handle, nullptr, corner.x, corner.y, size->cx + frame, size->cy + frame,
                 SWP_NOZORDER | SWP_NOACTIVATE | (position ? 0 : SWP_NOMOVE));
    const RECT all = rectAt(0, 0, size->cx, size->cy);
    // Both rectangles have the same size, so pixels are copied one to one, alpha included, and not
    // blended with the old contents.
    contentsOf(*window)->draw(all, context->target->view(), rectAt(sourcePoint->x, sourcePoint->y, size->cx, size->cy),
                              all, false);
    present(*window, all);
    return TRUE;
}
