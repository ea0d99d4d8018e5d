#include <dsp/lines/ModernSaturator.h>

namespace KV::DSP {
namespace {

/// The terms of degree 2 to 5 of a Chebyshev sum with harmonics at -40, -45, -49 and -40 dB.
constexpr std::array harmonics{0.045352347f, -0.208548f, -0.0266059f, 0.1499714f};

} // namespace

void ModernSaturator::prepare(float sampleRate) noexcept
{
    lowPass.setCutoff(2205.0, 1.0f, sampleRate);
    lowPass.setDamping(2.0f);
    highPass.setCutoff(5.0, 1.0f, sampleRate);
    highPass.setDamping(2.0f);
    clear();
}

void ModernSaturator::setAmount(float amount) noexcept
{
    drive = std::pow(10.0f, amount);
    outputGain = 1.0f / std::sqrt(drive);
}

void ModernSaturator::clear() noexcept
{
    lowPass.clear();
    highPass.clear();
}

Stereo ModernSaturator::process(Stereo input) noexcept
{
    const Stereo saturated = stereo(std::tanh(input[Left] * drive), std::tanh(input[Right] * drive));
    const Stereo lows = lowPass.lowPass(saturated);
    const std::array series{everyLane(harmonics[0]), everyLane(harmonics[1]), everyLane(harmonics[2]),
                            everyLane(harmonics[3])};
    return (saturated + highPass.highPass(lows * lows * polynomial(lows, series))) * outputGain;
}

} // namespace KV::DSP
