/*
 * Turns parameter changes of the delay engine into lane values, effect settings and delay times.
 * The apply methods take a parameter and write a lane, call the effects and lines directly, or
 * recompute state that depends on several parameters. When lanes move, refreshLanes and
 * refreshSlowLanes push the current values on to units, effects, lines and modulators. The update
 * methods derive their results from the lanes, the store and mode members such as style, routing
 * and modulationMode. Several paths read the store rather than the value handed to them, so the
 * store must hold the new value before an apply method runs.
 */
#include <dsp/engine/DelayEngine.h>

namespace KV::DSP {
namespace {

float unchanged(float value)
{
    return value;
}

/// Silence at 0, 0 dB near 0.76, +12 dB at 1.
float gainCurve(float value)
{
    // For values above 0 and up to 1 the table is read from about position 819.6 to 1319.6. Zero
    // and below skip the table, so silence is exactly 0 whatever the table holds there.
    return value > 0.0f ? (levelTable.at(499.98041f * value + 819.60901f) - 0.012345679f) * 1.0031108f : 0.0f;
}

/// 0.1 to 10 Hz.
float rateCurve(float value)
{
    // Equal moves of the control multiply the rate by equal factors; the middle gives 0.1 *
    // 100^0.5 = 1 Hz.
    return static_cast<float>(0.1 * std::pow(100.0, value));
}

// Rises fastest near 0, so a control at 0.25 already gives 0.5. The value must not be negative.
float squareRoot(float value)
{
    return std::sqrt(value);
}

// Rounds down to a multiple of 1/24, so the shifter gets no fractions of a step: 0.51 becomes
// 12.24, then 12, and returns 0.5.
float wholeSemitones(float value)
{
    return std::floor(24.0f * value) / 24.0f;
}

/// The parameters that set one lane and nothing else.
struct LaneParameter {
    Index index;
    std::size_t lane;
    // Rows that name no curve pass the control value to the lane as it is.
    float (*curve)(float) = unchanged;
};

// applyMixing takes the first row that matches and returns, so a parameter listed here never
// reaches its switch. One that must also do something else belongs in the switch instead.
constexpr LaneParameter laneParameters[] = {
    {Index::InputLevel, Lane::InputGain, gainCurve},
    {Index::OutputLevel, Lane::OutputGain, gainCurve},
    {Index::LowCut, Lane::LowCut},
    {Index::HighCut, Lane::HighCut},
    {Index::Feedback, Lane::Feedback},
    {Index::Width, Lane::Width},
    {Index::WidthDual, Lane::DualWidth},
    {Index::FreqShifterShift, Lane::FreqShifterShift},
    {Index::FreqShifterMix, Lane::FreqShifterMix},
    {Index::FilterDepth, Lane::FilterDepth},
    {Index::FilterResonance, Lane::FilterResonance},
    {Index::FilterWidth, Lane::FilterWidth},
    {Index::FilterCutoff, Lane::FilterCutoff},
    {Index::ModernRate, Lane::ModernHertz, rateCurve},
    {Index::AnalogueRate, Lane::AnalogueHertz, rateCurve},
    {Index::AnalogueDepth, Lane::AnalogueDepth},
    {Index::TapeAge, Lane::TapeAge, squareRoot},
    {Index::TapeSaturation, Lane::TapeSaturation},
    {Index::TapeWowFlutter, Lane::TapeWowFlutter},
    {Index::DigitalRate, Lane::DigitalHertz, rateCurve},
    {Index::DigitalDepth, Lane::DigitalDepth},
    {Index::DiffusionMovement, Lane::DiffusionMovement},
    {Index::FeedbackA, Lane::FeedbackA},
    {Index::FeedbackB, Lane::FeedbackB},
    {Index::NetworkInputGain, Lane::NetworkInputGain},
};

/// Chorus and flanger have controls of their own for the same units.
struct ChorusParameter {
    ChorusFlangerTCSCF::Parameter parameter;
    // Both columns drive the same unit parameter. The meaning may differ between them: Amount is
    // the mix for the chorus and the feedback for the flanger.
    Index ofChorus, ofFlanger;
};

constexpr ChorusParameter chorusParameters[] = {
    {ChorusFlangerTCSCF::Depth, Index::ChorusDepth, Index::FlangerDepth},
    {ChorusFlangerTCSCF::Amount, Index::ChorusMix, Index::FlangerFeedback},
    {ChorusFlangerTCSCF::Rate, Index::ChorusRate, Index::FlangerRate},
    {ChorusFlangerTCSCF::DelayOffset, Index::ChorusWidth, Index::FlangerWidth},
};

/// Left and right: up, down, up and down, down and up, both sidebands.
constexpr float freqShifterDirections[5][2] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}};

