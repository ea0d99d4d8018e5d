#pragma once

#include <vector>

namespace KV::DSP {

/// The 20 ms crossfade between an effect's stereo input and its output when processing starts or stops. Audio thread,
/// or any thread while no audio runs.
class DryWetFade {
public:
    enum class Target { Dry, Wet };

    void prepare(float sampleRate, int maxBlockSize);

    /// Fades from the momentary gain. Before `prepare` it jumps.
    void start(Target newTarget) noexcept;
    void jump(Target newTarget) noexcept;
    bool isActive() const noexcept { return blocksLeft > 0; }

    /// Copies the input, which processing in place is about to overwrite.
    void keepDry(const float* const* inputs, int frames) noexcept;
    void mixDryInto(float* const* outputs, int frames) noexcept;

    /// Counts one control block. True if that ends a fade to dry.
    bool endBlock() noexcept;

private:
    float targetGain() const noexcept { return target == Target::Wet ? 1.0f : 0.0f; }

    std::vector<float> dry;
    int blockSize = 0;
    int lengthInBlocks = 1;
    int blocksLeft = 0;
    Target target = Target::Dry;
    float wetGain = 0.0f;
    float increment = 0.0f;
};

} // namespace KV::DSP
