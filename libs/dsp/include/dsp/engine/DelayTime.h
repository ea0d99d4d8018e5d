#pragma once

#include <dsp/engine/Modes.h>

namespace KV::DSP {

/// The setting of a delay time: up to 2000 ms, or one of eight notes from 1/64 to 2/1 that lasts at most 4000 ms. A
/// plain value, small enough to be atomic. Tempos are in beats per minute.
struct alignas(8) DelayTime {
    /// The position of the control, from 0 to 1. Each note has an eighth of it.
    float value = 0.0f;
    TimeMode mode = TimeMode::Free;

    float milliseconds(double tempo) const noexcept;

    /// If the note is too long at this tempo, the control moves to the top of the longest one that fits.
    DelayTime fittedTo(double tempo) const noexcept;

    /// From note to note the control keeps its place; from and to milliseconds the delay keeps its length as nearly as
    /// it can.
    DelayTime inMode(TimeMode newMode, double tempo) const noexcept;
};

} // namespace KV::DSP
