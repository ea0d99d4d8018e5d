/*
 * Describes the plug-in's parameters as constant rows: id, name, kind, default, text function,
 * link to the engine and the modes in which the host sees the parameter. The audio part walks the
 * rows to create its parameters, then walks them again at each remapping to decide which are
 * exposed. The small functions before the table build the parts of a row. Row order is the order
 * of the host's slots, and some ids are looked up by their text in the audio part, so neither can
 * change freely.
 */
#include "ParameterTable.h"

#include <fxf/component/EffectValueAdaptors.h>
#include <product/FXFDelayZRDsp.h>
#include <product/ValueTexts.h>

namespace KV::FXFDELAYZR::COMP {
namespace {

using namespace FXF::COMP;
using Dsp = DSP::FXFDelayZR;
using KV::DSP::Index;
using enum DelayMode;
using enum ModulationMode;

// Leaves the step count at its default; `createParameter` treats 0 steps as continuous and reports
// 127 instead.
constexpr ParameterKind continuous{};
constexpr ParameterKind toggle{.isToggle = true};
// For MixLock: a preset that restored the lock could change whether its own Mix value is taken,
// because `isValueLocked` reads M6 while a preset loads.
constexpr ParameterKind toggleOutsidePresets{.isToggle = true, .isPresetRestorable = false};
// For values the engine produces itself, such as lamps and meters; a saved reading would say
// nothing about the next session.
constexpr ParameterKind display{.isPersistent = false};

// `steps` counts the choices, not the gaps between them, and has to match the enum behind the row:
// M42 has 8, like `modulationModeCount`. A value of 0.3 gives 0.3 * 8 = 2.4, so `choiceIndex`
// picks 2, Flanger.
constexpr ParameterKind stepped(unsigned steps)
{
    return {.steps = steps};
}

// Defaults are normalized floats even for switches. For D11, `choiceIndex` with 2 choices turns 0
// into Single, and 1 into 2, which is capped to the last index 1, Dual.
constexpr float off = 0.0f;
constexpr float on = 1.0f;
constexpr float zeroDecibels = 0.76240498f;

// Rows store a pointer to a function like this one, not an adaptor. That lets the table be
// constexpr, and each component gets adaptors of its own, made when `createParameter` calls the
// function. The index is a template argument because that call passes none.
template <Index index>
std::unique_ptr<ValueAdaptor<float>> sets()
{
    return std::make_unique<EffectValueChangeAdaptorIdx<Dsp>>(static_cast<unsigned>(index));
}

// The reading counterpart of `sets`, used by the display rows for the lamps and the ducker.
template <Index index>
std::unique_ptr<ValueAdaptor<float>> gets()
{
    return std::make_unique<EffectGetValueAdaptorIdx<Dsp>>(static_cast<unsigned>(index));
}

// For values where the engine may end up with something other than what was set. A note too long
// for the delay lines is shortened, and `onParameterChanged` then calls `refreshValue` on D12, D13
// or D14 to show the result, which needs a way to read back.
template <Index index>
std::unique_ptr<ValueAdaptor<float>> setsAndGets()
{
    return std::make_unique<EffectValueChangeAdaptorDoubleIdx<Dsp>>(static_cast<unsigned>(index));
}

template <auto setter>
std::unique_ptr<ValueAdaptor<bool>> callsSetter()
{
    return std::make_unique<EffectValueChangeAdaptor<bool, Dsp>>(setter);
}

// The two mono meters use this, because the product's class works their value out from left and
// right and it has no engine index of its own.
template <auto getter>
std::unique_ptr<ValueAdaptor<float>> callsGetter()
{
    return std::make_unique<EffectGetValueAdaptor<float, Dsp>>(getter);
}

// `T` follows the getter's return type and so decides between `addFloatParameter` and
// `addBoolParameter`. D11 is a toggle, yet `getTimeMode` returns float, so it becomes a float
// parameter and its mode is read as one. Rows such as F93 name functions instead of an index
// because `setFilterMode` scales the value first; the linked patterns need them so that the
// partner follows.
template <auto setter, auto getter, typename T = std::invoke_result_t<decltype(getter), const Dsp&>>
std::unique_ptr<ValueAdaptor<T>> callsBoth()
{
    return std::make_unique<EffectValueChangeAdaptorDouble<T, Dsp>>(setter, getter);
}

constexpr Exposure always{};
// An empty set of line modes matches neither Single nor Dual. The parameter is still created and
// can be found by id, but it takes no host slot.
constexpr Exposure never{.lines = 0};
// Rows marked `single` and `dual` share slots: slot 1 is D12 with a single line and D13 with two.
constexpr Exposure single{.lines = Exposure::bits(LineMode::Single)};
constexpr Exposure dual{.lines = Exposure::bits(LineMode::Dual)};
// Slot 34 has three claimants: L23 in single mode without ping-pong, D139 in single mode with it,
// and P38 in dual mode. `lines` is repeated from `single` because otherwise L23 or D139 would also
// show in dual mode and push the later slots along.
constexpr Exposure singleWithPingPong{.lines = single.lines, .pingPong = Exposure::bits(true)};
constexpr Exposure singleWithoutPingPong{.lines = single.lines, .pingPong = Exposure::bits(false)};

// The argument's type selects the overload: Modern restricts the delay style, Flanger the
// modulation effect. The fields not named stay open, so S71 is exposed with one line or two. Each
// style binds its own engine index, so setting Saturation for Modern leaves that of TapeEcho
// alone.
constexpr Exposure with(DelayMode style)
{
    return {.styles = Exposure::bits(style)};
}

// Takes several effects for placeholders that fill a slot which more than one effect leaves free.
// Slot 21 is F66, F96 or P105 for the effects with a loop switch, and D119 lists the other five,
// so 3 + 5 covers all 8. An effect missing from such a list would shift its later slots down by
// one, and one covered twice would shift them up.
constexpr Exposure with(std::same_as<ModulationMode> auto... effects)
{
    return {.modulations = Exposure::bits(effects...)};
}

// The complement covers every effect but one, so `with(Filter)` and `without(Filter)` split a slot
// between them: slot 23 is R89 for Filter and D121 otherwise. A newly added effect would fall
// under `without` by itself.
constexpr Exposure without(ModulationMode effect)
{
    return {.modulations = ~Exposure::bits(effect)};
}

/// Fills a slot that a mode leaves free.
constexpr ParameterRow placeholder(const char* id, Exposure exposed)
{
    // Each placeholder needs an id of its own, since parameters are found by id. The empty default
    // means `createParameters` sets none. With NoFx, seven of these, D115 to D121, fill slots 17
    // to 23, so the patterns start at slot 24 whatever the effect.
    return {id, "-", continuous, {}, dashText, callsSetter<&Dsp::setDummy>, exposed};
}

// The exposed rows take the host's slots in this order, and automation in saved projects relies on it. So the
// alternatives for a slot stand together, and exactly one of them is exposed at any time.
constexpr ParameterRow parameterRows[] = {
    // Slots 0 to 3: the delay times
    {"T15", "Time Mode", stepped(4), 1.0f, timeModeText, setsAndGets<Index::TimeMode>, single},
    {"T16", "Time Mode A", stepped(4), 1.0f, timeModeText, setsAndGets<Index::TimeModeA>, dual},
    {"D12", "Delay Time", continuous, 0.25f, delayTimeText, setsAndGets<Index::DelayTime>, single},
    {"D13", "Delay Time A", continuous, 0.25f, delayTimeAText, setsAndGets<Index::DelayTimeA>, dual},
    {"P9", "Ping Pong", toggle, off, onOffText, sets<Index::PingPong>, single},
    {"T17", "Time Mode B", stepped(4), 1.0f, timeModeText, setsAndGets<Index::TimeModeB>, dual},
    placeholder("D113", single),
    {"D14", "Delay Time B", continuous, 0.25f, delayTimeBText, setsAndGets<Index::DelayTimeB>, dual},

    // Slots 4 to 8
    {"M5", "Mix", continuous, 0.5f, mixText, sets<Index::Mix>, always},
    {"F7", "Feedback", continuous, 0.0f, feedbackText, sets<Index::Feedback>, always},
    {"I1", "In", continuous, zeroDecibels, levelText, sets<Index::InputLevel>, always},
    {"O2", "Out", continuous, zeroDecibels, levelText, sets<Index::OutputLevel>, always},
    {"M67", "Delay Mode", stepped(5), 0.0f, delayModeText, callsBoth<&Dsp::setStyle, &Dsp::getStyle>, always},

    // Slots 9 to 12: the delay style
    {"S71", "Saturation", continuous, 0.0f, saturationText, sets<Index::ModernSaturation>, with(Modern)},
    {"Q74", "BBD Type", stepped(4), 1.0f, bbdTypeText, sets<Index::BucketType>, with(Analogue)},
    {"S78", "Saturation", continuous, 0.0f, percentText, sets<Index::TapeSaturation>, with(TapeEcho)},
    {"Q81", "Quality", stepped(4), 1.0f, qualityText, sets<Index::DigitalQuality>, with(VintageDigital)},
    {"A84", "Amount", continuous, 0.5f, percentText, sets<Index::DiffusionAmount>, with(Diffusion)},
    {"R72", "Mod Rate", continuous, 0.0f, modRateText, sets<Index::ModernRate>, with(Modern)},
    {"R75", "Mod Rate", continuous, 0.0f, modRateText, sets<Index::AnalogueRate>, with(Analogue)},
    {"A77", "Tape Age", continuous, 0.0f, percentText, sets<Index::TapeAge>, with(TapeEcho)},
    {"R82", "Mod Rate", continuous, 0.0f, modRateText, sets<Index::DigitalRate>, with(VintageDigital)},
    {"S85", "Size", continuous, 0.5f, sizeText, sets<Index::DiffusionSize>, with(Diffusion)},
    {"D73", "Mod Depth", continuous, 0.0f, percentText, sets<Index::ModernDepth>, with(Modern)},
    {"D76", "Mod Depth", continuous, 0.0f, percentText, sets<Index::AnalogueDepth>, with(Analogue)},
    {"W79", "Wow & Flutter", continuous, 0.0f, percentText, sets<Index::TapeWowFlutter>, with(TapeEcho)},
    {"D83", "Mod Depth", continuous, 0.0f, percentText, sets<Index::DigitalDepth>, with(VintageDigital)},
    {"M86", "Movement", continuous, 0.5f, zeroToTenText, sets<Index::DiffusionMovement>, with(Diffusion)},
    {"S110", "Stereo Mod", toggle, on, monoStereoText, sets<Index::ModernStereoMod>, with(Modern)},
    {"S111", "Stereo Mod", toggle, on, monoStereoText, sets<Index::AnalogueStereoMod>, with(Analogue)},
    {"W80", "Noise", toggle, off, onOffText, sets<Index::TapeNoise>, with(TapeEcho)},
    {"S112", "Stereo Mod", toggle, on, monoStereoText, sets<Index::DigitalStereoMod>, with(VintageDigital)},
    {"D87", "Dense", toggle, on, onOffText, sets<Index::DiffusionDense>, with(Diffusion)},

    // Slots 13 to 16
    placeholder("D114", always),
    {"L3", "LoCut", continuous, 0.0f, loCutText, sets<Index::LowCut>, always},
    {"H4", "HiCut", continuous, 1.0f, hiCutText, sets<Index::HighCut>, always},
    {"M42", "Modulation Mode", stepped(8), 0.0f, modulationModeText,
     callsBoth<&Dsp::setModulationMode, &Dsp::getModulationMode>, always},

    // Slots 17 to 23: the modulation effect
    placeholder("D115", with(NoFx)),
    {"D55", "Ph Depth", continuous, 0.5f, zeroToTenText, sets<Index::PhaserDepth>, with(Phaser)},
    {"D49", "Fl Depth", continuous, 0.5f, percentText, sets<Index::FlangerDepth>, with(Flanger)},
    {"M43", "Ch Mix", continuous, 0.5f, percentText, sets<Index::ChorusMix>, with(Chorus)},
    {"S64", "FS Shift", continuous, 0.01f, freqShiftText, sets<Index::FreqShifterShift>, with(FreqShifter)},
    {"C94", "Flt Cutoff", continuous, 0.5f, filterCutoffText, sets<Index::FilterCutoff>, with(Filter)},
    {"M100", "PS Mix", continuous, 1.0f, percentText, sets<Index::PitchShifterMix>, with(PitchShifter)},
    {"M106", "MP Mix", continuous, 1.0f, percentText, sets<Index::MicroPitcherMix>, with(MicroPitcher)},
    placeholder("D116", with(NoFx)),
    {"P56", "Ph Fbk", stepped(6), 0.5f, phaserFeedbackText, sets<Index::PhaserFeedback>, with(Phaser)},
    {"F50", "Fl Fbk", continuous, 0.5f, percentText, sets<Index::FlangerFeedback>, with(Flanger)},
    {"D44", "Ch Depth", continuous, 0.5f, percentText, sets<Index::ChorusDepth>, with(Chorus)},
    {"M65", "FS Mode", stepped(5), 0.0f, freqShifterModeText, setsAndGets<Index::FreqShifterMode>, with(FreqShifter)},
    {"D88", "Flt Depth", continuous, 0.5f, zeroToTenText, sets<Index::FilterDepth>, with(Filter)},
    {"S103", "Link L/R", toggle, off, onOffText, callsSetter<&Dsp::setPitchShifterShiftLink>, with(PitchShifter)},
    {"M107", "MP Style", stepped(3), 0.5f, microPitcherStyleText, sets<Index::MicroPitcherStyle>, with(MicroPitcher)},
    placeholder("D117", with(NoFx, MicroPitcher)),
    {"S58", "Ph Sync", toggle, off, onOffText, sets<Index::PhaserSync>, with(Phaser)},
    {"S52", "Fl Sync", toggle, off, onOffText, sets<Index::FlangerSync>, with(Flanger)},
    {"S46", "Ch Sync", toggle, off, onOffText, sets<Index::ChorusSync>, with(Chorus)},
    {"M63", "FS Mix", continuous, 1.0f, mixText, sets<Index::FreqShifterMix>, with(FreqShifter)},
    {"S95", "Flt Sync", toggle, off, onOffText, sets<Index::FilterSync>, with(Filter)},
    {"S101", "PS Shift L", continuous, 0.5f, semitoneText,
     callsBoth<&Dsp::setPitchShifterShiftLeft, &Dsp::getPitchShifterShiftLeft>, with(PitchShifter)},
    placeholder("D118", with(NoFx, FreqShifter, MicroPitcher)),
    {"R57", "Ph Rate", continuous, 0.5f, phaserRateText, setsAndGets<Index::PhaserRate>, with(Phaser)},
    {"R51", "Fl Rate", continuous, 0.5f, chorusFlangerRateText<Index::FlangerRate>, setsAndGets<Index::FlangerRate>,
     with(Flanger)},
    {"R45", "Ch Rate", continuous, 0.5f, chorusFlangerRateText<Index::ChorusRate>, setsAndGets<Index::ChorusRate>,
     with(Chorus)},
    {"R90", "Flt Rate", continuous, 0.5f, filterRateText, setsAndGets<Index::FilterRate>, with(Filter)},
    {"S102", "PS Shift R", continuous, 0.5f, semitoneText,
     callsBoth<&Dsp::setPitchShifterShiftRight, &Dsp::getPitchShifterShiftRight>, with(PitchShifter)},
    placeholder("D119", with(NoFx, Phaser, Flanger, Chorus, MicroPitcher)),
    {"F66", "Fbk Loop", toggle, on, onOffText, sets<Index::FreqShifterInLoop>, with(FreqShifter)},
    {"F96", "Fbk Loop", toggle, on, onOffText, sets<Index::FilterInLoop>, with(Filter)},
    {"P105", "Fbk Loop", toggle, off, onOffText, sets<Index::PitchShifterInLoop>, with(PitchShifter)},
    placeholder("D120", with(NoFx, FreqShifter, MicroPitcher)),
    {"W60", "Ph Stereo Width", continuous, 0.5f, percentText, sets<Index::PhaserWidth>, with(Phaser)},
    {"W54", "Fl Stereo Width", continuous, 0.5f, percentText, sets<Index::FlangerWidth>, with(Flanger)},
    {"W48", "Ch Stereo Width", continuous, 0.5f, percentText, sets<Index::ChorusWidth>, with(Chorus)},
    {"F93", "Flt Mode", stepped(5), 0.0f, filterModeText, callsBoth<&Dsp::setFilterMode, &Dsp::getFilterMode>,
     with(Filter)},
    {"M104", "PS Mode", stepped(3), 0.0f, pitchShifterModeText, sets<Index::PitchShifterMode>, with(PitchShifter)},
    placeholder("D121", without(Filter)),
    {"R89", "Flt Reso", continuous, 0.0f, percentText, sets<Index::FilterResonance>, with(Filter)},

    // Slots 24 to 31: the patterns
    {"S18", "Shuffle", continuous, 0.0f, percentText, sets<Index::Shuffle>, single},
    {"F19", "Feel", continuous, 0.5f, feelText, sets<Index::Feel>, single},
    {"A20", "Accent", continuous, 0.5f, accentText, sets<Index::Accent>, single},
    placeholder("D122", single),
    placeholder("D123", single),
    placeholder("D124", single),
    placeholder("D125", single),
    placeholder("D126", single),
    {"A61", "Pt Link A/B", toggle, on, onOffText, callsBoth<&Dsp::setDualABPatternLink, &Dsp::getDualABPatternLink>,
     dual},
    {"B62",
     "Pt Link B/A",
     toggle,
     {},
     onOffText,
     callsBoth<&Dsp::setDualBAPatternLink, &Dsp::getDualBAPatternLink>,
     dual},
    {"S28", "Shuffle A", continuous, 0.0f, percentText, callsBoth<&Dsp::setShuffleDualA, &Dsp::getShuffleDualA>, dual},
    {"S31", "Shuffle B", continuous, 0.0f, percentText, callsBoth<&Dsp::setShuffleDualB, &Dsp::getShuffleDualB>, dual},
    {"F29", "Feel A", continuous, 0.5f, feelText, callsBoth<&Dsp::setFeelDualA, &Dsp::getFeelDualA>, dual},
    {"F32", "Feel B", continuous, 0.5f, feelText, callsBoth<&Dsp::setFeelDualB, &Dsp::getFeelDualB>, dual},
    {"A30", "Accent A ", continuous, 0.5f, accentText, callsBoth<&Dsp::setAccentDualA, &Dsp::getAccentDualA>, dual},
    {"A33", "Accent B", continuous, 0.5f, accentText, callsBoth<&Dsp::setAccentDualB, &Dsp::getAccentDualB>, dual},

    // Slots 32 to 35: the stereo image
    {"P21", "Pan dry", continuous, 0.5f, panText, sets<Index::PanDry>, single},
    {"P36", "Pan dry", continuous, 0.5f, panText, sets<Index::PanDryDual>, dual},
    {"P22", "Pan wet", continuous, 0.5f, panText, sets<Index::PanWet>, single},
    {"P37", "Pan A", continuous, 0.5f, panText, sets<Index::PanA>, dual},
    {"L23", "L/R Offset", continuous, 0.0f, offsetText, sets<Index::StereoOffset>, singleWithoutPingPong},
    placeholder("D139", singleWithPingPong),
    {"P38", "Pan B", continuous, 0.5f, panText, sets<Index::PanB>, dual},
    {"W24", "Width", continuous, 0.5f, widthText, sets<Index::Width>, single},
    {"W39", "Width", continuous, 0.5f, widthText, sets<Index::WidthDual>, dual},

    // Slots 36 to 47: the routing
    placeholder("D127", always),
    placeholder("D128", always),
    placeholder("D129", always),
    placeholder("D130", always),
    {"D11", "Single/Dual Mode", toggle, off, singleDualText, callsBoth<&Dsp::setTimeMode, &Dsp::getTimeMode>, always},
    {"D68", "Routing", toggle, off, onOffText, sets<Index::ModulationRouting>, always},
    {"P10", "PP Reverse", toggle, off, onOffText, sets<Index::PingPongReverse>, single},
    {"P8", "Ser/Par", toggle, off, serialParallelText, sets<Index::SerialParallel>, dual},
    placeholder("D131", always),
    placeholder("D132", always),
    placeholder("D133", always),
    placeholder("D134", always),
    placeholder("D135", always),

    // Slots 48 to 50: the ducker, or the balance of A and B
    {"D25", "Ducker Sens", continuous, 0.5f, percentText, sets<Index::DuckerSensitivity>, single},
    {"L34", "Lvl Balance", continuous, 0.5f, balanceText, sets<Index::LevelBalance>, dual},
    {"D26", "Ducker Amnt", continuous, 0.0f, duckerAmountText, sets<Index::DuckerAmount>, single},
    {"F35", "Feedback Balance", continuous, 0.5f, balanceText, sets<Index::FeedbackBalance>, dual},
    {"D27", "Ducker Rls", continuous, 0.5f, percentText, sets<Index::DuckerRelease>, single},
    placeholder("D136", dual),

    // Slots 51 to 55
    placeholder("D137", always),
    {"W92", "Flt Stereo Width", continuous, 0.5f, percentText, sets<Index::FilterWidth>, with(Filter)},
    placeholder("D138", without(Filter)),
    {"M6", "MixLock", toggleOutsidePresets, off, onOffText, callsSetter<&Dsp::setMixLock>, always},
    {"E69", "Host Sync", toggle, on, onOffText, sets<Index::HostSync>, always},
    {"I70", "Bpm", continuous, 0.5f, bpmText, sets<Index::ManualTempo>, always},

    // Displays
    {"D40", "Ducker State", display, {}, plainValueText, gets<Index::DuckerState>, never},
    {"D41", "Ducker Gain", display, {}, duckerGainText, gets<Index::DuckerReduction>, never},
    {"R97", "Modern Rate LED", display, {}, plainValueText, gets<Index::ModernLamp>, never},
    {"R98", "Analogue Rate LED", display, {}, plainValueText, gets<Index::AnalogueLamp>, never},
    {"R99", "Vintage Digital Rate LED", display, {}, plainValueText, gets<Index::DigitalLamp>, never},
    {"R91", "Flt Rate LED", display, 0.0f, plainValueText, gets<Index::FilterLamp>, never},
    {"R59", "Ph Rate LED", display, 0.0f, plainValueText, gets<Index::PhaserLamp>, never},
    {"R47", "Ch Rate LED", display, 0.0f, plainValueText, gets<Index::ChorusLamp>, never},
    {"R53", "Fl Rate LED", display, 0.5f, plainValueText, gets<Index::FlangerLamp>, never},
    {"I108", "Input Level Mono", display, {}, plainValueText, callsGetter<&Dsp::getInputMeterMono>, never},
    {"O109", "Output Level Mono", display, {}, plainValueText, callsGetter<&Dsp::getOutputMeterMono>, never},
};

} // namespace

// The order serves a second purpose: `createParameters` and `mapHostParameters` pair row `i` with
// `getParameters()[i]`, so one parameter must be created for each row, in this order, hidden
// displays included.
std::span<const ParameterRow> parameterTable()
{
    return parameterRows;
}

} // namespace KV::FXFDELAYZR::COMP
