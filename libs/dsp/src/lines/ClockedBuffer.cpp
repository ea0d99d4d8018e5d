#include <dsp/lines/ClockedBuffer.h>

#include <dsp/primitives/Interpolation.h>
#include <dsp/primitives/WideVectors.h>

#include <algorithm>
#include <immintrin.h>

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

/// The parabolas through each channel's last three inputs, at the distance in cells behind the latest: of one buffer's
/// channels, or of two buffers' side by side.
struct Parabolas {
    Float4 bend, tangent, value;

    float at(int lane, float distance) const noexcept
    {
        return (bend[lane] * distance + tangent[lane]) * distance + value[lane];
    }
};

/// Each channel's lane of a frame throughout its half, the left in the low one. The frame of a pair begins at the lane
/// given.
[[gnu::target("avx2"), gnu::always_inline]] inline Float8 spreadChannels(Float4 frames, int frame = 0) noexcept
{
    return _mm256_permutevar8x32_ps(
        _mm256_castps128_ps256(frames),
        _mm256_setr_epi32(frame, frame, frame, frame, frame + 1, frame + 1, frame + 1, frame + 1));
}

/// Whether the sets of four from `first` on would run round the end of the ring.
bool wraps(int mask, int first, int count) noexcept
{
    return first < 0 || first + count + 2 > mask;
}

/// The cells that a write head passed, where they lie in one piece clear of the ring's end, filled four at a time.
/// What lands ahead of the head is overwritten before anything reads it.
class PassedCells {
public:
    PassedCells(float* first, int count, float firstDistance, const Parabolas& parabolas, int lane) noexcept
        : cell(first),
          sets((count + 3) / 4),
          distances(firstDistance + Float4{0.0f, 1.0f, 2.0f, 3.0f}),
          bend(broadcast(parabolas.bend[lane])),
          tangent(broadcast(parabolas.tangent[lane])),
          value(broadcast(parabolas.value[lane]))
    {
    }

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
    /// The channels' chains of distances step side by side, two sets a pass, which halves the loop's own steps.
    template <std::size_t count>
    [[gnu::always_inline]] static void fillAll(std::array<PassedCells, count>& channels) noexcept
    {
        int common = channels[0].sets;
        for (const PassedCells& channel : channels)
            common = std::min(common, channel.sets);
#pragma GCC unroll 2
        for (int set = 0; set < common; ++set) {
            for (PassedCells& channel : channels)
                channel.fillNext();
        }
        for (PassedCells& channel : channels)
            channel.fillFrom(common);
    }

private:
    float* cell;
    int sets;
    Float4 distances, bend, tangent, value;
};

/// A buffer's cells from `firsts` on as `PassedCells`, in the two halves of one vector, and the longer channel's last
/// sets in its half alone.
class WidePassedCells {
public:
    [[gnu::target("avx2"), gnu::always_inline]] WidePassedCells(std::array<float*, 2> firsts, Int2 counts,
                                                                Float4 firstDistances, const Parabolas& parabolas,
                                                                int frame) noexcept
        : firsts(firsts),
          sets((counts + 3) >> 2),
          bends(spreadChannels(parabolas.bend, frame)),
          tangents(spreadChannels(parabolas.tangent, frame)),
          values(spreadChannels(parabolas.value, frame)),
          distances(spreadChannels(firstDistances, frame) + Float8{0.0f, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 2.0f, 3.0f})
    {
    }

    int bothSets() const noexcept { return std::min(sets[Left], sets[Right]); }
    [[gnu::target("avx2"), gnu::always_inline]] void fillBoth(int set) noexcept
    {
        const Float8 cells = (bends * distances + tangents) * distances + values;
        store4(firsts[Left] + 4 * set, lowHalf(cells));
        store4(firsts[Right] + 4 * set, highHalf(cells));
        distances += 4.0f;
    }
    /// The sets from `set` on, those before it filled in both channels.
    [[gnu::target("avx2"), gnu::always_inline]] void fillFrom(int set) noexcept
    {
        const int common = bothSets();
#pragma GCC unroll 2
        for (; set < common; ++set)
            fillBoth(set);
        if (sets[Left] > common)
            fillRest(Left, lowHalf(bends), lowHalf(tangents), lowHalf(values), lowHalf(distances));
        else if (sets[Right] > common)
            fillRest(Right, highHalf(bends), highHalf(tangents), highHalf(values), highHalf(distances));
    }

private:
    [[gnu::target("avx2"), gnu::always_inline]] void fillRest(Channel channel, Float4 bend, Float4 tangent,
                                                              Float4 value, Float4 ownDistances) noexcept
    {
        for (int set = bothSets(); set < sets[channel]; ++set) {
            store4(firsts[channel] + 4 * set, (bend * ownDistances + tangent) * ownDistances + value);
            ownDistances += 4.0f;
        }
    }

