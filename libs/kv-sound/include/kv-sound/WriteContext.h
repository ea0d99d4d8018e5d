#pragma once

#include <cstdint>

namespace KV::SOUND {

/// The progress of one write. One thread at a time.
struct WriteContext {
    std::uint32_t depth = 0; ///< Of the item being written; the root is at 1.
};

} // namespace KV::SOUND
