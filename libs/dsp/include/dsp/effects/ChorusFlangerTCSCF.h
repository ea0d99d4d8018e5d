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
    /// The left output of `tick` with `input` in both channels, for a unit that serves one channel of a pair.
    float tickLeft(float input) noexcept;

private:
    enum Lane { RightSpread, Normalisation, OutputLevel, InputLevel, FeedbackGain, ToneLevel, ToneSubtraction };

    void requestVoicing(float value) noexcept;
    void applyVoicing() noexcept;
    void updateAmount() noexcept;
    void updateSweep() noexcept;
    /// What both outputs are made of.
    struct Frame {
        float sum, direct, wet, level;
    };
    Frame run(float inputSum) noexcept;
    float sweepTarget() const noexcept { return (square + 1.11f) * depthFactor; }
    float nextDelay() noexcept;
    float read(float delay) const noexcept;
    void write(float feedback, float tone) noexcept;

    LFOHelper lfo;
    ParameterRamp<8> ramp;
    std::array<float, ParameterCount> values{};
    Voicing voicing = Voicing::Vibrato;
    Voicing requestedVoicing = Voicing::Vibrato;
    bool voicingPending = false;

    float sampleRate = 44100.0f;
    float radiansPerHertz = 0.0f;
    float highPassStep = 0.0f;
    float lowPassStep = 0.0f;
    float feedbackLimit = 1.0f;
    float toneFeedback = 0.0f;
    float toneGain = 0.0f;
    float baseDelaySamples = 0.0f;
    float maxDelaySamples = 0.0f;
    float depthFactor = 0.0f;
    float delayOffsetShare = 0.0f;
    float smoothing = 0.0f;

    float lastPhase = 0.0f;
    float square = 1.0f;
    float smooth1 = 0.0f;
    float smooth2 = 0.0f;
    struct {
        float previousSum = 0.0f, tone = 0.0f, highPass = 0.0f, lowPass = 0.0f;
    } state;

    /// Written backward; the first three samples are repeated after the end, so that four taps are always contiguous.
    std::vector<float> buffer;
    int bufferLength = 0;
    int writeIndex = 0;
};

} // namespace KV::DSP
