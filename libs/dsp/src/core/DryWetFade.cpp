/*
 * Crossfades an effect's output with a kept copy of its input, by a wet gain that moves linearly
 * over a whole number of blocks. For a block, keepDry comes first, then mixDryInto, then endBlock,
 * which counts the fade down.
 */
#include <dsp/core/DryWetFade.h>

#include <dsp/primitives/RampLength.h>

#include <algorithm>

namespace KV::DSP {

void DryWetFade::prepare(float sampleRate, int maxBlockSize)
{
    blockSize = std::max(maxBlockSize, 1);
    dry.assign(2 * static_cast<std::size_t>(blockSize), 0.0f);
    lengthInBlocks = RampLength::of(0.02f, sampleRate, blockSize).blocks;
}

void DryWetFade::start(Target newTarget) noexcept
{
    // Before prepare there is no block length to divide by, so the gain goes straight to its
    // target.
    if (dry.empty())
        return jump(newTarget);
    target = newTarget;
    // Starts from the present gain, so a fade turned back halfway makes no jump.
    increment = (targetGain() - wetGain) / static_cast<float>(blockSize * lengthInBlocks);
    blocksLeft = lengthInBlocks;
}

void DryWetFade::jump(Target newTarget) noexcept
{
    target = newTarget;
    wetGain = targetGain();
    increment = 0.0f;
    blocksLeft = 0;
}

void DryWetFade::keepDry(const float* const* inputs, int frames) noexcept
{
    std::copy_n(inputs[0], frames, dry.data());
    std::copy_n(inputs[1], frames, dry.data() + blockSize);
}

void DryWetFade::mixDryInto(float* const* outputs, int frames) noexcept
{
    for (int channel = 0; channel < 2; ++channel) {
        const float* input = dry.data() + channel * blockSize;
        float* output = outputs[channel];
        for (int i = 0; i < frames; ++i)
            output[i] = input[i] + (output[i] - input[i]) * (wetGain + increment * static_cast<float>(i));
    }
    wetGain += increment * static_cast<float>(frames);
}

bool DryWetFade::endBlock() noexcept
{
    if (blocksLeft == 0 || --blocksLeft > 0)
        return false;
    // Lands exactly on the target, whatever rounding or short blocks left over.
    jump(target);
    return target == Target::Dry;
}

} // namespace KV::DSP