struct MicroPitcherStyle {
    float cents, width, level, modulationDepth;
};

// Indexed by the choice made in applyMicroPitcherStyle, which picks among three, so the count
// there and the number of rows must change together.
constexpr MicroPitcherStyle microPitcherStyles[] = {
    {6.0f, 0.5f, 1.0f, 0.0f},
    {12.0f, 0.7f, 0.86f, 0.1f},
    {7.0f, 1.0f, 0.76f, 1.0f},
};

/// Keeps the favoured side at 1 and turns the other down.
std::array<float, 2> balanced(float value)
{
    // At 0.5 both sides are 1. At 0.25 the first stays at 1, capped from 1.5, and the second falls
    // to 0.5; at 0 the second is silent.
    return {std::min(2.0f * (1.0f - value), 1.0f), std::min(2.0f * value, 1.0f)};
}

} // namespace

// Takes a pointer to the member effect, so one call reaches that effect in each set
// forEachEffectSet visits and the copies stay alike.
template <class Effect>
void DelayEngine::setOnAll(Effect ModulationEffects::*effect, unsigned parameter, float value)
{
    forEachEffectSet([&](ModulationEffects& effects) { (effects.*effect).setParameter(parameter, value); });
}

void DelayEngine::setOnDiffusers(Diffuser::Parameter parameter, float value)
{
    forEachUnit([&](ModulationUnit& unit) { unit.getDiffuser().setParameter(parameter, value); });
}

// Unlike balanced, this has no cap: the two gains add up to 2, so 0.5 gives 1 and 1, while 0 gives
// 2 and 0. The right lane must directly follow the left one in the lane order.
void DelayEngine::setPan(std::size_t leftLane, float value) noexcept
{
    lanes.set(leftLane, 2.0f * (1.0f - value));
    lanes.set(leftLane + 1, 2.0f * value);
}

// Writes two neighbouring lanes, so the second of the pair must come right after firstLane.
void DelayEngine::setBalance(std::size_t firstLane, float value) noexcept
{
    lanes.set(firstLane, balanced(value)[0]);
    lanes.set(firstLane + 1, balanced(value)[1]);
}

void DelayEngine::applyMixing(Index index, float value)
{
    for (const LaneParameter& parameter : laneParameters) {
        if (parameter.index == index)
            return lanes.set(parameter.lane, parameter.curve(value));
    }
    switch (index) {
    case Index::Mix:
        return setBalance(Lane::DryGain, value);
    case Index::LevelBalance:
        return setBalance(Lane::LevelA, value);
    case Index::PanDry:
        return setPan(Lane::DryPan, value);
    case Index::PanWet:
        return setPan(Lane::WetPan, value);
    case Index::PanDryDual:
        return setPan(Lane::DualDryPan, value);
    case Index::PanA:
        return setPan(Lane::PanA, value);
    case Index::PanB:
        return setPan(Lane::PanB, value);
    case Index::FeedbackBalance:
    case Index::SeparateDualFeedback:
        // Neither of these two has a lane. Both are read back from the store, which is why the
        // value is not passed on.
        return updateDualFeedback();
    case Index::DuckerSensitivity:
        return ducker.setSensitivity(value);
    case Index::DuckerAmount:
        return ducker.setAmount(value);
    case Index::DuckerRelease:
        return ducker.setRelease(value);
    default:
        return;
    }
}

