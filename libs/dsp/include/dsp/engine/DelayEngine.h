#pragma once

#include <dsp/engine/Displays.h>
#include <dsp/engine/Ducker.h>
#include <dsp/engine/Lane.h>
#include <dsp/engine/LineGroup.h>
#include <dsp/engine/ParameterStore.h>
#include <dsp/engine/PeakMeter.h>
#include <dsp/engine/SwitchFades.h>
#include <dsp/lines/ModernSaturator.h>

#include <bitset>
#include <limits>

namespace KV::DSP {

/// The signal path of FXFDelay at one sample rate; another rate takes another engine. One thread at a time. Only the
/// constructor allocates.
///
/// DelayEngine.cpp holds the lifecycle and the audio, DelayEngineParameters.cpp what each parameter does, and
/// DelayEngineSwitches.cpp the changes that wait behind a fade.
class DelayEngine : public kv::memory::aligned_object<64> {
public:
    /// Starts out stopped and knowing none of the store's settings.
    DelayEngine(ParameterStore& parameterStore, Displays& sharedDisplays, float rate, int blockSize);
    DelayEngine(const DelayEngine&) = delete;
    DelayEngine& operator=(const DelayEngine&) = delete;

    /// Takes in what changed in the store: with ramps and fades while running, at once while stopped.
    void applyChanges();

    void start();
    /// Brings every ramp and switch to its end.
    void stop();
    bool isRunning() const noexcept { return running; }
    void reset();

    void process(const float* const* inputs, float* const* outputs, int frames) noexcept;
    void processControl();

private:
    enum SlowLane { DiffusionSizeLane, ModernDepthLane };
    enum PatternSource { ByShuffle, ByFeel, ByAccent, ByOffset };

    struct GroupLanes {
        std::size_t timeMs, shuffle, feel, tapMix;
    };
    static constexpr GroupLanes groupLanes[] = {
        {Lane::TimeMs, Lane::Shuffle, Lane::Feel, Lane::TapMix},
        {Lane::TimeMsA, Lane::ShuffleA, Lane::FeelA, Lane::TapMixA},
        {Lane::TimeMsB, Lane::ShuffleB, Lane::FeelB, Lane::TapMixB},
    };

    // Audio.
    /// The lanes and the fade as a frame uses them.
    struct FrameGains {
        float fade;
        float input;
        float networkInput;
        Stereo wetPan;
        float wet;
        /// The wet gains while the ducker gives 1.
        Stereo unduckedWet;
        Stereo dry;
        float width;
        Stereo output;
        /// Dual mode's pans and levels of the two groups.
        Stereo panA;
        Stereo panB;
        float levelA;
        float levelB;
    };

    struct SettingsInForce;
    struct PlainSettings;

    /// While the engine is steady, nothing ramps or fades in this block and the ducker rests.
    bool isSteady() const noexcept;
    FrameGains frameGains() const noexcept;
    template <bool Steady, class Settings>
    Stereo processFrame(Stereo frame, const FrameGains& gains, const Settings& settings) noexcept;
    Stereo limitOutput(Stereo frame) noexcept;
    void limitOutput(float* const* outputs, int frames) noexcept;
    void advanceSample() noexcept;
    void advanceDiffusionAmount() noexcept;
    template <class Settings>
    LineModulation nextModulation(const Settings& settings) noexcept;
    template <class Settings>
    Stereo networkInput(Stereo input, const FrameGains& gains, const Settings& settings) noexcept;
    template <class Settings>
    void advanceGroupTimes(Group group, const Settings& settings) noexcept;
    template <class Settings>
    Stereo runGroup(Group group, Stereo input, const LineModulation& modulation, float fade,
                    const Settings& settings) noexcept;
    template <bool Steady, class Settings>
    Stereo singleWet(Stereo input, const LineModulation& modulation, const FrameGains& gains,
                     const Settings& settings) noexcept;
    Stereo dualWet(Stereo input, const LineModulation& modulation, const FrameGains& gains) noexcept;
    Stereo pan(std::size_t leftLane) const noexcept { return stereo(lanes[leftLane], lanes[leftLane + 1]); }
    void finishRamps();
    void clearDelayState();
    void updateDisplays() noexcept;

    // Parameters. Each of the five takes the indices of its own and ignores the others.
    void applyMixing(Index index, float value);
    void applyTiming(Index index, float value);
    void applyEffectParameter(Index index, float value);
    void applyStyleParameter(Index index, float value);
    void applyChorusParameter(Index index);
    void setPan(std::size_t leftLane, float value) noexcept;
    void setBalance(std::size_t firstLane, float value) noexcept;
    void applyDelayTime(Group group);
    void applyPatternValue(Group group, PatternSource source, float value);
    void applyPitchShifterMode(float value);
    void applyMicroPitcherStyle(float value);
    void loadChorusParameters();
    template <class Effect>
    void setOnAll(Effect ModulationEffects::*effect, unsigned parameter, float value);
    void setOnDiffusers(Diffuser::Parameter parameter, float value);

