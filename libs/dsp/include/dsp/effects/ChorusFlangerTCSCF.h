#pragma once

#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/LFOHelper.h>
#include <dsp/primitives/ParameterRamp.h>

#include <vector>

namespace KV::DSP {

/// Chorus and flanger: the sum of both inputs through a short delay with filtered feedback, swept by a rounded square
/// wave. While it runs, a new voicing waits for a fade of 20 ms. It can also serve the two channels of a unit, each
/// through a loop of its own on the one sweep. Audio thread, or any thread while no audio runs.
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
        DelayOffset, ///< Lengthens the delay, to set one unit of a pair off from the other; the right one's alone where
                     ///< it serves two channels.
        ParameterCount,
    };
    enum class Voicing { Chorus, Vibrato, Flanger };

    bool initialize() override;
    void release() override { buffers = std::vector<float>(); }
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
    /// Each channel through its own loop: the left output of `tick` with that channel of `input` in both, but that only
    /// the right channel's delay takes the offset.
    Stereo tickChannels(Stereo input) noexcept;
    /// `tickChannels` of two at once, their frames side by side.
    static Float4 tickSideBySide(ChorusFlangerTCSCF& a, ChorusFlangerTCSCF& b, Float4 inputs) noexcept;

private:
    enum Lane { RightSpread, Normalisation, OutputLevel, InputLevel, FeedbackGain, ToneLevel, ToneSubtraction };
    /// What the loops take from the sample rate and the voicing.
    enum LoopSetting { ToneGain, ToneFeedback, HighPassStep, LowPassStep, BaseDelaySamples, MaxDelaySamples };

    void requestVoicing(float value) noexcept;
    void applyVoicing() noexcept;
    void updateAmount() noexcept;
    void updateSweep() noexcept;
    /// What the outputs are made of, one loop to a lane.
    struct Frames {
        Float4 sum, direct, wet, level;
    };
    /// One sample of `Count` choruses, with `Channels` loops each, in the lanes of vectors: lane i serves loop i %
    /// Channels of chorus i / Channels, for as many lanes as they fill, and again in those that are left. Each loop
    /// takes the steps that a chorus with that loop alone would, in their order; the sweep runs once for its loops.
    template <std::size_t Count, std::size_t Channels>
    static Frames run(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Float4 inputSums,
                      Float4 delayOffsetShares) noexcept;
    /// The four samples around each lane's delay of `run`, from its whole samples on.
    template <std::size_t Count, std::size_t Channels>
    static std::array<Float4, 4> readTaps(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Int4 wholes) noexcept;
    /// Writes each of `run`'s loops its sample.
    template <std::size_t Count, std::size_t Channels>
    static void writeLoops(const std::array<ChorusFlangerTCSCF*, Count>& choruses, Float4 written) noexcept;
    /// The left output of `tick` of each lane.
    static Float4 leftOutputs(const Frames& frames) noexcept
    {
        return frames.wet * frames.level + (1.0f - frames.level * frames.level) * frames.sum;
    }
    float sweepTarget() const noexcept { return (square + 1.11f) * depthFactor; }
    /// The next step of the sweep, to which the delay of every loop is set.
    float nextSweep() noexcept;
    float* line(std::size_t channel) noexcept { return &buffers[channel * (bufferLength + repeatedSamples)]; }

    LFOHelper lfo;
    ParameterRamp<8> ramp;
    std::array<float, ParameterCount> values{};
    Voicing voicing = Voicing::Vibrato;
    Voicing requestedVoicing = Voicing::Vibrato;
    bool voicingPending = false;

    float sampleRate = 44100.0f;
    float radiansPerHertz = 0.0f;
    float feedbackLimit = 1.0f;
    /// In rows of four, as the ramp's lanes, which `run` loads as vectors.
    alignas(16) std::array<float, 8> loopSettings{};
    float depthFactor = 0.0f;
    /// The share of the base delay that the offset adds, for each channel of `tickChannels`: the right one's alone.
    Stereo channelOffsetShares{};
    float smoothing = 0.0f;

    float lastPhase = 0.0f;
    float square = 1.0f;
    float smooth1 = 0.0f;
    float smooth2 = 0.0f;
    /// The state of each loop in its lane of a frame (see `run`).
    struct Loops {
        Stereo previousSum, tone, highPass, lowPass;
    };
    Loops state{};

    static constexpr int repeatedSamples = 3;
    /// A delay line for each channel, one after the other, written backward; the first three samples of each are
    /// repeated after its end, so that four taps are always contiguous.
    std::vector<float> buffers;
    int bufferLength = 0;
    int writeIndex = 0;
};

} // namespace KV::DSP
