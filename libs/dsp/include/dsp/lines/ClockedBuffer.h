#pragma once

#include <dsp/lines/CellFilter.h>

#include <span>

namespace KV::DSP {

/// A ring of cells for each channel, through which the heads move at speeds that may change with every sample. It does
/// not own its memory. Its owner's thread.
class ClockedBuffer {
public:
    enum class Reader { NearestCell, Linear, Cubic };

    /// The size of each is the same power of two.
    void attach(std::span<float> left, std::span<float> right) noexcept;
    void setReader(Reader kind) noexcept;
    /// Puts the heads back and leaves the cells as they are.
    void rewind() noexcept;
    void clearCells() noexcept;

    struct WriteHeads {
        Int2 index{};
        Int2 cellsPassed{};
        Double2 fraction{};
        Double2 speed{1.0, 1.0};
    };
    const WriteHeads& getWriteHeads() const noexcept { return writeHeads; }

    /// Fills the cells that the write heads passed when they last moved.
    void write(Stereo input) noexcept { write(input, writeHeads); }
    /// Likewise from where the heads were before the last `readAndAdvance`, whose cells lie far enough behind the ones
    /// filled here.
    void write(Stereo input, const WriteHeads& heads) noexcept;
    /// `write` of two buffers, their inputs side by side, whose fills step together.
    static void writeSideBySide(ClockedBuffer& first, const WriteHeads& firstHeads, ClockedBuffer& second,
                                const WriteHeads& secondHeads, Float4 inputs) noexcept;
    /// Reads this many cells behind the write heads, which then move on by their speeds, in cells and more than 0.
    Stereo readAndAdvance(double distance, Double2 speeds) noexcept;
    /// `readAndAdvance` of two buffers, whose cell filters run side by side.
    static std::array<Stereo, 2> readAndAdvanceSideBySide(ClockedBuffer& first, double firstDistance,
                                                          Double2 firstSpeeds, ClockedBuffer& second,
                                                          double secondDistance, Double2 secondSpeeds) noexcept;

private:
    struct ReadHeads {
        Double2 fraction{};
        double distance = 0.0;
    };
    /// What the next `write` needs of the last: its input, the slope that led there, and the cells that took.
    struct History {
        Stereo input{};
        Stereo slope{};
        Stereo speed = broadcast(1.0f);
    };
    /// Whether the cells from `firsts` on run round the end of either channel's ring.
    bool runsRoundEnd(Int2 firsts, Int2 counts) const noexcept;
    /// The cells that the heads passed, from the parabolas of the last three inputs.
    void fill(const WriteHeads& heads, Stereo firstDistances, Stereo bend, Stereo tangent, Stereo value) noexcept;
    /// Where a read stands once the heads have moved, before its cells are filtered.
    struct Read {
        Int2 index;
        Int2 firsts;
        Int2 counts;
        Stereo cellSpeeds;
        /// Whether both channels' filters take their cells four at a time, side by side.
        bool inFours;
    };
    Read startRead(double distance, Double2 speeds) noexcept;
    CellFilter::PairOfCells pairOfCells(const Read& read) noexcept;
    void filter(const Read& read) noexcept;
    Stereo finishRead(const Read& read) const noexcept;
    Stereo cellsAt(Int2 index) const noexcept;
    Stereo interpolate(Int2 index, Stereo fraction) const noexcept;
    Stereo interpolateCubic(Int2 index, Stereo fraction) const noexcept;
    void advance(Double2 speeds) noexcept;
    /// Each channel's cells on its own, out of the way of the pair's call.
    void filterEach(Int2 firsts, Int2 counts, Stereo speeds) noexcept;

    std::array<float*, 2> cells{};
    int mask = 0;
    Reader reader = Reader::Linear;
    WriteHeads writeHeads;
    ReadHeads readHeads;
    History history;
    std::array<CellFilter, 2> cellFilters;
};

} // namespace KV::DSP
