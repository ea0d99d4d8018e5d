/*
 * Limits a stereo signal between two ramped gains, steered either by the signal itself or by a
 * side chain. Each parameter change recomputes the coefficients of a fast and a slow envelope, and
 * process() leaves the work to the base class unless the side chain is on.
 */
#include <dsp/effects/Limiter.h>

namespace KV::DSP {
namespace {

constexpr float tableStepsOf40Db = 398.631348f;

} // namespace

bool Limiter::initialize()
{
    values[InputGain] = values[OutputGain] = 1.0f;
    values[Release] = releaseSeconds = 0.01f;
    gains = {};
    return true;
}

bool Limiter::prepare(float newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    gains.setLength(RampLength::of(0.02f, sampleRate, maxBlockSize));
    updateCoefficients();
    return true;
}

void Limiter::updateCoefficients() noexcept
{
    // Time constants: the fast envelope rises in 5 ms, the slow one rises in 15 s and falls in 3 s.
    const float attack = values[InstantAttack] != 0.0f ? 0.0f : 1.0f - 200.0f / sampleRate;
    // Lane 0 is the fast envelope, lane 1 the slow one. At 48 kHz the fast rise is 1 - 200 /
    // 48000, about 0.9958; instant attack makes it 0, which keeps nothing of the previous level.
    riseCoefficients = Float4{attack, 1.0f - 0.0666666701f / sampleRate};
    fallCoefficients = Float4{1.0f - 1.0f / (releaseSeconds * sampleRate), 1.0f - 0.333333343f / sampleRate};
}

void Limiter::startProcessing()
{
    StereoCore::startProcessing();
    gains.snap();
}

void Limiter::stopProcessing()
{
    StereoCore::stopProcessing();
    gains.snap();
}

void Limiter::process(const float* const* inputs, float* const* outputs, unsigned frames, void*, int)
{
    if (values[SideChain] == 0.0f)
        return StereoCore::process(inputs, outputs, frames, nullptr, 0);
    // Inputs 2 and 3 are the side chain, which the input gain leaves alone.
    for (unsigned i = 0; i < frames; ++i) {
        gains.step();
        const Stereo output =
            limit(stereo(inputs[0][i], inputs[1][i]) * gains[InputLane], stereo(inputs[2][i], inputs[3][i]));
        outputs[Left][i] = output[Left];
        outputs[Right][i] = output[Right];
    }
}

void Limiter::setParameter(unsigned index, float value)
{
    switch (index) {
    case InputGain:
        // Lowering this value moves up from unity in the table, while lowering OutputGain moves
        // down by the same distance.
        gains.set(InputLane, levelTable.at(LevelTable::unityPosition + (1.0f - value) * tableStepsOf40Db));
        break;
    case OutputGain:
        gains.set(OutputLane, levelTable.at(LevelTable::unityPosition - (1.0f - value) * tableStepsOf40Db));
        break;
    case Release:
        // Reaches 6 s at 1. The floor of 1 ms prevents a division by zero in updateCoefficients().
        releaseSeconds = std::max(6.0f * value, 0.001f);
        break;
    case SideChain:
        value = value > 0.5f ? 1.0f : 0.0f;
        break;
    case InstantAttack:
        value = value >= 0.5f ? 1.0f : 0.0f;
        break;
    default:
        return;
    }
    // Switches are stored as 0 or 1, and before the update, which reads them.
    values[index] = value;
    updateCoefficients();
    if (isStopped())
        gains.snap();
}

} // namespace KV::DSP
