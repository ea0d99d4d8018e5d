#pragma once

#include <dsp/core/Resampler.h>

#include <array>

namespace KV::DSP {

/// Runs stereo processing at a whole fraction of a high host rate, the host rate over its whole multiples of 44.1 kHz:
/// 88.2 and 176.4 kHz at 44.1, 96 and 192 kHz at 48, 144 kHz at 48.
/// Audio thread, apart from construction.
class InternalRate {
public:
    InternalRate(float hostRate, int hostBlockSize);

    float sampleRate() const noexcept { return rate; }
    int blockSize() const noexcept { return internalBlockSize; }
    /// How many host frames late everything comes out: the delay of the way down, counted in host frames, and that of
    /// the way up, counted in internal frames of `factor` host frames each. Both ways are symmetric filters of whole
    /// frames, so the sum is exact. 0 at the host rate.
    int latency() const noexcept { return down.latencySamples() + up.latencySamples() * factor; }
    void clear() noexcept;

    /// Calls `render(inputs, outputs, frames)` at the internal rate, and gives back exactly as many frames as came in.
    template <class Render>
    void process(const float* const* inputs, float* const* outputs, int frames, Render render)
    {
        if (factor == 1)
            return render(inputs, outputs, frames);
        const std::array channels{buffers[0].data(), buffers[1].data()};
        for (int done = 0; done < frames; done += pieceFrames) {
            const int count = frames - done < pieceFrames ? frames - done : pieceFrames;
            const int internal = down.outputFramesFor(count);
            down.processBuffers(std::array{inputs[0] + done, inputs[1] + done}.data(), count, channels.data(), internal,
                                2);
            render(channels.data(), channels.data(), internal);
            up.processBuffers(channels.data(), internal, std::array{outputs[0] + done, outputs[1] + done}.data(), count,
                              2);
        }
    }

private:
    static constexpr int pieceFrames = 256;

    int factor;
    float rate;
    int internalBlockSize;
    Resampler down;
    Resampler up;
    std::array<std::array<float, pieceFrames>, 2> buffers{};
};

} // namespace KV::DSP
