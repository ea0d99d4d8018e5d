/*
 * Checks the language of preset texts from both ends: that what it sets is what the editor
 * displays, and that a mistake is answered with a message that names its place and cause. Each
 * case is a small text that goes through `parse` and then `Patcher::dial`, and the error cases
 * pass `checkNames` in between. A single patcher serves all the cases of a test, one after the
 * other.
 */
#include <generator/Patcher.h>

#include <gmock/gmock.h>

#include <sstream>

namespace {

using namespace generator;

std::vector<PresetText> parse(const std::string& text)
{
    std::istringstream stream(text);
    return parsePresets(stream, "a.presets");
}

TEST(PresetText, TheEditorShowsWhatTheTextSays)
{
    // The shown text is compared whole, so the blank in front of " 133 ms" counts.
    const struct {
        const char* settings;
        const char* id;
        const char* shown;
    } cases[] = {
        {"time 1/8.", "D12", "1/8."},
        {"time 133 ms", "D12", " 133 ms"},
        {"time-b 1/4T, routing Serial", "D14", "1/4T"},
        {"routing Parallel", "P8", "Parallel"},
        {"feedback 108%", "F7", "108.0 %"},
        {"out -5.5 dB", "O2", "-5.5dB"},
        {"in +8 dB", "I1", "8.0dB"},
        {"low-cut 180 Hz", "L3", " 180 Hz"},
        {"style Tape Echo, saturation 40%", "S78", "40.0 %"},
        {"style Analogue, mod-rate 2.5 Hz", "R75", "2.50 Hz"},
        {"fx Filter, cutoff 880 Hz", "C94", "880 Hz"},
        {"fx Filter, mode Notch", "F93", "Notch"},
        {"fx Phaser, rate 1/2T", "R57", "1/2T"},
        {"fx Flanger, rate 0.25 Hz", "R51", "0.25 Hz"},
        {"fx Freq Shifter, shift 330 Hz", "S64", "330.0 Hz"},
        {"fx Pitch Shifter, pitch -5 st", "S102", "-5"},
        {"routing Serial, shuffle 40%", "S31", "40.0 %"},
        {"routing Serial, shuffle-a 40%", "S31", " 0.0 %"},
        {"pan 30% left", "P22", " 30 % Left"},
        {"duck-above -20 dB", "D25", "90.0 %"},
        {"# Nothing is left of the presets before.", "M42", "No FX"},
    };
    // The last case depends on sharing the patcher: rows before it select effects, and a text
    // without settings has to bring back "No FX".
    Patcher patcher;
    for (const auto& [settings, id, shown] : cases) {
        patcher.dial(parse(std::string("folder: F\n[P]\n") + settings).at(0));
        const auto* parameter = patcher.getComponent().getAudio()->findParameter(id);
        EXPECT_EQ(parameter->valueText(parameter->getNormalized()), shown) << settings;
    }
}

TEST(PresetText, AMistakeIsReportedWithItsFileLineAndReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[P]\n\nfeedbak 40%", "a.presets:4: error: feedbak 40%: no such setting"},
        {"[P]\nmix 140%", "a.presets:3: error: mix 140%: expected 0% to 100%"},
        {"[P]\nlow-cut 80", "a.presets:3: error: low-cut 80: expected 10 Hz to 1000 Hz"},
        {"[P]\ntime 1/7", ":3: error: time 1/7: expected one of: 1/64, 1/32,"},
        {"[P]\nstyle Tape", ":3: error: style Tape: expected one of: Modern, Analogue,"},
        {"[P]\npan 30%", ":3: error: pan 30%: expected a percentage, then 'left' or 'right'"},
        {"[P]\nduck 9 dB\nrouting Serial", ":3: error: duck 9 dB: does nothing with this routing, style and fx"},
        {"[P]\nfx Pitch Shifter, pitch +7 st\npitch-r +5 st", ":3: error: pitch +7 st: the effect or another setting"},
        {"[P]\nfx Filter, rate 1/32", ":3: error: rate 1/32: the effect or another setting overrides this value"},
        {"[P]\nmix 10%\nmix 20%", ":4: error: 'mix' is set twice"},
        {"[P]\nmix", ":3: error: expected a setting and its value, not 'mix'"},
        {"mix 10%", ":2: error: no [name] comes before these settings"},
        {"[P ]", ":2: error: 'F/P ' is not a factory preset's name"},
        {"[P]\n[P]", ":3: error: 'F/P' is described twice"},
        {"", "no text describes the factory preset 'F/P'"},
    };
    Patcher patcher;
    for (const auto& [text, message] : cases) {
        const auto build = [&patcher, whole = std::string("folder: F\n") + text] {
            const auto presets = parse(whole);
            // Has to come before `front()`: the empty text describes no preset, and the exception
            // keeps `front()` from being called on an empty vector.
            checkNames(presets, {"F/P"});
            patcher.dial(presets.front());
        };
        // The matcher runs the callable itself and looks for a part of the message, so a case may
        // leave out the file's name or the end of a long list.
        EXPECT_THAT(build, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
    }
}

} // namespace
