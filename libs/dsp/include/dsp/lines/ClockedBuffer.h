#pragma once

#include <dsp/lines/CellFilter.h>

#include <span>

namespace KV::DSP {

/// One channel of a ring of cells, through which the heads move at a speed that may change with every sample. It does
/// not own its memory. Its owner's thread.
class ClockedBuffer {
public:
    enum class Reader { NearestCell, Linear, Cubic };

    /// The size is a power of two.
    void attach(std::span<float> storage) noexcept;
    void setReader(Reader kind) noexcept;
    /// Puts the heads back and leaves the cells as they are.
    void rewind() noexcept;
    void clearCells() noexcept;

    /// Fills the cells that the write head passed with the last `advance`.
    void write(float input) noexcept;
    /// Reads this many cells behind the write head.
    float read(double distance) noexcept;
    /// In cells; more than 0.
    void advance(double speed) noexcept;

private:
    struct WriteHead {
        int index = 0;
        double fraction = 0.0;
        double speed = 0.0;
        int cellsPassed = 0;
    };
    struct ReadHead {
        double fraction = 0.0;
        double distance = 0.0;
    };
    /// The last inputs and the cells between them, newest first.
    struct History {
        float input0 = 0.0f, input1 = 0.0f;
        float speed0 = 1.0f, speed1 = 1.0f;
    };

    float* cells = nullptr;
    int mask = 0;
    Reader reader = Reader::Linear;
    WriteHead writeHead;
    ReadHead readHead;
    History history;
    CellFilter cellFilter;
};

} // namespace KV::DSP
