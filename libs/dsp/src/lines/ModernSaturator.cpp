/*
 * Drives a stereo signal through tanh and adds high-passed harmonics made from its low band.
 * prepare sets both filters and clears them; setAmount supplies the gains that process uses.
 */
#include <dsp/lines/ModernSaturator.h>

namespace KV::DSP {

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
    // An amount of 1 gives a drive of 10 and an output gain of about 0.316.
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
    const Stereo harmonics = lows * lows * polynomial(lows, modernSaturationSeriesInEveryLane);
    return (saturated + highPass.highPass(harmonics)) * outputGain;
}

} // namespace KV::DSP