    // What follows from the ramps and the settings.
    void refreshLanes(LaneMask moved);
    void refreshLane(std::size_t lane, float value);
    void refreshSlowLanes(LaneMask moved);
    void updateModulatorRates() noexcept;
    void updatePatterns();
    /// `updateRoutingGains` and `updateDualFeedback`.
    void updateFeedback() noexcept;
    /// The single group's loop gains and crossing of the channels, and the input's pans into ping-pong.
    void updateRoutingGains() noexcept;
    /// The loop gains of groups A and B: shares of "Feedback" by the balance, or their own.
    void updateDualFeedback() noexcept;
    void updateTimeHandling();
    void updateGroupTimes(Group group) noexcept;
    void updateAllGroupTimes() noexcept;
    /// The latencies of the shifters that shorten a group's lines, in milliseconds.
    struct ShifterLatencies {
        double firstMs = 0.0;
        double loopMs = 0.0;
        bool operator==(const ShifterLatencies&) const = default;
    };
    ShifterLatencies latenciesOf(Group group) noexcept;
    static GroupTimes withLatencies(GroupTimes times, ShifterLatencies latencies) noexcept;
    void updateGlideTargets(Group group) noexcept;
    /// `updateGlideTargets` with every sample while a shifter's latency counts, where only the latencies can have
    /// moved since the last one: everything else that the targets take in calls it as it changes.
    void followLatencies(Group group) noexcept;
    void updateDigitalOutputFilter() noexcept;

    // Switches.
    void applySwitchParameter(Index index);
    bool changesAnything(Switch change) const;
    void applySwitch(Switch change);
    Routing wantedRouting() const;
    void applyRouting();
    void applyStyle();
    void applyModulationMode();
    void applyDigitalQuality();
    void applyBucketType();
    void applyFeedbackLoopSwitches();
    void placeEffect() noexcept;

    bool isDual() const noexcept { return routing >= Routing::DualSerial; }
    bool isPingPong() const noexcept { return routing == Routing::PingPong || routing == Routing::PingPongReversed; }
    bool isInLoop(ModulationMode mode) const noexcept { return inLoop[static_cast<std::size_t>(mode)]; }

    template <class Call>
    void forEachLine(Call call)
    {
        for (LineGroup& group : groups)
            std::for_each(group.getLines().begin(), group.getLines().end(), call);
    }
    template <class Call>
    void forEachUnit(Call call)
    {
        for (LineGroup& group : groups)
            std::for_each(group.getUnits().begin(), group.getUnits().end(), call);
    }
    template <class Call>
    void forEachEffectSet(Call call)
    {
        call(outerEffects);
        forEachUnit([&](ModulationUnit& unit) { call(unit.getEffects()); });
    }

    ParameterStore& store;
    Displays& displays;
    const float sampleRate;
    bool running = false;

    // The settings in force, which lag behind the store's while a switch waits.
    Routing routing = Routing::Stereo;
    DelayStyle style = DelayStyle::Modern;
    ModulationMode modulationMode = ModulationMode::None;
    std::bitset<modulationModeCount> inLoop;
    bool modulateDryAndWet = false;
    int bucketType = 0;
    int digitalQuality = 0;
    /// What the outer effects do to the wet signal, to the dry one, and to their sum.
    ModulationMode wetEffect = ModulationMode::None;
    ModulationMode dryEffect = ModulationMode::None;
    ModulationMode mixEffect = ModulationMode::None;

    std::array<TimeMode, 3> timeModes{TimeMode::Free, TimeMode::Free, TimeMode::Free};
    /// By Group, the PatternSources that are off their neutral values.
    std::array<std::bitset<4>, 3> patternSources;
    bool compensateShifterLatency = false;
    Compensation compensation = Compensation::None;
    /// The lines follow the groups' TimeGlides instead of jumping to each new time.
    bool glideTimes = false;
    /// By Group, what the last `updateGlideTargets` took in; NaN, which equals nothing, before the first.
    static constexpr double unknownMs = std::numeric_limits<double>::quiet_NaN();
    std::array<ShifterLatencies, 3> glideLatencies{
        {{unknownMs, unknownMs}, {unknownMs, unknownMs}, {unknownMs, unknownMs}}};

    ParameterRampBank<Lane::Count> lanes;
    ParameterRampBank<2> slowLanes;
    ParameterRampBank<1> diffusionAmount;
    int diffusionCountdown = 0;
    OnePoleSmoother<float> saturationAmount;
    SwitchFades switches;

    QuadratureOscillator oscillator;
    std::array<TriangleLfo, 2> triangles;
    ModernSaturator saturator;
    Stereo inputPans = broadcast(1.0f);
    Ducker ducker;
    /// What a resting ducker was given last, for it to take in at the end of the block.
    float restingDuckerInput = 0.0f;
    StereoFilter digitalOutputFilter;
    Limiter outputLimiter;
    PeakMeter inputMeter;
    PeakMeter outputMeter;

    /// The single group and group A never run together, so they share theirs.
    std::array<std::vector<float>, 2> lineStorage;
    std::array<LineGroup, 3> groups;
    ModulationEffects outerEffects;
};

} // namespace KV::DSP
