/*
 * Chooses which XKB events the X server sends, and flattens those that arrive into one small
 * struct that C++ code can read. Each selecting function sends a checked request and hands its
 * cookie back, so an error reaches only a caller that asks for it with the cookie. The translating
 * function reads the subtype first and casts the event accordingly.
 */
#include "input/XkbProtocol.h"

#include <xcb/xkb.h>

xcb_void_cookie_t windows_xkb_select_changes(xcb_connection_t* connection, uint16_t device)
{
    const uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                              XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                              XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    // The group in effect is worked out from base, latch and lock, so these three cover each way
    // it can change. Changes of the modifiers alone send no event.
    const uint16_t groups =
        XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_xkb_select_events_details_t details = {0};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = groups;
    details.stateDetails = groups;
    // The two zeros are the events to clear and the events to select whole. Map events are
    // narrowed by `mapParts` instead, and the other two kinds by `details`.
    return xcb_xkb_select_events_aux_checked(connection, device, events, 0, 0, mapParts, mapParts, &details);
}

xcb_void_cookie_t windows_xkb_select_keysym_changes(xcb_connection_t* connection)
{
    // Only these two kinds are affected: a choice about state events made earlier on the
    // connection stays as it is.
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_SYMS;
    xcb_xkb_select_events_details_t details = {0};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    return xcb_xkb_select_events_aux_checked(connection, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, mapParts, mapParts,
                                             &details);
}

windows_xkb_notice windows_xkb_notice_of(const xcb_generic_event_t* event)
{
    // Every event of the extension starts as this one does, with its own type after the extension's.
    const xcb_xkb_state_notify_event_t* state = (const xcb_xkb_state_notify_event_t*)event;
    windows_xkb_notice notice = {windows_xkb_other_notice, state->deviceID, 0, state->time, 0, 0};
    if (state->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) {
        const xcb_xkb_new_keyboard_notify_event_t* keyboard = (const xcb_xkb_new_keyboard_notify_event_t*)event;
        notice.kind = windows_xkb_keymap_notice;
        notice.firstKey = keyboard->minKeyCode;
        // Both ends count: key codes 8 to 255 make 248 keys. The full range of 256 would not fit a
        // byte.
        notice.keyCount = (uint16_t)(keyboard->maxKeyCode - keyboard->minKeyCode + 1);
    } else if (state->xkbType == XCB_XKB_MAP_NOTIFY) {
        const xcb_xkb_map_notify_event_t* map = (const xcb_xkb_map_notify_event_t*)event;
        notice.kind = windows_xkb_keymap_notice;
        // The range of key symbols has a meaning only with this bit. Without it the count stays 0,
        // as when only key actions changed.
        if (map->changed & XCB_XKB_MAP_PART_KEY_SYMS) {
            notice.firstKey = map->firstKeySym;
            notice.keyCount = map->nKeySyms;
        }
    } else if (state->xkbType == XCB_XKB_STATE_NOTIFY) {
        notice.kind = windows_xkb_state_notice;
        notice.group = state->group;
    }
    return notice;
}
