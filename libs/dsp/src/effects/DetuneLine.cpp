#include <dsp/effects/DetuneLine.h>

#include <dsp/primitives/Float4.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {

void DetuneLine::prepare(float sampleRate)
{
    size = static_cast<int>(sampleRate * 0.05f);
    fadeLength = std::trunc(sampleRate * 0.02f);
    samples.resize(size);
    reset();
}

void DetuneLine::reset() noexcept
{
    std::fill(samples.begin(), samples.end(), 0.0f);
    writeIndex = 0;
    readPosition = static_cast<float>(size) * 0.5f;
}

inline float DetuneLine::read(int index, float fraction) const noexcept
{
    return blend(samples[index], samples[index + 1 < size ? index + 1 : 0], fraction);
}

float DetuneLine::process(float input, float ratio) noexcept
{
    const int index = static_cast<int>(readPosition);
    const float fraction = readPosition - static_cast<float>(index);
    float output = read(index, fraction);

    // A fast reader is seen as behind the writer, a slow one as ahead of it.
    const auto writer = static_cast<float>(writeIndex);
    const auto length = static_cast<float>(size);
    const bool gaining = ratio >= 1.0f;
    float reader = readPosition;
    if (gaining ? reader > writer : reader < writer)
        reader += gaining ? -length : length;

    const float gap = std::abs(writer - reader);
    if (gap < fadeLength) {
        const int ahead = index + static_cast<int>(fadeLength);
        output = blend(read(ahead < size ? ahead : ahead - size, fraction), output, gap / fadeLength);
        if (gaining ? reader + ratio > writer + 1.0f : reader + ratio < writer + 1.0f)
            readPosition += fadeLength;
    }

    readPosition += ratio;
    if (readPosition >= length)
        readPosition -= length;
    samples[writeIndex] = input;
    writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0;
    return output;
}

} // namespace KV::DSP
