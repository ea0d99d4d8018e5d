#pragma once

// The texts that the host and the editor show for normalized values. They do not depend on the locale. They allocate,
// so they are for any thread but the audio thread.

#include <dsp/engine/Index.h>

#include <string>

namespace KV::FXF::COMP {
class Component;
}

namespace KV::FXFDELAYZR::COMP {

using Formatter = void(float value, std::string& text, const FXF::COMP::Component* component);

// Choices. A value above the range gives the last word, one below it "Error".
Formatter timeModeText;
Formatter delayModeText;
Formatter modulationModeText;
Formatter bbdTypeText;
Formatter qualityText;
Formatter freqShifterModeText;
Formatter filterModeText;
Formatter pitchShifterModeText;
Formatter microPitcherStyleText;

// Switches, and the placeholders.
Formatter onOffText;
Formatter singleDualText;
Formatter serialParallelText;
Formatter monoStereoText;
Formatter dashText;

// Quantities. A word such as "Off" stands for exactly 0, 0.5 or 1.
Formatter mixText;
Formatter feedbackText;
Formatter percentText;
Formatter zeroToTenText;
Formatter sizeText;
Formatter plainValueText;
Formatter duckerAmountText;
Formatter offsetText;
Formatter saturationText;
Formatter widthText;
Formatter loCutText;
Formatter hiCutText;
Formatter freqShiftText;
Formatter phaserFeedbackText;
Formatter semitoneText;
Formatter accentText;
Formatter feelText;
Formatter balanceText;
Formatter panText;
Formatter levelText;
Formatter filterCutoffText;
Formatter modRateText;

// These ask the engine, and leave the text alone without a component.
Formatter delayTimeText;
Formatter delayTimeAText;
Formatter delayTimeBText;
Formatter bpmText;
Formatter duckerGainText;
Formatter phaserRateText;
Formatter filterRateText;
/// For Index::ChorusRate and Index::FlangerRate.
template <KV::DSP::Index rate>
void chorusFlangerRateText(float value, std::string& text, const FXF::COMP::Component* component);

std::string modulationName(float value);
/// A delay time under the given value of its time mode: " 500 ms", "1/4", "1/4." or "1/4T".
std::string noteOrMillisecondsText(float timeMode, float value);

} // namespace KV::FXFDELAYZR::COMP
