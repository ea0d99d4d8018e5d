/*
 * Keeps each control's raw value next to the state derived from it: a delay time per group, a rate
 * per effect and the tempo in use. set() stores the raw value, refits whatever depends on it and
 * marks the index in two bit sets. get() answers from the derived state where there is one, so a
 * control can read back something other than what was set. A tempo change takes the same path
 * through applyTempo(), which refits the times and rates and marks them.
 */
#include <dsp/engine/ParameterStore.h>

namespace KV::DSP {
namespace {

struct TimeControls {
    Index time, mode;
};
/// By Group.
constexpr TimeControls timeControls[] = {
    {Index::DelayTime, Index::TimeMode},
    {Index::DelayTimeA, Index::TimeModeA},
    {Index::DelayTimeB, Index::TimeModeB},
};

struct RateControls {
    Index rate, sync;
    /// Chorus and flanger share their units, which hold the rate of the one selected; the other's control reads back
    /// as it was set. None: the control always reads back the rate as its effect holds it.
    ModulationMode ownMode = ModulationMode::None;
};
// Row n describes rates[n]. The loops run to rates.size() and index this table unchecked, so rows
// and rates must keep the same order and number.
constexpr RateControls rateControls[] = {
    {Index::ChorusRate, Index::ChorusSync, ModulationMode::Chorus},
    {Index::FlangerRate, Index::FlangerSync, ModulationMode::Flanger},
    {Index::PhaserRate, Index::PhaserSync},
    {Index::FilterRate, Index::FilterSync},
};

} // namespace

void ParameterStore::clear() noexcept
{
    for (std::atomic<float>& value : values)
        value = 0.0f;
    for (std::atomic<DelayTime>& time : delayTimes)
        time = DelayTime{};
    for (SharedRate& rate : rates)
        rate.clear();
    // Both tempos start equal, so tempo() gives the same answer whichever one HostSync selects.
    hostTempo = manualTempo = initialTempo;
    positionChanged = false;
    // With everSet empty as well, markEverythingSet() reports only the tempo until controls are
    // set again.
    for (unsigned word = 0; word < changed.size(); ++word)
        changed[word] = everSet[word] = 0;
}

void ParameterStore::set(Index index, float value)
{
    // Stored before anything is settled, because tempo() reads HostSync from here: when that
    // switch changes, applyTempo() below must already see the newly selected tempo.
    values[static_cast<unsigned>(index)] = value;
    settleDelayTimes(index, value);
    settleRates(index, value);
    // Maps 0 to 20 beats per minute, 0.5 to 160 and 1 to 300.
    if (index == Index::ManualTempo)
        manualTempo = 280.0f * value + 20.0f;
    // A manual tempo set while the host's is in use is only remembered. It takes effect when
    // HostSync is switched off, which comes through here too.
    if (index == Index::HostSync || (index == Index::ManualTempo && !isOn(raw(Index::HostSync))))
        applyTempo();
    mark(index);
}

float ParameterStore::get(Index index) const
{
    for (const Group group : allGroups) {
        if (index == timeControls[group].time)
            return delayTime(group).value;
    }
    for (std::size_t effect = 0; effect < rates.size(); ++effect) {
        // With the flanger selected, ChorusRate fails this test and falls through to its raw
        // value, while FlangerRate reads back from its unit.
        if (index == rateControls[effect].rate && holdsOwnRate(effect))
            return static_cast<float>(rates[effect].helper().getNormalizedRate());
    }
    // The tempo comes back in beats per minute, not as a control value.
    return index == Index::Tempo ? static_cast<float>(tempo()) : raw(index);
}

ModulationMode ParameterStore::modulationMode() const noexcept
{
    return choiceOf<ModulationMode>(raw(Index::ModulationMode), modulationModeCount);
}

bool ParameterStore::holdsOwnRate(std::size_t effect) const noexcept
{
    const ModulationMode own = rateControls[effect].ownMode;
    return own == ModulationMode::None || own == modulationMode();
}

// Returns null for an index that is not a rate control.
const SharedRate* ParameterStore::rateOf(Index index) const noexcept
{
    for (std::size_t effect = 0; effect < rates.size(); ++effect) {
        if (index == rateControls[effect].rate)
            return &rates[effect];
    }
    return nullptr;
}

void ParameterStore::mark(Index index) noexcept
{
    // One bit per index, 64 to a word: index 70 is bit 6 of word 1.
    const auto number = static_cast<unsigned>(index);
    everSet[number / 64] |= laneBit(number % 64);
    changed[number / 64] |= laneBit(number % 64);
}

void ParameterStore::markEverythingSet() noexcept
{
    mark(Index::Tempo);
    for (unsigned word = 0; word < changed.size(); ++word)
        changed[word] |= everSet[word];
}

// Value and mode change together in one atomic exchange. If another thread gets in between, the
// exchange reloads `before` and `change` runs again on it, so `change` must have no side effects.
template <class Change>
void ParameterStore::updateDelayTime(Group group, Change change) noexcept
{
    static_assert(std::atomic<DelayTime>::is_always_lock_free);
    DelayTime before = delayTimes[group];
    while (!delayTimes[group].compare_exchange_weak(before, change(before))) {
    }
    // Marked even if only the mode or tempo changed, since the time that get() returns may have
    // moved.
    mark(timeControls[group].time);
}

void ParameterStore::settleDelayTimes(Index index, float value) noexcept
{
    for (const Group group : allGroups) {
        if (index == timeControls[group].time) {
            updateDelayTime(group, [&](DelayTime time) { return DelayTime{value, time.mode}.fittedTo(tempo()); });
        } else if (index == timeControls[group].mode) {
            const auto mode = choiceOf<TimeMode>(value, timeModeCount);
            updateDelayTime(group, [&](DelayTime time) { return time.inMode(mode, tempo()); });
        }
    }
}

void ParameterStore::settleRates(Index index, float value)
{
    for (std::size_t effect = 0; effect < rates.size(); ++effect) {
        if (index == rateControls[effect].rate) {
            rates[effect].setNormalized(value, tempo());
        } else if (index == rateControls[effect].sync) {
            // Exactly 0.5 still counts as off.
            rates[effect].setSynced(value > 0.5f, tempo());
            // set() marks only the sync switch it was given; the rate that moved with it needs its
            // own mark.
            mark(rateControls[effect].rate);
        }
    }
}

void ParameterStore::setHostTempo(double beatsPerMinute)
{
    // An unusable tempo leaves the last good one in force.
    if (!isUsableTempo(beatsPerMinute))
        return;
    hostTempo = beatsPerMinute;
    applyTempo();
}

double ParameterStore::tempo() const noexcept
{
    return isOn(raw(Index::HostSync)) ? hostTempo : manualTempo;
}

void ParameterStore::applyTempo()
{
    mark(Index::Tempo);
    for (const Group group : allGroups) {
        // Free times do not depend on the tempo, so they stay as they are and unmarked.
        if (delayTime(group).mode != TimeMode::Free)
            updateDelayTime(group, [&](DelayTime time) { return time.fittedTo(tempo()); });
    }
    for (std::size_t effect = 0; effect < rates.size(); ++effect) {
        rates[effect].applyTempo(tempo());
        mark(rateControls[effect].rate);
    }
}

void ParameterStore::setPosition(double quarterNotes) noexcept
{
    position = quarterNotes;
    // Raised after the position is stored, so whoever sees the flag finds the new position. Two
    // calls before a take leave just the later one.
    positionChanged = true;
}

std::optional<double> ParameterStore::takePosition() noexcept
{
    // The plain read spares the exchange when nothing is new; the exchange lets only one caller
    // take each raised flag.
    if (positionChanged && positionChanged.exchange(false))
        return position.load();
    return std::nullopt;
}

} // namespace KV::DSP
