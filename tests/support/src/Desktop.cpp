#include <support/Desktop.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace support {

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

std::uint32_t screenPixel(int x, int y)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> server(xcb_connect(nullptr, nullptr),
                                                                              xcb_disconnect);
    if (xcb_connection_has_error(server.get()) != 0)
        throw std::runtime_error("there is no display");

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server.get())).data->root;
    const auto request = xcb_get_image(server.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                                       static_cast<std::int16_t>(y), 1, 1, UINT32_MAX);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(server.get(), request, nullptr), std::free);
    if (!image)
        throw std::runtime_error("the point is off the screen");

    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    return pixel & 0xFFFFFFU;
}

} // namespace support
