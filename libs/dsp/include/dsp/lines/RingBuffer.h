#pragma once

#include <dsp/primitives/Interpolation.h>

#include <algorithm>
#include <span>

namespace KV::DSP {

/// One channel of a plain delay, in memory that it does not own. Its owner's thread.
class RingBuffer {
public:
    void attach(std::span<float> storage) noexcept
    {
        samples = storage.data();
        size = static_cast<int>(storage.size());
        clear();
    }

    /// Takes no time, where wiping a megabyte would: what has not been written since reads as silence.
    void clear() noexcept
    {
        writeIndex = 0;
        write(0.0f);
        written = 1;
    }

    void write(float sample) noexcept
    {
        samples[writeIndex] = sample;
        written = std::max(written, writeIndex + 1);
    }

    void advance() noexcept { writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0; }

    /// The offset from the write index is at most 0 and reaches back less than the size. Always inlined: as calls, the
    /// plain path's two reads a sample cost a seventh more.
    [[gnu::always_inline]] float readCubic(double offset) const noexcept
    {
        double position = writeIndex + offset;
        if (position < 0.0)
            position += size;
        const int index = static_cast<int>(position);
        const auto fraction = static_cast<float>(position - index);
        if (index < 1 || index + 2 >= written)
            return catmullRom(Float4{at(index - 1), at(index), at(index + 1), at(index + 2)}, fraction);
        return fraction == 0.0f ? samples[index] : catmullRom(load4(samples + index - 1), fraction);
    }

private:
    float at(int index) const noexcept
    {
        const int wrapped = index < 0 ? index + size : index >= size ? index - size : index;
        return wrapped < written ? samples[wrapped] : 0.0f;
    }

    float* samples = nullptr;
    int size = 0;
    int writeIndex = 0;
    int written = 0;
};

} // namespace KV::DSP
