#include <dsp/lines/ClockedPath.h>

#include <algorithm>

namespace KV::DSP {
namespace {

constexpr double maxSpeed = 50.5;
/// Room for the tape's splice, which pulls the read head back by up to 4000 cells, and for the heads' own reach.
constexpr std::size_t spareCells = 4200;

} // namespace

std::size_t ClockedPath::storageSize(double sampleRate) noexcept
{
    return 2 * std::bit_ceil(static_cast<std::size_t>(sampleRate) + spareCells);
}

void ClockedPath::prepare(double sampleRate, std::span<float> storage) noexcept
{
    const std::size_t cells = storageSize(sampleRate) / 2;
    buffers[Left].attach(storage.first(cells));
    buffers[Right].attach(storage.last(cells));
    clockFade.configure(coefficientFor95Percent(0.005, sampleRate), 0.001);
    inputFilter.setDamping(1.4f);
    inputFilter.setCutoff(20000.0, 1.0f, sampleRate);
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
    for (ClockedBuffer& buffer : buffers)
        buffer.setReader(reader);
}

void ClockedPath::reset() noexcept
{
    for (ClockedBuffer& buffer : buffers)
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
    for (ClockedBuffer& buffer : buffers)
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
    clearStaleCells();
    const Stereo filtered = inputFilter.lowPass(input);
    buffers[Left].write(filtered[Left]);
    buffers[Right].write(filtered[Right]);
}

Stereo ClockedPath::read(Stereo speedFactors, double extraCells) noexcept
{
    clearStaleCells();
    stepClockFade();
    const double distance = cellCount + extraCells;
    const Stereo output = stereo(buffers[Left].read(distance), buffers[Right].read(distance));

    const Double2 modulated = speeds * toDouble(speedFactors);
    buffers[Left].advance(modulated[Left]);
    buffers[Right].advance(modulated[Right]);
    // The input keeps below 80 % of the cells' own Nyquist frequency.
    inputFilter.setNormalizedCutoff(atMost(0.8f * toStereo(modulated), 0.9999999f));
    return output * static_cast<float>(clockFade.value());
}

} // namespace KV::DSP
