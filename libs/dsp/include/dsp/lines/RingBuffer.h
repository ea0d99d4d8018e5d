#pragma once

#include <dsp/primitives/Interpolation.h>

#include <array>
#include <bit>
#include <cstdint>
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
        sizes = Double2{} + size;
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
        // Until the ring comes round this always holds, and from then on never: a branch that is foreseen costs less
        // than keeping the maximum.
        if (writeIndex >= written)
            written = writeIndex + 1;
    }

    void advance() noexcept { writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0; }

    /// The offsets from the write index are at most 0 and reach back less than the size. Always inlined: it is most of
    /// the plain path's read, which would otherwise pay for a call.
    [[gnu::always_inline]] Stereo readCubic(Double2 offsets) const noexcept
    {
        // A position before the start wraps round by the size. Where it does not, adding 0 leaves it as it is, or
        // turns a -0 into a 0 that weighs the samples alike.
        const Double2 unwrapped = static_cast<double>(writeIndex) + offsets;
        const Double2 positions = unwrapped + std::bit_cast<Double2>(std::bit_cast<Long2>(sizes) & (unwrapped < 0.0));
        // The indices of both channels in the first two lanes, the others 0.
        const Int4 indices = std::bit_cast<Int4>(_mm_cvttpd_epi32(positions));
        const Double2 wholes = _mm_cvtepi32_pd(std::bit_cast<__m128i>(indices));
        const Stereo fractions = shuffled<0, 1, 0, 1>(Float4(_mm_cvtpd_ps(positions - wholes)));
        const Int4 clear = (indices >= 1) & (indices + 2 < written);
        if ((_mm_movemask_ps(std::bit_cast<__m128>(clear)) & 0b11) != 0b11) [[unlikely]]
            return readNearEnds(indices, fractions);
        const Float4 left = load4(channels[Left] + indices[Left] - 1);
        const Float4 right = load4(channels[Right] + indices[Right] - 1);
        const Stereo atIndices = shuffled<1, 5, 1, 5>(left, right);
        // With modulation the channels seldom read whole samples, and without it both do.
        const Int4 onSamples = fractions == 0.0f;
        const int onSampleLanes = _mm_movemask_ps(std::bit_cast<__m128>(onSamples));
        if (onSampleLanes == 0)
            return catmullRomOfChannels(left, right, fractions);
        if (onSampleLanes == 0b1111)
            return atIndices;
        return onSamples ? atIndices : catmullRomOfChannels(left, right, fractions);
    }

private:
    using Long2 = std::int64_t __attribute__((vector_size(16)));

    /// Whether the four samples around the index lie in one piece of what has been written.
    bool isClearOfEnds(int index) const noexcept { return index >= 1 && index + 2 < written; }

    /// Out of line, so that the read keeps its registers for the usual case.
    [[gnu::noinline]] Stereo readNearEnds(Int4 indices, Stereo fractions) const noexcept
    {
        return stereo(readNearEnds(Left, indices[Left], fractions[Left]),
                      readNearEnds(Right, indices[Right], fractions[Right]));
    }

    [[gnu::always_inline]] float readNearEnds(Channel channel, int index, float fraction) const noexcept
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
    Double2 sizes{};
    int writeIndex = 0;
    int written = 0;
};

} // namespace KV::DSP
