#pragma once

#include <dsp/effects/GrainScheduler.h>
#include <dsp/effects/GrainWindow.h>
#include <dsp/effects/StereoCore.h>
#include <dsp/effects/TransientDetector.h>
#include <dsp/primitives/ParameterRampBank.h>

#include <immintrin.h>
#include <limits>
#include <vector>

namespace KV::DSP {

/// Whether the pitch shifters take the processor's AVX2 instructions, where it has them: their three-operand forms
/// spare the copies that SSE's two-operand ones need, and two shifters side by side share 256-bit vectors. Both ways
/// give the same bits, which tests compare by turning them off.
inline bool widePitchShifters = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

/// A granular pitch shifter of up to 13 semitones either way for each channel. It needs `prepare` and `reset` before it
/// runs. Audio thread, or any thread while no audio runs.
class PitchShifter final : public StereoCore<PitchShifter> {
public:
    enum Parameter : unsigned {
        Coarse, ///< -12 to 12 semitones, like the next two. Each counts as none until it is set.
        CoarseLeft,
        CoarseRight,
        Fine, ///< -100 to 100 cents, likewise.
        FineLeft,
        FineRight,
        Mix,
        GrainLength, ///< 10 to 500 ms.
        LengthTracking,
        WindowSlope,
        WindowShape,
        RandomBase,
        RandomFloor,
        RandomAmount,
        LengthSmoothing,
        EnvelopeRelease, ///< Up to 5 s, like the next.
        TransientRelease,
        TransientSensitivity,
        Mode, ///< Sets everything from GrainLength on to one of three characters.
        ParameterCount,
    };

    bool initialize() override;
    bool prepare(float newSampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void reset() override;
    void processControl() override { ramps.endBlock(); }
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override { return index < ParameterCount ? values[index] : 0.0f; }

    /// How far the nearer left tap is behind the input just now.
    double latencyMs() const noexcept
    {
        const GrainScheduler::TapPair taps = grains.tapsOf(Left);
        return std::max(taps[0].offset, taps[1].offset) * millisecondsBehind;
    }

    Stereo tick(Stereo input) noexcept { return widePitchShifters ? tickWide(input) : tickPortable(input); }
    /// `tick` of two shifters, with their frames side by side: the two ticks' steps are interleaved, so that their
    /// chains overlap, and their rumble filters run in one vector. Each computes what it would alone.
    static Float4 tickSideBySide(PitchShifter& a, PitchShifter& b, Float4 inputs) noexcept
    {
        return widePitchShifters ? tickSideBySideWide(a, b, inputs) : tickSideBySidePortable(a, b, inputs);
    }
    /// `tickSideBySide` of two pairs, the steps of all four interleaved, so that four chains overlap.
    static std::array<Float4, 2> tickFourSideBySide(PitchShifter& a, PitchShifter& b, Float4 inputs, PitchShifter& c,
                                                    PitchShifter& d, Float4 otherInputs) noexcept
    {
        return widePitchShifters ? tickFourSideBySideWide(a, b, inputs, c, d, otherInputs)
                                 : tickFourSideBySidePortable(a, b, inputs, c, d, otherInputs);
    }

private:
    enum Lane { ShapeLane, SlopeLane, SensitivityLane, MixLane, LeftGainLane, RightGainLane, LaneCount };

    /// `tick` and `tickSideBySide` for every processor, and for those with AVX2.
    Stereo tickPortable(Stereo input) noexcept;
    Stereo tickWide(Stereo input) noexcept;
    static Float4 tickSideBySidePortable(PitchShifter& a, PitchShifter& b, Float4 inputs) noexcept;
    static Float4 tickSideBySideWide(PitchShifter& a, PitchShifter& b, Float4 inputs) noexcept;
    static std::array<Float4, 2> tickFourSideBySidePortable(PitchShifter& a, PitchShifter& b, Float4 inputs,
                                                            PitchShifter& c, PitchShifter& d,
                                                            Float4 otherInputs) noexcept;
    static std::array<Float4, 2> tickFourSideBySideWide(PitchShifter& a, PitchShifter& b, Float4 inputs,
                                                        PitchShifter& c, PitchShifter& d, Float4 otherInputs) noexcept;

    void applyMode(float value);
    void updateShifts() noexcept;
    void updateGainCorrections() noexcept;
    void updateGrains() noexcept;
    void write(Stereo input) noexcept;
    /// The steps of `tick` up to the grains' advance, with the detector's result.
    void advance(Stereo input, float transient) noexcept;
    static void advanceBoth(PitchShifter& a, PitchShifter& b, Float4 inputs, std::array<float, 2> transients) noexcept;
    /// The steps of `tick` from the taps that `read` gives.
    Stereo finish(Stereo input, Float4 taps) noexcept;
    /// From the taps of both, windowed.
    static Float4 finishBoth(PitchShifter& a, PitchShifter& b, Float4 inputs, std::array<Float4, 2> windowed) noexcept;
    /// The window's tables for its shape now.
    void chooseTables() noexcept;
    /// Taps from `read`, windowed.
    Float4 windowed(Float4 taps) noexcept;
    /// `windowed` of two shifters, for builds with AVX2.
    static std::array<Float4, 2> windowedSideBySideWide(PitchShifter& a, PitchShifter& b, Float4 firstTaps,
                                                        Float4 secondTaps) noexcept;
    /// Of both shifters' taps in the window tables, in the halves of a 256-bit vector.
    static __m256 windowPositionsSideBySide(const PitchShifter& a, const PitchShifter& b) noexcept;
    /// The mix of the rumble filter's output with the input.
    Stereo mixed(Stereo input, Stereo wet) const noexcept;
    std::array<Double2, 2> positions() const noexcept;
    /// Only for builds with AVX: without it, a result of four doubles has another calling convention.
    Double4 widePositions() const noexcept;
    /// A position brought into the buffers however far it is outside.
    double wrapped(double position) const noexcept;
    /// Both taps, in both channels.
    Float4 read() const noexcept;
    Float4 readWide() const noexcept;
    /// The taps' samples at whole indices, and between them and the next by the fractions.
    Float4 readAt(Int4 indices, Float4 fractions) const noexcept;
    /// Where the taps are in their windows.
    Float4 windowPhases() const noexcept;

    ParameterRampBank<LaneCount> ramps;
    GrainScheduler grains;
    TransientDetector detector;
    StereoFilter rumbleFilter;
    const GrainWindow* window = &GrainWindow::shared();
    /// The window's tables for the shape that the ramp had last; it seldom moves.
    GrainWindow::Choice tables{};
    float chosenShape = std::numeric_limits<float>::quiet_NaN();
    /// Of the taps in the window tables, a sample ago.
    Float4 lastWindowPositions{};

    /// Each ends with a copy of its first sample, and then room for the prefetches of the last taps.
    std::array<std::vector<float>, 2> buffers;
    int bufferSize = 0;
    /// In every lane, for the steps that wrap the taps' positions.
    Double4 bufferSizes{};
    int newest = 0;

    float sampleRate = 44100.0f;
    /// What a sample behind the input comes to in milliseconds; asked for with every sample.
    double millisecondsBehind = -1000.0 / sampleRate;
    std::array<float, ParameterCount> values{};
    /// What the parameters from Coarse to FineRight add, in semitones or cents.
    std::array<float, FineRight + 1> shiftParts{};
    std::array<float, 2> semitones{};
};

} // namespace KV::DSP
