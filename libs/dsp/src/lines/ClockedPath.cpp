#include <dsp/lines/ClockedPath.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <immintrin.h>

namespace KV::DSP {
namespace {

constexpr double maxSpeed = 50.5;
/// Room for the tape's splice, which pulls the read head back by up to 4000 cells, and for the heads' own reach.
constexpr std::size_t spareCells = 4200;

/// The cells of a ring for each channel, a power of two.
std::size_t ringCells(double sampleRate) noexcept
{
    return std::bit_ceil(static_cast<std::size_t>(sampleRate) + spareCells);
}

/// The lines of an engine often run at one clock, and so their heads at the same cells of their rings. Were the rings
/// to begin at the same offsets within a page, the heads would share the sets of the first-level cache, more of them
/// than a set has ways, and a load of one ring would wait for a store to another at the same offset. Each path's rings
/// begin at offsets of their own instead: these many pairs of them, in steps of five cache lines, fill a page.
constexpr std::size_t pageCells = 1024;
constexpr std::size_t ringStagger = 80;
constexpr std::size_t staggeredPaths = pageCells / (2 * ringStagger);
std::atomic<std::size_t> nextStagger{0};

/// How far into `storage` a ring begins at the given offset within a page.
std::size_t cellsToPageOffset(std::span<float> storage, std::size_t offset) noexcept
{
    const std::size_t into = (reinterpret_cast<std::uintptr_t>(storage.data()) / sizeof(float)) % pageCells;
    return (offset + pageCells - into) % pageCells;
}

} // namespace

std::size_t ClockedPath::storageSize(double sampleRate) noexcept
{
    // Room for the offsets within a page of both rings.
    return 2 * ringCells(sampleRate) + 2 * pageCells;
}

void ClockedPath::prepare(double sampleRate, std::span<float> storage) noexcept
{
    const std::size_t cells = ringCells(sampleRate);
    const std::size_t left = 2 * ringStagger * (nextStagger++ % staggeredPaths);
    const std::size_t leftStart = cellsToPageOffset(storage, left);
    // A ring's cells fill whole pages, so the right one begins as far into a page past the left one's end.
    const std::size_t rightStart = leftStart + cells + ringStagger;
    buffer.attach(storage.subspan(leftStart, cells), storage.subspan(rightStart, cells));
    clockFade.configure(coefficientFor95Percent(0.005, sampleRate), 0.001);
    inputFilter.setDamping(1.4f);
    inputFilter.setCutoff(20000.0, 1.0f, sampleRate);
    inputCutoff = writeCutoff = Stereo{};
    reset();
}

void ClockedPath::setDelays(Double2 samples) noexcept
{
    delays = samples;
    updateSpeeds();
}

void ClockedPath::updateSpeeds() noexcept
{
    // A delay of 0 gives infinity, and so the limit.
    const Double2 wanted = cellCount / delays;
    speeds = wanted < maxSpeed ? wanted : Double2{maxSpeed, maxSpeed};
}

void ClockedPath::setMemory(double cells, ClockedBuffer::Reader reader) noexcept
{
    pendingCellCount = std::max(cells, 1.0);
    clockFade.setTarget(0.0);
    buffer.setReader(reader);
}

void ClockedPath::reset() noexcept
{
    buffer.rewind();
    cellsAreStale = true;
    inputFilter.clear();
    clockFade.snap();
    updateSpeeds();
}

inline void ClockedPath::clearStaleCells() noexcept
{
    if (!cellsAreStale) [[likely]]
        return;
    cellsAreStale = false;
    buffer.clearCells();
}

inline void ClockedPath::stepClockFade() noexcept
{
    clockFade.step();
    if (clockFade.value() != 0.0)
        return;
    cellCount = pendingCellCount;
    updateSpeeds();
    clockFade.setTarget(1.0);
}

void ClockedPath::write(Stereo input) noexcept
{
    write(input, buffer.getWriteHeads(), writeCutoff);
}

void ClockedPath::write(Stereo input, const HeldWrite& held) noexcept
{
    write(input, held.heads, held.cutoff);
}

inline void ClockedPath::write(Stereo input, const ClockedBuffer::WriteHeads& heads, Stereo cutoff) noexcept
{
    clearStaleCells();
    if (cutoffMoves(cutoff)) {
        inputCutoff = cutoff;
        inputFilter.setNormalizedCutoff(cutoff);
    }
    buffer.write(inputFilter.lowPass(input), heads);
}

void ClockedPath::writeSideBySide(ClockedPath& first, ClockedPath& second, Float4 inputs) noexcept
{
    writeSideBySide(first, first.buffer.getWriteHeads(), first.writeCutoff, second, second.buffer.getWriteHeads(),
                    second.writeCutoff, inputs);
}

void ClockedPath::writeSideBySide(ClockedPath& first, const HeldWrite& firstHeld, ClockedPath& second,
                                  const HeldWrite& secondHeld, Float4 inputs) noexcept
{
    writeSideBySide(first, firstHeld.heads, firstHeld.cutoff, second, secondHeld.heads, secondHeld.cutoff, inputs);
}

// Where the cutoff moves in one path alone, the other's filter is left as it is: its coefficients need not be those
// that its noted cutoff gives (after `prepare` they are a 20 kHz filter's, while the noted cutoff is 0), and working
// them out again would change its output.
inline void ClockedPath::writeSideBySide(ClockedPath& first, const ClockedBuffer::WriteHeads& firstHeads,
                                         Stereo firstCutoff, ClockedPath& second,
                                         const ClockedBuffer::WriteHeads& secondHeads, Stereo secondCutoff,
                                         Float4 inputs) noexcept
{
    first.clearStaleCells();
    second.clearStaleCells();
    const bool firstMoves = first.cutoffMoves(firstCutoff);
    const bool secondMoves = second.cutoffMoves(secondCutoff);
    if (firstMoves && secondMoves) {
        first.inputCutoff = firstCutoff;
        second.inputCutoff = secondCutoff;
        StereoFilter::setNormalizedCutoffsSideBySide(first.inputFilter, second.inputFilter,
                                                     sideBySide(firstCutoff, secondCutoff));
    } else if (firstMoves || secondMoves) {
        ClockedPath& moving = firstMoves ? first : second;
        moving.inputCutoff = firstMoves ? firstCutoff : secondCutoff;
        moving.inputFilter.setNormalizedCutoff(moving.inputCutoff);
    }
    const Float4 filtered = StereoFilter::processSideBySide(first.inputFilter, second.inputFilter, inputs).low;
    ClockedBuffer::writeSideBySide(first.buffer, firstHeads, second.buffer, secondHeads, filtered);
}

inline Double2 ClockedPath::startRead(Stereo speedFactors) noexcept
{
    clearStaleCells();
    stepClockFade();
    const Double2 modulated = speeds * toDouble(speedFactors);
    // The input keeps below 80 % of the cells' own Nyquist frequency.
    writeCutoff = atMost(everyLane(0.8f) * narrowed(modulated), everyLane(0.9999999f));
    return modulated;
}

Stereo ClockedPath::read(Stereo speedFactors, double extraCells) noexcept
{
    const Double2 modulated = startRead(speedFactors);
    return buffer.readAndAdvance(cellCount + extraCells, modulated) * static_cast<float>(clockFade.value());
}

std::array<Stereo, 2> ClockedPath::readSideBySide(ClockedPath& first, Stereo firstFactors, double firstExtraCells,
                                                  ClockedPath& second, Stereo secondFactors,
                                                  double secondExtraCells) noexcept
{
    const Double2 firstSpeeds = first.startRead(firstFactors);
    const Double2 secondSpeeds = second.startRead(secondFactors);
    const std::array<Stereo, 2> outputs =
        ClockedBuffer::readAndAdvanceSideBySide(first.buffer, first.cellCount + firstExtraCells, firstSpeeds,
                                                second.buffer, second.cellCount + secondExtraCells, secondSpeeds);
    return {outputs[0] * static_cast<float>(first.clockFade.value()),
            outputs[1] * static_cast<float>(second.clockFade.value())};
}

} // namespace KV::DSP
