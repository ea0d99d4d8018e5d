/*
 * Turns normalized parameter values into the words and numbers a user reads. Public formatters
 * mostly write into a string passed by the caller: discrete ones hand a word list to choice,
 * two-sided ones go through centred, and others scale the value in place. Some texts depend on
 * more than the value, such as the time mode or the tempo. These reach the component's engine
 * through engineOf and leave the caller's string as it was when there is none.
 */
#include <product/ValueTexts.h>

#include <dsp/primitives/LevelTable.h>
#include <fxf/component/Component.h>
#include <product/FXFDelayZRDsp.h>
#include <product/Modes.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace KV::FXFDELAYZR::COMP {
namespace {

using FXF::COMP::Component;
using KV::DSP::FXFDelay;
using KV::DSP::Index;

// One half is exact in binary, so comparing a value with it by == finds a control that stands
// exactly at its midpoint.
constexpr float centre = 0.5f;
constexpr const char* errorText = "Error";
constexpr const char* fastestRateText = "10.0 Hz";

// Picks a word by position, so each list must keep the order of the values it names, and its
// length decides how the range is divided. A negative value or a NaN fails the comparison and
// gives the error text without an index being worked out.
const char* choice(float value, std::initializer_list<const char*> words)
{
    return value >= 0.0f ? words.begin()[choiceIndex(value, words.size())] : errorText;
}

std::string centred(float value, const char* below, const char* atCentre, const char* above)
{
    if (value == centre)
        return atCentre;
    // The distance from the midpoint becomes a percentage of the half range: 0.25 reads 50% with
    // the lower word, and either end reads 100%.
    return fmt::format("{:3.0f}% {}", std::abs(value - centre) * 200.0f, value < centre ? below : above);
}

const char* noteName(float value)
{
    constexpr const char* names[] = {"1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1"};
    constexpr float noteWidth = 1.0f / std::size(names);
    // With eight names a note is 0.125 wide. Values down to just above -0.125 still reach
    // choiceIndex, whereas anything lower, anything above 1 and a NaN give the error text.
    return value > -noteWidth && value <= 1.0f ? names[choiceIndex(value, std::size(names))] : errorText;
}

// Returns null without a component or its audio part, so callers test the result first. The
// downcast is unchecked: the component's effect has to be an FXFDelayZR.
const FXFDelay* engineOf(const Component* component)
{
    if (!component || !component->getAudio())
        return nullptr;
    return &static_cast<const DSP::FXFDelayZR&>(component->getAudio()->getEffect()).getCore();
}

} // namespace

std::string modulationName(float value)
{
    return choice(value,
                  {"No FX", "Phaser", "Flanger", "Chorus", "Freq Shifter", "Filter", "Pitch Shifter", "Micro Pitcher"});
}

std::string noteOrMillisecondsText(float timeMode, float value)
{
    switch (static_cast<TimeMode>(choiceIndex(timeMode, timeModeCount))) {
    case TimeMode::Milliseconds:
        // The range spans two seconds, so 0.25 reads 500 ms.
        return fmt::format("{:4.0f} ms", 2000.0f * value);
    case TimeMode::Dotted:
        return std::string(noteName(value)) + '.';
    case TimeMode::Triplets:
        return std::string(noteName(value)) + 'T';
    case TimeMode::Straight:
        // Straight notes take the bare name after the switch, as would a mode that has no case
        // here.
        break;
    }
    return noteName(value);
}

void timeModeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Straight", "Dotted", "Triplets", "Milliseconds"});
}

void delayModeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Modern", "Analogue", "Tape Echo", "Vintage Digital", "Diffusion"});
}

void modulationModeText(float value, std::string& text, const Component*)
{
    text = modulationName(value);
}

void bbdTypeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Grunge", "Dark", "Warm", "Clean"});
}

void qualityText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Crunch", "Low", "Medium", "High"});
}

void freqShifterModeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Up", "Down", "UpDown", "DownUp", "RingMod"});
}

void filterModeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"LP", "HP", "BP", "Peak", "Notch"});
}

void pitchShifterModeText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Smooth", "Tight", "Drums"});
}

