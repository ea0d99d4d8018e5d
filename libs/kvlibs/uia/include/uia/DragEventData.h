#pragma once

#include <cstdint>
#include <vector>

/// The records of drag and drop.
namespace KV::UIA {

class DragData;
class EventTarget;
class Picture;

namespace DropEffect {
enum Bit : std::int32_t { None = 0, Copy = 1, Move = 2, Link = 4, Scroll = INT32_MIN };
}

/// What `Event::DragEnded` reports in place of a drop effect.
namespace DragResult {
enum Code : std::int32_t { Cancelled = 0x40, NotAccepted = 0x80 };
}

/// The picture under the cursor.
struct DragImage {
    const Picture* picture = nullptr;
    std::int32_t hotSpotX = 0;
    std::int32_t hotSpotY = 0;
};

struct DragEventData {
    std::int32_t x = 0; ///< Logical client coordinates
    std::int32_t y = 0;
    std::uint32_t modifiers = 0;
    const DragData* data = nullptr;
    std::int32_t acceptedEffect = DropEffect::None; ///< Answer
    std::int32_t allowedEffects = DropEffect::None;
    std::vector<EventTarget*> furtherTargets; ///< Answer: who else wants the notifications of this drag
    EventTarget* acceptingTarget = nullptr;   ///< Answer: who takes the drop
};

} // namespace KV::UIA
