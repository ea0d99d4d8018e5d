#pragma once

#include "Descriptor.h"
#include "input/XkbLayout.h"

#include <xcb/record.h>
#include <xcb/xcb.h>

#include <array>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace windows {

/// What the key codes typed over the last ten seconds, for the spare ones. A program that types a character which no
/// key types maps it onto a spare key code, presses that and maps it back a few milliseconds later, or at once onto
/// the next character; whoever reads the keymap only when its event loop reaches the news of the change finds the
/// code carrying something else. So a thread of its own keeps each code's keysyms as they change. Where the server
/// records requests and device events, it reads them from the very requests that change a mapping and from the
/// presses, in the order that the server took them, however late the thread comes to them: each press is known with
/// what its code carried then, though the code changes again within the same millisecond. Elsewhere it reads the
/// changed codes on a connection of its own the moment the server tells of a change, with the server's time of it;
/// a press is matched to the change of its time, which a mapping that lasts less than that reading misses, and which
/// cannot tell apart two mappings of the same millisecond. It starts with the layer's connection and ends with it;
/// without a display, or without both ways, it watches nothing. Any thread.
class KeymapHistory {
public:
    KeymapHistory();
    ~KeymapHistory();
    KeymapHistory(const KeymapHistory&) = delete;
    KeymapHistory& operator=(const KeymapHistory&) = delete;

    /// What the press of a spare key code at a server time typed, with the modifiers of the event, as the keymap gives
    /// a code that carries one group of one or two keysyms; nothing when the code carried no character then. Each
    /// press is to be asked for once, in the order that the events come: of two presses of a code in the same
    /// millisecond, the first asked for is the first that the server took.
    std::optional<Typed> typedAt(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing);

private:
    using Keysyms = std::array<xcb_keysym_t, 2>;

    /// The first group's keysyms of a key code, from one moment on; or those that it carried at a press.
    struct Snapshot {
        xcb_timestamp_t time;
        Keysyms keysyms;
    };

    bool recordMappingsAndPresses();
    bool selectKeymapNotices();
    void watch();
    std::optional<Keysyms> recordedPressAt(std::uint8_t keyCode, xcb_timestamp_t time);
    std::optional<Typed> changedBefore(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing);
    void takeRecorded();
    void keepRecordedMappings(const xcb_record_enable_context_reply_t& recorded);
    void keepRecordedPresses(const xcb_record_enable_context_reply_t& recorded);
    void take(const xcb_generic_event_t& event);
    void read(int firstKeyCode, int count, xcb_timestamp_t time);
    void keep(int firstKeyCode, int count, int perCode, const xcb_keysym_t* keysyms, xcb_timestamp_t time);
    static void forgetOlderThanKept(std::deque<Snapshot>& ofCode, xcb_timestamp_t now);

    xcb_connection_t* connection = nullptr;
    xcb_connection_t* recording = nullptr; ///< Where the server sends what it records, or null without it
    unsigned int recordedSequence = 0;     ///< Of the request whose replies those are
    std::uint8_t firstEvent = 0;           ///< XKB's, or 0 without its notices
    std::int32_t device = -1;              ///< The core keyboard's
    Descriptor wake;                       ///< Readable once the history is to end

    std::mutex taking; ///< Held while what was recorded is taken, by the thread or by a lookup
    std::mutex mutex;
    std::array<std::deque<Snapshot>, 256> snapshots; ///< By key code, oldest first; under `mutex`
    /// By key code, the recorded presses of the codes that recorded requests have mapped, which no lookup has taken
    /// yet, in the server's order; under `mutex`
    std::array<std::deque<Snapshot>, 256> presses;

    std::thread watcher;
};

} // namespace windows