    std::array<float*, 2> firsts;
    Int2 sets;
    Float8 bends, tangents, values, distances;
};

/// The cells of both channels from `firsts` on, clear of the ring's end. Out of line, with the parabolas' vectors in
/// registers on the way in.
void fillPassed(std::array<float*, 2> firsts, Int2 counts, Stereo firstDistances, Stereo bend, Stereo tangent,
                Stereo value) noexcept
{
    const Parabolas parabolas{bend, tangent, value};
    std::array channels{PassedCells(firsts[Left], counts[Left], firstDistances[Left], parabolas, Left),
                        PassedCells(firsts[Right], counts[Right], firstDistances[Right], parabolas, Right)};
    PassedCells::fillAll(channels);
}

/// As `fillPassed`, in the two halves of one vector.
[[gnu::target("avx2")]] void fillPassedWide(std::array<float*, 2> firsts, Int2 counts, Stereo firstDistances,
                                            Stereo bend, Stereo tangent, Stereo value) noexcept
{
    WidePassedCells(firsts, counts, firstDistances, {bend, tangent, value}, 0).fillFrom(0);
}

/// As `fillPassed` of both buffers, each channel's chain of distances beside the others'. The first cells of the
/// channels of a pair of buffers, their counts, and the frames of the parabolas and of the distances side by side, all
/// come in registers.
void fillPassedSideBySide(float* firstLeft, float* firstRight, float* secondLeft, float* secondRight, Int2 firstCounts,
                          Int2 secondCounts, Float4 firstDistances, Float4 bend, Float4 tangent, Float4 value) noexcept
{
    const Parabolas parabolas{bend, tangent, value};
    const std::array firsts{firstLeft, firstRight, secondLeft, secondRight};
    const std::array counts{firstCounts[Left], firstCounts[Right], secondCounts[Left], secondCounts[Right]};
    const auto channel = [&](int lane) {
        return PassedCells(firsts[lane], counts[lane], firstDistances[lane], parabolas, lane);
    };
    std::array channels{channel(0), channel(1), channel(2), channel(3)};
    PassedCells::fillAll(channels);
}

/// As `fillPassedWide` of both buffers, their vectors' sets one beside the other while all four channels have some.
[[gnu::target("avx2")]] void fillPassedWideSideBySide(float* firstLeft, float* firstRight, float* secondLeft,
                                                      float* secondRight, Int2 firstCounts, Int2 secondCounts,
                                                      Float4 firstDistances, Float4 bend, Float4 tangent,
                                                      Float4 value) noexcept
{
    const Parabolas parabolas{bend, tangent, value};
    WidePassedCells first({firstLeft, firstRight}, firstCounts, firstDistances, parabolas, 0);
    WidePassedCells second({secondLeft, secondRight}, secondCounts, firstDistances, parabolas, 2);
    const int common = std::min(first.bothSets(), second.bothSets());
#pragma GCC unroll 2
    for (int set = 0; set < common; ++set) {
        first.fillBoth(set);
        second.fillBoth(set);
    }
    first.fillFrom(common);
    second.fillFrom(common);
}

/// As `fillPassed`, where a channel's cells run round the end of the ring, which that channel's fill takes cell by
/// cell. The parabolas come in registers, so that the usual way round stores nothing for this one.
[[gnu::noinline]] void fillAroundEnd(std::array<float*, 2> rings, int mask, Int2 firsts, Int2 counts,
                                     Stereo firstDistances, Stereo bend, Stereo tangent, Stereo value) noexcept
{
    const Parabolas parabolas{bend, tangent, value};
    for (const Channel channel : bothChannels) {
        float* const ring = rings[channel];
        if (!wraps(mask, firsts[channel], counts[channel])) {
            PassedCells(ring + firsts[channel], counts[channel], firstDistances[channel], parabolas, channel)
                .fillFrom(0);
            continue;
        }
        for (int cell = 0; cell < counts[channel]; ++cell)
            ring[(firsts[channel] + cell) & mask] = parabolas.at(channel, firstDistances[channel] + toFloat(cell));
    }
}

} // namespace

inline bool ClockedBuffer::runsRoundEnd(Int2 firsts, Int2 counts) const noexcept
{
    return wraps(mask, firsts[Left], counts[Left]) || wraps(mask, firsts[Right], counts[Right]);
}

