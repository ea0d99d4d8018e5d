#pragma once

#include <gp/Geometry.h>

#include <cstdint>

/// The events that an `EventTarget` can receive, and their payloads. A payload lives only during the call.
namespace KV::UIA {

class DeviceContext;
struct EventTimer;

namespace Event {
enum Type : int {
    Timer = 2, ///< TimerEventData

    MouseButton = 1000,   ///< MouseEventData
    MouseDragged = 1001,  ///< MouseEventData: moved with a button held
    MouseMoved = 1002,    ///< MouseEventData
    MouseWheel = 1003,    ///< MouseEventData: `button` is the delta, `action` 1 for vertical and 0 for horizontal
    MouseEntered = 1004,  ///< MouseEventData
    MouseLeft = 1005,     ///< MouseEventData
    RawMouseMoved = 1006, ///< RawMouseEventData

    KeyDown = 1100,          ///< KeyEventData
    KeyUp = 1101,            ///< KeyEventData
    Character = 1102,        ///< std::string: one character in UTF-8
    ModifiersChanged = 1103, ///< ModifiersEventData
    DeadCharacter = 1104,    ///< std::string: one character in UTF-8

    Command = 1200,        ///< std::int32_t
    UpdateMenuItem = 1201, ///< MenuItemRef
    UpdateMenu = 1202,     ///< MenuItemRef with the command -1

    DragOver = 1300, ///< DragEventData
    Drop = 1301,     ///< DragEventData
    DragLeft = 1303,
    DragEnded = 1304, ///< std::int32_t: a drop effect or a DragResult

    ApplicationActivated = 10000,
    ApplicationDeactivated = 10001,
    QueryQuit = 10002, ///< bool: cleared to refuse
    DisplayChanged = 10005,

    WindowCreated = 1000000,
    WindowDestroyed = 1000001,
    Paint = 1000002,            ///< PaintEventData
    ShowStateChanged = 1000003, ///< ShowStateChange
    WindowRaised = 1000004,
    WindowActivated = 1000005,
    WindowDeactivated = 1000006,
    CaptureLost = 1000007,
    FocusGained = 1000008,
    FocusLost = 1000009,
    QuerySizeLimits = 1000010,     ///< SizeLimits, filled by the receiver
    QueryZoomSize = 1000011,       ///< GP::Size, filled by the receiver: a logical client size
    QueryClose = 1000012,          ///< bool: cleared to keep the window open
    PictureScaleChanged = 1000015, ///< float
};
} // namespace Event

namespace Command {
enum Id : std::int32_t { Quit = 30002, Zoom = 30301, ShowToolbar = 30311 };
}

namespace Modifier {
enum Bit : std::uint32_t {
    WindowsKey = 0x01000000,
    CapsLock = 0x02000000,
    Shift = 0x10000000,
    Control = 0x20000000,
    Alt = 0x40000000,
};
}

struct TimerEventData {
    EventTimer* timer = nullptr;
    std::int32_t periodMs = 0;
};

struct MouseEventData {
    enum Button : std::int32_t { Left = 1, Right = 2, Middle = 4 };
    enum Action : std::int32_t { Pressed = 1, Released = 2, DoubleClicked = 3 };

    std::int32_t x = 0; ///< Logical client coordinates
    std::int32_t y = 0;
    std::uint32_t modifiers = 0;
    std::int32_t button = 0;
    std::int32_t action = 0;

    bool operator==(const MouseEventData&) const = default;
};

struct RawMouseEventData {
    GP::Point position;
    std::uint32_t modifiers = 0;
    double dx = 0;
    double dy = 0;
};

struct KeyEventData {
    std::int32_t keyCode = 0; ///< The key's character or special value, with the keypad flag and the modifiers
    std::int32_t keyId = -1;  ///< The key's place on the keyboard, whatever the layout; -1 when it has no name
    bool firstPress = false;  ///< False for a repeat and for a release

    bool operator==(const KeyEventData&) const = default;
};

struct ModifiersEventData {
    std::uint32_t modifiers = 0;
    std::int32_t reserved = 0;
};

struct PaintEventData {
    DeviceContext* context = nullptr;
};

struct ShowStateChange {
    enum State : std::int32_t { Normal = 0, Maximized = 1, Minimized = 2 };

    State newState = Normal;
    State oldState = Normal;
};

/// Logical client sizes.
struct SizeLimits {
    enum Given : std::uint32_t { Minimum = 0x1, Maximum = 0x2 };

    std::uint32_t which = 0;
    GP::Size minimum;
    GP::Size maximum;
};

} // namespace KV::UIA
