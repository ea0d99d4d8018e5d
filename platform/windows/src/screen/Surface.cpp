/*
 * Carries out the operations on one X11 window as xcb requests. A surface from create() owns its
 * window, graphics context and colormap and destroys them at its end; one built from an existing
 * id stands for somebody else's window, which the destructor and present() leave alone. Rectangles
 * here include the border but X11 sizes do not, so place() takes the border off and facts() adds
 * it back.
 */
#include "screen/Surface.h"

#include "screen/Rects.h"

#include <xcb/xfixes.h>

#include <array>
#include <span>
#include <utility>

namespace windows {
namespace {

constexpr std::uint32_t wantedEvents =
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
    XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_LEAVE_WINDOW |
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

// The top byte is the alpha, which keeps the border opaque on a visual with an alpha channel.
constexpr std::uint32_t borderColor = 0xFF646464;

std::uint32_t word(LONG value)
{
    // Negative coordinates keep their bit pattern, -5 becoming 0xFFFFFFFB, and the server reads
    // them back as signed.
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::unique_ptr<Surface> Surface::create(const std::shared_ptr<XConnection>& x, xcb_window_t parent, Traits traits)
{
    auto surface = std::make_unique<Surface>(x, xcb_generate_id(x->raw));
    // Without an alpha visual on the server, a translucent window falls back to the screen's own
    // visual and is opaque.
    const bool alpha = traits.translucent && x->alphaVisual != 0;
    const xcb_visualid_t visual = alpha ? x->alphaVisual : x->screen->root_visual;
    // Set before the requests, so that the destructor frees the colormap even when the server
    // refuses the window.
    surface->owned = true;
    surface->depth = alpha ? 32 : x->screen->root_depth;
    surface->graphics = xcb_generate_id(x->raw);
    surface->colormap = xcb_generate_id(x->raw);
    // A window whose visual differs from its parent's needs a colormap of that visual and a border
    // pixel of its own; the server refuses it otherwise.
    x->run(xcb_create_colormap_checked, XCB_COLORMAP_ALLOC_NONE, surface->colormap, x->root, visual);

    // The values must stand in the order of the mask's bits, from lowest to highest, and not in
    // the order in which the mask is written.
    const std::array<std::uint32_t, 4> values{borderColor, traits.unmanaged, wantedEvents, surface->colormap};
    if (!x->run(xcb_create_window_checked, surface->depth, surface->id, parent, 0, 0, 1, 1, 0,
                XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values.data()))
        return nullptr;

    x->run(xcb_create_gc_checked, surface->graphics, surface->id, 0, nullptr);
    // With this a window manager asks a top-level window to close by a message instead of cutting
    // the connection.
    if (parent == x->root)
        x->setProperty(surface->id, "WM_PROTOCOLS", XCB_ATOM_ATOM, std::array{x->atom("WM_DELETE_WINDOW")});
    if (!traits.takesInput)
        surface->passInputThrough();
    return surface;
}

Surface::~Surface()
{
    if (!owned)
        return;
    // Must come before the window is destroyed, because the server destroys everything inside
    // along with it.
    releaseOthersWindows();
    x->run(xcb_destroy_window_checked, id);
    x->run(xcb_free_gc_checked, graphics);
    x->run(xcb_free_colormap_checked, colormap);
}

/// The layer's own windows inside this one are gone by now; what is left inside was made by others, such as a toolkit
/// that draws into its window from a thread of its own. The server would end those with this one, under their makers'
/// hands, so they go unmapped onto the root instead, for their makers to destroy.
void Surface::releaseOthersWindows() const
{
    const auto tree = x->ask(xcb_query_tree, xcb_query_tree_reply, id);
    if (!tree)
        return;
    const std::span children(xcb_query_tree_children(tree.get()),
                             static_cast<std::size_t>(xcb_query_tree_children_length(tree.get())));
    for (const xcb_window_t child : children) {
        // Unmapped first, so that it does not show up on the root window.
        x->run(xcb_unmap_window_checked, child);
        x->run(xcb_reparent_window_checked, child, x->root, 0, 0);
    }
}

std::optional<Surface::Facts> Surface::facts() const
{
    const auto tree = x->ask(xcb_query_tree, xcb_query_tree_reply, id);
    const auto geometry = x->ask(xcb_get_geometry, xcb_get_geometry_reply, id);
    const auto attributes = x->ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, id);
    // The window may go away between the three questions, so one missing answer makes the whole
    // result none.
    if (!tree || !geometry || !attributes)
        return std::nullopt;

    const int border = geometry->border_width;
    POINT corner{geometry->x, geometry->y};
    xcb_window_t parent = tree->parent == x->root ? 0 : tree->parent;
    // A window manager puts the windows that it manages, and marks, into frames of its own.
    if (parent != 0 && !x->property(id, "WM_STATE").empty()) {
        // The geometry is relative to the frame here, so the corner is worked out from the
        // window's origin on the screen: an inside at 105,130 with a border of 1 gives 104,129.
        const POINT inside = x->originOf(id);
        corner = {inside.x - border, inside.y - border};
        parent = 0;
    }
    return Facts{rectAt(corner.x, corner.y, geometry->width + 2 * border, geometry->height + 2 * border), border,
                 parent, attributes->map_state != XCB_MAP_STATE_UNMAPPED};
}

std::string Surface::title() const
{
    const std::string unicode = x->property(id, "_NET_WM_NAME");
    return unicode.empty() ? x->property(id, "WM_NAME") : unicode;
}

// A rectangle 100 wide with a border of 1 becomes an X11 width of 98, and one too small for its
// border becomes 1.
void Surface::place(const RECT& rect, int border) const
{
    // X11 has no empty windows.
    const std::array values{word(rect.left), word(rect.top), word(std::max(widthOf(rect) - 2 * border, 1)),
                            word(std::max(heightOf(rect) - 2 * border, 1)), word(border)};
    x->run(xcb_configure_window_checked, id,
           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT |
               XCB_CONFIG_WINDOW_BORDER_WIDTH,
           values.data());
}

void Surface::setSizeLimits(POINT smallest, POINT largest) const
{
    // Positions of 32-bit words in the property. Unnumbered names count on from the one before, so
    // MaximumHeight is 8 and Count is 18; words without a name stay zero.
    enum Field { Flags, MinimumWidth = 5, MinimumHeight, MaximumWidth, MaximumHeight, Gravity = 17, Count };
    enum Given : std::uint32_t { HasPosition = 4, HasMinimum = 16, HasMaximum = 32, HasGravity = 512 };
    std::array<std::uint32_t, Count> hints{};
    hints[Flags] = HasPosition | HasMinimum | HasMaximum | HasGravity;
    hints[MinimumWidth] = word(std::max(smallest.x, 1));
    hints[MinimumHeight] = word(std::max(smallest.y, 1));
    hints[MaximumWidth] = word(std::max(largest.x, 1));
    hints[MaximumHeight] = word(std::max(largest.y, 1));
    // Positions mean the window itself, not the window manager's frame.
    hints[Gravity] = XCB_GRAVITY_STATIC;
    x->setProperty(id, "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS, hints);
}

void Surface::setMapped(bool mapped) const
{
    x->run(mapped ? xcb_map_window_checked : xcb_unmap_window_checked, id);
}

void Surface::iconify() const
{
    constexpr std::uint32_t iconicState = 3;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x->atom("WM_CHANGE_STATE");
    request.data.data32[0] = iconicState;
    // Only a request to the window manager: it goes to the root window with the event masks that a
    // window manager listens for.
    x->run(xcb_send_event_checked, false, x->root,
           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
           reinterpret_cast<const char*>(&request));
}

void Surface::raise() const
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    x->run(xcb_configure_window_checked, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void Surface::reparent(xcb_window_t parent, POINT position) const
{
    // A parent of 0 means the root window, just as in facts().
    x->run(xcb_reparent_window_checked, id, parent != 0 ? parent : x->root, position.x, position.y);
}

void Surface::setTitle(const std::string& title) const
{
    // Both properties get the same UTF-8 text, so a reader of either one finds the title.
    for (const char* name : {"WM_NAME", "_NET_WM_NAME"}) {
        x->run(xcb_change_property_checked, XCB_PROP_MODE_REPLACE, id, x->atom(name), x->atom("UTF8_STRING"), 8,
               title.size(), title.data());
    }
}

void Surface::setCursor(xcb_cursor_t shape)
{
    // Sends a request only when the shape differs from the last one set. The field starts at 0, so
    // setting 0 first sends nothing.
    if (std::exchange(cursor, shape) != shape)
        x->run(xcb_change_window_attributes_checked, id, XCB_CW_CURSOR, &cursor);
}

void Surface::present(const Bitmap& bitmap, const RECT& area) const
{
    const RECT shown = intersection(area, bitmap.bounds());
    if (!owned || isEmpty(shown))
        return;
    // In strips that stay below the size of request that every server takes.
    constexpr LONG stripPixels = 60000;
    // A width of 1920 gives 60000 / 1920 = 31 rows, so 1080 rows take 34 full strips and one of
    // 26. Beyond 60000 pixels the division gives 0, and a strip is still one row.
    const LONG stripRows = std::max(stripPixels / widthOf(shown), 1);
    std::vector<std::uint32_t> strip;
    for (LONG top = shown.top; top < shown.bottom; top += stripRows) {
        const LONG rows = std::min(stripRows, shown.bottom - top);
        strip.clear();
        // Copies just the visible part of each row, since the request expects the rows of the
        // image back to back.
        for (LONG y = top; y < top + rows; ++y)
            strip.insert(strip.end(), bitmap.row(y) + shown.left, bitmap.row(y) + shown.right);
        x->run(xcb_put_image_checked, XCB_IMAGE_FORMAT_Z_PIXMAP, id, graphics, widthOf(shown), rows, shown.left, top, 0,
               depth, strip.size() * sizeof strip[0], reinterpret_cast<const std::uint8_t*>(strip.data()));
    }
}

void Surface::passInputThrough() const
{
    // Without XFixes the window goes on taking input.
    if (!x->hasFixes)
        return;
    const xcb_xfixes_region_t nowhere = xcb_generate_id(x->raw);
    // A region of no rectangles as the input shape makes the pointer pass through to what lies
    // beneath, while the window stays visible.
    x->run(xcb_xfixes_create_region_checked, nowhere, 0, nullptr);
    x->run(xcb_xfixes_set_window_shape_region_checked, id, XCB_SHAPE_SK_INPUT, 0, 0, nowhere);
    // The window keeps its shape after this, as the server has copied the region.
    x->run(xcb_xfixes_destroy_region_checked, nowhere);
}

} // namespace windows
