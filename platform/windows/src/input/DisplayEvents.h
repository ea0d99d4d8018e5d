#pragma once

#include "input/InputState.h"
#include "input/KeyboardLayout.h"
#include "screen/Screen.h"

#include <array>
#include <optional>

namespace windows {

/// Turns the X server's events into messages. Input is translated one event at a time, so that each finds the focus
/// and the capture as the handlers of the one before have left them. GUI thread only.
class DisplayEvents final : public EventSource {
public:
    /// Makes the calling thread's message loop serve the connection, unless it does already.
    static void listenTo(const std::shared_ptr<XConnection>& connection);

    explicit DisplayEvents(std::shared_ptr<XConnection> connection) : x(std::move(connection)) {}

    int descriptor() const override { return xcb_get_file_descriptor(x->raw); }
    void pump() override;
    std::optional<MSG> idleMessage(const MessageFilter& filter, bool remove) override;

private:
    using Event = Reply<xcb_generic_event_t>;

    struct Input {
        MSG message;
        KeyState keys;
    };

    struct Click {
        HWND window = nullptr;
        xcb_button_t button = 0;
        xcb_timestamp_t time = 0;
        POINT position{};
    };

    void collect();
    void closeWindows();
    void handle(const xcb_generic_event_t& event);
    void deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void onKey(const xcb_key_press_event_t& event, bool pressed);
    bool isRepeatedAfter(const xcb_key_release_event_t& release) const;
    void onMotion(const xcb_motion_notify_event_t& event);
    void onButton(const xcb_button_press_event_t& event, bool pressed);
    bool isDoubleClick(const WindowRecord& window, const xcb_button_press_event_t& press);
    void onLeave(const xcb_leave_notify_event_t& event);
    void onConfigure(xcb_window_t id);
    void onClientMessage(const xcb_client_message_event_t& event);

    std::shared_ptr<XConnection> x;
    std::deque<Event> events;
    std::deque<Input> inputs;
    KeyState keys; ///< As of the event that was last translated
    /// By X key code, the key that a press named; its release names the same, whatever Num Lock did meanwhile.
    std::array<std::optional<Key>, 256> heldKeys;
    Click lastClick;
};

} // namespace windows
