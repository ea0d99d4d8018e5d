#pragma once

#include "Descriptor.h"
#include "input/XkbLayout.h"

#include <xcb/xcb.h>

#include <array>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace windows {

/// What the key codes typed over the last ten seconds, for the spare ones. A program that types a character which no
/// key types maps it onto a spare key code, presses that and maps it back a few milliseconds later; whoever reads the
/// keymap only when its event loop reaches the news of the change finds the code empty again. So a thread of its own,
/// on a connection of its own, reads the keysyms of each changed code the moment the server tells of the change, and
/// keeps them with the server's time. It starts with the layer's connection and ends with it; without a display or
/// without XKB it watches nothing. Any thread.
class KeymapHistory {
public:
    KeymapHistory();
    ~KeymapHistory();
    KeymapHistory(const KeymapHistory&) = delete;
    KeymapHistory& operator=(const KeymapHistory&) = delete;

    /// What a spare key code typed at a server time, with the modifiers of the event, as the keymap gives a code that
    /// carries one group of one or two keysyms; nothing when no change of the time gave it a character.
    std::optional<Typed> typedAt(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing) const;

private:
    /// The first group's keysyms of a key code, from one moment on.
    struct Snapshot {
        xcb_timestamp_t time;
        std::array<xcb_keysym_t, 2> keysyms;
    };

    void watch();
    void take(const xcb_generic_event_t& event);
    void read(int firstKeyCode, int count, xcb_timestamp_t time);
    static void forgetOlderThanKept(std::deque<Snapshot>& ofCode, xcb_timestamp_t now);

    xcb_connection_t* connection = nullptr;
    std::uint8_t firstEvent = 0; ///< XKB's, or 0 without it
    std::int32_t device = -1;    ///< The core keyboard's
    Descriptor wake;             ///< Readable once the history is to end

    mutable std::mutex mutex;
    std::array<std::deque<Snapshot>, 256> snapshots; ///< By key code, oldest first; under `mutex`

    std::thread watcher;
};

} // namespace windows
