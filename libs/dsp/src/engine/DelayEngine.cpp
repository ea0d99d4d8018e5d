#include <dsp/engine/DelayEngine.h>

namespace KV::DSP {
namespace {

/// While it ramps, the diffusers get their amount at every fifth sample.
constexpr int diffusionInterval = 5;

/// NaN or an overflow would stay in the filters and the loops for good, so what is no audio enters as silence.
Stereo usableInput(Stereo frame)
{
    return magnitude(frame) < 1e9f ? frame : Stereo{};
}

} // namespace

DelayEngine::DelayEngine(ParameterStore& parameterStore, Displays& sharedDisplays, float rate, int blockSize)
    : store(parameterStore),
      displays(sharedDisplays),
      sampleRate(rate),
      diffusionCountdown(diffusionInterval),
      switches(rate, blockSize),
      ducker(rate),
      inputMeter(rate),
      outputMeter(rate),
      lineStorage{std::vector<float>(LineGroup::storageSize(rate)), std::vector<float>(LineGroup::storageSize(rate))},
      groups{LineGroup(rate, blockSize, lineStorage[0]), LineGroup(rate, blockSize, lineStorage[0]),
             LineGroup(rate, blockSize, lineStorage[1])},
      outerEffects(rate, blockSize)
{
    lanes.setLength(RampLength::of(0.020000001f, rate, blockSize));
    diffusionAmount.setLength(RampLength::of(0.020000001f, rate, blockSize));
    slowLanes.setLength(RampLength::of(0.2f, rate, blockSize));
    saturationAmount.configure(coefficientFor95Percent(0.03, rate), 0.001);
    saturator.prepare(rate);
    digitalOutputFilter.setDamping(1.2f);
    prepareUnityLimiter(outputLimiter, rate, blockSize);

    lanes.set(Lane::NetworkInputGain, 1.0f);
    updatePatterns();
    finishRamps();
    clearDelayState();
}

void DelayEngine::applyChanges()
{
    if (store.hasChanges()) {
        store.takeChanges([this](Index index) {
            const float value = store.get(index);
            applyMixing(index, value);
            applyTiming(index, value);
            applyEffectParameter(index, value);
            applyChorusParameter(index);
            applyStyleParameter(index, value);
            applySwitchParameter(index);
        });
        if (!running)
            finishRamps();
    }
    if (const std::optional<double> position = store.takePosition()) {
        outerEffects.forEach([&](auto& effect) {
            if (effect.wantsPosition())
                effect.setPosition(*position, true);
        });
        forEachUnit([&](ModulationUnit& unit) {
            unit.getEffects().forEach([&](auto& effect) { effect.setPosition(*position, true); });
        });
    }
}

void DelayEngine::start()
{
    outerEffects.forEach([](FXPLUGIN::IDSPCore& effect) { effect.startProcessing(); });
    running = true;
}

void DelayEngine::stop()
{
    if (!std::exchange(running, false))
        return;
    outerEffects.forEach([](FXPLUGIN::IDSPCore& effect) { effect.stopProcessing(); });
    finishRamps();
}

void DelayEngine::finishRamps()
{
    switches.finish([this](Switch change) { applySwitch(change); });
    refreshLanes(lanes.snap());
    refreshSlowLanes(slowLanes.snap());
    if (diffusionAmount.snap())
        setOnDiffusers(Diffuser::Amount, diffusionAmount[0]);
    saturationAmount.snap();
    saturator.setAmount(saturationAmount.value());
    for (const Group group : allGroups) {
        updateGlideTargets(group);
        groups[group].getGlide().snap();
    }
    updateAllGroupTimes();
    updateDisplays();
}

void DelayEngine::reset()
{
    outerEffects.forEach([](FXPLUGIN::IDSPCore& effect) { effect.reset(); });
    saturator.clear();
    digitalOutputFilter.clear();
    clearDelayState();
    if (running)
        return;
    // The shifters' latencies have just changed, and with them the times at which the lines must start.
    finishRamps();
    forEachLine([](DelayLine& line) { line.reset(); });
}

void DelayEngine::clearDelayState()
{
    triangles[0].reset(0.0f);
    triangles[1].reset(1.0f);
    oscillator.reset();
    ducker.clear();
    updateAllGroupTimes();
    for (LineGroup& group : groups)
        group.clear();
    updateAllGroupTimes();
}

inline void DelayEngine::advanceDiffusionAmount() noexcept
{
    if (!diffusionAmount.step() || --diffusionCountdown > 0)
        return;
    diffusionCountdown = diffusionInterval;
    setOnDiffusers(Diffuser::Amount, diffusionAmount[0]);
}

[[gnu::always_inline]] inline void DelayEngine::advanceSample() noexcept
{
    if (const LaneMask moved = lanes.step())
        refreshLanes(moved);
    if (const LaneMask moved = slowLanes.step())
        refreshSlowLanes(moved);
    advanceDiffusionAmount();
    if (saturationAmount.step())
        saturator.setAmount(saturationAmount.value());
    switches.step([this](Switch change) { applySwitch(change); });
}

/// What a frame branches on, as the settings in force have it.
struct DelayEngine::SettingsInForce {
    const DelayEngine& engine;

