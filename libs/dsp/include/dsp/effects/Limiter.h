#pragma once

#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/LevelTable.h>
#include <dsp/primitives/ParameterRamp.h>

#include <algorithm>

namespace KV::DSP {

/// Holds a stereo signal at 0 dB of its detector, without look-ahead or knee, and clips at 2.5. With the side chain
/// (inputs 2 and 3) it is a ducker. Audio thread, or any thread while no audio runs.
class Limiter final : public StereoCore<Limiter> {
public:
    enum Parameter : unsigned {
        InputGain,  ///< Lifts the detector: 40 dB at 0, none at 1.
        Release,    ///< Up to 6 s.
        OutputGain, ///< -40 dB at 0, 0 dB at 1.
        SideChain,
        InstantAttack,
        ParameterCount,
    };

    bool initialize() override;
    bool prepare(float newSampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void stopProcessing() override;
    /// The envelopes outlast a reset.
    void reset() override {}
    void process(const float* const* inputs, float* const* outputs, unsigned frames, void*, int) override;
    void processControl() override { gains.endBlock(); }
    int getNumInputs() const override { return 4; }
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override { return index < ParameterCount ? values[index] : 0.0f; }

    /// Without the side chain. Inlined, as is `tickFour`: the engine runs them for every frame, and the compiler, which
    /// counts the constants that they take from memory against them, would call them.
    [[gnu::always_inline]] Stereo tick(Stereo input) noexcept
    {
        gains.step();
        return limit(input, input);
    }

    /// Whether the gains hold still until the next control block, so that the levels of frames to come can be taken
    /// before their turn.
    bool holdsGains() const noexcept { return !gains.isRamping(); }

    /// The detector's levels of four frames in decibels, for `tickFour` while the gains hold.
    Float4 levelsInDecibels(Float4 left, Float4 right) const noexcept
    {
        const Float4 leftLevels = levelsOf(left);
        const Float4 rightLevels = levelsOf(right);
        // Lane by lane what std::max does, also with NaN.
        return toDecibels(leftLevels < rightLevels ? rightLevels : leftLevels);
    }

    /// Four frames without the side chain, with the channels apart, as four calls of `tick` would give them, while the
    /// gains hold. Only the envelopes go from frame to frame.
    [[gnu::always_inline]] void tickFour(Float4 levelsDb, Float4& left, Float4& right) noexcept
    {
        // Gathered in registers: lanes stored one by one and read back as a vector would wait for the stores.
        const float first = gainFor(broadcast(levelsDb[0]));
        const float second = gainFor(broadcast(levelsDb[1]));
        const float third = gainFor(broadcast(levelsDb[2]));
        const Float4 frameGains{first, second, third, gainFor(broadcast(levelsDb[3]))};
        left = clamped(left * frameGains, -2.5f, 2.5f);
        right = clamped(right * frameGains, -2.5f, 2.5f);
    }

private:
    enum GainLane { InputLane, OutputLane };
    enum Envelope { Fast, Slow };

    Float4 levelsOf(Float4 detector) const noexcept
    {
        return magnitude(gains[InputLane] * detector + everyLane(1e-12f));
    }

    /// Moves the envelopes towards the detector's level, in decibels in every lane.
    float gainFor(Float4 levelDb) noexcept
    {
        envelopesDb = approach(envelopesDb, levelDb, levelDb > envelopesDb ? riseCoefficients : fallCoefficients);
        const float excessDb = std::max(envelopesDb[Fast], envelopesDb[Slow]);
        return excessDb > 0.0f ? gains[OutputLane] * levelTable.atDecibels(-excessDb) : gains[OutputLane];
    }

    Stereo limit(Stereo signal, Stereo detector) noexcept
    {
        const Stereo levels = levelsOf(detector);
        const float gain = gainFor(broadcast(toDecibels(std::max(levels[Left], levels[Right]))));
        return clamped(signal * gain, everyLane(-2.5f), everyLane(2.5f));
    }

    void updateCoefficients() noexcept;

    // By Envelope.
    Float4 envelopesDb{};
    Float4 riseCoefficients{};
    Float4 fallCoefficients{};
    ParameterRamp4 gains;
    std::array<float, ParameterCount> values{};
    float sampleRate = 44100.0f;
    float releaseSeconds = 1.0f;
};

} // namespace KV::DSP
