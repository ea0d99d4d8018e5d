#include "input/KeymapHistory.h"

#include "input/XkbProtocol.h"
#include "screen/XConnection.h"

#include <xcb/xcbext.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace windows {
namespace {

/// How long, in the server's milliseconds, a code's past is kept for the lookups: far longer than a busy event loop may
/// take to come to a press, however many characters a program typed meanwhile through the same code.
constexpr xcb_timestamp_t keptFor = 10'000;

/// What one group of one or two keysyms types, as X11 reads a core mapping: a single keysym with two cases stands for
/// both, and such a pair of a letter follows Caps Lock as well as Shift; the second keysym of another pair is Shift's,
/// and Caps Lock makes a letter of either level a capital.
Typed typedBy(const std::array<xcb_keysym_t, 2>& keysyms, const Typing& typing)
{
    const auto [first, second] = keysyms;
    const xkb_keysym_t lower = xkb_keysym_to_lower(first);
    const xkb_keysym_t upper = xkb_keysym_to_upper(first);
    const bool letter = lower != upper && (second == XKB_KEY_NoSymbol || (first == lower && second == upper));
    const bool shifted = letter ? typing.shift != typing.capsLock : typing.shift && second != XKB_KEY_NoSymbol;
    xkb_keysym_t keysym = shifted ? (letter ? upper : second) : (letter ? lower : first);
    if (!letter && typing.capsLock)
        keysym = xkb_keysym_to_upper(keysym);
    return {keysym, xkb_keysym_to_utf32(keysym), static_cast<std::uint8_t>(shifted ? 1 : 0)};
}

/// What the keysyms type, where that is a character.
std::optional<Typed> characterTypedBy(const std::array<xcb_keysym_t, 2>& keysyms, const Typing& typing)
{
    const Typed typed = typedBy(keysyms, typing);
    return typed.character != 0 ? std::optional(typed) : std::nullopt;
}

} // namespace

/// Drops the snapshots that no press of the kept time can need: every one before the last that began before it.
void KeymapHistory::forgetOlderThanKept(std::deque<Snapshot>& ofCode, xcb_timestamp_t now)
{
    // Unsigned, as the snapshots come in the server's order: the difference is the age across a wrap of its times too.
    while (ofCode.size() > 1 && now - ofCode[1].time >= keptFor)
        ofCode.pop_front();
}

KeymapHistory::KeymapHistory()
{
    connection = xcb_connect(nullptr, nullptr);
    // Set up before the thread starts: every change from the end of this constructor on is seen.
    if (xcb_connection_has_error(connection) || !(recordMappingsAndPresses() || selectKeymapNotices()))
        return;
    wake = Descriptor(eventfd(0, EFD_CLOEXEC));
    if (wake)
        watcher = std::thread(&KeymapHistory::watch, this);
}

KeymapHistory::~KeymapHistory()
{
    if (watcher.joinable()) {
        const std::uint64_t once = 1;
        [[maybe_unused]] const auto written = write(wake.get(), &once, sizeof once);
        watcher.join();
    }
    if (recording)
        xcb_disconnect(recording);
    xcb_disconnect(connection);
}

/// Has the server record every client's requests that change the core keyboard mapping, each with its time, and every
/// key press, and send them in the order that it takes them to a connection of the history's own. The recording has
/// begun when the server's first reply says so.
bool KeymapHistory::recordMappingsAndPresses()
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_record_id);
    if (!extension || !extension->present)
        return false;
    const xcb_record_context_t context = xcb_generate_id(connection);
    const xcb_record_client_spec_t everyClient = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_record_range_t mappingsAndPresses{};
    mappingsAndPresses.core_requests = {XCB_CHANGE_KEYBOARD_MAPPING, XCB_CHANGE_KEYBOARD_MAPPING};
    mappingsAndPresses.device_events = {XCB_KEY_PRESS, XCB_KEY_PRESS};
    const Reply<xcb_generic_error_t> refused(xcb_request_check(
        connection, xcb_record_create_context_checked(connection, context, XCB_RECORD_H_TYPE_FROM_CLIENT_TIME, 1, 1,
                                                      &everyClient, &mappingsAndPresses)));
    if (refused)
        return false;
    recording = xcb_connect(nullptr, nullptr);
    recordedSequence = xcb_record_enable_context(recording, context).sequence;
    const Reply<xcb_record_enable_context_reply_t> started(
        xcb_record_enable_context_reply(recording, {recordedSequence}, nullptr));
    constexpr std::uint8_t startOfData = 4;
    if (started && started->category == startOfData)
        return true;
    xcb_disconnect(recording);
    recording = nullptr;
    xcb_record_free_context(connection, context);
    return false;
}

