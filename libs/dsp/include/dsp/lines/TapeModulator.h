#pragma once

#include <dsp/lines/LineModulation.h>
#include <dsp/primitives/CongruentialGenerator.h>
#include <dsp/primitives/QuadratureOscillator.h>

namespace KV::DSP {

/// The flaws of a tape transport: wow, flutter, slow noise, and the bump of the splice once a turn. Its owner's thread.
class TapeModulator {
public:
    TapeModulator() noexcept;

    /// At factor 1 the wow has 3.5 Hz, the flutter 22 Hz, and the splice passes every 4 s.
    void setSpeed(double factor, double sampleRate) noexcept;
    /// The oscillators and the splice stay where they are.
    void reset() noexcept { noise = bump = 0.0f; }

    LineModulation process() noexcept;

private:
    CongruentialGenerator random;
    QuadratureOscillator wow;
    QuadratureOscillator flutter;
    double turnsPerSample = 0.0;
    float noise = 0.0f;
    float bump = 0.0f;
    int bumpPeriod = 0;
    int bumpCounter = 0;
};

} // namespace KV::DSP