    DelayStyle style() const noexcept { return engine.style; }
    bool dual() const noexcept { return engine.isDual(); }
    bool pingPong() const noexcept { return engine.isPingPong(); }
    bool followsLatency() const noexcept { return engine.compensation != Compensation::None; }
    float saturation() const noexcept { return engine.saturationAmount.value(); }
    ModulationMode wetEffect() const noexcept { return engine.wetEffect; }
    ModulationMode dryEffect() const noexcept { return engine.dryEffect; }
    ModulationMode mixEffect() const noexcept { return engine.mixEffect; }
};

/// The same for the plainest settings, which the compiler then knows: "Modern" in single mode, without ping-pong,
/// saturation, outer effect or a shifter's latency.
struct DelayEngine::PlainSettings {
    static constexpr DelayStyle style() noexcept { return DelayStyle::Modern; }
    static constexpr bool dual() noexcept { return false; }
    static constexpr bool pingPong() noexcept { return false; }
    static constexpr bool followsLatency() noexcept { return false; }
    static constexpr float saturation() noexcept { return 0.0f; }
    static constexpr ModulationMode wetEffect() noexcept { return ModulationMode::None; }
    static constexpr ModulationMode dryEffect() noexcept { return ModulationMode::None; }
    static constexpr ModulationMode mixEffect() noexcept { return ModulationMode::None; }

