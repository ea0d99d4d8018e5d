#pragma once

#include <dsp/primitives/Float4.h>

#include <array>

namespace KV::DSP {

/// The wet path of the phaser: a colouring filter and a chain of swept second-order sections. The feedback is built
/// into the poles of the chain; a second, filtered path returns the previous output to its input. Its owner's thread.
class PhaserNetwork {
public:
    static constexpr int maxSections = 20;

    /// Keeps the signal state.
    void design(int newSectionCount, float feedback, double sampleRate) noexcept;
    void clear() noexcept;

    /// `warped` is the tangent of pi x corner frequency / sample rate, for each channel.
    Stereo process(Stereo input, Stereo warped) noexcept;

private:
    /// The coefficients are held in both lanes, so that the loop over the sections multiplies without unpacking them.
    struct Section {
        Double2 c0{}, c1{}, c2{};
        Double2 s1{}, s2{};
    };

    /// Transposed direct form II on the lanes (input left, input right, last output left, last output right).
    struct LaneFilter {
        Float4 b0{}, b1{}, b2{}, a1{}, a2{};
        Float4 gains{};
        Float4 s1{}, s2{};
    };

    void designSections(float feedback) noexcept;
    void designLaneFilter(float feedback, double sampleRate) noexcept;

    LaneFilter filter;
    Stereo lastOutput{};
    int sectionCount = 0;
    std::array<Section, maxSections> sections;
};

} // namespace KV::DSP
