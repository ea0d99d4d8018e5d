#pragma once

#include <dsp/core/AlignedObject.h>
#include <dsp/core/TimeInfoListener.h>

#include <atomic>

namespace KV::DSP {

/// The lifecycle of an effect. The owner never overlaps these calls with each other or with processing; only
/// `getProcessingState` may be called from any thread.
class EffectBase : public TimeInfoListener, public kv::memory::aligned_object<64> {
public:
    enum class State { Idle, Initialised, Prepared };
    enum class Processing { Stopped, Stopping, Running };

    /// False, and no change, if the effect is initialised already.
    bool initialize();
    void uninitialize();
    /// Prepares the effect if the rate or the block size changed, and resets it in any case.
    void prepare(float newSampleRate, int newBlockSize, int mode);
    /// Clears the audio state.
    void reset() { onReset(); }
    void startProcessing(bool fade);
    /// With a fade the effect is Stopping until the fade has ended.
    void stopProcessing(bool fade);

    State getState() const noexcept { return state; }
    Processing getProcessingState() const noexcept { return processing.load(); }
    float getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }
    int getPrepareMode() const noexcept { return prepareMode; }

    int getTimeInfoFlags() const override { return 0; }
    void setTempo(double) override {}
    void setPosition(double, bool) override {}
    void setTimeInfo(const AB::TransportInfo*) override {}

protected:
    virtual bool onInitialize() = 0;
    virtual void onUninitialize() = 0;
    virtual void onPrepare() = 0;
    virtual void onReset() = 0;
    virtual void onStartProcessing(bool fade) = 0;
    virtual void onStopProcessing(bool fade) = 0;

    /// Turns Stopping into Stopped.
    void fadeOutEnded() noexcept;

private:
    float sampleRate = 1.0f;
    int blockSize = 1;
    int prepareMode = 1;
    State state = State::Idle;
    std::atomic<Processing> processing = Processing::Stopped;
};

} // namespace KV::DSP