void DelayEngine::applyTiming(Index index, float value)
{
    struct GroupControls {
        Index time, shuffle, feel, accent;
    };
    // Indexed by group in the loop below, so the rows must stay in the order of the Group values.
    constexpr GroupControls controls[] = {
        {Index::DelayTime, Index::Shuffle, Index::Feel, Index::Accent},
        {Index::DelayTimeA, Index::ShuffleA, Index::FeelA, Index::AccentA},
        {Index::DelayTimeB, Index::ShuffleB, Index::FeelB, Index::AccentB},
    };
    for (const Group group : allGroups) {
        if (index == controls[group].time)
            applyDelayTime(group);
        else if (index == controls[group].shuffle)
            applyPatternValue(group, ByShuffle, value);
        else if (index == controls[group].feel)
            applyPatternValue(group, ByFeel, value);
        else if (index == controls[group].accent)
            applyPatternValue(group, ByAccent, value);
    }
    // The offset exists once and is booked under the single group; updateGroupTimes clears it for
    // the dual groups.
    if (index == Index::StereoOffset)
        applyPatternValue(SingleGroup, ByOffset, value);
    if (index == Index::Tempo) {
        // The effects get the tempo as the store reports it, not the raw control value.
        forEachEffectSet([tempo = store.tempo()](ModulationEffects& effects) {
            effects.forEach([&](auto& effect) { effect.setTempo(tempo); });
        });
    }
}

// Stores the new time of a group, then rebuilds what depends on it. The glide targets are set
// before the group times because updateGroupTimes may take its times from that glide.
void DelayEngine::applyDelayTime(Group group)
{
    const DelayTime time = store.delayTime(group);
    const float milliseconds = time.milliseconds(store.tempo());
    // The exchange records the new mode and yields the old one, so a change counts once. A time
    // that was free and stays free goes through set; a switch of mode or a time in another mode
    // goes through jump.
    const bool modeChanged = std::exchange(timeModes[group], time.mode) != time.mode;
    if (time.mode == TimeMode::Free && !modeChanged)
        lanes.set(groupLanes[group].timeMs, milliseconds);
    else
        lanes.jump(groupLanes[group].timeMs, milliseconds);
    updateGlideTargets(group);
    updateGroupTimes(group);
}

void DelayEngine::applyPatternValue(Group group, PatternSource source, float value)
{
    if (source == ByAccent)
        groups[group].setAccent(value);
    else if (source == ByOffset)
        lanes.set(Lane::StereoOffset, value);
    else
        lanes.set(source == ByShuffle ? groupLanes[group].shuffle : groupLanes[group].feel, value);
    // Feel and accent rest at 0.5, shuffle and offset at 0. A source counts as active when it
    // differs from its rest value, so 0.5 switches feel off but shuffle on.
    const float neutral = source == ByFeel || source == ByAccent ? 0.5f : 0.0f;
    patternSources[group][source] = value != neutral;
    // Must follow the change of patternSources, from which it decides whether the group needs its
    // pattern.
    updatePatterns();
    updateGroupTimes(group);
}

void DelayEngine::applyEffectParameter(Index index, float value)
{
    // Rates are handed over as the store's setting instead of a number. Use this only for
    // parameters that have a rate in the store, since the result of rateOf is dereferenced at
    // once.
    const auto adoptRate = [&](auto effect) {
        const SyncHelper::Setting setting = store.rateOf(index)->setting();
        forEachEffectSet([&](ModulationEffects& effects) { (effects.*effect).adoptRate(setting); });
    };
    switch (index) {
    case Index::PhaserDepth:
        return setOnAll(&ModulationEffects::phaser, StonedPhaser::Depth, value);
    case Index::PhaserFeedback:
        // Six choices spread evenly from 0 to 1: choice 3 gives 0.6.
        return setOnAll(&ModulationEffects::phaser, StonedPhaser::Feedback, choiceOf<float>(value, 6) * 0.2f);
    case Index::PhaserWidth:
        // Maps 0 to 1 onto the upper half of the range, so a control at 0 sets 0.5 and one at 1
        // sets 1.
        return setOnAll(&ModulationEffects::phaser, StonedPhaser::StereoPhase, (value + 1.0f) * 0.5f);
    case Index::PhaserRate:
        return adoptRate(&ModulationEffects::phaser);
    case Index::FreqShifterMode:
        lanes.set(Lane::FreqShifterLeftDirection, freqShifterDirections[choiceOf(value, 5)][Left]);
        return lanes.set(Lane::FreqShifterRightDirection, freqShifterDirections[choiceOf(value, 5)][Right]);
    case Index::FilterRate:
        return adoptRate(&ModulationEffects::filter);
    case Index::FilterMode:
        return setOnAll(&ModulationEffects::filter, ModulatedFilter::Type, value);
    case Index::PitchShifterMix:
        return setOnAll(&ModulationEffects::pitchShifter, PitchShifter::Mix, value);
    case Index::PitchShifterMode:
        return applyPitchShifterMode(value);
    case Index::PitchShiftLeft:
        return setOnAll(&ModulationEffects::pitchShifter, PitchShifter::CoarseLeft, wholeSemitones(value));
    case Index::PitchShiftRight:
        return setOnAll(&ModulationEffects::pitchShifter, PitchShifter::CoarseRight, wholeSemitones(value));
    case Index::MicroPitcherMix:
        return setOnAll(&ModulationEffects::microShifter, MicroShifter::Mix, value);
    case Index::MicroPitcherStyle:
        return applyMicroPitcherStyle(value);
    default:
        return;
    }
}

