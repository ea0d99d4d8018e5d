#pragma once

// What the keyboard needs of the XKB extension's protocol, by way of C: <xcb/xkb.h> names a field `explicit`, which C++
// cannot read, so only XkbProtocol.c includes it.

#include <xcb/xcb.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/// Asks for the events that change what the keys of `device` type: a new keyboard, changed keys and another group.
/// The `_checked` kind of request.
xcb_void_cookie_t windows_xkb_select_changes(xcb_connection_t* connection, uint16_t device);

typedef enum {
    windows_xkb_other_notice,
    windows_xkb_keymap_notice, ///< A new keyboard, or changed keys
    windows_xkb_state_notice,  ///< The keyboard's state, with its group
} windows_xkb_notice_kind;

/// Asks for the events that tell of changed key symbols on the core keyboard: a new keyboard, and changed keys. The
/// `_checked` kind of request.
xcb_void_cookie_t windows_xkb_select_keysym_changes(xcb_connection_t* connection);

/// What an event of the extension tells.
typedef struct {
    windows_xkb_notice_kind kind;
    uint8_t device;
    uint8_t group; ///< For a state notice: the group in effect
    xcb_timestamp_t time;
    /// For a keymap notice: the `keyCount` key codes from `firstKey` on whose symbols may have changed; none when the
    /// change left every key's symbols alone.
    uint8_t firstKey;
    uint16_t keyCount;
} windows_xkb_notice;

/// `event` is one of the extension's: its type is the extension's first event.
windows_xkb_notice windows_xkb_notice_of(const xcb_generic_event_t* event);

#ifdef __cplusplus
}
#endif
