#pragma once

#include <dsp/primitives/Interpolation.h>

#include <algorithm>
#include <span>

namespace KV::DSP {

/// The two channels of a plain delay, in memory that it does not own. Both are written and move on together, so they
/// share their write index and what has been written, and a read takes both at once. Its owner's thread.
class RingBuffer {
public:
    /// Each channel gets half of the storage.
    void attach(std::span<float> storage) noexcept
    {
        size = static_cast<int>(storage.size() / 2);
        channels = {storage.data(), storage.data() + storage.size() - size};
        clear();
    }

    /// Takes no time, where wiping a megabyte would: what has not been written since reads as silence.
    void clear() noexcept
    {
        writeIndex = 0;
        write(Stereo{});
        written = 1;
    }

    void write(Stereo frame) noexcept
    {
        channels[Left][writeIndex] = frame[Left];
        channels[Right][writeIndex] = frame[Right];
        written = std::max(written, writeIndex + 1);
    }

    void advance() noexcept { writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0; }

    /// The offsets from the write index are at most 0 and reach back less than the size. Always inlined: as a call, the
    /// plain path's read would cost a seventh more.
    [[gnu::always_inline]] Stereo readCubic(Double2 offsets) const noexcept
    {
        Double2 positions = toDouble(Int2{writeIndex, writeIndex}) + offsets;
        positions = positions < 0.0 ? positions + size : positions;
        const Int2 indices = truncated(positions);
        const Stereo fractions = toStereo(positions - toDouble(indices));
        if (!isClearOfEnds(indices[Left]) || !isClearOfEnds(indices[Right]))
            return stereo(readNearEnds(Left, indices[Left], fractions[Left]),
                          readNearEnds(Right, indices[Right], fractions[Right]));
        const Float4 left = load4(channels[Left] + indices[Left] - 1);
        const Float4 right = load4(channels[Right] + indices[Right] - 1);
        const Stereo atIndices = shuffled<1, 5, 1, 5>(left, right);
        const Int4 whole = fractions == 0.0f;
        // Without modulation, on whole samples.
        if (inAllLanes(whole))
            return atIndices;
        return whole ? atIndices : catmullRomOfChannels(left, right, fractions);
    }

private:
    /// Whether the four samples around the index lie in one piece of what has been written.
    bool isClearOfEnds(int index) const noexcept { return index >= 1 && index + 2 < written; }

    float readNearEnds(Channel channel, int index, float fraction) const noexcept
    {
        if (isClearOfEnds(index))
            return fraction == 0.0f ? channels[channel][index]
                                    : catmullRom(load4(channels[channel] + index - 1), fraction);
        const auto at = [&](int offset) { return sampleAt(channel, index + offset); };
        return catmullRom(Float4{at(-1), at(0), at(1), at(2)}, fraction);
    }

    float sampleAt(Channel channel, int index) const noexcept
    {
        const int wrapped = index < 0 ? index + size : index >= size ? index - size : index;
        return wrapped < written ? channels[channel][wrapped] : 0.0f;
    }

    std::array<float*, 2> channels{};
    int size = 0;
    int writeIndex = 0;
    int written = 0;
};

} // namespace KV::DSP
