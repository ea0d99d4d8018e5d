/*
 * Drives and reads the X display that DISPLAY names: it runs xdotool as a child process, asks a
 * window to close, and reads one pixel of the screen. The xcb functions open a connection for the
 * length of one call, so they share nothing between calls. Failures surface as std::runtime_error.
 */
#include <support/Desktop.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace support {

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection connect()
{
    // xcb_connect answers an object even when it fails, so the error has to be asked for, and the
    // object needs its disconnect either way.
    Connection server(xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(server.get()) != 0)
        throw std::runtime_error("there is no display");
    return server;
}

// xcb leaves replies and errors to the caller to free. A null one makes an empty pointer, which
// callers test.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, std::free};
}

xcb_atom_t atomNamed(const Connection& server, const std::string& name)
{
    const auto request = xcb_intern_atom(server.get(), 0, name.size(), name.c_str());
    const auto reply = owned(xcb_intern_atom_reply(server.get(), request, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

// Reads to the end of the output before pclose waits, so a long output cannot block the child on a
// full pipe.
std::string xdotool(const std::string& commands)
{
    std::FILE* pipe = popen(("xdotool " + commands).c_str(), "r");
    std::string output;
    for (int character = 0; pipe != nullptr && (character = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(character);
    if (pipe == nullptr || pclose(pipe) != 0)
        throw std::runtime_error("xdotool " + commands + " failed");
    return output;
}

void askToClose(std::uint32_t window)
{
    const Connection server = connect();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed(server, "WM_PROTOCOLS");
    message.data.data32[0] = atomNamed(server, "WM_DELETE_WINDOW");
    // With an empty event mask, the event goes to the client that created the window. The check
    // below waits for the server's answer, so the event is delivered before the connection closes.
    const auto request = xcb_send_event_checked(server.get(), 0, window, 0, reinterpret_cast<const char*>(&message));
    if (owned(xcb_request_check(server.get(), request)))
        throw std::runtime_error("there is no such window");
}

std::uint32_t screenPixel(int x, int y)
{
    const Connection server = connect();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server.get())).data->root;
    const auto request = xcb_get_image(server.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                                       static_cast<std::int16_t>(y), 1, 1, UINT32_MAX);
    const auto image = owned(xcb_get_image_reply(server.get(), request, nullptr));
    if (!image)
        throw std::runtime_error("the point is off the screen");

    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    // The highest byte is no colour: 0xFF336699 and 0x00336699 both answer 0x336699.
    return pixel & 0xFFFFFFU;
}

} // namespace support
