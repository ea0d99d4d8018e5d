/*
 * Checks the texts that parameters show for their values, asked of a running DelayInstance as the
 * plug-in would ask. A table of id, value and expected text runs under a foreign global locale.
 * The other tests cover texts that depend on a second parameter, and formatters given extreme
 * values or no component.
 */
#include <product/ValueTexts.h>
#include <support/DelayInstance.h>

#include <gtest/gtest.h>

#include <limits>
#include <locale>

namespace {

using support::DelayInstance;

struct TextCase {
    const char* id;
    // Normalized, but not held to 0 to 1: T15 at -0.1 must read "Error", while M42 at 9.0 must
    // still name "Micro Pitcher".
    float value;
    const char* text;
};

// clang-format off
constexpr TextCase textCases[] = {
    {"I1", 0.0f, "-Inf dB"}, {"I1", 0.76240498f, "0.0dB"}, {"O2", 1.0f, "12.0dB"},
    {"M5", 0.5f, " 50% /  50%"}, {"M5", 0.0f, "100% /   0%"}, {"F7", 1.0f, "120.0 %"}, {"S18", 0.05f, " 5.0 %"},
    {"D12", 0.25f, " 500 ms"}, {"L23", 0.5f, "12.5 ms"}, {"D26", 0.5f, "30.0 dB"},
    {"L3", 0.0f, "Off"}, {"L3", 0.5f, " 100 Hz"}, {"H4", 1.0f, "Off"}, {"H4", 0.5f, "10100 Hz"},
    {"C94", 0.0f, " 19 Hz"}, {"C94", 0.5f, "622 Hz"}, {"C94", 1.0f, "19912 Hz"},
    {"R72", 0.0f, "0.10 Hz"}, {"R75", 0.5f, "1.00 Hz"}, {"R82", 1.0f, "10.00 Hz"},
    {"S64", 0.25f, "5.00 Hz"}, {"S64", 0.75f, "505.0 Hz"},
    {"S71", 0.0f, "Off"}, {"S71", 0.25f, "2.50"}, {"S85", 0.0f, "1.00"}, {"M86", 1.0f, "10.00"}, {"D40", 1.0f, "1.00"},
    {"P56", 0.5f, "3"}, {"P56", 1.0f, "5"}, {"S101", 0.55f, "+1"}, {"S101", 0.0f, "-12"}, {"S102", 0.5f, " 0"},
    {"W24", 0.0f, "Mono"}, {"W24", 0.5f, "Stereo"}, {"W39", 0.25f, " 50%"},
    {"P21", 0.0f, "Left"}, {"P21", 0.25f, " 50 % Left"}, {"P22", 0.5f, "Center"}, {"P37", 0.9f, " 80 % Right"},
    {"F19", 0.25f, " 50% Rush"}, {"F19", 0.5f, "on beat"}, {"A20", 0.5f, "none"}, {"A20", 1.0f, "100% offbeat"},
    {"L34", 0.5f, "even"}, {"F35", 0.0f, "100% A"},
    {"T15", 1.0f, "Milliseconds"}, {"T15", -0.1f, "Error"}, {"M67", 0.6f, "Vintage Digital"},
    {"M42", 0.0f, "No FX"}, {"M42", 9.0f, "Micro Pitcher"}, {"Q74", 0.25f, "Dark"}, {"Q81", 0.0f, "Crunch"},
    {"M65", 1.0f, "RingMod"}, {"F93", 0.5f, "BP"}, {"M104", 0.5f, "Tight"}, {"M107", 1.0f, "Style 3"},
    {"P9", 0.5f, "On"}, {"D11", 0.49f, "Single"}, {"P8", 1.0f, "Parallel"}, {"S110", 0.0f, "Mono"}, {"D113", 1.0f, "-"},
    {"I70", 0.0f, "120.0 BPM"}, {"D41", 0.7f, "0.0 dB"},
    {"R45", 1.0f, "10.00 Hz"}, {"R57", 1.0f, "10.0 Hz"}, {"R90", 0.0f, "0.10 Hz"},
};
// clang-format on

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups digits in threes, so a formatter that followed the global locale would turn "10100
    // Hz" into "10.100 Hz", and the comma above would turn "12.5 ms" into "12,5 ms".
    std::string do_grouping() const override { return "\3"; }
};

TEST(ValueTexts, AreTheSameInEveryLocale)
{
    const DelayInstance delay;
    // The new locale owns the facet and deletes it with its last copy. The previous global locale
    // is kept because the setting is process-wide and would leak into later tests.
    const std::locale before = std::locale::global({std::locale::classic(), new DecimalComma});
    for (const TextCase& each : textCases)
        EXPECT_EQ(delay[each.id].valueText(each.value), each.text) << each.id << " at " << each.value;
    std::locale::global(before);
}

TEST(ValueTexts, OfTimesAndRatesFollowTheirOwnUnitSwitch)
{
    // Each switch gets its own value, so a formatter that reads a neighbour's shows the wrong
    // suffix: 0.3 makes D12 dotted, 0.6 makes D13 a triplet. S52 syncs R51 alone, and R45 stays in
    // Hz.
    const DelayInstance delay({{"T15", 0.3f}, {"T16", 0.6f}, {"T17", 0.0f}, {"S52", 1.0f}});
    EXPECT_EQ(delay["D12"].valueText(0.5f), "1/4.");
    EXPECT_EQ(delay["D13"].valueText(1.0f), "2/1T");
    EXPECT_EQ(delay["D14"].valueText(0.0f), "1/64");
    EXPECT_EQ(delay["D14"].valueText(1.5f), "Error");
    EXPECT_EQ(delay["R51"].valueText(0.0f), "4/1");
    EXPECT_EQ(delay["R45"].valueText(0.0f), "0.10 Hz");
}

TEST(ValueTexts, SurviveAnyValueAndAMissingComponent)
{
    // Puts D12 and R57 into note values, where the text depends on another parameter of the
    // component.
    const DelayInstance delay({{"T15", 0.0f}, {"S58", 1.0f}});
    for (const auto& parameter : delay.audio().getParameters())
        for (const float value : {-1e30f, 1e30f, std::numeric_limits<float>::quiet_NaN()})
            EXPECT_FALSE(parameter->valueText(value).empty()) << parameter->id;

    // One string serves all six formatters, so a write by any of them shows in the single check at
    // the end.
    std::string text = "untouched";
    for (const char* id : {"D12", "I70", "D41", "R45", "R57", "R90"})
        delay[id].formatter(1.0f, text, nullptr);
    EXPECT_EQ(text, "untouched");
}

} // namespace
