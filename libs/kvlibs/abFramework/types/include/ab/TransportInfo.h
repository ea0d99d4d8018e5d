#pragma once

#include <ab/MusicalPosition.h>

namespace KV::AB {

/// The host's transport at the first frame of one block. A plain value.
struct TransportInfo {
    enum Flag : std::uint32_t {
        Playing = 0x2,
        Looping = 0x4,
        BarStartValid = 0x800,
        LoopValid = 0x1000,
        MeterValid = 0x2000,
    };

    std::uint32_t flags = 0;
    MusicalPosition position{};
    /// Beats per minute.
    float tempo = 120.0f;
    MusicalPosition barStart{};
    MusicalPosition loopStart{};
    MusicalPosition loopEnd{};
    std::int32_t numerator = 4;
    std::int32_t denominator = 4;

    bool has(Flag flag) const noexcept { return (flags & flag) != 0; }
    void set(Flag flag, bool on = true) noexcept { flags = on ? flags | flag : flags & ~std::uint32_t{flag}; }
};

} // namespace KV::AB
