#include "input/KeymapHistory.h"

#include "input/XkbProtocol.h"
#include "screen/XConnection.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>

namespace windows {
namespace {

/// How long, in the server's milliseconds, a code's past is kept for the lookups: far longer than a busy event loop may
/// take to come to a press, however many characters a program typed meanwhile through the same code.
constexpr std::int32_t keptFor = 10'000;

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

} // namespace

/// Drops the snapshots that no press of the kept time can need: every one before the last that began before it.
void KeymapHistory::forgetOlderThanKept(std::deque<Snapshot>& ofCode, xcb_timestamp_t now)
{
    while (ofCode.size() > 1 && static_cast<std::int32_t>(now - ofCode[1].time) >= keptFor)
        ofCode.pop_front();
}

KeymapHistory::KeymapHistory()
{
    connection = xcb_connect(nullptr, nullptr);
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t firstError = 0;
    if (xcb_connection_has_error(connection) ||
        !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &firstEvent, &firstError))
        return;
    device = xkb_x11_get_core_keyboard_device_id(connection);
    // Asked for before the thread starts: every change from the end of this constructor on is seen.
    const Reply<xcb_generic_error_t> refused(
        xcb_request_check(connection, windows_xkb_select_keysym_changes(connection)));
    wake = Descriptor(eventfd(0, EFD_CLOEXEC));
    if (device >= 0 && !refused && wake)
        watcher = std::thread(&KeymapHistory::watch, this);
}

KeymapHistory::~KeymapHistory()
{
    if (watcher.joinable()) {
        const std::uint64_t once = 1;
        [[maybe_unused]] const auto written = write(wake.get(), &once, sizeof once);
        watcher.join();
    }
    xcb_disconnect(connection);
}

std::optional<Typed> KeymapHistory::typedAt(std::uint8_t keyCode, xcb_timestamp_t time, const Typing& typing) const
{
    const std::lock_guard lock(mutex);
    const auto& ofCode = snapshots[keyCode];
    for (auto snapshot = ofCode.rbegin(); snapshot != ofCode.rend(); ++snapshot) {
        // Server times wrap around after 49 days.
        const auto age = static_cast<std::int32_t>(time - snapshot->time);
        if (age < 0)
            continue;
        if (snapshot->keysyms[0] != XKB_KEY_NoSymbol) {
            const Typed typed = typedBy(snapshot->keysyms, typing);
            return typed.character != 0 ? std::optional(typed) : std::nullopt;
        }
        // A code emptied in the same millisecond as the event may have been emptied after it: nobody presses an
        // empty code on purpose.
        if (age > 0)
            return std::nullopt;
    }
    return std::nullopt;
}

void KeymapHistory::watch()
{
    std::array<pollfd, 2> watched{{{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake.get(), POLLIN, 0}}};
    while (true) {
        // Reading a reply can take more events off the socket, so the queue is emptied before each wait.
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)})
            take(*event);
        // Once the server has gone, only the end is waited for: the thread ends when it is joined.
        if (xcb_connection_has_error(connection))
            watched[0].fd = -1;
        poll(watched.data(), watched.size(), -1);
        if (watched[1].revents != 0)
            return;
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

/// Keeps what each code of the range has now, where that is another than before. Which codes are spare is asked only
/// by the lookups: the thread may still run while the process ends, and so touches nothing that is not its own.
void KeymapHistory::read(int firstKeyCode, int count, xcb_timestamp_t time)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    firstKeyCode = std::max<int>(firstKeyCode, setup->min_keycode);
    count = std::min(count, setup->max_keycode - firstKeyCode + 1);
    if (count <= 0)
        return;
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(firstKeyCode), count), nullptr));
    const int perCode = mapping ? mapping->keysyms_per_keycode : 0;
    if (perCode == 0 || xcb_get_keyboard_mapping_keysyms_length(mapping.get()) < perCode * count)
        return;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());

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
