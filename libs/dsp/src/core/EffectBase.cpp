/*
 * Guards the hooks of an effect with two states: one for its set-up and one, atomic, for whether
 * it runs, fades out or stands still.
 */
#include <dsp/core/EffectBase.h>

#include <cmath>

namespace KV::DSP {

bool EffectBase::initialize()
{
    if (state != State::Idle)
        return false;
    state = State::Initialised;
    processing = Processing::Stopped;
    sampleRate = 1.0f;
    blockSize = 1;
    const bool result = onInitialize();
    onStopProcessing(false);
    return result;
}

void EffectBase::uninitialize()
{
    if (state == State::Idle)
        return;
    state = State::Idle;
    onUninitialize();
}

void EffectBase::prepare(float newSampleRate, int newBlockSize, int mode)
{
    state = State::Prepared;
    prepareMode = mode;
    // A NaN rate compares as neither less nor greater, so it counts as no change; onReset runs
    // either way.
    if (std::islessgreater(newSampleRate, sampleRate) || newBlockSize != blockSize) {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        onPrepare();
    }
    onReset();
}

void EffectBase::startProcessing(bool fade)
{
    if (processing.exchange(Processing::Running) != Processing::Running)
        onStartProcessing(fade);
}

void EffectBase::stopProcessing(bool fade)
{
    const Processing next = fade ? Processing::Stopping : Processing::Stopped;
    // A second request to fade changes nothing, but a hard stop still cuts a running fade short.
    if (processing == Processing::Stopped || processing == next)
        return;
    processing = next;
    onStopProcessing(fade);
}

void EffectBase::fadeOutEnded() noexcept
{
    // If processing has been started again meanwhile, the exchange fails and Running stays.
    Processing expected = Processing::Stopping;
    processing.compare_exchange_strong(expected, Processing::Stopped);
}

} // namespace KV::DSP
