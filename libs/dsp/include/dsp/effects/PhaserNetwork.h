#pragma once

#include <dsp/primitives/Float4.h>

#include <array>
#include <span>

namespace KV::DSP {

/// Whether two phasers side by side take 256-bit vectors, where the processor has them. Both ways give the same bits,
/// which tests compare by turning them off.
inline bool widePhaserPairs = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();

/// The wet path of the phaser: a colouring filter and a chain of swept second-order sections. The feedback is built
/// into the poles of the chain; a second, filtered path returns the previous output to its input. Its owner's thread.
class PhaserNetwork {
public:
    static constexpr int maxSections = 20;

    /// Keeps the signal state.
    void design(int newSectionCount, float feedback, double sampleRate) noexcept;
    void clear() noexcept;

    /// `warped` is the tangent of pi x corner frequency / sample rate, for each channel. Inline: the phaser calls it at
    /// every sample.
    Stereo process(Stereo input, Stereo warped) noexcept;
    /// `process` of two networks, their frames and cutoffs side by side. Each output goes back through the colouring
    /// filter and every section, a long chain of dependent steps: two independent chains interleaved overlap, where
    /// one after the other would each wait on its own steps.
    static Float4 processSideBySide(PhaserNetwork& a, PhaserNetwork& b, Float4 inputs, Float4 warped) noexcept;

private:
    /// The coefficients are held in both lanes, so that the loop over the sections multiplies without unpacking them.
    /// Two networks' sections side by side fill wider vectors.
    template <class Vector>
    struct SectionOf {
        Vector c0{}, c1{}, c2{};
        Vector s1{}, s2{};
    };
    using Section = SectionOf<Double2>;

    /// Transposed direct form II on the lanes (input left, input right, last output left, last output right).
    struct LaneFilter {
        Float4 b0{}, b1{}, b2{}, a1{}, a2{};
        Float4 gains{};
        Float4 s1{}, s2{};
    };

    /// The powers of the warped cutoff that each section takes.
    template <class Vector>
    struct WarpOf {
        Vector t, tSquared, directGain;
    };
    using Warp = WarpOf<Double2>;
    static Warp warpOf(Double2 t) noexcept;
    /// The colouring filter on the input and the last output, summed into the chain's input.
    Double2 colour(Stereo input) noexcept;
    /// Takes the signal through the section. Always inlined, also into the wide loop of `processSideBySide`; the
    /// signal goes in and out by reference, so that no call would pass a 256-bit vector by value.
    template <class Vector>
    [[gnu::always_inline]] static void runSection(SectionOf<Vector>& section, Vector& signal,
                                                  const WarpOf<Vector>& warp) noexcept;
    /// The sections that both networks have, side by side in 256-bit vectors.
    static void runCommonSectionsWide(PhaserNetwork& a, PhaserNetwork& b, int count, Double2& signalA, Double2& signalB,
                                      const Warp& warpA, const Warp& warpB) noexcept;

    void designSections(float feedback) noexcept;
    void designLaneFilter(float feedback, double sampleRate) noexcept;

    LaneFilter filter;
    Stereo lastOutput{};
    int sectionCount = 0;
    std::array<Section, maxSections> sections;
};

inline PhaserNetwork::Warp PhaserNetwork::warpOf(Double2 t) noexcept
{
    return {t, t * t, (t - 1.0) * (t - 1.0)};
}

inline Double2 PhaserNetwork::colour(Stereo input) noexcept
{
    const Float4 lanes = shuffled<0, 1, 4, 5>(input, lastOutput);
    const Float4 filtered = filter.b0 * lanes + filter.s1;
    filter.s1 = filter.b1 * lanes - filter.a1 * filtered + filter.s2;
    filter.s2 = filter.b2 * lanes - filter.a2 * filtered;
    const Float4 weighted = filtered * filter.gains;
    return toDouble(weighted + shuffled<2, 3, 0, 1>(weighted));
}

template <class Vector>
[[gnu::always_inline]] inline void PhaserNetwork::runSection(SectionOf<Vector>& section, Vector& signal,
                                                             const WarpOf<Vector>& warp) noexcept
{
    constexpr double denormalGuard = 1e-18;
    const auto [t, tSquared, directGain] = warp;
    const Vector normalisation = 1.0 / (section.c2 * tSquared - section.c1 * t + section.c0);
    const Vector output = (signal * directGain + section.s1) * normalisation;
    const Vector high = (signal - section.c2 * output) * tSquared;
    const Vector low = signal - section.c0 * output;
    section.s1 = 2.0 * (high - low) + section.s2;
    section.s2 = (2.0 * signal - section.c1 * output) * t + (low + high) + denormalGuard;
    signal = output;
}

inline Stereo PhaserNetwork::process(Stereo input, Stereo warped) noexcept
{
    const Warp warp = warpOf(toDouble(warped));
    Double2 signal = colour(input);
    for (Section& section : std::span(sections).first(sectionCount))
        runSection(section, signal, warp);
    return lastOutput = narrowed(signal);
}

} // namespace KV::DSP
