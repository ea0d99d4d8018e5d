#pragma once

#include <dsp/lines/RingBuffer.h>
#include <dsp/primitives/LinearRamp.h>

namespace KV::DSP {

/// The plain path's crossfade from the old read offsets to the new ones: the old ones' share, from 1 down to 0.
using CrossfadeRamp = LinearRamp<double>;

/// A stereo delay at the sample rate. It delays by the rounded time plus two samples, and crossfades to a new time over
/// half of it. Its owner's thread.
class PlainPath {
public:
    /// At full depth the modulation adds up to twice this.
    static constexpr double modulationRangeSeconds = 0.008;

    /// Each channel gets half of the storage.
    void prepare(double newSampleRate, std::span<float> storage) noexcept;
    /// In samples. A change during a crossfade waits for its end.
    void setDelays(Double2 samples) noexcept;
    void setDepth(float value) noexcept;
    /// Empty, and at the delays set last.
    void reset() noexcept;

    void write(Stereo input) noexcept { ring.write(input); }

    /// Also moves on by a sample. The modulation runs from -1 to 1. Always inlined into the line's read, which saves a
    /// call with its saved registers.
    [[gnu::always_inline]] Stereo read(Stereo modulation) noexcept
    {
        const Stereo output = readBeforeWrite(modulation);
        ring.advance();
        return output;
    }

    /// Where the delays leave the sample being written out of the read's reach, `read` may come before `write`, and
    /// `writeAfterRead` then moves on.
    bool readsClearOfWrite() const noexcept
    {
        // The cubic reaches two samples ahead of where it reads, and the sway only moves that further back.
        const auto clear = [](Double2 offsets) { return offsets[Left] <= -3.0 && offsets[Right] <= -3.0; };
        return clear(readOffsets) && (!crossfade.isRunning() || clear(newReadOffsets));
    }
    [[gnu::always_inline]] Stereo readBeforeWrite(Stereo modulation) noexcept
    {
        const Double2 sway = toDouble(atMost(swing * modulation - reach, 0.0f));
        Stereo output = readAt(readOffsets + sway);
        if (crossfade.isRunning())
            output = stepCrossfade(output, sway);
        else if (delayPending)
            startCrossfade();
        return output;
    }
    void writeAfterRead(Stereo input) noexcept
    {
        ring.write(input);
        ring.advance();
    }

private:
    [[gnu::always_inline]] Stereo readAt(Double2 offsets) const noexcept { return ring.readCubic(offsets); }

    Double2 offsetsOfDelays() const noexcept;
    void startCrossfade() noexcept;
    Stereo stepCrossfade(Stereo old, Double2 sway) noexcept;

    RingBuffer ring;
    Double2 readOffsets{};
    Double2 newReadOffsets{};
    Double2 delays{};
    CrossfadeRamp crossfade{1.0};
    double sampleRate = 0.0;
    float depth = 0.0f;
    /// In samples, in every lane; the reach adds the two samples of the delay.
    Float4 swing{};
    Float4 reach{};
    bool delayPending = false;
};

} // namespace KV::DSP
