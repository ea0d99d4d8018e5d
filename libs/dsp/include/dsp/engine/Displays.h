#pragma once

#include <dsp/engine/Index.h>

#include <array>
#include <atomic>
#include <optional>

namespace KV::DSP {

/// What the meters and lamps show. The audio thread writes after each block; any thread reads.
class Displays {
public:
    /// The first four are linear levels.
    enum Reading {
        InputLeft,
        InputRight,
        OutputLeft,
        OutputRight,
        DuckerOpen,
        DuckerGain,
        StyleLamp,
        ChorusLamp,
        FlangerLamp,
        PhaserLamp,
        FilterLamp,
        ReadingCount,
    };

    Displays() noexcept { show(DuckerGain, 1.0f); }

    void show(Reading reading, float value) noexcept { readings[reading].store(value, std::memory_order_relaxed); }

    /// Nothing if the index is not that of a display.
    std::optional<float> read(Index index) const noexcept;

private:
    float value(Reading reading) const noexcept { return readings[reading].load(std::memory_order_relaxed); }

    std::array<std::atomic<float>, ReadingCount> readings{};
};

} // namespace KV::DSP