// Modes 0, 1 and 2 are sent as 0, 0.5 and 1. Modes other than 0 ask for latency compensation, and
// updateTimeHandling reads that flag, so it has to be set first.
void DelayEngine::applyPitchShifterMode(float value)
{
    const int mode = choiceOf(value, 3);
    setOnAll(&ModulationEffects::pitchShifter, PitchShifter::Mode, 0.5f * static_cast<float>(mode));
    compensateShifterLatency = mode != 0;
    updateTimeHandling();
}

void DelayEngine::applyMicroPitcherStyle(float value)
{
    const MicroPitcherStyle& chosen = microPitcherStyles[choiceOf(value, 3)];
    constexpr auto shifter = &ModulationEffects::microShifter;
    // The two sides are detuned by equal amounts in opposite directions around 0.5: 6 cents gives
    // 0.53 on the left and 0.47 on the right.
    setOnAll(shifter, MicroShifter::LeftDetune, 0.5f + 0.005f * chosen.cents);
    setOnAll(shifter, MicroShifter::RightDetune, 0.5f - 0.005f * chosen.cents);
    setOnAll(shifter, MicroShifter::Width, chosen.width);
    setOnAll(shifter, MicroShifter::Level, chosen.level);
    setOnAll(shifter, MicroShifter::ModulationDepth, chosen.modulationDepth);
}

// The controls of the one that is not selected must not disturb the other.
void DelayEngine::applyChorusParameter(Index index)
{
    for (const ChorusParameter& row : chorusParameters) {
        // When neither chorus nor flanger is selected, both conditions let the change through and
        // the last one written stays in the units. loadChorusParameters puts the right set back.
        const bool reachesUnits = (index == row.ofChorus && modulationMode != ModulationMode::Flanger) ||
                                  (index == row.ofFlanger && modulationMode != ModulationMode::Chorus);
        if (!reachesUnits)
            continue;
        forEachEffectSet([&](ModulationEffects& effects) {
            if (row.parameter != ChorusFlangerTCSCF::Rate)
                return effects.chorus.setParameter(row.parameter, store.get(index));
            effects.chorus.adoptRate(store.rateOf(index)->setting());
        });
    }
}

// Sends the stored controls of the selected effect again, using the chorus set for modes other
// than the flanger. It has to run after modulationMode has changed, as both the choice of column
// and the filter in applyChorusParameter depend on it.
void DelayEngine::loadChorusParameters()
{
    for (const ChorusParameter& row : chorusParameters)
        applyChorusParameter(modulationMode == ModulationMode::Flanger ? row.ofFlanger : row.ofChorus);
}

void DelayEngine::applyStyleParameter(Index index, float value)
{
    const auto setStereoMod = [&](LineKind kind) {
        forEachLine([&](DelayLine& line) { line.setStereoMod(kind, isOn(value)); });
    };
    switch (index) {
    case Index::ModernSaturation:
        return saturationAmount.setTarget(value);
    case Index::ModernDepth:
        // Goes through a slow lane and reaches the plain lines in refreshSlowLanes, unlike the
        // depths of the other line kinds, which refreshLane sets.
        return slowLanes.set(ModernDepthLane, value);
    case Index::ModernStereoMod:
        return setStereoMod(LineKind::Plain);
    case Index::AnalogueStereoMod:
        return setStereoMod(LineKind::Bucket);
    case Index::DigitalStereoMod:
        return setStereoMod(LineKind::Digital);
    case Index::TapeNoise:
        return forEachLine([&](DelayLine& line) { line.setTapeNoise(isOn(value)); });
    case Index::DiffusionAmount:
        return diffusionAmount.set(0, value);
    case Index::DiffusionSize:
        return slowLanes.set(DiffusionSizeLane, value);
    case Index::DiffusionDense:
        return setOnDiffusers(Diffuser::Dense, value);
    default:
        return;
    }
}

