#pragma once

#include <dsp/core/AlignedObject.h>
#include <dsp/core/IDSPCore.h>
#include <dsp/engine/Index.h>
#include <dsp/lines/PlainPath.h>

#include <memory>
#include <string>

namespace KV::DSP {

/// The stereo delay: five styles, one or two lines, seven modulation effects.
///
/// `setParameter`, `getParameter`, `setTempo`, `setPosition` and `rateText` may be called from any thread at any time
/// and never wait. A value can be read back at once. While processing runs it reaches the sound with the next
/// `process` or `processControl`; while stopped it is applied by the caller.
///
/// For a start without running ramps: set the values while stopped, then `reset`, then `startProcessing`.
class FXFDelay final : public FXPLUGIN::IDSPCore, public kv::memory::aligned_object<64> {
public:
    /// How a line's plain path fades from its old read offsets to new ones.
    using CrossfadeRamp = KV::DSP::CrossfadeRamp;

    FXFDelay();
    ~FXFDelay() override;
    FXFDelay(const FXFDelay&) = delete;
    FXFDelay& operator=(const FXFDelay&) = delete;

    /// Also prepares for 44,100 Hz and blocks of 128. The owner then sets every parameter.
    bool initialize() override;
    void release() override;
    bool prepare(float sampleRate, int maxBlockSize) override;
    void startProcessing() override;
    void stopProcessing() override;
    void reset() override;

    void process(const float* const* inputs, float* const* outputs, unsigned frames, void* auxiliary,
                 int auxiliaryValue) override;
    void processControl() override;

    /// How many frames late the output comes, dry sound included: 0 below 88.2 kHz, where the engine runs at the rate
    /// it is given, and from there on the delay of the conversion to the internal rate and back. Any thread.
    unsigned getLatency() const noexcept;

    int getNumInputs() const override { return 2; }
    int getNumOutputs() const override { return 2; }
    bool isReserved() const override { return false; }

    /// Values are limited to 0..1; NaN is ignored.
    void setParameter(unsigned index, float value) override;
    /// The last value set, except for the displays, and for delay times and rates, which snap to notes. The chorus's
    /// and the flanger's rates snap only while their modulation mode is selected.
    float getParameter(unsigned index) const override;
    void setParameter(Index index, float value) { setParameter(static_cast<unsigned>(index), value); }
    float getParameter(Index index) const { return getParameter(static_cast<unsigned>(index)); }

    bool wantsTempo() const override { return true; }
    /// A tempo that is not a positive number is ignored.
    void setTempo(double beatsPerMinute) override;
    bool wantsPosition() const override { return true; }
    void setPosition(double quarterNotes, bool playing) override;

    /// The text of a value of ChorusRate, FlangerRate, PhaserRate or FilterRate: a note such as "1/8T" while that
    /// effect is synced, otherwise "1.00 Hz" and the like. Empty for any other index.
    std::string rateText(Index rate, float normalized) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace KV::DSP