void microPitcherStyleText(float value, std::string& text, const Component*)
{
    text = choice(value, {"Style 1", "Style 2", "Style 3"});
}

void onOffText(float value, std::string& text, const Component*)
{
    text = value >= centre ? "On" : "Off";
}

void singleDualText(float value, std::string& text, const Component*)
{
    text = value >= centre ? "Dual" : "Single";
}

void serialParallelText(float value, std::string& text, const Component*)
{
    text = value >= centre ? "Parallel" : "Serial";
}

void monoStereoText(float value, std::string& text, const Component*)
{
    text = value >= centre ? "Stereo" : "Mono";
}

void dashText(float, std::string& text, const Component*)
{
    text = "-";
}

void mixText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:3.0f}% / {:3.0f}%", (1.0 - value) * 100.0, value * 100.0);
}

void feedbackText(float value, std::string& text, const Component*)
{
    // The scale goes past 100: 0.5 reads 60.0 % and the top reads 120.0 %.
    text = fmt::format("{:3.1f} %", 120.0f * value);
}

void percentText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:4.1f} %", 100.0f * value);
}

void zeroToTenText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:2.2f}", 10.0f * value);
}

void sizeText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:2.2f}", 9.0f * value + 1.0f);
}

void plainValueText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:3.2f}", value);
}

void duckerAmountText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:2.1f} dB", 60.0f * value);
}

void offsetText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:2.1f} ms", 25.0f * value);
}

void saturationText(float value, std::string& text, const Component*)
{
    text = value == 0.0f ? "Off" : fmt::format("{:2.2f}", 10.0f * value);
}

void widthText(float value, std::string& text, const Component*)
{
    // Both words need an exact match. A value of 0.499 is still a number and rounds to 100%, while
    // 1 reads 200%.
    if (value == 0.0f)
        text = "Mono";
    else if (value == centre)
        text = "Stereo";
    else
        text = fmt::format("{:3.0f}%", 200.0f * value);
}

void loCutText(float value, std::string& text, const Component*)
{
    // The scale is exponential: 0.5 reads 100 Hz and 1 reads 1000 Hz. The bottom, where the
    // formula would give 10 Hz, reads Off instead.
    text = value == 0.0f ? "Off" : fmt::format("{:4.0f} Hz", std::pow(10.0f, 2.0f * value + 1.0f));
}

void hiCutText(float value, std::string& text, const Component*)
{
    text = value == 1.0f ? "Off" : fmt::format("{:4.0f} Hz", 19800.0 * value + 200.0);
}

void freqShiftText(float value, std::string& text, const Component*)
{
    // Two slopes meet at 10 Hz in the middle: the lower half covers 0 to 10 Hz finely, the upper
    // half climbs to 1000 Hz. Changing one slope alone would make the text jump at 0.5.
    text = value < centre ? fmt::format("{:2.2f} Hz", 20.0f * value)
                          : fmt::format("{:4.1f} Hz", (value - centre) * 1980.0f + 10.0f);
}

void phaserFeedbackText(float value, std::string& text, const Component*)
{
    // Six equal steps are numbered 0 to 5. Without the cap the very top, 6 * 1, would read 6.
    text = fmt::format("{:.0f}", std::min(std::floor(6.0f * value), 5.0f));
}

void semitoneText(float value, std::string& text, const Component*)
{
    // Rounds down to whole semitones: 0 gives -12, 0.5 gives 0 and 0.75 gives +6. Only the very
    // top reaches +12.
    const float semitones = std::floor(24.0f * value) - 12.0f;
    text = semitones > 0.0f ? fmt::format("{:+2.0f}", semitones) : fmt::format("{:2.0f}", semitones);
}

void accentText(float value, std::string& text, const Component*)
{
    text = centred(value, "onbeat", "none", "offbeat");
}

void feelText(float value, std::string& text, const Component*)
{
    text = centred(value, "Rush", "on beat", "Lag");
}

void balanceText(float value, std::string& text, const Component*)
{
    text = centred(value, "A", "even", "B");
}