// Pushes the lanes whose bits are set in the mask. Timing lanes have no case in refreshLane; they
// are gathered here so that a group whose time, shuffle and feel move together has its targets
// rebuilt once. The stereo offset is shared and touches every group.
void DelayEngine::refreshLanes(LaneMask moved)
{
    forEachBit(moved, [this](std::size_t lane) { refreshLane(lane, lanes[lane]); });
    for (const Group group : allGroups) {
        const GroupLanes& own = groupLanes[group];
        if (moved & (laneBit(own.timeMs) | laneBit(own.shuffle) | laneBit(own.feel) | laneBit(Lane::StereoOffset)))
            updateGlideTargets(group);
    }
}

void DelayEngine::refreshLane(std::size_t lane, float value)
{
    const auto setDepth = [this](LineKind kind, float depth) {
        forEachLine([&](DelayLine& line) { line.setDepth(kind, depth); });
    };
    switch (lane) {
    case Lane::LowCut:
        return forEachUnit([&](ModulationUnit& unit) { unit.setLowCut(value); });
    case Lane::HighCut:
        return forEachUnit([&](ModulationUnit& unit) { unit.setHighCut(value); });
    case Lane::Feedback:
        // The common feedback feeds the single group and, unless the dual feedbacks are separate,
        // both dual groups as well.
        return updateFeedback();
    case Lane::FeedbackA:
    case Lane::FeedbackB:
        return updateDualFeedback();
    case Lane::FreqShifterMix:
        return setOnAll(&ModulationEffects::freqShifter, FreqShifter::Mix, value);
    case Lane::FreqShifterShift:
        return setOnAll(&ModulationEffects::freqShifter, FreqShifter::Shift, value);
    case Lane::FreqShifterLeftDirection:
        return setOnAll(&ModulationEffects::freqShifter, FreqShifter::LeftDirection, value);
    case Lane::FreqShifterRightDirection:
        return setOnAll(&ModulationEffects::freqShifter, FreqShifter::RightDirection, value);
    case Lane::FilterDepth:
        return setOnAll(&ModulationEffects::filter, ModulatedFilter::Depth, value);
    case Lane::FilterResonance:
        return setOnAll(&ModulationEffects::filter, ModulatedFilter::Resonance, value);
    case Lane::FilterWidth:
        return setOnAll(&ModulationEffects::filter, ModulatedFilter::StereoPhase, value);
    case Lane::FilterCutoff:
        return setOnAll(&ModulationEffects::filter, ModulatedFilter::Cutoff, value);
    case Lane::ModernHertz:
    case Lane::AnalogueHertz:
    case Lane::DigitalHertz:
        return updateModulatorRates();
    case Lane::AnalogueDepth:
        return setDepth(LineKind::Bucket, value);
    case Lane::TapeWowFlutter:
        // The cube leaves fine control at the low end: 0.5 gives a depth of 0.125.
        return setDepth(LineKind::Tape, value * value * value);
    case Lane::DigitalDepth:
        return setDepth(LineKind::Digital, value);
    case Lane::TapeAge:
        return forEachLine([&](DelayLine& line) { line.setTapeAge(value); });
    case Lane::TapeSaturation:
        return forEachLine([&](DelayLine& line) { line.setTapeSaturation(value); });
    case Lane::DiffusionMovement:
        return setOnDiffusers(Diffuser::Movement, value);
    default:
        return;
    }
}

void DelayEngine::refreshSlowLanes(LaneMask moved)
{
    if (moved & laneBit(DiffusionSizeLane))
        setOnDiffusers(Diffuser::Size, slowLanes[DiffusionSizeLane]);
    if (moved & laneBit(ModernDepthLane))
        forEachLine([&](DelayLine& line) { line.setDepth(LineKind::Plain, slowLanes[ModernDepthLane]); });
}