/// Asks for XKB's notices of changed keysyms on the core keyboard.
bool KeymapHistory::selectKeymapNotices()
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t firstError = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &firstEvent, &firstError))
        return false;
    device = xkb_x11_get_core_keyboard_device_id(connection);
    const Reply<xcb_generic_error_t> refused(
        xcb_request_check(connection, windows_xkb_select_keysym_changes(connection)));
    return device >= 0 && !refused;
}

std::optional<Typed> KeymapHistory::typedAt(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing)
{
    if (recording) {
        if (const auto keysyms = recordedPressAt(keyCode, time))
            return characterTypedBy(*keysyms, typing);
    }
    return changedBefore(keyCode, time, typing);
}

/// What the code carried at its first recorded press of the time that no lookup has taken, which it takes.
std::optional<KeymapHistory::Keysyms> KeymapHistory::recordedPressAt(std::uint8_t keyCode, xcb_timestamp_t time)
{
    // The press comes on another connection than the recording, and may be looked up before the thread has come to
    // it. The server sends what it has recorded before the events of the same moment, and all of it before it answers
    // a later request: once it has answered one, the recording holds the press.
    const Reply<xcb_get_input_focus_reply_t> answered(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    takeRecorded();
    const std::lock_guard lock(mutex);
    auto& ofCode = presses[keyCode];
    // Presses of an earlier time went to another window or program; server times wrap around after 49 days.
    while (!ofCode.empty() && static_cast<std::int32_t>(time - ofCode.front().time) > 0)
        ofCode.pop_front();
    if (ofCode.empty() || ofCode.front().time != time)
        return std::nullopt;
    const Keysyms keysyms = ofCode.front().keysyms;
    ofCode.pop_front();
    return keysyms;
}

/// What the last change of the code up to the time gave it, where no recorded press tells.
std::optional<Typed> KeymapHistory::changedBefore(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing)
{
    const std::lock_guard lock(mutex);
    const auto& ofCode = snapshots[keyCode];
    for (auto snapshot = ofCode.rbegin(); snapshot != ofCode.rend(); ++snapshot) {
        const auto age = static_cast<std::int32_t>(time - snapshot->time);
        if (age < 0)
            continue;
        if (snapshot->keysyms[0] != XKB_KEY_NoSymbol)
            return characterTypedBy(snapshot->keysyms, typing);
        // A code emptied in the same millisecond as the event may have been emptied after it: nobody presses an
        // empty code on purpose.
        if (age > 0)
            return std::nullopt;
    }
    return std::nullopt;
}

void KeymapHistory::watch()
{
    // The notices come on the first connection, what is recorded on the second. Both are read to their end, as the
    // server tells every client of a changed mapping, asked or not.
    std::array<pollfd, 3> ready{{{xcb_get_file_descriptor(connection), POLLIN, 0},
                                 {recording ? xcb_get_file_descriptor(recording) : -1, POLLIN, 0},
                                 {wake.get(), POLLIN, 0}}};
    while (true) {
        // Reading a reply can take more off the socket, so what has come is all taken before each wait, what was
        // recorded last, as reading events can take that off the socket too.
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if (!recording)
                take(*event);
        }
        if (recording) {
            while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(recording)}) {
            }
            takeRecorded();
        }
        // Once the server has gone, only the end is waited for: the thread ends when it is joined.
        if (xcb_connection_has_error(connection))
            ready[0].fd = -1;
        if (recording && xcb_connection_has_error(recording))
            ready[1].fd = -1;
        poll(ready.data(), ready.size(), -1);
        if (ready[2].revents != 0)
            return;
    }
}

/// Takes each reply of the recording that has come: one request that enabled it has a reply for every batch, of
/// requests or of presses.
void KeymapHistory::takeRecorded()
{
    // One taker at a time, so that the snapshots keep the server's order.
    const std::lock_guard lock(taking);
    while (true) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        const bool done = xcb_poll_for_reply(recording, recordedSequence, &reply, &error) != 0;
        std::free(error);
        const Reply<xcb_record_enable_context_reply_t> recorded(static_cast<xcb_record_enable_context_reply_t*>(reply));
        if (!done || !recorded)
            return;
        keepRecordedMappings(*recorded);
        keepRecordedPresses(*recorded);
    }
}

