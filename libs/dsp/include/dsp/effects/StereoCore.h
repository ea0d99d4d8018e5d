#pragma once

#include <dsp/core/AlignedObject.h>
#include <dsp/core/IDSPCore.h>
#include <dsp/primitives/Float4.h>

namespace KV::DSP {

/// What the effects share: block processing in terms of `Stereo Effect::tick(Stereo)`, which the engine calls directly,
/// and the answers of a core that has no use for a call. Audio thread, or any thread while no audio runs.
template <class Effect>
class StereoCore : public FXPLUGIN::IDSPCore, public kv::memory::aligned_object<64> {
public:
    bool initialize() override { return true; }
    void release() override {}
    void startProcessing() override { stopped = false; }
    void stopProcessing() override { stopped = true; }

    void process(const float* const* inputs, float* const* outputs, unsigned frames, void*, int) override
    {
        transformFrames(inputs, outputs, frames,
                        [this](Stereo frame) { return static_cast<Effect*>(this)->tick(frame); });
    }
    void processControl() override {}

    int getNumInputs() const override { return 2; }
    int getNumOutputs() const override { return 2; }
    bool isReserved() const override { return false; }

    bool wantsTempo() const override { return false; }
    void setTempo(double) override {}
    bool wantsPosition() const override { return false; }
    void setPosition(double, bool) override {}

protected:
    bool isStopped() const noexcept { return stopped; }

private:
    bool stopped = true;
};

} // namespace KV::DSP