void panText(float value, std::string& text, const Component*)
{
    // The midpoint counts as right here, but the next test replaces it with its own word before
    // the side is used.
    const char* side = value >= centre ? "Right" : "Left";
    if (value == centre)
        text = "Center";
    else if (value == 0.0f || value == 1.0f)
        text = side;
    else
        text = fmt::format("{:3.0f} % {}", std::abs(200.0f * value - 100.0), side);
}

void levelText(float value, std::string& text, const Component*)
{
    const float gain = (KV::DSP::levelTable.at(499.9804f * value + 819.609f) - 0.012345679f) * 1.0031108f;
    // The threshold keeps log10 away from a gain of zero or below. The lowest level shown as a
    // number is therefore -100 dB.
    text = gain >= 0.00001f ? fmt::format("{:3.1f}dB", 20.0f * std::log10(gain)) : "-Inf dB";
}

void filterCutoffText(float value, std::string& text, const Component*)
{
    text = fmt::format("{:3.0f} Hz", KV::DSP::levelTable.at(600.0f * value + 1456.8816f));
}

void modRateText(float value, std::string& text, const Component*)
{
    // The position is worked out in double and rounded to float once, for the table lookup.
    const double position = 398.63136291503906 * value + 1000.6843109130859;
    text = fmt::format("{:2.2f} Hz", KV::DSP::levelTable.at(static_cast<float>(position)));
}

void delayTimeText(float value, std::string& text, const Component* component)
{
    // The same value reads as a note or as milliseconds, depending on the time mode the engine
    // holds at this moment. A change of that mode changes this text although the value stays put.
    if (const FXFDelay* engine = engineOf(component))
        text = noteOrMillisecondsText(engine->getParameter(Index::TimeMode), value);
}

void delayTimeAText(float value, std::string& text, const Component* component)
{
    if (const FXFDelay* engine = engineOf(component))
        text = noteOrMillisecondsText(engine->getParameter(Index::TimeModeA), value);
}

void delayTimeBText(float value, std::string& text, const Component* component)
{
    if (const FXFDelay* engine = engineOf(component))
        text = noteOrMillisecondsText(engine->getParameter(Index::TimeModeB), value);
}

void bpmText(float, std::string& text, const Component* component)
{
    // The parameter's value is ignored, because the tempo shown is the one the engine holds.
    if (const FXFDelay* engine = engineOf(component))
        text = fmt::format("{:3.1f} BPM", engine->getParameter(Index::Tempo));
}

void duckerGainText(float, std::string& text, const Component* component)
{
    if (const FXFDelay* engine = engineOf(component)) {
        // The factor is 20 / ln 10, so this is the usual decibel formula with a natural logarithm:
        // a gain of 0.5 gives -6.0 dB. A gain of zero gives minus infinity, which the clamp turns
        // into -60 dB.
        const float decibels = 8.68589f * std::log(engine->getParameter(Index::DuckerGain));
        text = fmt::format("{:2.1f} dB", std::clamp(decibels, -60.0f, 0.0f));
    }
}

void phaserRateText(float value, std::string& text, const Component* component)
{
    // Only the exact top value takes the fixed text; below it the engine words the rate.
    if (const FXFDelay* engine = engineOf(component))
        text = value == 1.0f ? fastestRateText : engine->rateText(Index::PhaserRate, value);
}

void filterRateText(float value, std::string& text, const Component* component)
{
    if (const FXFDelay* engine = engineOf(component))
        text = value == 1.0f ? fastestRateText : engine->rateText(Index::FilterRate, value);
}

template <Index rate>
void chorusFlangerRateText(float value, std::string& text, const Component* component)
{
    if (const FXFDelay* engine = engineOf(component))
        text = engine->rateText(rate, value);
}

// The template's body is visible in this source file alone, so each index used elsewhere needs an
// instantiation here or its callers will not link.
template void chorusFlangerRateText<Index::ChorusRate>(float, std::string&, const Component*);
template void chorusFlangerRateText<Index::FlangerRate>(float, std::string&, const Component*);

} // namespace KV::FXFDELAYZR::COMP
