/*
 * Carries out the Windows cursor calls on an X11 connection. SetCursor records the shape, then
 * showShape finds its glyph, makes the X cursor if needed and sets it on the program's windows
 * that have a surface. The show count and the shape sit in one shared record, which is updated
 * even without a connection. Loading covers stock cursors and the application icon, whose handles
 * are just their resource numbers.
 */
#include <windows/Cursor.h>

#include "Failure.h"
#include "Immortal.h"
#include "screen/Screen.h"

#include <xcb/xfixes.h>

using namespace windows;

namespace {

/// A stock cursor's handle is its resource number.
struct StockCursor {
    UINT_PTR id;
    int glyph; ///< In X11's cursor font
};

constexpr int arrowGlyph = 68;
constexpr int noGlyph = -1;

constexpr StockCursor stockCursors[] = {
    {32512, arrowGlyph}, {32513, 152}, {32514, 150}, {32515, 34}, {32516, 22}, {32642, 14},
    {32643, 12},         {32644, 108}, {32645, 116}, {32646, 52}, {32648, 24}, {32649, 60},
};

struct Pointer {
    int showCount = 0;
    // LoadCursorW consults only the table above, so calling it while this record is being built
    // does not lead back here.
    HCURSOR shape = LoadCursorW(nullptr, IDC_ARROW);
};

int glyphOf(const void* cursor)
{
    const auto* found = std::ranges::find(stockCursors, reinterpret_cast<UINT_PTR>(cursor), &StockCursor::id);
    // Null and unknown handles both end as noGlyph, for which makeCursor builds an invisible
    // cursor.
    return found != std::end(stockCursors) ? found->glyph : noGlyph;
}

xcb_cursor_t makeCursor(const XConnection& x, int glyph)
{
    // The blank of the text font makes a cursor that shows nothing.
    const bool blank = glyph == noGlyph;
    const std::string_view fontName = blank ? "fixed" : "cursor";
    constexpr std::uint16_t white = 0xFFFF;
    const xcb_font_t font = xcb_generate_id(x.raw);
    const xcb_cursor_t cursor = xcb_generate_id(x.raw);
    x.run(xcb_open_font_checked, font, fontName.size(), fontName.data());
    // In X11's cursor font the mask of a shape is the glyph right after it, so the arrow at 68
    // uses 69. The colours give a black shape on a white mask.
    x.run(xcb_create_glyph_cursor_checked, cursor, font, font, blank ? ' ' : glyph, blank ? ' ' : glyph + 1, 0, 0, 0,
          white, white, white);
    // The server lets a font go once the cursor is made from it; the cursor stays valid.
    x.run(xcb_close_font_checked, font);
    return cursor;
}

void showShape(XConnection& x, HCURSOR shape)
{
    // A reference, so that the cursor made below is stored with the connection and reused for the
    // same glyph.
    xcb_cursor_t& cursor = x.cursors[glyphOf(shape)];
    if (cursor == XCB_CURSOR_NONE)
        cursor = makeCursor(x, glyphOf(shape));
    for (const auto& window : ownWindows()) {
        if (window->screen.surface)
            window->screen.surface->setCursor(cursor);
    }
}

} // namespace

BOOL GetCursorPos(POINT* position)
{
    const auto x = XConnection::get();
    const auto reply = x ? x->ask(xcb_query_pointer, xcb_query_pointer_reply, x->root) : nullptr;
    *position = reply ? POINT{reply->root_x, reply->root_y} : POINT{};
    return reply ? TRUE : failWith(ERROR_NOT_READY);
}

BOOL SetCursorPos(int toX, int toY)
{
    const auto x = XConnection::get();
    const RECT to = reachableRectAt(toX, toY, 0, 0);
    // With no source window the pointer moves wherever it is now, and the root as destination
    // makes the coordinates absolute.
    return x ? x->run(xcb_warp_pointer_checked, XCB_WINDOW_NONE, x->root, 0, 0, 0, 0, to.left, to.top)
             : failWith(ERROR_NOT_READY);
}

int ShowCursor(BOOL show)
{
    // Only the steps between 0 and -1 reach the server. Hiding twice sends one request at -1 and
    // none at -2; showing twice sends none at -1 and one at 0.
    const int count = immortal<Pointer>().showCount += show ? 1 : -1;
    // The server shows the pointer again by itself should the process end while it is hidden.
    if (const auto x = XConnection::get(); x && x->hasFixes && count == (show ? 0 : -1))
        x->run(show ? xcb_xfixes_show_cursor_checked : xcb_xfixes_hide_cursor_checked, x->root);
    return count;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // Recorded before the connection is looked up, so GetCursor reports the new shape even when
    // nothing can be shown.
    HCURSOR previous = std::exchange(immortal<Pointer>().shape, cursor);
    if (const auto x = XConnection::get())
        showShape(*x, cursor);
    return previous;
}

HCURSOR GetCursor()
{
    return immortal<Pointer>().shape;
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR id)
{
    // Nothing is loaded here: the number itself becomes the handle, and glyphOf looks it up again
    // when the cursor is shown.
    return !module && glyphOf(id) != noGlyph ? reinterpret_cast<HCURSOR>(reinterpret_cast<UINT_PTR>(id))
                                             : failWith<HCURSOR>(ERROR_RESOURCE_TYPE_NOT_FOUND);
}

HICON LoadIconW(HINSTANCE module, LPCWSTR id)
{
    return !module && id == IDI_APPLICATION ? reinterpret_cast<HICON>(reinterpret_cast<UINT_PTR>(id))
                                            : failWith<HICON>(ERROR_RESOURCE_TYPE_NOT_FOUND);
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR id, UINT type, int, int, UINT)
{
    // The requested size and flags are ignored, and types other than icons are refused.
    return type == IMAGE_ICON ? LoadIconW(module, id) : failWith<HICON>(ERROR_NOT_SUPPORTED);
}
