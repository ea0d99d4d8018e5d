#include <dsp/lines/ClockedBuffer.h>

#include <dsp/primitives/Interpolation.h>

#include <algorithm>

namespace KV::DSP {

void ClockedBuffer::attach(std::span<float> storage) noexcept
{
    cells = storage.data();
    mask = static_cast<int>(storage.size()) - 1;
    rewind();
}

void ClockedBuffer::setReader(Reader kind) noexcept
{
    reader = kind;
    history = {};
}

void ClockedBuffer::rewind() noexcept
{
    writeHead = {};
    readHead = {};
    history = {};
    cellFilter.clear();
}

void ClockedBuffer::clearCells() noexcept
{
    std::fill_n(cells, mask + 1, 0.0f);
}

void ClockedBuffer::advance(double speed) noexcept
{
    const double moved = writeHead.fraction + speed;
    const int passed = static_cast<int>(moved);
    writeHead = {(writeHead.index + passed) & mask, moved - passed, speed, passed};
    history.speed1 = history.speed0;
    history.speed0 = static_cast<float>(speed);
}

void ClockedBuffer::write(float input) noexcept
{
    const History old = history;
    history.input1 = old.input0;
    history.input0 = input;
    const int count = writeHead.cellsPassed;
    if (count == 0)
        return;

    // The parabola through the last three inputs, over the cells' distance from the write head.
    const float slope = (input - old.input0) / old.speed0;
    const float bend = (slope - (old.input0 - old.input1) / old.speed1) / (old.speed0 + old.speed1);
    const float tangent = slope + bend * old.speed0;

    // Four cells at a time. What lands ahead of the head is overwritten before anything reads it.
    const int first = writeHead.index - count + 1;
    Float4 distances = Float4{1.0f, 2.0f, 3.0f, 4.0f} - static_cast<float>(count + writeHead.fraction);
    for (int cell = first; cell <= writeHead.index; cell += 4, distances += 4.0f) {
        const Float4 values = (bend * distances + tangent) * distances + input;
        if (cell >= 0 && cell + 3 <= mask) [[likely]] {
            store4(cells + cell, values);
        } else {
            for (int lane = 0; lane < 4; ++lane)
                cells[(cell + lane) & mask] = values[lane];
        }
    }
}

float ClockedBuffer::read(double distance) noexcept
{
    const double position = (writeHead.index + mask + 1) + writeHead.fraction - distance;
    const int index = static_cast<int>(position);
    const double speed = readHead.distance - distance + writeHead.speed;
    const int passed = std::min(static_cast<int>(readHead.fraction + speed), CellFilter::maxCells);
    readHead = {position - index, distance};
    if (passed > 0)
        cellFilter.process(cells, mask, (index + 3 - passed) & mask, passed, static_cast<float>(speed));

    const auto cell = [&](int offset) { return cells[(index + offset) & mask]; };
    const auto fraction = static_cast<float>(readHead.fraction);
    if (reader == Reader::Cubic)
        return catmullRom(Float4{cell(-1), cell(0), cell(1), cell(2)}, fraction);
    return reader == Reader::Linear ? cell(0) + (cell(1) - cell(0)) * fraction : cell(0);
}

} // namespace KV::DSP
