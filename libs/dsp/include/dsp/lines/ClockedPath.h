#pragma once

#include <dsp/lines/ClockedBuffer.h>
#include <dsp/primitives/OnePoleSmoother.h>

namespace KV::DSP {

/// A stereo delay of a fixed number of cells. The clock sets the time, so a change of time bends the pitch. Its owner's
/// thread.
class ClockedPath {
public:
    /// The floats that both channels need for a second's worth of cells and the longest extra distance.
    static std::size_t storageSize(double sampleRate) noexcept;

    void prepare(double sampleRate, std::span<float> storage) noexcept;
    /// In samples.
    void setDelays(Double2 samples) noexcept;
    /// The new memory takes over behind a short fade, or with the next `reset`.
    void setMemory(double cells, ClockedBuffer::Reader reader) noexcept;
    void reset() noexcept;

    /// Unmodulated, in cells per sample.
    double leftSpeed() const noexcept { return speeds[Left]; }

    /// What a write that waits until after this sample's `read` takes from before it.
    struct HeldWrite {
        ClockedBuffer::WriteHeads heads;
        Stereo cutoff;
    };
    HeldWrite holdWrite() const noexcept { return {buffer.getWriteHeads(), writeCutoff}; }

    void write(Stereo input) noexcept;
    /// The write held before the read, which the memory's length keeps clear of the cells that the read took.
    void write(Stereo input, const HeldWrite& held) noexcept;
    /// `write` of both, their inputs side by side, whose input filters and fills run together.
    static void writeSideBySide(ClockedPath& first, ClockedPath& second, Float4 inputs) noexcept;
    static void writeSideBySide(ClockedPath& first, const HeldWrite& firstHeld, ClockedPath& second,
                                const HeldWrite& secondHeld, Float4 inputs) noexcept;
    /// Reads `extraCells` further back than the memory is long, and moves on at the speeds times the factors.
    Stereo read(Stereo speedFactors, double extraCells) noexcept;
    /// `read` of both, their buffers' filters side by side.
    static std::array<Stereo, 2> readSideBySide(ClockedPath& first, Stereo firstFactors, double firstExtraCells,
                                                ClockedPath& second, Stereo secondFactors,
                                                double secondExtraCells) noexcept;

private:
    void write(Stereo input, const ClockedBuffer::WriteHeads& heads, Stereo cutoff) noexcept;
    static void writeSideBySide(ClockedPath& first, const ClockedBuffer::WriteHeads& firstHeads, Stereo firstCutoff,
                                ClockedPath& second, const ClockedBuffer::WriteHeads& secondHeads, Stereo secondCutoff,
                                Float4 inputs) noexcept;
    /// Whether the input filter must take a new cutoff.
    bool cutoffMoves(Stereo cutoff) const noexcept
    {
        return cutoff[Left] != inputCutoff[Left] || cutoff[Right] != inputCutoff[Right];
    }
    /// The heads' speeds for this sample, once the fade and the input filter have moved on.
    Double2 startRead(Stereo speedFactors) noexcept;
    void updateSpeeds() noexcept;
    void stepClockFade() noexcept;
    void clearStaleCells() noexcept;

    ClockedBuffer buffer;
    StereoFilter inputFilter;
    Stereo inputCutoff{};
    /// The input filter's cutoff from the last read on, which the next write sets.
    Stereo writeCutoff{};
    Double2 delays{};
    Double2 speeds{};
    double cellCount = 1.0;
    double pendingCellCount = 1.0;
    OnePoleSmoother<double> clockFade{1.0};
    /// Wiping waits for the first use, so that the lines that stay idle cost the audio thread nothing.
    bool cellsAreStale = true;
};

} // namespace KV::DSP
