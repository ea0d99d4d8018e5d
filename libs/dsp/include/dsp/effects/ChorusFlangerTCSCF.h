#pragma once

#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/LFOHelper.h>
#include <dsp/primitives/ParameterRamp.h>

#include <vector>

namespace KV::DSP {

/// Chorus and flanger: the sum of both inputs through a short delay with filtered feedback, swept by a rounded square
/// wave. While it runs, a new voicing waits for a fade of 20 ms. Audio thread, or any thread while no audio runs.
class ChorusFlangerTCSCF final : public StereoCore<ChorusFlangerTCSCF> {
public:
    enum Parameter : unsigned {
        Rate,
        Depth,
        Amount, ///< By voicing: the level of the delayed signal, how much direct signal is taken away, or the feedback.
        Spread, ///< At 0 both outputs are the same.
        Sync,
        Mode,        ///< The Voicing, in thirds of the range.
        Lamp,        ///< Read-only.
        DelayOffset, ///< Lengthens the delay, to set one unit of a pair off from the other.
        ParameterCount,
    };
    enum class Voicing { Chorus, Vibrato, Flanger };

    bool initialize() override;
    void release() override { buffer = std::vector<float>(); }
    bool prepare(float newSampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void reset() override;
    void processControl() override;
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override;

    bool wantsTempo() const override { return true; }
    void setTempo(double beatsPerMinute) override;
    bool wantsPosition() const override { return true; }
    void setPosition(double quarterNotes, bool playing) override { lfo.setPosition(quarterNotes, playing); }
    void adoptRate(const SyncHelper::Setting& setting);

    Stereo tick(Stereo input) noexcept;
    /// The left output of `tick` of each with its channel of `input` in both of its channels: one chorus serves each
    /// channel of a unit.
    static Stereo tickChannels(ChorusFlangerTCSCF& left, ChorusFlangerTCSCF& right, Stereo input) noexcept;
    /// `tickChannels` of two units at once, their frames side by side.
    static Float4 tickSideBySide(std::array<ChorusFlangerTCSCF, 2>& a, std::array<ChorusFlangerTCSCF, 2>& b,
                                 Float4 inputs) noexcept;

private:
    enum Lane { RightSpread, Normalisation, OutputLevel, InputLevel, FeedbackGain, ToneLevel, ToneSubtraction };

    void requestVoicing(float value) noexcept;
    void applyVoicing() noexcept;
    void updateAmount() noexcept;
    void updateSweep() noexcept;
    /// What the outputs are made of, one chorus to a lane.
    struct Frames {
        Float4 sum, direct, wet, level;
    };
    /// One sample of `Count` choruses in the lanes of vectors, each with its own sum of both inputs: lane i is chorus
    /// i % Count. Each lane takes the steps of a chorus alone in their order.
    template <std::size_t Count>
    static Frames run(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Float4 inputSums) noexcept;
    /// The left output of `tick` of each lane.
    static Float4 leftOutputs(const Frames& frames) noexcept
    {
        return frames.wet * frames.level + (1.0f - frames.level * frames.level) * frames.sum;
    }
    float sweepTarget() const noexcept { return (sweep.square + 1.11f) * sweepSettings.depthFactor; }
    void write(float sample) noexcept;

    LFOHelper lfo;
    ParameterRamp<8> ramp;
    std::array<float, ParameterCount> values{};
    Voicing voicing = Voicing::Vibrato;
    Voicing requestedVoicing = Voicing::Vibrato;
    bool voicingPending = false;

    float sampleRate = 44100.0f;
    float radiansPerHertz = 0.0f;
    float feedbackLimit = 1.0f;
    float maxDelaySamples = 0.0f;

    // Each group of four is loaded and stored as one vector, so that `run` takes the lanes of several choruses
    // through one transposition.
    struct alignas(16) SweepSettings {
        float smoothing, depthFactor, baseDelaySamples, delayOffsetShare;
    };
    struct alignas(16) LoopSettings {
        float toneGain, toneFeedback, highPassStep, lowPassStep;
    };
    struct alignas(16) Sweep {
        float lastPhase, square, smooth1, smooth2;
    };
    struct alignas(16) LoopState {
        float previousSum, tone, highPass, lowPass;
    };
    SweepSettings sweepSettings{};
    LoopSettings loopSettings{};
    Sweep sweep{0.0f, 1.0f, 0.0f, 0.0f};
    LoopState state{};

    /// Written backward; the first three samples are repeated after the end, so that four taps are always contiguous.
    std::vector<float> buffer;
    int bufferLength = 0;
    int writeIndex = 0;
};

} // namespace KV::DSP
