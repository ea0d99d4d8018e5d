/*
 * Smears a stereo signal by passing it through a chain of allpass elements whose delay lengths
 * sway slowly. For each frame tick() takes four sets of length scales from two oscillators and
 * feeds the signal through one bank: sparse, with two elements in series per delay, or dense, with
 * one element nested in another. Both kinds share the gains that setParameter() derives from
 * Amount, and both turn the stereo image a little. Only the selected bank runs, so only that one
 * ever needs clearing.
 */
#include <dsp/effects/Diffuser.h>

#include <algorithm>
#include <utility>

namespace KV::DSP {
namespace {

// In samples, whatever the rate.
constexpr Float4 sparseLengths[] = {
    {577, 587, 653, 643},
    {811, 821, 1103, 1087},
    {1823, 1861, 2297, 2293},
    {2791, 2797, 3739, 3733},
};
// Lanes are left outer, left inner, right outer, right inner. In the first entry the left channel
// has an outer delay of 577 with 859 nested inside it.
constexpr Float4 denseLengths[] = {
    {577, 859, 587, 857},     {643, 977, 647, 971},     {877, 1301, 881, 1297},   {1019, 1531, 1033, 1523},
    {1823, 2711, 1831, 2707}, {2293, 3389, 2309, 3371}, {3541, 2377, 3547, 2371}, {3823, 2579, 3833, 2557},
};

// Every element turns left into right by 0.02 radians.
constexpr float turnSine = 0.019998665899038315f;
constexpr float turnCosine = 0.9998000264167786f;

} // namespace

Diffuser::Diffuser()
    : sparseBank(std::begin(sparseLengths), std::end(sparseLengths)),
      denseBank(std::begin(denseLengths), std::end(denseLengths))
{
}

bool Diffuser::prepare(float newSampleRate, int)
{
    sampleRate = newSampleRate;
    // At least 1, since nextScales() decrements before it compares with 0 and a countdown starting
    // at 0 would miss it.
    flipPeriod = flipCountdown = std::max(static_cast<int>(sampleRate * 0.25f), 1);
    updateRates();
    reset();
    return true;
}

void Diffuser::reset()
{
    clearActiveBank();
    for (QuadratureOscillator& oscillator : oscillators)
        oscillator.reset();
}

void Diffuser::clearActiveBank() noexcept
{
    // tick() sets the flag, so a bank that has not run since the last clearing is not wiped again.
    if (!std::exchange(holdsSignal, false))
        return;
    for (QuadDelay& delays : dense ? denseBank : sparseBank)
        delays.clear();
}

void Diffuser::setParameter(unsigned index, float value)
{
    if (index == Amount) {
        amount = value;
        // These are the cosine and sine of the value, so their squares add up to 1 and the
        // elements stay allpass. At 0 direct is 1 and through is 0, and the input passes
        // undelayed.
        const float sine = std::sin(1.57079637f - value);
        const float cosine = std::cos(1.57079637f - value);
        direct = broadcast(sine);
        through = broadcast(cosine);
        nestedShares = Float4{sine, cosine, sine, cosine};
        innerShares = Float4{cosine, -sine, cosine, -sine};
    } else if (index == Size) {
        size = 0.95f * value + 0.05f;
        updateSway();
    } else if (index == Movement) {
        movement = value;
        updateRates();
        updateSway();
    } else if (index == Dense) {
        // Must come before the switch, because the bank to clear is chosen by the old value of
        // dense.
        clearActiveBank();
        dense = value >= 0.5f;
    }
}

float Diffuser::getParameter(unsigned index) const
{
    const std::array values{amount, size, movement, dense ? 1.0f : 0.0f};
    return index < values.size() ? values[index] : 0.0f;
}

void Diffuser::updateRates() noexcept
{
    // More movement sways deeper but slower: from 0 to 1 the first rate falls from 1.5 to 0.5 Hz,
    // the second from about 2.14 to 0.71 Hz.
    oscillators[0].setFrequency(1.5f - movement, sampleRate);
    oscillators[1].setFrequency(0.714285016f + 1.42857003f * (1.0f - movement), sampleRate);
}

void Diffuser::updateSway() noexcept
{
    const float depth = size * movement * 0.02f;
    // With the centre lowered by the depth, the scales peak at size itself. For size 1 and
    // movement 1 the depth is 0.02 and the scales run from 0.96 to 1.
    swayCentre = size - depth;
    swayDepths = Float4{depth, depth, -depth, -depth};
}

/// Inlined, so that the scales stay in registers and their shuffles merge with those of the elements.
[[gnu::always_inline]] inline Diffuser::Scales Diffuser::nextScales() noexcept
{
    if (--flipCountdown == 0) {
        flipCountdown = flipPeriod;
        for (QuadratureOscillator& oscillator : oscillators) {
            // Each oscillator has an even chance of turning back every quarter second, which keeps
            // the sway from repeating regularly.
            if (random.nextUniform() < 0.5)
                oscillator.reverse();
        }
    }
    const auto sway = [&](QuadratureOscillator& oscillator) {
        oscillator.step();
        return swayCentre + shuffled<1, 0, 1, 0>(oscillator.cosineAndSine()) * swayDepths;
    };
    const Float4 early = sway(oscillators[0]);
    const Float4 late = sway(oscillators[1]);
    return {early, shuffled<1, 0, 3, 2>(early), late, shuffled<1, 0, 3, 2>(late)};
}

[[gnu::always_inline]] inline Stereo Diffuser::sparsePair(QuadDelay& delays, Stereo input, Float4 scales,
                                                          std::uint32_t frame) const noexcept
{
    const Float4 delayed = delays.output();
    // Lanes 0 and 1 are the first element, 2 and 3 the second, which takes the first one's output
    // as its input. Both fit in one step because the delayed values are read before anything is
    // written.
    const Float4 inputs = shuffled<0, 1, 4, 5>(input, through * delayed + direct * input);
    const Float4 stored = through * inputs - direct * delayed;
    delays.write(turnCosine * stored + stereo(-turnSine, turnSine) * swapChannels(stored), scales, frame);
    return shuffled<2, 3, 2, 3>(through * delayed + direct * inputs);
}

/// Input and result are (left, left, right, right).
[[gnu::always_inline]] inline Float4 Diffuser::denseElement(QuadDelay& delays, Float4 input, Float4 scales,
                                                            std::uint32_t frame) const noexcept
{
    const Float4 outer = shuffled<0, 0, 2, 2>(delays.output());
    const Float4 inner = shuffled<1, 1, 3, 3>(delays.output());
    const Float4 nested = through * input - direct * outer;
    // In each channel the first lane becomes the inner element's output and goes into the outer
    // delay; the second becomes the inner element's feedback sum and goes into the inner delay.
    const Float4 stored = nestedShares * nested + innerShares * inner;
    constexpr Float4 turn{-turnSine, -turnSine, turnSine, turnSine};
    const Float4 output = through * outer + direct * input;
    delays.write(turnCosine * stored + turn * shuffled<2, 3, 0, 1>(stored), scales, frame);
    return output;
}

Stereo Diffuser::tick(Stereo input) noexcept
{
    holdsSignal = true;
    const Scales scales = nextScales();
    const std::uint32_t frame = frames++;
    // The loops are unrolled, so that the scales stay in registers rather than being indexed in memory.
    if (!dense) {
#pragma GCC unroll 4
        for (std::size_t pair = 0; pair < scales.size(); ++pair)
            input = sparsePair(sparseBank[pair], input, scales[pair], frame);
        return input;
    }
    Float4 signal = shuffled<0, 0, 1, 1>(input);
#pragma GCC unroll 4
    for (std::size_t pair = 0; pair < scales.size(); ++pair) {
        signal = denseElement(denseBank[2 * pair], signal, shuffled<0, 1, 0, 1>(scales[pair]), frame);
        signal = denseElement(denseBank[2 * pair + 1], signal, shuffled<2, 3, 2, 3>(scales[pair]), frame);
    }
    return shuffled<0, 2, 0, 2>(signal);
}

} // namespace KV::DSP
