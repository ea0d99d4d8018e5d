#pragma once

#include "input/KeymapHistory.h"

#include <windows/Types.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace windows {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

/// Null for a handle that cannot be an X11 id.
inline xcb_window_t idOf(HWND window)
{
    const auto value = reinterpret_cast<UINT_PTR>(window);
    return value <= UINT32_MAX ? static_cast<xcb_window_t>(value) : 0;
}

inline HWND windowOf(xcb_window_t id)
{
    return reinterpret_cast<HWND>(UINT_PTR{id});
}

/// The layer's own connection to the X server, so that nothing here depends on a toolkit's being alive. Every request
/// is waited for: its effect is then in order with what Qt and the host do on their connections, and errors, which are
/// normal for other people's windows, never pile up as events. Any thread, but `cursors` is the GUI thread's.
class XConnection {
public:
    /// Connects on first use. Null without a display, and once the server has gone.
    static std::shared_ptr<XConnection> get();

    explicit XConnection(xcb_connection_t* connection, int screenNumber);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isBroken() const { return xcb_connection_has_error(raw) != 0; }

    /// Makes a request that has no reply, by its `_checked` function. Answers whether the server carried it out.
    template <typename... Parameters, typename... Arguments>
    bool run(xcb_void_cookie_t (*request)(xcb_connection_t*, Parameters...), Arguments... arguments) const
    {
        return !Reply<xcb_generic_error_t>(xcb_request_check(raw, request(raw, static_cast<Parameters>(arguments)...)));
    }

    /// Makes a request and waits for its reply, which is null on failure.
    template <typename Answer, typename Cookie, typename... Parameters, typename... Arguments>
    Reply<Answer> ask(Cookie (*request)(xcb_connection_t*, Parameters...),
                      Answer* (*fetch)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Arguments... arguments) const
    {
        xcb_generic_error_t* error = nullptr;
        Reply<Answer> answer(fetch(raw, request(raw, static_cast<Parameters>(arguments)...), &error));
        std::free(error);
        return answer;
    }

    xcb_atom_t atom(const std::string& name);

    /// The bytes of a property; none when it is not set.
    std::string property(xcb_window_t window, const std::string& name);
    void setProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                     std::span<const std::uint32_t> values);

    /// The root position of the inside corner of a window.
    POINT originOf(xcb_window_t window) const;

    xcb_connection_t* const raw;
    const xcb_screen_t* const screen;
    const xcb_window_t root;
    const bool hasFixes;
    const bool hasRandr;

    /// A visual of depth 32, or 0.
    const xcb_visualid_t alphaVisual;

    /// Read once, as Qt does.
    UINT dpi = 96;

    /// The cursors made so far, by glyph.
    std::map<int, xcb_cursor_t> cursors;

    KeymapHistory keymapHistory;

private:
    std::mutex atomsMutex;
    std::map<std::string, xcb_atom_t> atoms;
};

} // namespace windows
