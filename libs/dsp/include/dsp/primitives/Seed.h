#pragma once

#include <cstdint>

// The process-wide counter from which every random generator takes its seed. Any thread.
namespace KV::DSP {

/// Spreads consecutive counter values over the range of seeds.
inline constexpr std::uint32_t seedMultiplier = 0x9E353F7C;

/// The counter's value, which then advances by one. It starts at a value from the system's random source.
std::uint32_t nextSeed() noexcept;

/// Makes what is constructed afterwards repeat exactly.
void setSeedCounter(std::uint32_t value) noexcept;

} // namespace KV::DSP
