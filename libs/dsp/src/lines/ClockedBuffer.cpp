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

[[gnu::always_inline]] inline void ClockedBuffer::fillPassedCells(Channel channel, const WriteHeads& heads,
                                                                  const Parabola& parabola) noexcept
{
    const auto at = [parabola](auto distance) {
        return (parabola.bend * distance + parabola.tangent) * distance + parabola.value;
    };
    float* const ring = cells[channel];
    const int count = heads.cellsPassed[channel];
    const int first = heads.index[channel] - count + 1;
    const auto firstDistance = static_cast<float>(1 - count - heads.fraction[channel]);
    if (first < 0 || first + count + 2 > mask) [[unlikely]] {
        for (int cell = 0; cell < count; ++cell)
            ring[(first + cell) & mask] = at(firstDistance + static_cast<float>(cell));
        return;
    }
    // What lands ahead of the head is overwritten before anything reads it. Two sets of four to a turn halve the cost
    // of the loop itself; the distances still grow by four at each set.
    Float4 distances = firstDistance + Float4{0.0f, 1.0f, 2.0f, 3.0f};
    float* cell = ring + first;
    float* const end = cell + count;
    for (; cell + 4 < end; cell += 8) {
        store4(cell, at(distances));
        distances += 4.0f;
        store4(cell + 4, at(distances));
        distances += 4.0f;
    }
    if (cell < end)
        store4(cell, at(distances));
}

// The cells take their values from the parabola through the last three inputs.
void ClockedBuffer::write(Stereo input, const WriteHeads& heads) noexcept
{
    const Stereo speed = toStereo(heads.speed);
    const Stereo slope = (input - history.input) * (1.0f / speed);
    const Stereo bend = (slope - history.slope) * (1.0f / (speed + history.speed));
    const Stereo tangent = slope + bend * speed;
    history = {input, slope, speed};
    fillPassedCells(Left, heads, {bend[Left], tangent[Left], input[Left]});
    fillPassedCells(Right, heads, {bend[Right], tangent[Right], input[Right]});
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
