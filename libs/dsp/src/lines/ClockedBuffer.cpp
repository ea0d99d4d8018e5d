#include <dsp/lines/ClockedBuffer.h>

#include <dsp/primitives/Interpolation.h>

#include <algorithm>

namespace KV::DSP {

void ClockedBuffer::attach(std::span<float> left, std::span<float> right) noexcept
{
    cells = {left.data(), right.data()};
    mask = static_cast<int>(left.size()) - 1;
    rewind();
}

void ClockedBuffer::setReader(Reader kind) noexcept
{
    reader = kind;
    history = {};
}

void ClockedBuffer::rewind() noexcept
{
    writeHeads = WriteHeads{};
    readHeads = {};
    history = {};
    for (CellFilter& filter : cellFilters)
        filter.clear();
}

void ClockedBuffer::clearCells() noexcept
{
    for (float* channel : cells)
        std::fill_n(channel, mask + 1, 0.0f);
}

namespace {

/// The cells that a write head passed, where they lie in one piece clear of the ring's end, filled four at a time.
/// What lands ahead of the head is overwritten before anything reads it.
class PassedCells {
public:
    struct Parabola {
        float bend, tangent, value;
    };

    PassedCells(float* first, int count, float firstDistance, const Parabola& parabola) noexcept
        : cell(first),
          sets((count + 3) / 4),
          distances(firstDistance + Float4{0.0f, 1.0f, 2.0f, 3.0f}),
          bend(broadcast(parabola.bend)),
          tangent(broadcast(parabola.tangent)),
          value(broadcast(parabola.value))
    {
    }

    int setCount() const noexcept { return sets; }
    /// The distances grow by four at each set.
    [[gnu::always_inline]] void fillNext() noexcept
    {
        store4(cell, (bend * distances + tangent) * distances + value);
        distances += everyLane(4.0f);
        cell += 4;
    }
    [[gnu::always_inline]] void fillFrom(int set) noexcept
    {
        for (; set < sets; ++set)
            fillNext();
    }

private:
    float* cell;
    int sets;
    Float4 distances, bend, tangent, value;
};

} // namespace

// The cells take their values from the parabola through the last three inputs.
void ClockedBuffer::write(Stereo input, const WriteHeads& heads) noexcept
{
    const Stereo speed = toStereo(heads.speed);
    const Stereo slope = (input - history.input) * (everyLane(1.0f) / speed);
    const Stereo bend = (slope - history.slope) * (everyLane(1.0f) / (speed + history.speed));
    const Stereo tangent = slope + bend * speed;
    history = {input, slope, speed};

    const Int2 counts = heads.cellsPassed;
    const Int2 firsts = heads.index - counts + 1;
    const Stereo firstDistances = toStereo(toDouble(1 - counts) - heads.fraction);
    const auto passed = [&](Channel channel) {
        return PassedCells(cells[channel] + firsts[channel], counts[channel], firstDistances[channel],
                           {bend[channel], tangent[channel], input[channel]});
    };
    const auto wraps = [&](Channel channel) {
        return firsts[channel] < 0 || firsts[channel] + counts[channel] + 2 > mask;
    };
    if (wraps(Left) || wraps(Right)) [[unlikely]] {
        for (const Channel channel : bothChannels) {
            if (!wraps(channel)) {
                passed(channel).fillFrom(0);
                continue;
            }
            float* const ring = cells[channel];
            for (int cell = 0; cell < counts[channel]; ++cell) {
                const float distance = firstDistances[channel] + static_cast<float>(cell);
                ring[(firsts[channel] + cell) & mask] =
                    (bend[channel] * distance + tangent[channel]) * distance + input[channel];
            }
        }
        return;
    }
    // The two channels' chains of distances step side by side.
    PassedCells left = passed(Left);
    PassedCells right = passed(Right);
    const int common = std::min(left.setCount(), right.setCount());
    for (int set = 0; set < common; ++set) {
        left.fillNext();
        right.fillNext();
    }
    left.fillFrom(common);
    right.fillFrom(common);
}

inline Stereo ClockedBuffer::interpolate(Int2 index, Stereo fraction) const noexcept
{
    const auto tap = [&](int offset) {
        return stereo(cells[Left][(index[Left] + offset) & mask], cells[Right][(index[Right] + offset) & mask]);
    };
    if (reader == Reader::Cubic)
        return catmullRom(tap(-1), tap(0), tap(1), tap(2), fraction);
    return reader == Reader::Linear ? tap(0) + (tap(1) - tap(0)) * fraction : tap(0);
}

inline void ClockedBuffer::advance(Double2 speeds) noexcept
{
    const Double2 moved = writeHeads.fraction + speeds;
    const Int2 passed = truncated(moved);
    writeHeads = {(writeHeads.index + passed) & mask, passed, moved - toDouble(passed), speeds};
}

Stereo ClockedBuffer::readAndAdvance(double distance, Double2 speeds) noexcept
{
    const Double2 position = toDouble(writeHeads.index) + writeHeads.fraction + (mask + 1 - distance);
    const Int2 index = truncated(position);
    const Double2 readSpeed = (readHeads.distance - distance) + writeHeads.speed;
    const Int2 passed = truncated(readHeads.fraction + readSpeed);
    readHeads = {position - toDouble(index), distance};
    advance(speeds);

    const Int2 counts{std::min(passed[Left], CellFilter::maxCells), std::min(passed[Right], CellFilter::maxCells)};
    const Int2 firsts = (index + 3 - counts) & mask;
    const Stereo cellSpeeds = toStereo(readSpeed);
    if (counts[Left] == counts[Right] && counts[Left] > 0 &&
        CellFilter::takesFours(mask, firsts[Left], cellSpeeds[Left]) &&
        CellFilter::takesFours(mask, firsts[Right], cellSpeeds[Right])) {
        CellFilter::processInFours(cellFilters, {cells[Left] + firsts[Left], cells[Right] + firsts[Right]},
                                   counts[Left]);
    } else {
        for (const Channel channel : bothChannels) {
            if (counts[channel] > 0)
                cellFilters[channel].process(cells[channel], mask, firsts[channel], counts[channel],
                                             cellSpeeds[channel]);
        }
    }
    // At fast clocks the read heads pass several cache lines a sample, and the lines of a loop make more streams than
    // the processor's own prefetcher follows: ask for the cells that the filter takes two samples on. (Inside a lambda
    // the compiler drops these hints, as calls without effect.)
    for (const Channel channel : bothChannels) {
        const int next = index[channel] + 3 + 2 * passed[channel];
        __builtin_prefetch(cells[channel] + ((next - CellFilter::maxCells) & mask));
        __builtin_prefetch(cells[channel] + (next & mask));
    }
    return interpolate(index, toStereo(readHeads.fraction));
}

} // namespace KV::DSP
