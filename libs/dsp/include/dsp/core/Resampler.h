#pragma once

#include <cstddef>
#include <vector>

namespace KV::AB {
class AudioBlockList;
}

namespace KV::DSP {

/// Converts the sample rate of several channels, block by block: with a windowed sinc for whole ratios, with a
/// piecewise polynomial for all others. One thread at a time; only `configure` and `release` touch the heap.
///
/// Ask for `outputFramesFor(n)` frames from n input frames. A second resampler that converts back, and is given those
/// frames, always has exactly n to give.
class Resampler {
public:
    /// The kernel for ratios that are not whole.
    enum Quality { FourPoints = 0, SixPoints = 1, EightPoints = 2 };

    /// Does nothing if the rates and the channel count are those in force.
    void configure(float newInputRate, float newOutputRate, int channelCount, int newQuality);
    void release();
    /// Back to silence and a fresh time base.
    void clearHistory() noexcept;

    int outputFramesFor(int inputFrames) const noexcept;
    /// The delay of the conversion, in input samples.
    int latencySamples() const noexcept { return latency; }

    /// Fills the output list's frame count; -1 stands for the input list's. Both lists have the same blocks and
    /// channels. An inactive input channel loses its history and leaves its output channel untouched.
    void process(const AB::AudioBlockList& input, AB::AudioBlockList& output, int inputFrames = -1) noexcept;
    void processBuffers(const float* const* input, unsigned inputFrames, float* const* output, int outputFrames,
                        unsigned channelCount) noexcept;
    /// Advances the time base as a conversion of these frames would.
    void updateFrameCount(int inputFrames, int outputFrames) noexcept;

private:
    enum class Mode { Unconfigured, Copy, Polynomial, WholeUp, WholeDown };

    /// A channel that takes part in the current call. A null input is silence.
    struct Stream {
        const float* input;
        float* output;
        float* history;
    };

    void configureWholeUp(int factor);
    void configureWholeDown(int factor);
    void configurePolynomial();

    float* historyOf(std::size_t channel) noexcept { return histories.data() + channel * 2 * taps; }
    void collectStreams(const AB::AudioBlockList& input, AB::AudioBlockList& output) noexcept;
    void convert(int inputFrames, int outputFrames) noexcept;
    void takeInput(int frame) noexcept;
    const float* currentWeights() noexcept;
    void advanceTimeBase() noexcept;

    Mode mode = Mode::Unconfigured;
    int quality = EightPoints;
    std::size_t channels = 0;
    float inputRate = 0.0f;
    float outputRate = 0.0f;
    int latency = 0;

    // Each output frame consumes integerStep + fractionalStep / stepModulus input frames.
    int integerStep = 0;
    float fractionalStep = 0.0f;
    float stepModulus = 1.0f;
    float resamplePhase = 0.0f;
    /// Input frames still owed before the next output frame can be computed.
    int pendingInputFrames = 1;

    /// A multiple of four. Weights and histories run from the newest sample to the oldest.
    std::size_t taps = 0;
    std::vector<float> weights;
    /// Each history is a ring stored twice over, so that the taps from `newest` on are always contiguous.
    std::vector<float> histories;
    std::size_t newest = 0;
    std::vector<Stream> streams;
};

} // namespace KV::DSP