void DelayEngine::updateModulatorRates() noexcept
{
    oscillator.setFrequency(lanes[Lane::ModernHertz], sampleRate);
    // The triangles serve more than one style, and styles other than Analogue get the digital
    // rate. After a change of style they keep the former rate until this runs again.
    for (TriangleLfo& triangle : triangles)
        triangle.setFrequency(lanes[style == DelayStyle::Analogue ? Lane::AnalogueHertz : Lane::DigitalHertz],
                              sampleRate);
}

// Switches a group's pattern on while a source is away from its rest value. The single group also
// needs it for ping-pong, so a change of routing has to come through here too. Groups already in
// the right state are skipped, which leaves their tap mix and feedback alone.
void DelayEngine::updatePatterns()
{
    for (const Group group : allGroups) {
        const bool needed = patternSources[group].any() || (group == SingleGroup && isPingPong());
        if (needed == groups[group].isPatternOn())
            continue;
        groups[group].setPatternOn(needed);
        lanes.set(groupLanes[group].tapMix, needed ? 1.0f : 0.0f);
        if (group == SingleGroup)
            updateRoutingGains();
        else
            updateDualFeedback();
    }
}

void DelayEngine::updateFeedback() noexcept
{
    updateRoutingGains();
    updateDualFeedback();
}

void DelayEngine::updateRoutingGains() noexcept
{
    // Ping-pong's first line swaps the channels, so the input enters on the side opposite to its first repeat. The
    // other routings take both channels as they come.
    switch (routing) {
    case Routing::PingPong:
        inputPans = stereo(0.0f, 1.0f);
        break;
    case Routing::PingPongReversed:
        inputPans = stereo(1.0f, 0.0f);
        break;
    default:
        inputPans = broadcast(1.0f);
    }
    // The group is told about ping-pong together with its feedback, so a new routing needs this
    // call even when the feedback stays the same.
    groups[SingleGroup].setFeedback(lanes[Lane::Feedback], isPingPong());
}

void DelayEngine::updateDualFeedback() noexcept
{
    const float feedback = lanes[Lane::Feedback];
    const bool separate = isOn(store.get(Index::SeparateDualFeedback));
    // With a feedback of 0.6 and a balance of 0.25 the shares are 1 and 0.5, giving 0.6 for A and
    // 0.3 for B. Separate feedbacks ignore both the common amount and the balance.
    const std::array<float, 2> shares = balanced(store.get(Index::FeedbackBalance));
    groups[GroupA].setFeedback(separate ? lanes[Lane::FeedbackA] : feedback * shares[0], false);
    groups[GroupB].setFeedback(separate ? lanes[Lane::FeedbackB] : feedback * shares[1], false);
}

// Decides which lines make up for the shifter's latency and whether times glide. Call it when the
// style, the modulation mode, the loop placement or the compensation flag changes.
void DelayEngine::updateTimeHandling()
{
    const bool pitchShifting = modulationMode == ModulationMode::PitchShifter;
    const bool shifterInLoop = isInLoop(ModulationMode::PitchShifter) || isInLoop(ModulationMode::MicroPitcher);
    compensation = Compensation::None;
    // A shifter in the loop delays each repeat, so all lines are shortened; one outside delays the
    // whole signal once, and shortening the first line is enough.
    if (compensateShifterLatency && (pitchShifting || modulationMode == ModulationMode::MicroPitcher))
        compensation = shifterInLoop ? Compensation::AllLines : Compensation::FirstLine;
    const bool clocked = style != DelayStyle::Modern && style != DelayStyle::Diffusion;
    // Modern and Diffusion take their times directly unless the pitch shifter is compensated. The
    // micro pitcher alone does not make them glide.
    glideTimes = clocked || (pitchShifting && compensateShifterLatency);
    // compensation and glideTimes must be settled by now: the targets include the latencies chosen
    // above, and the group times depend on both.
    for (const Group group : allGroups)
        updateGlideTargets(group);
    updateAllGroupTimes();
}