// The cells take their values from the parabola through the last three inputs.
void ClockedBuffer::write(Stereo input, const WriteHeads& heads) noexcept
{
    const Stereo speed = narrowed(heads.speed);
    const Stereo slope = (input - history.input) * (everyLane(1.0f) / speed);
    const Stereo bend = (slope - history.slope) * (everyLane(1.0f) / (speed + history.speed));
    history = {input, slope, speed};
    fill(heads, narrowed(toDouble(1 - heads.cellsPassed) - heads.fraction), bend, slope + bend * speed, input);
}

inline void ClockedBuffer::fill(const WriteHeads& heads, Stereo firstDistances, Stereo bend, Stereo tangent,
                                Stereo value) noexcept
{
    const Int2 counts = heads.cellsPassed;
    const Int2 firsts = heads.index - counts + 1;
    if (runsRoundEnd(firsts, counts)) [[unlikely]]
        return fillAroundEnd(cells, mask, firsts, counts, firstDistances, bend, tangent, value);
    const std::array passed{cells[Left] + firsts[Left], cells[Right] + firsts[Right]};
    const auto fill = wideLineVectors ? fillPassedWide : fillPassed;
    fill(passed, counts, firstDistances, bend, tangent, value);
}

// Each lane takes the steps of `write` in its order, and the two buffers' fills step side by side.
void ClockedBuffer::writeSideBySide(ClockedBuffer& first, const WriteHeads& firstHeads, ClockedBuffer& second,
                                    const WriteHeads& secondHeads, Float4 inputs) noexcept
{
    const Float4 speeds = narrowed(firstHeads.speed, secondHeads.speed);
    const Float4 slopes = (inputs - sideBySide(first.history.input, second.history.input)) * (everyLane(1.0f) / speeds);
    const Float4 bends = (slopes - sideBySide(first.history.slope, second.history.slope)) *
                         (everyLane(1.0f) / (speeds + sideBySide(first.history.speed, second.history.speed)));
    first.history = {firstFrameOf(inputs), firstFrameOf(slopes), firstFrameOf(speeds)};
    second.history = {secondFrameOf(inputs), secondFrameOf(slopes), secondFrameOf(speeds)};
    const Float4 tangents = slopes + bends * speeds;
    const Float4 firstDistances = narrowed(toDouble(1 - firstHeads.cellsPassed) - firstHeads.fraction,
                                           toDouble(1 - secondHeads.cellsPassed) - secondHeads.fraction);

    const Int2 firstCounts = firstHeads.cellsPassed;
    const Int2 secondCounts = secondHeads.cellsPassed;
    const Int2 firstFirsts = firstHeads.index - firstCounts + 1;
    const Int2 secondFirsts = secondHeads.index - secondCounts + 1;
    if (first.runsRoundEnd(firstFirsts, firstCounts) || second.runsRoundEnd(secondFirsts, secondCounts)) [[unlikely]] {
        first.fill(firstHeads, firstFrameOf(firstDistances), firstFrameOf(bends), firstFrameOf(tangents),
                   firstFrameOf(inputs));
        second.fill(secondHeads, secondFrameOf(firstDistances), secondFrameOf(bends), secondFrameOf(tangents),
                    secondFrameOf(inputs));
        return;
    }
    const auto fill = wideLineVectors ? fillPassedWideSideBySide : fillPassedSideBySide;
    fill(first.cells[Left] + firstFirsts[Left], first.cells[Right] + firstFirsts[Right],
         second.cells[Left] + secondFirsts[Left], second.cells[Right] + secondFirsts[Right], firstCounts, secondCounts,
         firstDistances, bends, tangents, inputs);
}

inline Stereo ClockedBuffer::cellsAt(Int2 index) const noexcept
{
    return stereo(cells[Left][index[Left] & mask], cells[Right][index[Right] & mask]);
}

/// Clear of the ring's end, each channel's four cells lie at fixed offsets from one address, with no mask for each.
[[gnu::always_inline]] inline Stereo ClockedBuffer::interpolateCubic(Int2 index, Stereo fraction) const noexcept
{
    const Int2 firsts = (index - 1) & mask;
    if (firsts[Left] > mask - 3 || firsts[Right] > mask - 3) [[unlikely]]
        return catmullRom(cellsAt(index - 1), cellsAt(index), cellsAt(index + 1), cellsAt(index + 2), fraction);
    const float* const left = cells[Left] + firsts[Left];
    const float* const right = cells[Right] + firsts[Right];
    // The two channels in the low lanes alone, which take them to both halves once, at the end.
    const auto at = [&](int offset) {
        return _mm_unpacklo_ps(_mm_load_ss(left + offset), _mm_load_ss(right + offset));
    };
    return shuffled<0, 1, 0, 1>(catmullRom(at(0), at(1), at(2), at(3), fraction));
}

