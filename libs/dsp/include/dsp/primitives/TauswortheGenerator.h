#pragma once

#include <cstdint>
#include <vector>

namespace KV::DSP {

/// L'Ecuyer's combined Tausworthe generator of three components. Its owner's thread.
class TauswortheGenerator {
public:
    explicit TauswortheGenerator(std::uint32_t seed) noexcept : s1(seed), s2(seed), s3(seed) {}

    /// From `low` up to, but never reaching, `high`, which must be larger.
    float uniform(float low, float high) noexcept;

private:
    std::uint32_t next() noexcept;

    std::uint32_t s1, s2, s3;
};

/// 576,000 values from 0 up to 1, the same in every run.
std::vector<float> createNoiseTable();

} // namespace KV::DSP
