/*
 * Runs one gain ramp per switch, so that a change can be made in silence. request() sends the ramp
 * to zero; stepFades() reports the switch once it gets there and sends the ramp back up. The
 * product of the ramps is the gain.
 */
#include <dsp/engine/SwitchFades.h>

namespace KV::DSP {

SwitchFades::SwitchFades(float sampleRate, int blockSize) noexcept
{
    for (std::size_t index = 0; index < fades.size(); ++index) {
        const auto change = static_cast<Switch>(index);
        const bool brief = change == Switch::DigitalQuality || change == Switch::BucketType;
        fades[index].setLength(RampLength::of(brief ? 0.008f : 0.025f, sampleRate, blockSize));
    }
    endFades();
}

void SwitchFades::request(Switch change) noexcept
{
    const auto index = static_cast<std::size_t>(change);
    // A fade already on its way down serves the repeated request too.
    if (waiting & laneBit(index))
        return;
    waiting |= laneBit(index);
    fades[index].set(0, 0.0f);
    busy = true;
}

LaneMask SwitchFades::stepFades() noexcept
{
    LaneMask silent = 0;
    product = 1.0f;
    busy = false;
    for (std::size_t index = 0; index < fades.size(); ++index) {
        ParameterRampBank<1>& fade = fades[index];
        fade.step();
        if ((waiting & laneBit(index)) && fade.isSettled()) {
            silent |= laneBit(index);
            fade.set(0, 1.0f);
        }
        // Overlapping fades multiply: two at 0.5 leave 0.25.
        product *= fade[0];
        busy = busy || !fade.isSettled();
    }
    waiting &= ~silent;
    return silent;
}

LaneMask SwitchFades::endFades() noexcept
{
    for (ParameterRampBank<1>& fade : fades) {
        fade.set(0, 1.0f);
        fade.snap();
    }
    product = 1.0f;
    busy = false;
    // Hands over the switches still waiting, so cutting the fades short loses no request.
    return std::exchange(waiting, 0);
}

void SwitchFades::endBlock() noexcept
{
    for (ParameterRampBank<1>& fade : fades)
        fade.endBlock();
}

} // namespace KV::DSP
