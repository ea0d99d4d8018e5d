#pragma once

#include <dsp/core/DryWetFade.h>
#include <dsp/core/EffectBase.h>

namespace KV::DSP {

/// Makes an effect of a stereo IDSPCore, and crossfades from and to the dry signal when processing starts or stops.
/// `process` and `processControl` belong to the audio thread, and are called while the effect is not Stopped.
template <class Core>
class IDSPCoreToEffectBaseAdapter : public EffectBase {
public:
    Core& getCore() noexcept { return core; }
    const Core& getCore() const noexcept { return core; }

    /// Two channels of at most the prepared block size; inputs and outputs may be the same buffers.
    void process(const float* const* inputs, float* const* outputs, int frames)
    {
        const bool fading = dryWet.isActive();
        if (fading)
            dryWet.keepDry(inputs, frames);
        core.process(inputs, outputs, static_cast<unsigned>(frames), nullptr, 0);
        if (fading)
            dryWet.mixDryInto(outputs, frames);
    }

    /// Once per control block, after its audio. Also ends the fades, and stops the core after a fade-out.
    void processControl()
    {
        core.processControl();
        if (dryWet.endBlock())
            finishStopping();
    }

    int getTimeInfoFlags() const override
    {
        return (core.wantsTempo() ? WantsTempo : 0) | (core.wantsPosition() ? WantsPosition : 0);
    }
    void setTempo(double beatsPerMinute) override { core.setTempo(beatsPerMinute); }
    void setPosition(double quarterNotes, bool playing) override { core.setPosition(quarterNotes, playing); }

protected:
    bool onInitialize() override
    {
        dryWet = {};
        return core.initialize();
    }

    void onUninitialize() override
    {
        core.release();
        dryWet = {};
    }

    void onPrepare() override
    {
        core.prepare(getSampleRate(), getBlockSize());
        dryWet.prepare(getSampleRate(), getBlockSize());
    }

    void onReset() override { core.reset(); }

    void onStartProcessing(bool fade) override
    {
        if (fade)
            dryWet.start(DryWetFade::Target::Wet);
        else
            dryWet.jump(DryWetFade::Target::Wet);
        core.startProcessing();
    }

    void onStopProcessing(bool fade) override
    {
        if (fade)
            dryWet.start(DryWetFade::Target::Dry);
        else
            dryWet.jump(DryWetFade::Target::Dry);
        if (!dryWet.isActive())
            finishStopping();
    }

private:
    void finishStopping()
    {
        core.stopProcessing();
        fadeOutEnded();
    }

    Core core;
    DryWetFade dryWet;
};

} // namespace KV::DSP
