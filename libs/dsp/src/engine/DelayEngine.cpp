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

inline void DelayEngine::advanceSample() noexcept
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

inline LineModulation DelayEngine::nextModulation() noexcept
{
    if (style == DelayStyle::Analogue || style == DelayStyle::VintageDigital)
        return {triangles[0].step(), triangles[1].step()};
    if (style == DelayStyle::Modern)
        oscillator.step();
    return {oscillator.sine(), oscillator.cosine()};
}

inline Stereo DelayEngine::networkInput(Stereo input, float fade) noexcept
{
    const Stereo scaled = input * lanes[Lane::NetworkInputGain];
    if (style == DelayStyle::Modern) {
        const float amount = saturationAmount.value();
        return (amount == 0.0f ? scaled : blend(scaled, saturator.process(scaled * fade), amount)) * fade;
    }
    const float boost = style == DelayStyle::TapeEcho ? 2.0f * lanes[Lane::TapeSaturation] + 1.0f : 1.0f;
    return scaled * (fade * fade * boost);
}

inline Stereo DelayEngine::runGroup(Group group, Stereo input, const LineModulation& modulation, float fade) noexcept
{
    // A shifter's latency changes with every sample.
    if (compensation != Compensation::None)
        updateGlideTargets(group);
    if (groups[group].getGlide().step() && glideTimes)
        updateGroupTimes(group);
    return groups[group].process(input, modulation, fade, lanes[groupLanes[group].tapMix]);
}

inline Stereo DelayEngine::singleWet(Stereo input, const LineModulation& modulation, float fade) noexcept
{
    const Stereo mid = midOf(input);
    const float duckGain = ducker.nextGain(mid[Left]);
    const Stereo repeats = runGroup(SingleGroup, isPingPong() ? mid * inputPans : input, modulation, fade);
    groups[SingleGroup].writeThird();
    const Stereo wet = repeats * (pan(Lane::WetPan) * (duckGain * lanes[Lane::WetGain]));
    return (style == DelayStyle::VintageDigital ? digitalOutputFilter.lowPass(wet) : wet) * fade;
}

inline Stereo DelayEngine::dualWet(Stereo input, const LineModulation& modulation, float fade) noexcept
{
    const Stereo a = runGroup(GroupA, input, modulation, fade);
    const Stereo b = runGroup(GroupB, routing == Routing::DualSerial ? a : input, modulation, fade);
    LineGroup::writeThirds(groups[GroupA], groups[GroupB]);
    const Stereo wet =
        lanes[Lane::WetGain] * (a * pan(Lane::PanA) * lanes[Lane::LevelA] + b * pan(Lane::PanB) * lanes[Lane::LevelB]);
    return style == DelayStyle::VintageDigital ? digitalOutputFilter.lowPass(wet) : wet;
}

inline Stereo DelayEngine::processFrame(Stereo frame) noexcept
{
    const auto through = [this](ModulationMode effect, Stereo signal) {
        return effect == ModulationMode::None ? signal : outerEffects.tick(effect, signal);
    };
    advanceSample();
    const LineModulation modulation = nextModulation();
    const float fade = switches.gain();
    const bool dual = isDual();

    const Stereo input = usableInput(frame) * lanes[Lane::InputGain];
    inputMeter.follow(input);
    const Stereo send = networkInput(input, fade);
    const Stereo wet = through(wetEffect, dual ? dualWet(send, modulation, fade) : singleWet(send, modulation, fade));
    const Stereo dryGains = pan(dual ? Lane::DualDryPan : Lane::DryPan) * (fade * lanes[Lane::DryGain]);
    const Stereo dry = through(dryEffect, input * dryGains);
    const Stereo mixed = through(mixEffect, (withWidth(wet, lanes[dual ? Lane::DualWidth : Lane::Width]) + dry) * fade);

    return mixed * (fade * lanes[Lane::OutputGain]);
}

inline Stereo DelayEngine::limitOutput(Stereo frame) noexcept
{
    // Halved, so that the limiter sets in at +6 dB.
    const Stereo output = 2.0f * outputLimiter.tick(0.5f * frame);
    outputMeter.follow(output);
    return output;
}

// In a loop of its own the processor can work on several frames at once, and the limiter takes four at a time.
inline void DelayEngine::limitOutput(float* const* outputs, int frames) noexcept
{
    int first = 0;
    for (; first + 4 <= frames; first += 4) {
        float* const left = outputs[Left] + first;
        float* const right = outputs[Right] + first;
        Float4 limitedLeft = 0.5f * load4(left);
        Float4 limitedRight = 0.5f * load4(right);
        outputLimiter.tickFour(limitedLeft, limitedRight);
        limitedLeft = 2.0f * limitedLeft;
        limitedRight = 2.0f * limitedRight;
        store4(left, limitedLeft);
        store4(right, limitedRight);
        for (int frame = 0; frame < 4; ++frame)
            outputMeter.follow(stereo(limitedLeft[frame], limitedRight[frame]));
    }
    float* const rest[] = {outputs[Left] + first, outputs[Right] + first};
    transformFrames(rest, rest, frames - first, [this](Stereo frame) { return limitOutput(frame); });
}

void DelayEngine::process(const float* const* inputs, float* const* outputs, int frames) noexcept
{
    transformFrames(inputs, outputs, frames, [this](Stereo frame) { return processFrame(frame); });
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
        return effectsFor(mode).choruses[Left].getParameter(ChorusFlangerTCSCF::Lamp);
    };
    displays.show(Displays::ChorusLamp, chorusLamp(ModulationMode::Chorus));
    displays.show(Displays::FlangerLamp, chorusLamp(ModulationMode::Flanger));
    displays.show(Displays::PhaserLamp, effectsFor(ModulationMode::Phaser).phaser.getParameter(StonedPhaser::Lamp));
    displays.show(Displays::FilterLamp, effectsFor(ModulationMode::Filter).filter.getParameter(ModulatedFilter::Lamp));
}

} // namespace KV::DSP
