/*
 * Shares one connection to the X server and wraps XCB's pairs of request and reply functions for
 * atoms, properties and window positions. The factory caches the connection under a lock and
 * replaces it when the display name changes or the link breaks; holders of the old shared pointer
 * keep that one open until they let go. Construction picks the screen, probes extensions and reads
 * the resolution, and later calls go through the waiting helpers of the class.
 */
#include "screen/XConnection.h"

#include "Immortal.h"

#include <xcb/randr.h>
#include <xcb/xfixes.h>

namespace windows {
namespace {

// The mutex guards both other members. The name starts empty, which equals an unset DISPLAY, so
// without a display no attempt is made.
struct LastAttempt {
    std::mutex mutex;
    std::string displayName;
    std::shared_ptr<XConnection> connection;
};

const xcb_screen_t* screenOf(xcb_connection_t* connection, int number)
{
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; number > 0; --number)
        xcb_screen_next(&screens);
    return screens.data;
}

// Takes the first visual of the first usable depth. A server may list a depth without visuals, and
// then there is no visual to read, hence the test of visuals_len.
xcb_visualid_t findAlphaVisual(const xcb_screen_t* screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths)) {
        if (depths.data->depth == 32 && depths.data->visuals_len > 0)
            return xcb_depth_visuals(depths.data)->visual_id;
    }
    return 0;
}

/// A request to an extension that the server lacks would end the connection.
bool offers(xcb_connection_t* connection, xcb_extension_t& extension)
{
    const auto* data = xcb_get_extension_data(connection, &extension);
    return data && data->present;
}

// "Xft.dpi:\t144" gives 144, as strtol skips the blank. A missing key counts as 0, and values
// outside 48 to 960 give 96.
UINT dpiIn(const std::string& resources)
{
    constexpr std::string_view key = "Xft.dpi:";
    constexpr long lowest = 48;
    constexpr long highest = 960;
    const std::size_t at = resources.find(key);
    const long dpi = at != std::string::npos ? std::strtol(resources.c_str() + at + key.size(), nullptr, 10) : 0;
    return dpi >= lowest && dpi <= highest ? static_cast<UINT>(dpi) : 96;
}

std::shared_ptr<XConnection> connect()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(connection))
        return std::make_shared<XConnection>(connection, screenNumber);
    // XCB hands out an object even when connecting fails, and it has to be released like a working
    // one.
    xcb_disconnect(connection);
    return nullptr;
}

} // namespace

std::shared_ptr<XConnection> XConnection::get()
{
    auto& last = immortal<LastAttempt>();
    const std::lock_guard lock(last.mutex);
    const char* variable = std::getenv("DISPLAY");
    const std::string_view name = variable ? variable : "";
    // A lost connection gets one new attempt, for a server that has been restarted.
    if (name != last.displayName || (last.connection && last.connection->isBroken())) {
        // A failure is kept as null, so calls with the same name return null without trying again.
        last.displayName = name;
        last.connection = name.empty() ? nullptr : connect();
    }
    return last.connection;
}

XConnection::XConnection(xcb_connection_t* connection, int screenNumber)
    : raw(connection),
      screen(screenOf(connection, screenNumber)),
      root(screen->root),
      hasFixes(offers(raw, xcb_xfixes_id) && ask(xcb_xfixes_query_version, xcb_xfixes_query_version_reply, 4, 0)),
      hasRandr(offers(raw, xcb_randr_id) && ask(xcb_randr_query_version, xcb_randr_query_version_reply, 1, 5)),
      alphaVisual(findAlphaVisual(screen))
{
    // This asks for an atom and so needs the mutex and the map, which are declared last; only in
    // the body do they exist.
    dpi = dpiIn(property(root, "RESOURCE_MANAGER"));
}

XConnection::~XConnection()
{
    xcb_disconnect(raw);
}

xcb_atom_t XConnection::atom(const std::string& name)
{
    const std::lock_guard lock(atomsMutex);
    // A new entry starts as XCB_ATOM_NONE. If the request fails it stays so, and the next call
    // asks again.
    xcb_atom_t& known = atoms[name];
    if (known == XCB_ATOM_NONE) {
        if (const auto reply = ask(xcb_intern_atom, xcb_intern_atom_reply, false, name.size(), name.c_str()))
            known = reply->atom;
    }
    return known;
}

std::string XConnection::property(xcb_window_t window, const std::string& name)
{
    // Counted in units of four bytes: 65536 words are 256 KiB, and a longer value is cut there.
    constexpr std::uint32_t mostWords = 1 << 16;
    const auto reply =
        ask(xcb_get_property, xcb_get_property_reply, false, window, atom(name), XCB_ATOM_ANY, 0, mostWords);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

void XConnection::setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                              std::span<const std::uint32_t> values)
{
    run(xcb_change_property_checked, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, values.size(), values.data());
}

// Translates the window's own (0, 0) to root coordinates. A failed request also gives (0, 0).
POINT XConnection::originOf(xcb_window_t window) const
{
    const auto reply = ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, window, root, 0, 0);
    return reply ? POINT{reply->dst_x, reply->dst_y} : POINT{};
}

} // namespace windows