    static bool areInForce(const SettingsInForce& settings) noexcept
    {
        return settings.style() == style() && settings.dual() == dual() && settings.pingPong() == pingPong() &&
               settings.followsLatency() == followsLatency() && settings.saturation() == saturation() &&
               settings.wetEffect() == wetEffect() && settings.dryEffect() == dryEffect() &&
               settings.mixEffect() == mixEffect();
    }
};

template <class Settings>
inline LineModulation DelayEngine::nextModulation(const Settings& settings) noexcept
{
    const DelayStyle style = settings.style();
    if (style == DelayStyle::Analogue || style == DelayStyle::VintageDigital)
        return {triangles[0].step(), triangles[1].step()};
    if (style == DelayStyle::Modern)
        oscillator.step();
    return {oscillator.sine(), oscillator.cosine()};
}

inline DelayEngine::FrameGains DelayEngine::frameGains() const noexcept
{
    const bool dual = isDual();
    const float fade = switches.gain();
    return {
        .fade = fade,
        .input = lanes[Lane::InputGain],
        .networkInput = lanes[Lane::NetworkInputGain],
        .wetPan = pan(Lane::WetPan),
        .wet = lanes[Lane::WetGain],
        .unduckedWet = pan(Lane::WetPan) * lanes[Lane::WetGain],
        .dry = pan(dual ? Lane::DualDryPan : Lane::DryPan) * (fade * lanes[Lane::DryGain]),
        .width = lanes[dual ? Lane::DualWidth : Lane::Width],
        .output = broadcast(fade * lanes[Lane::OutputGain]),
        .panA = pan(Lane::PanA),
        .panB = pan(Lane::PanB),
        .levelA = lanes[Lane::LevelA],
        .levelB = lanes[Lane::LevelB],
    };
}

template <class Settings>
inline Stereo DelayEngine::networkInput(Stereo input, const FrameGains& gains, const Settings& settings) noexcept
{
    const DelayStyle style = settings.style();
    const float fade = gains.fade;
    const Stereo scaled = input * gains.networkInput;
    if (style == DelayStyle::Modern) {
        const float amount = settings.saturation();
        return (amount == 0.0f ? scaled : blend(scaled, saturator.process(scaled * fade), amount)) * fade;
    }
    const float boost = style == DelayStyle::TapeEcho ? 2.0f * lanes[Lane::TapeSaturation] + 1.0f : 1.0f;
    return scaled * (fade * fade * boost);
}

template <class Settings>
[[gnu::always_inline]] inline void DelayEngine::advanceGroupTimes(Group group, const Settings& settings) noexcept
{
    // A shifter's latency can change with every sample.
    if (settings.followsLatency())
        followLatencies(group);
    if (groups[group].getGlide().step() && glideTimes)
        updateGroupTimes(group);
}

template <class Settings>
[[gnu::always_inline]] inline Stereo DelayEngine::runGroup(Group group, Stereo input, const LineModulation& modulation,
                                                           float fade, const Settings& settings) noexcept
{
    advanceGroupTimes(group, settings);
    LineGroup& own = groups[group];
    return own.process(input, own.nextModulation(modulation), fade, lanes[groupLanes[group].tapMix]);
}

template <bool Steady, class Settings>
inline Stereo DelayEngine::singleWet(Stereo input, const LineModulation& modulation, const FrameGains& gains,
                                     const Settings& settings) noexcept
{
    const float fade = gains.fade;
    const Stereo mid = midOf(input);
    Stereo wetGains = gains.unduckedWet;
    if constexpr (Steady)
        restingDuckerInput = mid[Left];
    else
        wetGains = gains.wetPan * (ducker.nextGain(mid[Left]) * gains.wet);
    const Stereo repeats =
        runGroup(SingleGroup, settings.pingPong() ? mid * inputPans : input, modulation, fade, settings);
    groups[SingleGroup].writeThird();
    const Stereo wet = repeats * wetGains;
    return (settings.style() == DelayStyle::VintageDigital ? digitalOutputFilter.lowPass(wet) : wet) * fade;
}

// The second lines' reads lie a delay behind their writes, so even in series neither group's sample reaches them: both
// are read side by side before either group runs, once the times of both have moved on. Group A's sample touches
// nothing of group B's times.
inline Stereo DelayEngine::dualWet(Stereo input, const LineModulation& modulation, const FrameGains& gains) noexcept
{
    const SettingsInForce settings{*this};
    const float fade = gains.fade;
    LineGroup& groupA = groups[GroupA];
    LineGroup& groupB = groups[GroupB];
    advanceGroupTimes(GroupA, settings);
    advanceGroupTimes(GroupB, settings);
    const LineModulation modulationA = groupA.nextModulation(modulation);
    const LineModulation modulationB = groupB.nextModulation(modulation);
    const bool phased = LineGroup::canProcessInPhases(groupA, groupB);
    const bool loopsRead = !phased && LineGroup::canReadLoopsSideBySide(groupA, groupB);
    if (loopsRead)
        LineGroup::readLoopsSideBySide(groupA, modulationA, groupB, modulationB);
    const bool serial = routing == Routing::DualSerial;
    Stereo a;
    Stereo b;
    if (phased) {
        // All of both groups' reads first, the second lines' among them, then their four units, and the four lines'
        // writes together, whose chains can then overlap; group B's input is group A's output in serial routing, which
        // only its first line's write takes.
        const auto [unitInputsA, unitInputsB] =
            LineGroup::readForUnitsTogether(groupA, modulationA, groupB, modulationB, fade);
        const auto [unitOutputsA, unitOutputsB] =
            LineGroup::processUnitsTogether(groupA, unitInputsA, groupB, unitInputsB);
        a = groupA.outputAfterUnits(modulationA, lanes[Lane::TapMixA], unitOutputsA);
        b = groupB.outputAfterUnits(modulationB, lanes[Lane::TapMixB], unitOutputsB);
        LineGroup::writeAfterUnitsTogether(groupA, input, modulationA, unitOutputsA, groupB, serial ? a : input,
                                           modulationB, unitOutputsB);
    } else {
        a = groupA.process(input, modulationA, fade, lanes[Lane::TapMixA], loopsRead);
        b = groupB.process(serial ? a : input, modulationB, fade, lanes[Lane::TapMixB], loopsRead);
    }
    LineGroup::writeThirds(groupA, groupB);
    const Stereo wet = gains.wet * (a * gains.panA * gains.levelA + b * gains.panB * gains.levelB);
    return style == DelayStyle::VintageDigital ? digitalOutputFilter.lowPass(wet) : wet;
}

bool DelayEngine::isSteady() const noexcept
{
    return !lanes.isMoving() && !slowLanes.isMoving() && !diffusionAmount.isMoving() && !saturationAmount.isMoving() &&
           !switches.isFading() && ducker.isResting();
}

template <bool Steady, class Settings>
[[gnu::always_inline]] inline Stereo DelayEngine::processFrame(Stereo frame, const FrameGains& gains,
                                                               const Settings& settings) noexcept
{
    const auto through = [this](ModulationMode effect, Stereo signal) {
        return effect == ModulationMode::None ? signal : outerEffects.tick(effect, signal);
    };
    const LineModulation modulation = nextModulation(settings);
    const float fade = gains.fade;

    const Stereo input = usableInput(frame) * gains.input;
    inputMeter.follow(input);
    const Stereo send = networkInput(input, gains, settings);
    const Stereo wet =
        through(settings.wetEffect(), settings.dual() ? dualWet(send, modulation, gains)
                                                      : singleWet<Steady>(send, modulation, gains, settings));
    const Stereo dry = through(settings.dryEffect(), input * gains.dry);
    const Stereo mixed = through(settings.mixEffect(), (withWidth(wet, gains.width) + dry) * fade);

    return mixed * gains.output;
}

inline Stereo DelayEngine::limitOutput(Stereo frame) noexcept
{
    // Halved, so that the limiter sets in at +6 dB.
    const Stereo output = 2.0f * outputLimiter.tick(0.5f * frame);
    outputMeter.follow(output);
    return output;
}

// In a loop of its own the processor can work on several frames at once, and the limiter takes four at a time. While
// its gains hold, each turn takes the detector's levels of the next four frames and meters the previous four, which
// leaves the two chains of envelopes, the limiter's and the meter's, side by side with little else in their way.
inline void DelayEngine::limitOutput(float* const* outputs, int frames) noexcept
{
    const int fours = outputLimiter.holdsGains() ? frames / 4 : 0;
    const auto halved = [outputs](Channel channel, int four) { return 0.5f * load4(outputs[channel] + 4 * four); };
    const auto levelsAt = [&](int four) {
        return four < fours ? outputLimiter.levelsInDecibels(halved(Left, four), halved(Right, four)) : Float4{};
    };
    Float4 levelsDb = levelsAt(0);
    Float4 meteredLeft{};
    Float4 meteredRight{};
    for (int four = 0; four < fours; ++four) {
        Float4 left = halved(Left, four);
        Float4 right = halved(Right, four);
        const Float4 nextLevelsDb = levelsAt(four + 1);
        outputLimiter.tickFour(levelsDb, left, right);
        levelsDb = nextLevelsDb;
        if (four > 0)
            outputMeter.followFour(meteredLeft, meteredRight);
        meteredLeft = 2.0f * left;
        meteredRight = 2.0f * right;
        store4(outputs[Left] + 4 * four, meteredLeft);
        store4(outputs[Right] + 4 * four, meteredRight);
    }
    if (fours > 0)
        outputMeter.followFour(meteredLeft, meteredRight);
    float* const rest[] = {outputs[Left] + 4 * fours, outputs[Right] + 4 * fours};
    transformFrames(rest, rest, frames - 4 * fours, [this](Stereo frame) { return limitOutput(frame); });
}

// The frame, its advance and the group are always inlined into the loop over the block, which saves their calls.
// While the engine is steady its frames skip the advance, which would find nothing to move, and the ducker, which would
// give 1; the ducker takes in only the last input, which is all that shows. The gains are then read once for the block,
// and with the plainest settings the frames leave out the branches on them.
void DelayEngine::process(const float* const* inputs, float* const* outputs, int frames) noexcept
{
    if (isSteady()) {
        const FrameGains gains = frameGains();
        const auto steadyFrames = [&](const auto& settings) {
            transformFrames(inputs, outputs, frames,
                            [&](Stereo frame) { return processFrame<true>(frame, gains, settings); });
        };
        if (const SettingsInForce settings{*this}; PlainSettings::areInForce(settings))
            steadyFrames(PlainSettings{});
        else
            steadyFrames(settings);
        if (frames > 0 && !isDual())
            ducker.follow(restingDuckerInput);
    } else {
        transformFrames(inputs, outputs, frames, [this](Stereo frame) {
            advanceSample();
            return processFrame<false>(frame, frameGains(), SettingsInForce{*this});
        });
    }
    limitOutput(outputs, frames);
    updateDisplays();
}

void DelayEngine::processControl()
{
    for (LineGroup& group : groups)
        group.processControl();
    outerEffects.forEach([](auto& effect) { effect.processControl(); });
    // Refreshing at the end of a ramp matters in bypass, where control blocks pass without audio.
    refreshLanes(lanes.endBlock());
    refreshSlowLanes(slowLanes.endBlock());
    if (diffusionAmount.endBlock()) {
        diffusionCountdown = diffusionInterval;
        setOnDiffusers(Diffuser::Amount, diffusionAmount[0]);
    }
    outputLimiter.processControl();
    switches.endBlock();
}

void DelayEngine::updateDisplays() noexcept
{
    displays.show(Displays::InputLeft, inputMeter.level(Left));
    displays.show(Displays::InputRight, inputMeter.level(Right));
    displays.show(Displays::OutputLeft, outputMeter.level(Left));
    displays.show(Displays::OutputRight, outputMeter.level(Right));
    displays.show(Displays::DuckerOpen, ducker.isOpen() ? 1.0f : 0.0f);
    displays.show(Displays::DuckerGain, ducker.gain());

    const bool clocked = style == DelayStyle::Analogue || style == DelayStyle::VintageDigital;
    const float swing = clocked ? triangles[0].value() : style == DelayStyle::Modern ? oscillator.sine() : -1.0f;
    displays.show(Displays::StyleLamp, (swing + 1.0f) * 0.5f);

    const auto effectsFor = [this](ModulationMode mode) -> ModulationEffects& {
        return isInLoop(mode) ? groups[isDual() ? GroupA : SingleGroup].getUnits()[1].getEffects() : outerEffects;
    };
    const auto chorusLamp = [&](ModulationMode mode) {
        return effectsFor(mode).chorus.getParameter(ChorusFlangerTCSCF::Lamp);
    };
    displays.show(Displays::ChorusLamp, chorusLamp(ModulationMode::Chorus));
    displays.show(Displays::FlangerLamp, chorusLamp(ModulationMode::Flanger));
    displays.show(Displays::PhaserLamp, effectsFor(ModulationMode::Phaser).phaser.getParameter(StonedPhaser::Lamp));
    displays.show(Displays::FilterLamp, effectsFor(ModulationMode::Filter).filter.getParameter(ModulatedFilter::Lamp));
}

} // namespace KV::DSP
