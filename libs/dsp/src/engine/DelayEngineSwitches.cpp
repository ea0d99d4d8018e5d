/*
 * Turns changes of the engine's discrete parameters into requests for switches, and carries a
 * switch out when it is due. A table ties each such parameter to its switch; a request is made
 * only if `changesAnything` finds that the engine would differ. `applySwitch` asks again, reads
 * the wanted value afresh from `store` and passes it on to the lines, groups, units and effects.
 * Members such as `routing` and `style` hold what is applied now, so their difference from `store`
 * decides whether there is anything to do.
 */
#include <dsp/engine/DelayEngine.h>

namespace KV::DSP {
namespace {

// Several parameters may share one switch: a change to any of them makes the same request, and the
// apply step then reads them all together.
struct SwitchParameter {
    Index index;
    Switch change;
    /// The effect that a feedback-loop switch moves.
    ModulationMode effect = ModulationMode::None;
};

constexpr SwitchParameter switchParameters[] = {
    {Index::SerialParallel, Switch::Routing},
    {Index::PingPong, Switch::Routing},
    {Index::PingPongReverse, Switch::Routing},
    {Index::Dual, Switch::Routing},
    {Index::ModulationMode, Switch::ModulationMode},
    {Index::Style, Switch::Style},
    {Index::DigitalQuality, Switch::DigitalQuality},
    {Index::BucketType, Switch::BucketType},
    {Index::ModulationRouting, Switch::ModulationRouting},
    {Index::PhaserInLoop, Switch::FeedbackLoop, ModulationMode::Phaser},
    {Index::FlangerInLoop, Switch::FeedbackLoop, ModulationMode::Flanger},
    {Index::ChorusInLoop, Switch::FeedbackLoop, ModulationMode::Chorus},
    {Index::FreqShifterInLoop, Switch::FeedbackLoop, ModulationMode::FreqShifter},
    {Index::FilterInLoop, Switch::FeedbackLoop, ModulationMode::Filter},
    {Index::PitchShifterInLoop, Switch::FeedbackLoop, ModulationMode::PitchShifter},
    {Index::MicroPitcherInLoop, Switch::FeedbackLoop, ModulationMode::MicroPitcher},
};

DelayStyle wantedStyle(const ParameterStore& store)
{
    return choiceOf<DelayStyle>(store.get(Index::Style), delayStyleCount);
}

int wantedOfFour(const ParameterStore& store, Index index)
{
    return choiceOf(store.get(index), 4);
}

// Built anew from all the `FeedbackLoop` rows, so it does not matter which of these parameters
// asked for the switch or how many moved meanwhile. A mode without a row, such as `None`, stays
// out of the loop.
std::bitset<modulationModeCount> wantedInLoop(const ParameterStore& store)
{
    std::bitset<modulationModeCount> inLoop;
    for (const SwitchParameter& parameter : switchParameters) {
        if (parameter.change == Switch::FeedbackLoop)
            inLoop[static_cast<std::size_t>(parameter.effect)] = isOn(store.get(parameter.index));
    }
    return inLoop;
}

} // namespace

// While stopped, `finishRamps` follows and applies the switch without its fade.
void DelayEngine::applySwitchParameter(Index index)
{
    // A parameter can move without effect: with `Dual` and `PingPong` both off, turning
    // `PingPongReverse` on leaves the wanted routing at `Stereo`, so nothing is requested.
    for (const SwitchParameter& parameter : switchParameters) {
        if (parameter.index == index && changesAnything(parameter.change))
            switches.request(parameter.change);
    }
}

// Compares what `store` asks for with what is applied. `ModulationRouting` and `FeedbackLoop` are
// not compared and count as a change whenever they are asked about.
bool DelayEngine::changesAnything(Switch change) const
{
    switch (change) {
    case Switch::Routing:
        return wantedRouting() != routing;
    case Switch::ModulationMode:
        return store.modulationMode() != modulationMode;
    case Switch::Style:
        return wantedStyle(store) != style;
    case Switch::DigitalQuality:
        return wantedOfFour(store, Index::DigitalQuality) != digitalQuality;
    case Switch::BucketType:
        return wantedOfFour(store, Index::BucketType) != bucketType;
    case Switch::ModulationRouting:
    case Switch::FeedbackLoop:
        break;
    }
    return true;
}

void DelayEngine::applySwitch(Switch change)
{
    // The value may have gone back during the fade.
    if (!changesAnything(change))
        return;
    switch (change) {
    case Switch::Routing:
        return applyRouting();
    case Switch::ModulationMode:
        return applyModulationMode();
    case Switch::Style:
        return applyStyle();
    case Switch::DigitalQuality:
        return applyDigitalQuality();
    case Switch::BucketType:
        return applyBucketType();
    case Switch::ModulationRouting:
        modulateDryAndWet = isOn(store.get(Index::ModulationRouting));
        return placeEffect();
    case Switch::FeedbackLoop:
        return applyFeedbackLoopSwitches();
    }
}

void DelayEngine::applyDigitalQuality()
{
    // The applied value is recorded here, as `changesAnything` compares against it next time.
    digitalQuality = wantedOfFour(store, Index::DigitalQuality);
    forEachLine([this](DelayLine& line) { line.setDigitalQuality(digitalQuality); });
    updateDigitalOutputFilter();
}

void DelayEngine::applyBucketType()
{
    bucketType = wantedOfFour(store, Index::BucketType);
    forEachLine([this](DelayLine& line) { line.setBucketType(bucketType); });
}

// The mode itself stays the same, but applying it again moves its effect into or out of the units.
// `inLoop` has to be renewed before that.
void DelayEngine::applyFeedbackLoopSwitches()
{
    inLoop = wantedInLoop(store);
    applyModulationMode();
}

// `Dual` outranks `PingPong`, and `SerialParallel` and `PingPongReverse` count only under their
// own switch. With `Dual` and `PingPong` on and `SerialParallel` off the result is `DualSerial`,
// whatever `PingPongReverse` says.
Routing DelayEngine::wantedRouting() const
{
    if (isOn(store.get(Index::Dual)))
        return isOn(store.get(Index::SerialParallel)) ? Routing::DualParallel : Routing::DualSerial;
    if (isOn(store.get(Index::PingPong)))
        return isOn(store.get(Index::PingPongReverse)) ? Routing::PingPongReversed : Routing::PingPong;
    return Routing::Stereo;
}

void DelayEngine::applyRouting()
{
    routing = wantedRouting();
    updatePatterns();
    updateFeedback();
    clearDelayState();
}

void DelayEngine::applyStyle()
{
    style = wantedStyle(store);
    for (LineGroup& group : groups)
        group.setStyle(style);
    updateModulatorRates();
    updateTimeHandling();
    clearDelayState();
    saturator.clear();
    digitalOutputFilter.clear();
}

void DelayEngine::applyModulationMode()
{
    modulationMode = store.modulationMode();
    outerEffects.reset(modulationMode);
    outerEffects.selectVoicing(modulationMode);
    if (modulationMode == ModulationMode::Chorus || modulationMode == ModulationMode::Flanger)
        loadChorusParameters();
    // An effect outside the loop is deselected in the units, since `placeEffect` then gives it to
    // `wetEffect` or `mixEffect` instead.
    const ModulationMode inUnits = isInLoop(modulationMode) ? modulationMode : ModulationMode::None;
    forEachUnit([&](ModulationUnit& unit) { unit.selectEffect(inUnits); });
    updateTimeHandling();
    placeEffect();
}

// At most one of the three places gets the effect. Outside the loop that is `wetEffect`, or
// `mixEffect` if `modulateDryAndWet` is on. In the loop the units already have it, so only
// `dryEffect` can take it, and only with `modulateDryAndWet` on. Callers set `modulationMode` and
// `modulateDryAndWet` first.
void DelayEngine::placeEffect() noexcept
{
    const auto where = [this](bool applies) { return applies ? modulationMode : ModulationMode::None; };
    const bool looped = isInLoop(modulationMode);
    wetEffect = where(!looped && !modulateDryAndWet);
    mixEffect = where(!looped && modulateDryAndWet);
    dryEffect = where(looped && modulateDryAndWet);
}

} // namespace KV::DSP