[[gnu::always_inline]] inline Stereo ClockedBuffer::interpolate(Int2 index, Stereo fraction) const noexcept
{
    // Cell by cell: the cell filter has just stored these cells in sets of four, and a load that spans two of its
    // stores waits for both to reach the cache.
    if (reader == Reader::Cubic)
        return interpolateCubic(index, fraction);
    const Stereo at = cellsAt(index);
    return reader == Reader::Linear ? at + (cellsAt(index + 1) - at) * fraction : at;
}

inline void ClockedBuffer::advance(Double2 speeds) noexcept
{
    const Double2 moved = writeHeads.fraction + speeds;
    const Int2 passed = truncated(moved);
    writeHeads = {(writeHeads.index + passed) & mask, passed, moved - toDouble(passed), speeds};
}

inline ClockedBuffer::Read ClockedBuffer::startRead(double distance, Double2 speeds) noexcept
{
    const Double2 position = toDouble(writeHeads.index) + writeHeads.fraction + (mask + 1 - distance);
    const Int2 index = truncated(position);
    const Double2 readSpeed = (readHeads.distance - distance) + writeHeads.speed;
    const Int2 passed = truncated(readHeads.fraction + readSpeed);
    readHeads = {position - toDouble(index), distance};
    advance(speeds);

    // At fast clocks the read heads pass several cache lines a sample, and the lines of a loop make more streams than
    // the processor's own prefetcher follows: ask for the cells that the filter takes two samples on. Asked before the
    // filter's call, which then has fewer values to keep. Unrolled, each channel's addresses come from scalars. (Inside
    // a lambda the compiler drops these hints, as calls without effect.)
#pragma GCC unroll 2
    for (const Channel channel : bothChannels) {
        const int next = index[channel] + 3 + 2 * passed[channel];
        __builtin_prefetch(cells[channel] + ((next - CellFilter::maxCells) & mask));
        __builtin_prefetch(cells[channel] + (next & mask));
    }

    const Int2 counts{std::min(passed[Left], CellFilter::maxCells), std::min(passed[Right], CellFilter::maxCells)};
    const Int2 firsts = (index + 3 - counts) & mask;
    const Stereo cellSpeeds = narrowed(readSpeed);
    const bool inFours = counts[Left] == counts[Right] && counts[Left] > 0 &&
                         CellFilter::takesFours(mask, firsts[Left], cellSpeeds[Left]) &&
                         CellFilter::takesFours(mask, firsts[Right], cellSpeeds[Right]);
    return {index, firsts, counts, cellSpeeds, inFours};
}

inline CellFilter::PairOfCells ClockedBuffer::pairOfCells(const Read& read) noexcept
{
    return {cellFilters, {cells[Left] + read.firsts[Left], cells[Right] + read.firsts[Right]}, read.counts[Left]};
}

[[gnu::always_inline]] inline Stereo ClockedBuffer::finishRead(const Read& read) const noexcept
{
    return interpolate(read.index, narrowed(readHeads.fraction));
}

inline void ClockedBuffer::filter(const Read& read) noexcept
{
    if (!read.inFours)
        return filterEach(read.firsts, read.counts, read.cellSpeeds);
    const CellFilter::PairOfCells passed = pairOfCells(read);
    CellFilter::processInFours(passed.filters, passed.cells, passed.count);
}

Stereo ClockedBuffer::readAndAdvance(double distance, Double2 speeds) noexcept
{
    const Read read = startRead(distance, speeds);
    filter(read);
    return finishRead(read);
}

std::array<Stereo, 2> ClockedBuffer::readAndAdvanceSideBySide(ClockedBuffer& first, double firstDistance,
                                                              Double2 firstSpeeds, ClockedBuffer& second,
                                                              double secondDistance, Double2 secondSpeeds) noexcept
{
    const Read firstRead = first.startRead(firstDistance, firstSpeeds);
    const Read secondRead = second.startRead(secondDistance, secondSpeeds);
    if (firstRead.inFours && secondRead.inFours) {
        CellFilter::processInFours({first.pairOfCells(firstRead), second.pairOfCells(secondRead)});
    } else {
        first.filter(firstRead);
        second.filter(secondRead);
    }
    return {first.finishRead(firstRead), second.finishRead(secondRead)};
}

void ClockedBuffer::filterEach(Int2 firsts, Int2 counts, Stereo speeds) noexcept
{
    for (const Channel channel : bothChannels) {
        if (counts[channel] > 0)
            cellFilters[channel].process(cells[channel], mask, firsts[channel], counts[channel], speeds[channel]);
    }
}

} // namespace KV::DSP
