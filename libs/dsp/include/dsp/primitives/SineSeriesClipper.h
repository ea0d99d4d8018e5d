#pragma once

#include <dsp/primitives/Float4.h>

namespace KV::DSP {

/// A soft clipper with first-order antiderivative anti-aliasing. Its owner's thread.
///
/// The shape is f(u) = u + sum of c[n] sin(n pi u) for n = 1..4 between -1 and 1, and constant outside. The
/// coefficients make the first seven derivatives vanish at both ends.
class SineSeriesClipper {
public:
    /// 1 / f'(0), so that small signals pass with unity gain.
    static constexpr float inputScale = 35.0f / 128.0f;

    static Float4 shape(Float4 input) noexcept
    {
        const Float4 u = clamped(input, everyLane(-1.0f), everyLane(1.0f));
        return shapeWithin(u, halfSine(u));
    }

    /// Inlined: the compander and the tape run their chains of dependent steps through it.
    [[gnu::always_inline]] Stereo process(Stereo input) noexcept
    {
        const Stereo u = input * everyLane(inputScale);
        const Stereo within = clamped(u, everyLane(-1.0f), everyLane(1.0f));
        const Stereo sine = halfSine(within);
        const Stereo antiderivative = antiderivativeWithin(within, sine) + magnitude(u - within);
        const Stereo distance = u - previousInput;
        const Stereo mean = (antiderivative - previousAntiderivative) * (everyLane(1.0f) / distance);
        previousInput = u;
        previousAntiderivative = antiderivative;
        // The shape itself only where the input has hardly moved, which a moving signal seldom asks for.
        const Int4 moved = magnitude(distance) >= everyLane(0.0001f);
        if (inAllLanes(moved))
            return mean;
        return moved ? mean : shapeWithin(within, sine);
    }

    /// `process` of two clippers, with their frames side by side. Each lane computes what its own clipper would.
    static Float4 processSideBySide(SineSeriesClipper& first, SineSeriesClipper& second, Float4 input) noexcept
    {
        SineSeriesClipper both;
        both.previousInput = sideBySide(first.previousInput, second.previousInput);
        both.previousAntiderivative = sideBySide(first.previousAntiderivative, second.previousAntiderivative);
        const Float4 output = both.process(input);
        first.previousInput = firstFrameOf(both.previousInput);
        first.previousAntiderivative = firstFrameOf(both.previousAntiderivative);
        second.previousInput = secondFrameOf(both.previousInput);
        second.previousAntiderivative = secondFrameOf(both.previousAntiderivative);
        return output;
    }

    /// `processSideBySide` of two pairs, inlined, and the steps of both interleaved: the compander and the tape run
    /// chains of dependent steps through it, which a call for each pair would keep apart.
    [[gnu::always_inline]] static std::array<Float4, 2>
    processTwoPairsSideBySide(SineSeriesClipper& a, SineSeriesClipper& b, Float4 inputs, SineSeriesClipper& c,
                              SineSeriesClipper& d, Float4 otherInputs) noexcept
    {
        const auto each = [&](auto step) { return std::array{step(a, b, 0), step(c, d, 1)}; };
        const std::array<Float4, 2> allInputs{inputs, otherInputs};
        const std::array u = each([&](auto&, auto&, int pair) { return allInputs[pair] * everyLane(inputScale); });
        const std::array within =
            each([&](auto&, auto&, int pair) { return clamped(u[pair], everyLane(-1.0f), everyLane(1.0f)); });
        const std::array sine = each([&](auto&, auto&, int pair) { return halfSine(within[pair]); });
        const std::array distance = each([&](SineSeriesClipper& first, SineSeriesClipper& second, int pair) {
            return u[pair] - sideBySide(first.previousInput, second.previousInput);
        });
        const std::array mean = each([&](SineSeriesClipper& first, SineSeriesClipper& second, int pair) {
            const Float4 antiderivative =
                antiderivativeWithin(within[pair], sine[pair]) + magnitude(u[pair] - within[pair]);
            const Float4 difference =
                antiderivative - sideBySide(first.previousAntiderivative, second.previousAntiderivative);
            first.previousInput = firstFrameOf(u[pair]);
            second.previousInput = secondFrameOf(u[pair]);
            first.previousAntiderivative = firstFrameOf(antiderivative);
            second.previousAntiderivative = secondFrameOf(antiderivative);
            return difference * (everyLane(1.0f) / distance[pair]);
        });
        const std::array moved =
            each([&](auto&, auto&, int pair) -> Int4 { return magnitude(distance[pair]) >= everyLane(0.0001f); });
        if (inAllLanes(moved[0] & moved[1]))
            return mean;
        return each(
            [&](auto&, auto&, int pair) { return moved[pair] ? mean[pair] : shapeWithin(within[pair], sine[pair]); });
    }

    struct ShapedAndClipped {
        Stereo shaped;
        Stereo clipped;
    };
    /// `shape(inputScale * toShape)` and `process(toClip)` together: the two stereo pairs share the lanes of one pass
    /// through the series, which halves the work and the wait. Each lane computes what it would on its own.
    ShapedAndClipped shapeAndProcess(Stereo toShape, Stereo toClip) noexcept
    {
        const Float4 u = shuffled<0, 1, 4, 5>(everyLane(inputScale) * toShape, toClip * everyLane(inputScale));
        const Float4 within = clamped(u, everyLane(-1.0f), everyLane(1.0f));
        const Float4 sine = halfSine(within);
        const Float4 shaped = shapeWithin(within, sine);
        // From here on as in `process`, with the pair of lanes 2 and 3.
        const Stereo antiderivative = shuffled<2, 3, 2, 3>(antiderivativeWithin(within, sine) + magnitude(u - within));
        const Stereo distance = shuffled<2, 3, 2, 3>(u) - previousInput;
        const Stereo mean = (antiderivative - previousAntiderivative) * (everyLane(1.0f) / distance);
        previousInput = shuffled<2, 3, 2, 3>(u);
        previousAntiderivative = antiderivative;
        return {shuffled<0, 1, 0, 1>(shaped), magnitude(distance) >= 0.0001f ? mean : shuffled<2, 3, 2, 3>(shaped)};
    }

    void clear() noexcept { *this = {}; }

private:
    /// Polynomials in u^2 for the sine and the cosine of pi u / 2, and in that sine's square for the harmonics: both
    /// sin(n pi u) / sin(pi u) and 1 - cos(n pi u) are such. So one sine and one cosine give all four, and nothing
    /// cancels for quiet signals. As vectors in memory they cost no instructions of their own.
    struct Series {
        std::array<Float4, 6> sine;
        std::array<Float4, 7> cosine;
        std::array<Float4, 4> shape;
        std::array<Float4, 4> antiderivative;
    };
    static const Series series;

    static Float4 halfSine(Float4 u) noexcept { return u * polynomial(u * u, series.sine); }

    static Float4 shapeWithin(Float4 u, Float4 sine) noexcept
    {
        return u + (sine * polynomial(u * u, series.cosine)) * polynomial(sine * sine, series.shape);
    }

    static Float4 antiderivativeWithin(Float4 u, Float4 sine) noexcept
    {
        return everyLane(0.5f) * (u * u) + (sine * sine) * polynomial(sine * sine, series.antiderivative);
    }

    Stereo previousInput{};
    Stereo previousAntiderivative{};
};

} // namespace KV::DSP