// With compensation in the loop, the first unit's latency goes to the first pass and the second
// unit's to the loop. An outer shifter has no share in the loop, so that part is 0.
DelayEngine::ShifterLatencies DelayEngine::latenciesOf(Group group) noexcept
{
    if (compensation == Compensation::FirstLine)
        return {outerEffects.pitchShifter.latencyMs(), 0.0};
    if (compensation == Compensation::AllLines)
        return {groups[group].getUnits()[0].latencyMs(), groups[group].getUnits()[1].latencyMs()};
    return {};
}

// Without compensation the two times follow the plain one, so that they set out from there when it begins.
GroupTimes DelayEngine::withLatencies(GroupTimes times, ShifterLatencies latencies) noexcept
{
    // A latency longer than the delay cannot be made up in full: 100 ms less 30 ms leaves 70 ms,
    // but 20 ms less 30 ms stops at 0. The plain time must not be negative, or the bounds of the
    // clamp would be reversed.
    times.compensatedFirstMs = std::clamp(times.timeMs - latencies.firstMs, 0.0, times.timeMs);
    times.compensatedLoopMs = std::clamp(times.timeMs - latencies.loopMs, 0.0, times.timeMs);
    return times;
}

void DelayEngine::updateGlideTargets(Group group) noexcept
{
    const GroupLanes& own = groupLanes[group];
    // Feel comes before shuffle in GroupTimes, the reverse of the order in the control table.
    // These are the lanes' present values, so refreshLanes calls this again as they move.
    const GroupTimes times{lanes[own.timeMs], lanes[own.feel], lanes[own.shuffle], lanes[Lane::StereoOffset]};
    // Kept so that followLatencies can tell when the targets have become outdated.
    glideLatencies[group] = latenciesOf(group);
    groups[group].getGlide().setTargets(withLatencies(times, glideLatencies[group]));
}

// A change of latency moves no lane, so refreshLanes would not notice it. Comparing with the
// latencies behind the present targets avoids rebuilding them when nothing has changed.
void DelayEngine::followLatencies(Group group) noexcept
{
    if (latenciesOf(group) != glideLatencies[group])
        updateGlideTargets(group);
}

void DelayEngine::updateGroupTimes(Group group) noexcept
{
    const GroupLanes& own = groupLanes[group];
    // Gliding times already contain the latencies through their targets. Otherwise the pending
    // lane values are used, so the group gets the times the lanes are heading for, and the
    // latencies are taken off here.
    GroupTimes times = glideTimes
                           ? groups[group].getGlide().current()
                           : withLatencies({lanes.pendingValue(own.timeMs), lanes.pendingValue(own.feel),
                                            lanes.pendingValue(own.shuffle), lanes.pendingValue(Lane::StereoOffset)},
                                           latenciesOf(group));
    // Applies to both sources above: the glide's targets still carry the offset, but the dual
    // groups and ping-pong must run without it.
    if (group != SingleGroup || isPingPong())
        times.offset = 0.0;
    groups[group].setTimes(times, compensation);
    // Comes after setTimes because the filter is worked out from the delays of the lines.
    if (style == DelayStyle::VintageDigital)
        updateDigitalOutputFilter();
}

void DelayEngine::updateAllGroupTimes() noexcept
{
    for (const Group group : allGroups)
        updateGroupTimes(group);
}

// The filter follows the clock of the first line; in dual mode, the slower of the two.
void DelayEngine::updateDigitalOutputFilter() noexcept
{
    const auto delaysOf = [this](Group group) { return groups[group].getLines()[0].getDelays(); };
    const Double2 slower = delaysOf(GroupA) > delaysOf(GroupB) ? delaysOf(GroupA) : delaysOf(GroupB);
    const DigitalQuality& quality = digitalQualities[digitalQuality];
    // The speed falls as the delay grows: doubling the delay halves it until the lower limit of
    // 0.05 is reached. The limits apply before the quality's scale, so the final cutoff lies
    // between 0.05 and 0.8 times that scale.
    const Stereo speeds = toStereo(quality.cellFactor * sampleRate / (isDual() ? slower : delaysOf(SingleGroup)));
    digitalOutputFilter.setNormalizedCutoff(clamped(speeds, 0.05f, 0.8f) * quality.outputFilterScale);
}

} // namespace KV::DSP
