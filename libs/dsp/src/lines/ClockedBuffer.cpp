#include <dsp/lines/ClockedBuffer.h>

#include <dsp/primitives/Interpolation.h>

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

using Float8 = float __attribute__((vector_size(32)));

/// The parabolas through each channel's last three inputs, at the distance in cells behind the latest.
struct Parabolas {
    Stereo bend, tangent, value;

    float at(Channel channel, float distance) const noexcept
    {
        return (bend[channel] * distance + tangent[channel]) * distance + value[channel];
    }
};

/// Each channel's lane of a frame throughout its half, the left in the low one.
[[gnu::target("avx2"), gnu::always_inline]] inline Float8 spreadChannels(Stereo frame) noexcept
{
    return _mm256_permutevar8x32_ps(_mm256_castps128_ps256(frame), _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
}

/// As `toStereo`, both lanes in one conversion.
inline Stereo narrowed(Double2 frame) noexcept
{
    const __m128 pair = _mm_cvtpd_ps(frame);
    return _mm_movelh_ps(pair, pair);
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
    PassedCells(float* first, int count, float firstDistance, const Parabolas& parabolas, Channel channel) noexcept
        : cell(first),
          sets((count + 3) / 4),
          distances(firstDistance + Float4{0.0f, 1.0f, 2.0f, 3.0f}),
          bend(broadcast(parabolas.bend[channel])),
          tangent(broadcast(parabolas.tangent[channel])),
          value(broadcast(parabolas.value[channel]))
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
    /// The two channels' chains of distances step side by side, two sets a pass, which halves the loop's own steps.
    [[gnu::always_inline]] static void fillBoth(PassedCells& left, PassedCells& right) noexcept
    {
        const int common = std::min(left.sets, right.sets);
#pragma GCC unroll 2
        for (int set = 0; set < common; ++set) {
            left.fillNext();
            right.fillNext();
        }
        left.fillFrom(common);
        right.fillFrom(common);
    }

private:
    float* cell;
    int sets;
    Float4 distances, bend, tangent, value;
};

/// The cells of both channels from `firsts` on, clear of the ring's end. Out of line, with the parabolas' vectors in
/// registers on the way in.
void fillPassed(std::array<float*, 2> firsts, Int2 counts, Stereo firstDistances, Stereo bend, Stereo tangent,
                Stereo value) noexcept
{
    const Parabolas parabolas{bend, tangent, value};
    PassedCells left(firsts[Left], counts[Left], firstDistances[Left], parabolas, Left);
    PassedCells right(firsts[Right], counts[Right], firstDistances[Right], parabolas, Right);
    PassedCells::fillBoth(left, right);
}

/// As `fillPassed`, in the two halves of one vector, and the longer channel's last sets in its half alone.
[[gnu::target("avx2")]] void fillPassedWide(std::array<float*, 2> firsts, Int2 counts, Stereo firstDistances,
                                            Stereo bend, Stereo tangent, Stereo value) noexcept
{
    const Float8 bends = spreadChannels(bend);
    const Float8 tangents = spreadChannels(tangent);
    const Float8 values = spreadChannels(value);
    Float8 distances = spreadChannels(firstDistances) + Float8{0.0f, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    const Int2 sets = (counts + 3) >> 2;
    const int common = std::min(sets[Left], sets[Right]);
#pragma GCC unroll 2
    for (int set = 0; set < common; ++set) {
        const Float8 cells = (bends * distances + tangents) * distances + values;
        store4(firsts[Left] + 4 * set, _mm256_castps256_ps128(cells));
        store4(firsts[Right] + 4 * set, _mm256_extractf128_ps(cells, 1));
        distances += 4.0f;
    }
    const auto fillRest = [&](Channel channel, Float4 ownBend, Float4 ownTangent, Float4 ownValue, Float4 ownDistances)
        __attribute__((target("avx2"), always_inline))
    {
        for (int set = common; set < sets[channel]; ++set) {
            store4(firsts[channel] + 4 * set, (ownBend * ownDistances + ownTangent) * ownDistances + ownValue);
            ownDistances += 4.0f;
        }
    };
    if (sets[Left] > common)
        fillRest(Left, _mm256_castps256_ps128(bends), _mm256_castps256_ps128(tangents), _mm256_castps256_ps128(values),
                 _mm256_castps256_ps128(distances));
    else if (sets[Right] > common)
        fillRest(Right, _mm256_extractf128_ps(bends, 1), _mm256_extractf128_ps(tangents, 1),
                 _mm256_extractf128_ps(values, 1), _mm256_extractf128_ps(distances, 1));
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

// The cells take their values from the parabola through the last three inputs.
void ClockedBuffer::write(Stereo input, const WriteHeads& heads) noexcept
{
    const Stereo speed = narrowed(heads.speed);
    const Stereo slope = (input - history.input) * (everyLane(1.0f) / speed);
    const Stereo bend = (slope - history.slope) * (everyLane(1.0f) / (speed + history.speed));
    const Parabolas parabolas{bend, slope + bend * speed, input};
    history = {input, slope, speed};

    const Int2 counts = heads.cellsPassed;
    const Int2 firsts = heads.index - counts + 1;
    const Stereo firstDistances = narrowed(toDouble(1 - counts) - heads.fraction);
    if (wraps(mask, firsts[Left], counts[Left]) || wraps(mask, firsts[Right], counts[Right])) [[unlikely]]
        return fillAroundEnd(cells, mask, firsts, counts, firstDistances, parabolas.bend, parabolas.tangent,
                             parabolas.value);
    const std::array passed{cells[Left] + firsts[Left], cells[Right] + firsts[Right]};
    const auto fill = wideLineVectors ? fillPassedWide : fillPassed;
    fill(passed, counts, firstDistances, parabolas.bend, parabolas.tangent, parabolas.value);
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
