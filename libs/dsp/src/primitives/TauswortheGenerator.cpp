/*
 * Combines three shift registers into 32-bit random numbers, scales them to a float range and
 * fills a noise table that is the same on every run because its seed is fixed.
 */
#include <dsp/primitives/TauswortheGenerator.h>

#include <limits>

namespace KV::DSP {

std::uint32_t TauswortheGenerator::next() noexcept
{
    s1 = ((s1 & 0xFFFFFFFE) << 12) ^ (((s1 << 13) ^ s1) >> 19);
    s2 = ((s2 & 0xFFFFFFF8) << 4) ^ (((s2 << 2) ^ s2) >> 25);
    s3 = ((s3 & 0xFFFFFFF0) << 17) ^ (((s3 << 3) ^ s3) >> 11);
    return s1 ^ s2 ^ s3;
}

float TauswortheGenerator::uniform(float low, float high) noexcept
{
    const bool rangeOverflows = high * 0.5f - low * 0.5f > std::numeric_limits<float>::max() * 0.5f;
    if (rangeOverflows)
        return 2.0f * uniform(low * 0.5f, high * 0.5f);
    for (;;) {
        // The largest integers round up to 1 as floats, which would return high itself, so such a
        // draw is repeated. high must be greater than low for the loop to end.
        const float value = static_cast<float>(next()) * 0x1p-32f * (high - low) + low;
        if (value < high)
            return value;
    }
}

std::vector<float> createNoiseTable()
{
    TauswortheGenerator generator(1984);
    std::vector<float> table(576000);
    for (float& value : table)
        value = generator.uniform(0.0f, 1.0f);
    return table;
}

} // namespace KV::DSP
