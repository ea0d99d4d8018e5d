#pragma once

#include <dsp/effects/QuadDelay.h>
#include <dsp/effects/StereoCore.h>
#include <dsp/primitives/CongruentialGenerator.h>
#include <dsp/primitives/QuadratureOscillator.h>

#include <array>

namespace KV::DSP {

/// Smears a signal through eight stereo all-passes, whose lengths sway under two oscillators that turn round at random.
/// Audio thread, or any thread while no audio runs.
class Diffuser final : public StereoCore<Diffuser> {
public:
    enum Parameter : unsigned {
        Amount, ///< At 0 the input passes unchanged.
        Size,   ///< Reads back as the scale of the delays, 0.05 to 1.
        Movement,
        Dense, ///< Nests a second all-pass in each. Setting it drops the tail.
    };

    Diffuser();

    bool prepare(float newSampleRate, int maxBlockSize) override;
    void reset() override;
    void setParameter(unsigned index, float value) override;
    float getParameter(unsigned index) const override;

    Stereo tick(Stereo input) noexcept;

private:
    /// The scales of the left and right (sparse) or outer and inner (dense) delays, for two elements each.
    using Scales = std::array<Float4, 4>;

    void updateRates() noexcept;
    void updateSway() noexcept;
    void clearActiveBank() noexcept;
    Scales nextScales() noexcept;
    Stereo sparsePair(QuadDelay& delays, Stereo input, Float4 scales, std::uint32_t frame) const noexcept;
    Float4 denseElement(QuadDelay& delays, Float4 input, Float4 scales, std::uint32_t frame) const noexcept;

    /// Two elements each: left and right of the first, left and right of the second.
    std::vector<QuadDelay> sparseBank;
    /// One element each: left outer, left inner, right outer, right inner.
    std::vector<QuadDelay> denseBank;
    std::array<QuadratureOscillator, 2> oscillators;
    CongruentialGenerator random;
    float sampleRate = 1.0f;
    int flipPeriod = 1;
    int flipCountdown = 1;
    /// Counts the frames for the delays of both banks. The idle bank is clear, so where it left off does not matter.
    std::uint32_t frames = 0;
    float amount = 0.0f;
    float size = 0.0f;
    float movement = 0.0f;
    bool dense = false;
    /// Where the scales sway around and how far, from the size and the movement.
    float swayCentre = 0.0f;
    Float4 swayDepths{};
    /// The other bank is always clear, and so is the active one until it has run.
    bool holdsSignal = false;
    /// The sine and the cosine of the all-pass angle, in every lane, and their shares in what a dense element stores
    /// of its nested all-pass and of its inner delay. As vectors in memory, they are neither broadcast for each
    /// element nor held in registers that the elements need.
    Float4 direct = broadcast(1.0f);
    Float4 through{};
    Float4 nestedShares{1.0f, 0.0f, 1.0f, 0.0f};
    Float4 innerShares{0.0f, -1.0f, 0.0f, -1.0f};
};

} // namespace KV::DSP
