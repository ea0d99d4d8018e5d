/*
 * Designs and runs the allpass network of a phaser with its feedback already worked into
 * second-order sections. design() places the section poles for the given feedback and fits a
 * filter modelled on the circuit's input and feedback paths. processSideBySide() then handles one
 * frame for each of two networks: colour() prepares the signals, the sections alter them in place,
 * and the results are kept as each network's last output. Where widePhaserPairs is set, the
 * sections both networks have are run together in wide vectors.
 */
#include <dsp/effects/PhaserNetwork.h>

#include <dsp/primitives/WideVectors.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace KV::DSP {
namespace {

constexpr double pi = std::numbers::pi;

/// c2 s^2 + c1 s + c0.
struct Quadratic {
    double c2, c1, c0;

    /// The coefficients of z^0, z^-1 and z^-2 after the bilinear transform.
    std::array<double, 3> digital(double sampleRate) const
    {
        // Puts w (1 - z^-1) / (1 + z^-1) in place of s. The factor (1 + z^-1)^2 is left out, as it
        // cancels between numerator and denominator.
        const double w = 2.0 * sampleRate;
        return {c2 * w * w + c1 * w + c0, 2.0 * (c0 - c2 * w * w), c2 * w * w - c1 * w + c0};
    }
};

struct AnalogPrototype {
    // Two numerators over one common denominator, so both paths have the same poles.
    Quadratic input, returned, denominator;
};

/// The input and feedback paths of the modelled circuit, whose resistance falls as the feedback rises.
AnalogPrototype prototypeFor(float feedback)
{
    // Only the size of the feedback counts, and it saturates at 0.7. At 0.35 the amount is 0.5,
    // the resistance 148500 and the zero at 435 Hz.
    const double amount = std::min(std::abs(feedback) / 0.7, 1.0);
    const double resistance = 270000.0 - 243000.0 * amount;
    const double zero = 2.0 * pi * 870.0 * amount;
    const double e = zero * resistance;
    const double scale = 300000.0 * resistance + 2e10;
    double poleProduct = e * 2.0 * pi * 1.2e7 / scale;
    double poleSum = (300000.0 * e + 2.0 * pi * (1.2e7 * resistance + 1.2e12)) / scale;

    // The slower pole is kept at 50 Hz or above.
    constexpr double slowestAllowed = 100.0 * pi;
    const double spread = std::sqrt(poleSum * poleSum - 4.0 * poleProduct);
    const double slowPole = (poleSum - spread) / 2.0;
    double shift = 0.0;
    if (slowPole < slowestAllowed) {
        const double fastPole = (poleSum + spread) / 2.0;
        // Negative or zero. It also moves a zero of the input path, so that raising the pole
        // disturbs that path less. Without feedback, the moved pole and zero cancel exactly.
        shift = slowPole - slowestAllowed;
        poleSum = fastPole + slowestAllowed;
        poleProduct = fastPole * slowestAllowed;
    }
    return {{1.0, zero - shift, -shift * zero}, {0.0, poleSum + shift, poleProduct}, {1.0, poleSum, poleProduct}};
}

Double2 bothLanes(double value)
{
    return Double2{value, value};
}

Float4 inputAndReturn(double input, double returned)
{
    // Lanes 0 and 1 get the input path and lanes 2 and 3 the feedback path, so one filter serves
    // both.
    return shuffled<0, 0, 1, 1>(toStereo(Double2{input, returned}));
}

} // namespace

void PhaserNetwork::design(int newSectionCount, float feedback, double sampleRate) noexcept
{
    sectionCount = std::clamp(newSectionCount, 0, maxSections);
    // Without sections there is nothing to place, and designSections() would divide by zero. The
    // lane filter is still needed.
    if (sectionCount > 0)
        designSections(feedback);
    designLaneFilter(feedback, sampleRate);
}

// The 2 N poles are the roots of z^2N = feedback, two to a section.
void PhaserNetwork::designSections(float feedback) noexcept
{
    const auto count = static_cast<float>(sectionCount);
    // Two sections with a feedback of 0.0625 have four poles at radius 0.5.
    const double radius = std::pow(std::abs(feedback), 0.5f / count);
    // Over all sections the gains multiply to 1 - feedback.
    const double gain = std::pow(1.0f - feedback, 1.0f / count);
    const auto transformed = [](std::complex<double> pole) { return (pole - 1.0) / (pole + 1.0); };
    for (int i = 0; i < sectionCount; ++i) {
        const auto pole = std::polar(radius, (i + (feedback < 0.0f ? 0.5 : 0.0)) * pi / sectionCount);
        // Each pair must have a real sum and product. Normally the partner is the conjugate, but
        // for feedback of 0 or more the first pole is real and would be its own conjugate, so it
        // is paired with the opposite root. In the example above these are 0.5 and -0.5, and the
        // second section gets 0.5i and -0.5i.
        const auto p = transformed(i == 0 && feedback >= 0.0f ? -pole : std::conj(pole));
        const auto q = transformed(pole);
        sections[i].c0 = bothLanes(gain);
        sections[i].c1 = bothLanes(gain * (p + q).real());
        sections[i].c2 = bothLanes(gain * (p * q).real());
    }
}

