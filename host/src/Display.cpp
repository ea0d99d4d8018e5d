/*
 * Opens a trial connection to the X server and closes it again, so that a missing display shows up
 * as an exception.
 */
#include <host/Display.h>

#include <host/Error.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace host {

void requireDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        throw Error("there is no display to show the editor on: DISPLAY is not set");

    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the connection is released on either path.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(name, nullptr),
                                                                                  xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        throw Error(std::string("cannot connect to the display ") + name);
}

} // namespace host
