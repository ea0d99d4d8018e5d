#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace KV::AB {

/// Up to sixteen values that travel with an audio block, each tied to a frame position. Belongs to the block's thread.
class TimingMarks {
public:
    struct Mark {
        std::int32_t position = endPosition;
        std::int32_t value = 0;
    };

    static constexpr std::int32_t endPosition = 0x7FFFFFFF;

    double leadingValue = 0.0;

    /// The marks in the order in which they were added.
    std::span<const Mark> marks() const noexcept;

    /// Does nothing when all sixteen are taken.
    void add(Mark mark) noexcept;

    void clear() noexcept { *this = {}; }

    /// Replaces these marks with those of `source` whose position lies within [first, last]. Positions are moved by
    /// `shift`; values are multiplied by `ratio` in single precision and rounded, and the leading value is scaled too.
    void assign(const TimingMarks& source, std::int64_t first, std::int64_t last, float ratio,
                std::int32_t shift = 0) noexcept;

private:
    std::array<Mark, 16> entries{};
};

} // namespace KV::AB