void PhaserNetwork::designLaneFilter(float feedback, double sampleRate) noexcept
{
    const AnalogPrototype prototype = prototypeFor(feedback);
    const auto input = prototype.input.digital(sampleRate);
    const auto returned = prototype.returned.digital(sampleRate);
    const auto a = prototype.denominator.digital(sampleRate);
    filter.b0 = inputAndReturn(input[0] / a[0], returned[0] / a[0]);
    filter.b1 = inputAndReturn(input[1] / a[0], returned[1] / a[0]);
    filter.b2 = inputAndReturn(input[2] / a[0], returned[2] / a[0]);
    filter.a1 = broadcast(static_cast<float>(a[1] / a[0]));
    filter.a2 = broadcast(static_cast<float>(a[2] / a[0]));
    // Turns the input down as feedback grows, from 1.5 at 0 to about 0.555 at 0.7 in either
    // direction.
    filter.gains = inputAndReturn(1.5f - 1.3499999f * std::abs(feedback), -feedback);
}

// Needs a processor with AVX, and a count no larger than either network's number of sections.
// Section i of both networks shares one vector, with a in the low half and b in the high half.
[[gnu::target("avx")]] void PhaserNetwork::runCommonSectionsWide(PhaserNetwork& a, PhaserNetwork& b, int count,
                                                                 Double2& signalA, Double2& signalB, const Warp& warpA,
                                                                 const Warp& warpB) noexcept
{
    const WarpOf<Double4> warp{joined(warpA.t, warpB.t), joined(warpA.tSquared, warpB.tSquared),
                               joined(warpA.directGain, warpB.directGain)};
    Double4 signal = joined(signalA, signalB);
    for (int i = 0; i < count; ++i) {
        Section& first = a.sections[i];
        Section& second = b.sections[i];
        SectionOf<Double4> both{joined(first.c0, second.c0), joined(first.c1, second.c1), joined(first.c2, second.c2),
                                joined(first.s1, second.s1), joined(first.s2, second.s2)};
        runSection(both, signal, warp);
        // Only the states are written back; the coefficients do not change.
        first.s1 = lowHalf(both.s1);
        second.s1 = highHalf(both.s1);
        first.s2 = lowHalf(both.s2);
        second.s2 = highHalf(both.s2);
    }
    signalA = lowHalf(signal);
    signalB = highHalf(signal);
}

Float4 PhaserNetwork::processSideBySide(PhaserNetwork& a, PhaserNetwork& b, Float4 inputs, Float4 warped) noexcept
{
    const Warp warpA = warpOf(toDouble(firstFrameOf(warped)));
    const Warp warpB = warpOf(toDouble(secondFrameOf(warped)));
    Double2 signalA = a.colour(firstFrameOf(inputs));
    Double2 signalB = b.colour(secondFrameOf(inputs));
    // With 4 and 6 sections, the first 4 run as pairs and the last 2 of b run alone below.
    const int common = std::min(a.sectionCount, b.sectionCount);
    if (widePhaserPairs) {
        runCommonSectionsWide(a, b, common, signalA, signalB, warpA, warpB);
    } else {
        for (int i = 0; i < common; ++i) {
            runSection(a.sections[i], signalA, warpA);
            runSection(b.sections[i], signalB, warpB);
        }
    }
    for (int i = common; i < a.sectionCount; ++i)
        runSection(a.sections[i], signalA, warpA);
    for (int i = common; i < b.sectionCount; ++i)
        runSection(b.sections[i], signalB, warpB);
    a.lastOutput = narrowed(signalA);
    b.lastOutput = narrowed(signalB);
    return sideBySide(a.lastOutput, b.lastOutput);
}

void PhaserNetwork::clear() noexcept
{
    // Leaves the coefficients alone, so the network can go on without a new design().
    filter.s1 = filter.s2 = lastOutput = Float4{};
    for (Section& section : sections)
        section.s1 = section.s2 = Double2{};
}

} // namespace KV::DSP
