/*
 * Puts the delay engine behind the plugin's interface and keeps it in step with the host's rate,
 * block size and parameters. Lifecycle calls go through `Parts::change`, which takes the engine
 * exclusively, applies pending changes, runs its step and publishes the latency. Parameter and
 * tempo calls write to the store; a stopped engine takes them up at once, a running one at the
 * start of its next `process` or `processControl`. Audio passes through `InternalRate`, which
 * calls the engine with blocks at the internal rate.
 */
#include <dsp/engine/FXFDelay.h>

#include <dsp/engine/DelayEngine.h>
#include <dsp/engine/EngineAccess.h>
#include <dsp/engine/InternalRate.h>

#include <atomic>

namespace KV::DSP {
namespace {

// Beyond these the filters' tunings and the buffers' sizes make no sense.
constexpr float lowestRate = 3200.0f;
constexpr float highestRate = 6144000.0f;

/// All that depends on the sample rate and the block size.
struct Prepared {
    // The engine is built from the rate and block size of `internal`, so `internal` must stay
    // declared before `engine`.
    Prepared(ParameterStore& store, Displays& displays, float rate, int frames)
        : hostRate(rate),
          hostBlockSize(frames),
          internal(rate, frames),
          engine(store, displays, internal.sampleRate(), internal.blockSize())
    {
    }

    float hostRate;
    int hostBlockSize;
    InternalRate internal;
    DelayEngine engine;
};

} // namespace

struct FXFDelay::Parts {
    /// Runs a lifecycle step with the engine to itself.
    template <class Step>
    void change(Step step)
    {
        access.exclusively([&] {
            if (prepared)
                prepared->engine.applyChanges();
            step();
            latency = prepared ? static_cast<unsigned>(prepared->internal.latency()) : 0;
            return prepared && prepared->engine.isRunning();
        });
        applyIfStopped();
    }

    /// Whoever holds the engine looks again after letting go, so a change that found it taken is not left behind.
    void applyIfStopped()
    {
        // With no engine the marks are taken and dropped, or `hasChanges` would stay true. No
        // value is lost, as `buildEngine` marks everything set.
        const auto apply = [this] {
            if (prepared)
                prepared->engine.applyChanges();
            else
                store.takeChanges([](Index) {});
        };
        while (store.hasChanges() && access.tryWhileStopped(apply)) {
        }
    }

    // To be called from a step of `change`, as it replaces the engine. The old one is freed before
    // the new one is built, so its running state has to be read first.
    void buildEngine(float sampleRate, int blockSize)
    {
        const bool wasRunning = prepared && prepared->engine.isRunning();
        prepared.reset();
        prepared = std::make_unique<Prepared>(store, displays, sampleRate, blockSize);
        store.markEverythingSet();
        prepared->engine.applyChanges();
        prepared->engine.reset();
        if (wasRunning)
            prepared->engine.start();
    }

    // The engine is given references to the store and the displays, so both are declared before
    // `prepared` and outlive it.
    ParameterStore store;
    Displays displays;
    EngineAccess access;
    std::unique_ptr<Prepared> prepared;
    /// That of `prepared`, for readers on other threads.
    std::atomic<unsigned> latency = 0;
};

FXFDelay::FXFDelay() : parts(std::make_unique<Parts>()) {}

FXFDelay::~FXFDelay() = default;

bool FXFDelay::initialize()
{
    parts->change([this] {
        // Dropping the engine here also makes `buildEngine` find none running, so the new one is
        // left stopped.
        parts->prepared.reset();
        parts->store.clear();
        parts->store.set(Index::NetworkInputGain, 1.0f);
        parts->buildEngine(44100.0f, 128);
    });
    return true;
}

void FXFDelay::release()
{
    parts->change([this] { parts->prepared.reset(); });
}

bool FXFDelay::prepare(float sampleRate, int maxBlockSize)
{
    // NaN fails the comparison and so ends up at the lowest rate.
    const float rate = sampleRate >= lowestRate ? std::min(sampleRate, highestRate) : lowestRate;
    parts->change([&] {
        const Prepared* current = parts->prepared.get();
        // An engine that already fits is kept, along with its sound. `hostRate` holds the limited
        // rate, so the limited one is compared.
        if (!current || current->hostRate != rate || current->hostBlockSize != maxBlockSize)
            parts->buildEngine(rate, maxBlockSize);
    });
    return true;
}

void FXFDelay::startProcessing()
{
    parts->change([this] {
        if (parts->prepared)
            parts->prepared->engine.start();
    });
}

void FXFDelay::stopProcessing()
{
    parts->change([this] {
        if (parts->prepared)
            parts->prepared->engine.stop();
    });
}

void FXFDelay::reset()
{
    parts->change([this] {
        if (parts->prepared) {
            parts->prepared->internal.clear();
            parts->prepared->engine.reset();
        }
    });
}

void FXFDelay::process(const float* const* inputs, float* const* outputs, unsigned frames, void*, int)
{
    // Without an engine the input passes through unchanged; `memmove` allows the output to be the
    // same buffer.
    if (!parts->prepared) {
        for (const Channel channel : bothChannels)
            std::memmove(outputs[channel], inputs[channel], frames * sizeof(float));
        return;
    }
    DelayEngine& engine = parts->prepared->engine;
    engine.applyChanges();
    parts->prepared->internal.process(
        inputs, outputs, static_cast<int>(frames),
        [&](const float* const* from, float* const* to, int count) { engine.process(from, to, count); });
}

void FXFDelay::processControl()
{
    if (!parts->prepared)
        return;
    parts->prepared->engine.applyChanges();
    parts->prepared->engine.processControl();
}

unsigned FXFDelay::getLatency() const noexcept
{
    return parts->latency;
}

void FXFDelay::setParameter(unsigned index, float value)
{
    // `std::clamp` would let NaN through, so it is turned away here.
    if (index >= indexCount || std::isnan(value))
        return;
    parts->store.set(static_cast<Index>(index), std::clamp(value, 0.0f, 1.0f));
    parts->applyIfStopped();
}

float FXFDelay::getParameter(unsigned index) const
{
    if (index >= indexCount)
        return 0.0f;
    // A display's reading takes precedence over a value stored under the same index.
    const std::optional<float> shown = parts->displays.read(static_cast<Index>(index));
    return shown ? *shown : parts->store.get(static_cast<Index>(index));
}

void FXFDelay::setTempo(double beatsPerMinute)
{
    parts->store.setHostTempo(beatsPerMinute);
    parts->applyIfStopped();
}

void FXFDelay::setPosition(double quarterNotes, bool playing)
{
    if (playing)
        parts->store.setPosition(quarterNotes);
}

std::string FXFDelay::rateText(Index rate, float normalized) const
{
    const SharedRate* shared = parts->store.rateOf(rate);
    return shared ? shared->helper().rateText(normalized) : std::string();
}

} // namespace KV::DSP
