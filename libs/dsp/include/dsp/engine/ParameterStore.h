#pragma once

#include <dsp/engine/DelayTime.h>
#include <dsp/engine/Index.h>
#include <dsp/engine/SharedRate.h>
#include <dsp/primitives/ParameterRampBank.h>

#include <array>
#include <atomic>
#include <optional>

namespace KV::DSP {

/// The engine's settings, between those who change them and the audio thread. Any thread, without locks.
///
/// It holds the latest state and a mark for what changed, not a queue, so it cannot overflow while no audio runs.
/// Whatever depends on the order of changes (times and their modes, rates and their sync switches) is settled here.
class ParameterStore {
public:
    /// As if nothing had ever been set.
    void clear() noexcept;

    /// The value runs from 0 to 1.
    void set(Index index, float value);
    /// As set, except for the tempo in force, and for delay times and rates, which answer their notes or their limits.
    /// The chorus's and the flanger's rates do so only while their mode is selected.
    float get(Index index) const;

    void setHostTempo(double beatsPerMinute);
    /// The host's or the manual one.
    double tempo() const noexcept;

    /// Of a playing transport, in quarter notes.
    void setPosition(double quarterNotes) noexcept;
    std::optional<double> takePosition() noexcept;

    /// The one selected last, which the engine may still be fading to.
    ModulationMode modulationMode() const noexcept;

    DelayTime delayTime(Group group) const noexcept { return delayTimes[group]; }
    /// Null unless the index is the rate of a modulation effect.
    const SharedRate* rateOf(Index index) const noexcept;

    bool hasChanges() const noexcept { return (changed[0] | changed[1]) != 0; }
    /// For an engine that has yet to learn the settings.
    void markEverythingSet() noexcept;

    /// Calls with each index that changed since the last time, lowest first. A new tempo comes as Index::Tempo, a time
    /// mode also as its time, and a sync switch also as its rate.
    template <class Apply>
    void takeChanges(Apply apply)
    {
        for (unsigned word = 0; word < changed.size(); ++word)
            forEachBit(changed[word].exchange(0), [&](std::size_t bit) { apply(static_cast<Index>(64 * word + bit)); });
    }

private:
    using IndexSet = std::array<std::atomic<std::uint64_t>, 2>;
    static constexpr double initialTempo = 100.0;

    float raw(Index index) const noexcept { return values[static_cast<unsigned>(index)]; }
    void mark(Index index) noexcept;
    template <class Change>
    void updateDelayTime(Group group, Change change) noexcept;
    void settleDelayTimes(Index index, float value) noexcept;
    void settleRates(Index index, float value);
    /// Whether the effect of the rates entry at this place runs with the rate of its own control.
    bool holdsOwnRate(std::size_t effect) const noexcept;
    void applyTempo();

    std::array<std::atomic<float>, indexCount> values{};
    std::array<std::atomic<DelayTime>, 3> delayTimes;
    std::array<SharedRate, 4> rates;
    std::atomic<double> hostTempo = initialTempo;
    std::atomic<double> manualTempo = initialTempo;
    std::atomic<double> position = 0.0;
    std::atomic<bool> positionChanged = false;
    IndexSet changed{};
    IndexSet everSet{};
};

} // namespace KV::DSP
