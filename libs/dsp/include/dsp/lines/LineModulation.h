#pragma once

namespace KV::DSP {

/// What moves a delay line at one sample. A plain value.
struct LineModulation {
    /// From -1 to 1, before the line's depth.
    float first = 0.0f;
    /// A quarter period ahead; with "Stereo Mod" it moves the right channel.
    float second = 0.0f;
    /// The tape's splice, from 0 up.
    float bump = 0.0f;
};

} // namespace KV::DSP
