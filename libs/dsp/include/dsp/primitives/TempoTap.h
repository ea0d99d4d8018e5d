#pragma once

#include <cstdint>

namespace KV::DSP {

/// The tap-tempo record that every SyncHelper holds. Nothing in this system taps a tempo, so no operation reads or
/// changes its fields. Its owner's thread.
struct TempoTap {
    virtual ~TempoTap() = default;

    std::int64_t firstTapTime = 0;
    std::int64_t lastTapTime = 0;
    std::int32_t tapCount = 0;
    std::int32_t maxTapCount = 20;
};

} // namespace KV::DSP