/// Keeps what each recorded request maps. Each comes after the server's time of taking it; a request's length counts
/// words of four bytes, and a length of 0 is followed by the real one, as with big requests. The requests of a client
/// of the other byte order are passed over.
void KeymapHistory::keepRecordedMappings(const xcb_record_enable_context_reply_t& recorded)
{
    constexpr std::uint8_t fromClient = 1;
    if (recorded.category != fromClient || recorded.client_swapped)
        return;
    const auto* data = xcb_record_enable_context_data(&recorded);
    const auto size = static_cast<std::size_t>(std::max(xcb_record_enable_context_data_length(&recorded), 0));
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, data + at, sizeof value);
        return value;
    };
    for (std::size_t at = 0; at + 12 <= size;) {
        const xcb_timestamp_t time = word(at);
        const std::size_t request = at + 4;
        std::uint16_t shortLength = 0;
        std::memcpy(&shortLength, data + request + 2, sizeof shortLength);
        const bool big = shortLength == 0;
        const std::size_t length = 4 * std::size_t{big ? word(request + 4) : shortLength};
        const std::size_t header = big ? 12 : 8; // with the keycodes' count, first and keysyms each
        if (length < header || request + length > size)
            return;
        if (data[request] == XCB_CHANGE_KEYBOARD_MAPPING) {
            const int count = data[request + 1];
            const int first = data[request + header - 4];
            const int perCode = data[request + header - 3];
            // The server refuses a request whose length is not that of its keysyms.
            const auto keysymCount = static_cast<std::size_t>(count * perCode);
            if (keysymCount > 0 && length - header == 4 * keysymCount) {
                std::vector<xcb_keysym_t> keysyms(keysymCount);
                std::memcpy(keysyms.data(), data + request + header, 4 * keysymCount);
                keep(first, count, perCode, keysyms.data(), time);
            }
        }
        at = request + length;
    }
}

/// Keeps each recorded press of a code that recorded requests have mapped, with what the code carries at that point of
/// the recording. Device events come as the server's own, in the history's byte order, without a time of the
/// recording's before them.
void KeymapHistory::keepRecordedPresses(const xcb_record_enable_context_reply_t& recorded)
{
    constexpr std::uint8_t fromServer = 0;
    if (recorded.category != fromServer)
        return;
    const auto* data = xcb_record_enable_context_data(&recorded);
    const auto size = static_cast<std::size_t>(std::max(xcb_record_enable_context_data_length(&recorded), 0));
    const std::lock_guard lock(mutex);
    for (std::size_t at = 0; at + sizeof(xcb_key_press_event_t) <= size; at += sizeof(xcb_key_press_event_t)) {
        xcb_key_press_event_t press{};
        std::memcpy(&press, data + at, sizeof press);
        const auto& mapped = snapshots[press.detail];
        if (press.response_type != XCB_KEY_PRESS || mapped.empty())
            continue;
        auto& ofCode = presses[press.detail];
        ofCode.push_back({press.time, mapped.back().keysyms});
        // Those that no lookup took went to another window or program.
        while (press.time - ofCode.front().time >= keptFor)
            ofCode.pop_front();
    }
}

void KeymapHistory::take(const xcb_generic_event_t& event)
{
    constexpr int sentByClient = 0x80;
    if ((event.response_type & ~sentByClient) != firstEvent)
        return;
    const windows_xkb_notice notice = windows_xkb_notice_of(&event);
    // The server tells of a change once for each keyboard that it makes it on.
    if (notice.kind == windows_xkb_keymap_notice && notice.device == device && notice.keyCount > 0)
        read(notice.firstKey, notice.keyCount, notice.time);
}

/// Keeps what each code of the range has now, of those that the server has. Which codes are spare is asked only by the
/// lookups: the thread may still run while the process ends, and so touches nothing that is not its own.
void KeymapHistory::read(int firstKeyCode, int count, xcb_timestamp_t time)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    firstKeyCode = std::max<int>(firstKeyCode, setup->min_keycode);
    count = std::min(count, setup->max_keycode - firstKeyCode + 1);
    if (count <= 0)
        return;
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection,
                                       xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(firstKeyCode),
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr));
    const int perCode = mapping ? mapping->keysyms_per_keycode : 0;
    if (perCode > 0 && xcb_get_keyboard_mapping_keysyms_length(mapping.get()) >= perCode * count)
        keep(firstKeyCode, count, perCode, xcb_get_keyboard_mapping_keysyms(mapping.get()), time);
}

/// Keeps the first group of each code of a range that the server maps, where that is another than before. A range
/// beyond the server's key codes maps nothing: the server refuses it.
void KeymapHistory::keep(int firstKeyCode, int count, int perCode, const xcb_keysym_t* keysyms, xcb_timestamp_t time)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (count <= 0 || firstKeyCode < setup->min_keycode || firstKeyCode + count - 1 > setup->max_keycode)
        return;
    const std::lock_guard lock(mutex);
    for (int i = 0; i < count; ++i) {
        const auto keyCode = static_cast<std::uint8_t>(firstKeyCode + i);
        const xcb_keysym_t* own = keysyms + static_cast<std::ptrdiff_t>(i * perCode);
        const Snapshot snapshot{time, {own[0], perCode > 1 ? own[1] : xcb_keysym_t{XKB_KEY_NoSymbol}}};
        auto& ofCode = snapshots[keyCode];
        const auto before = ofCode.empty() ? std::array<xcb_keysym_t, 2>{} : ofCode.back().keysyms;
        if (snapshot.keysyms == before)
            continue;
        ofCode.push_back(snapshot);
        forgetOlderThanKept(ofCode, time);
    }
}

} // namespace windows
