/*
 * Pumps the message queue for tests and acts as a second X11 client through an xcb connection of
 * its own. Desk's requests are queued by xcb; makeWindow and destroyWindow end with synchronise(),
 * so the server has acted on them before the test goes on. Window handles are the X11 ids
 * themselves, converted in both directions.
 */
#include <support/Desk.h>

#include <windows/Input.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace support {
namespace {

xcb_window_t idOf(HWND window)
{
    return static_cast<xcb_window_t>(reinterpret_cast<UINT_PTR>(window));
}

} // namespace

void runPendingMessages()
{
    for (MSG message{}; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool runUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The queue is emptied before every check, so the condition sees the effects of messages
    // already waiting, and the deadline counts only after a failed check.
    for (runPendingMessages(); !condition(); runPendingMessages()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

Desk::Desk()
    : connection(xcb_connect(nullptr, nullptr)), root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
{
}

Desk::~Desk()
{
    xcb_disconnect(connection);
}

HWND Desk::makeWindow(const RECT& rect, HWND parent)
{
    const xcb_window_t id = xcb_generate_id(connection);
    // The values must stand in the order of their mask bits: background pixel first, then event
    // mask.
    const std::uint32_t values[] = {0, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, parent ? idOf(parent) : root, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, id);
    synchronise();
    return reinterpret_cast<HWND>(UINT_PTR{id});
}

void Desk::destroyWindow(HWND window)
{
    xcb_destroy_window(connection, idOf(window));
    synchronise();
}

std::uint32_t Desk::pixelIn(HWND window, int x, int y)
{
    // A one-pixel image with all planes. An error, as for a point outside the window, yields no
    // reply and so ends in the exception.
    const auto request = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, idOf(window), x, y, 1, 1, UINT32_MAX);
    auto* image = xcb_get_image_reply(connection, request, nullptr);
    if (!image)
        throw std::runtime_error("the pixel is not on the screen");
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
    std::free(image);
    return pixel;
}

void Desk::synchronise()
{
    // The focus itself is of no interest: the server answers a connection's requests in order, so
    // this reply proves the earlier ones are done.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace support
