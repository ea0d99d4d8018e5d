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
/// key types maps it onto a spare key code, presses that and maps it back a few milliseconds later; whoever reads the
/// keymap only when its event loop reaches the news of the change finds the code empty again. So a thread of its own
/// keeps each code's keysyms with the server's time of each change. Where the server records requests, it reads them
/// from the very requests that change a mapping, with the time at which the server took each, however late the
/// thread comes to them; elsewhere it reads the changed codes on a connection of its own the moment the server tells of
/// a change, which a mapping that lasts less than that reading misses. It starts with the layer's connection and ends
/// with it; without a display, or without both ways, it watches nothing. Any thread.
class KeymapHistory {
public:
    KeymapHistory();
    ~KeymapHistory();
    KeymapHistory(const KeymapHistory&) = delete;
    KeymapHistory& operator=(const KeymapHistory&) = delete;

    /// What a spare key code typed at a server time, with the modifiers of the event, as the keymap gives a code that
    /// carries one group of one or two keysyms; nothing when no change of the time gave it a character. Takes what the
    /// server has recorded so far first.
    std::optional<Typed> typedAt(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing);

private:
    /// The first group's keysyms of a key code, from one moment on.
    struct Snapshot {
        xcb_timestamp_t time;
        std::array<xcb_keysym_t, 2> keysyms;
    };

    bool recordMappingRequests();
    bool selectKeymapNotices();
    void watch();
    void takeRecorded();
    void keepRecordedMappings(const xcb_record_enable_context_reply_t& recorded);
    void take(const xcb_generic_event_t& event);
    void read(int firstKeyCode, int count, xcb_timestamp_t time);
    void keep(int firstKeyCode, int count, int perCode, const xcb_keysym_t* keysyms, xcb_timestamp_t time);
    static void forgetOlderThanKept(std::deque<Snapshot>& ofCode, xcb_timestamp_t now);

    xcb_connection_t* connection = nullptr;
    xcb_connection_t* recording = nullptr; ///< Where the server sends the requests it records, or null without them
    unsigned int recordedSequence = 0;     ///< Of the request whose replies those are
    std::uint8_t firstEvent = 0;           ///< XKB's, or 0 without its notices
    std::int32_t device = -1;              ///< The core keyboard's
    Descriptor wake;                       ///< Readable once the history is to end

    std::mutex taking; ///< Held while recorded requests are taken, by the thread or by a lookup
    std::mutex mutex;
    std::array<std::deque<Snapshot>, 256> snapshots; ///< By key code, oldest first; under `mutex`

    std::thread watcher;
};

} // namespace windows
