/*
 * Answers reads of display parameters from the engine's readings, converting each as its table row
 * says. An index without a row gives no value, which lets the caller fall back on the stored
 * parameter.
 */
#include <dsp/engine/Displays.h>

#include <cmath>

namespace KV::DSP {
namespace {

float asItIs(float value)
{
    return value;
}

// The logarithm has no finite value at zero, so silence reads as -100. A level of 0.5 gives about
// -6.
float decibels(float level)
{
    return level > 0.0f ? 20.0f * std::log10(level) : -100.0f;
}

// The sign is dropped, so a gain of 0.5, about -6 dB, reads as 0.1.
float shareOf60Decibels(float gain)
{
    return std::abs(decibels(gain)) / 60.0f;
}

struct Display {
    Index index;
    Displays::Reading reading;
    float (*convert)(float) = asItIs;
};

constexpr Display displays[] = {
    {Index::DuckerState, Displays::DuckerOpen},
    {Index::DuckerReduction, Displays::DuckerGain, shareOf60Decibels},
    {Index::DuckerGain, Displays::DuckerGain},
    {Index::DuckerGainDb, Displays::DuckerGain, decibels},
    {Index::ChorusLamp, Displays::ChorusLamp},
    {Index::FlangerLamp, Displays::FlangerLamp},
    {Index::PhaserLamp, Displays::PhaserLamp},
    {Index::FilterLamp, Displays::FilterLamp},
    {Index::ModernLamp, Displays::StyleLamp},
    {Index::AnalogueLamp, Displays::StyleLamp},
    {Index::DigitalLamp, Displays::StyleLamp},
    {Index::InputMeterLeft, Displays::InputLeft, decibels},
    {Index::InputMeterRight, Displays::InputRight, decibels},
    {Index::OutputMeterLeft, Displays::OutputLeft, decibels},
    {Index::OutputMeterRight, Displays::OutputRight, decibels},
};

} // namespace

std::optional<float> Displays::read(Index index) const noexcept
{
    for (const Display& display : displays) {
        if (display.index == index)
            return display.convert(value(display.reading));
    }
    return std::nullopt;
}

} // namespace KV::DSP
