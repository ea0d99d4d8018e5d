#pragma once

#include <dsp/primitives/Polynomial.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <type_traits>

// The compiler's vectors. Operators work lane by lane, also with a scalar; `mask ? a : b` selects by lane.
namespace KV::DSP {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Unsigned4 = std::uint32_t __attribute__((vector_size(16)));
using Int2 = std::int32_t __attribute__((vector_size(8)));
using Double2 = double __attribute__((vector_size(16)));

/// One frame as (left, right, left, right): both channels for the price of one, and no lane that holds garbage.
using Stereo = Float4;

/// Not an enum, with which g++ 12 cannot index a vector in a template.
using Channel = int;
inline constexpr Channel Left = 0;
inline constexpr Channel Right = 1;
inline constexpr Channel bothChannels[] = {Left, Right};

constexpr Stereo stereo(float left, float right) noexcept
{
    return Stereo{left, right, left, right};
}

constexpr Float4 broadcast(float value) noexcept
{
    return Float4{value, value, value, value};
}

/// Constants that hot code needs in every lane. g++ 12 rebuilds a uniform vector whose value it can see from a scalar
/// at each use, a load and a shuffle, where a vector in memory is an operand for free. These are defined in
/// Float4.cpp, out of the optimiser's sight; it cannot fold them either, so they are for sums, products and limits of
/// run-time values. A value that is not in the list does not compile.
// clang-format off
inline constexpr std::array laneValues{
    -1.0f, 0.5f, 1.0f, 1.5f, 2.0f,
    std::bit_cast<float>(0x7FFFFFFF), // All bits but the sign
    0.0001f, 6.02059991f, 127.5f, 0.693147181f, // Decibels and powers of two
    69.0f, 1.0f / 12.0f, // Notes
    0.8f, 0.9999999f, 32767.0f, 1.0f / 3.0f, 0x1p-31f, 1e-12f, // Clocked lines, grains, compander, noise, limiter
    -2.5f, 2.5f, // Limits of the limiter
    4.0f, 0.000001f, 0.1f, 35.0f / 128.0f, // Tape
    1e-20f, -2.3f, // Chorus
};
// clang-format on
[[gnu::visibility("hidden")]] extern const std::array<Float4, laneValues.size()> laneValuesInEveryLane;

/// Not constexpr, and so not a constant expression: `everyLane` of a value missing from `laneValues` calls it, which
/// stops the compilation. Never defined.
void valueMissingFromLaneValues() noexcept;

/// `value` in every lane of a Float4, from memory (see `laneValues`); a float is the value itself. Not for the elements
/// of an array: clang 14 builds such an array as a constant of the references' addresses, and so reads addresses where
/// the vectors should be (past the end of that constant, too). A table of vectors is an array of its own, as those
/// below `powerOfTwo`.
template <class Value = Float4>
consteval decltype(auto) everyLane(float value)
{
    if constexpr (std::is_same_v<Value, float>) {
        return value;
    } else {
        // Bits, not values, so that 0 and -0 are told apart.
        for (std::size_t index = 0; index < laneValues.size(); ++index) {
            if (std::bit_cast<std::uint32_t>(laneValues[index]) == std::bit_cast<std::uint32_t>(value))
                return static_cast<const Float4&>(laneValuesInEveryLane[index]);
        }
        valueMissingFromLaneValues();
        return static_cast<const Float4&>(laneValuesInEveryLane[0]);
    }
}

/// Takes two channels through `Stereo tick(Stereo)`, frame by frame. They may be changed in place.
template <class Tick>
void transformFrames(const float* const* inputs, float* const* outputs, std::size_t frames, Tick tick)
{
    // Copied, so that the samples that the loop writes cannot be taken to change them.
    const float* const in[] = {inputs[Left], inputs[Right]};
    float* const out[] = {outputs[Left], outputs[Right]};
    for (std::size_t i = 0; i < frames; ++i) {
        const Stereo output = tick(stereo(in[Left][i], in[Right][i]));
        out[Left][i] = output[Left];
        out[Right][i] = output[Right];
    }
}

template <int A, int B, int C, int D>
Float4 shuffled(Float4 first, Float4 second = Float4{}) noexcept
{
    return __builtin_shufflevector(first, second, A, B, C, D);
}

/// Two frames side by side, for two objects that run the same steps at once: the first frame in lanes 0 and 1, the
/// second in lanes 2 and 3.
inline Float4 sideBySide(Stereo first, Stereo second) noexcept
{
    return shuffled<0, 1, 4, 5>(first, second);
}

/// A setting of each of two such objects, in the lanes of their frames.
inline Float4 sideBySide(float first, float second) noexcept
{
    return Float4{first, first, second, second};
}

/// The frames of `sideBySide`, each in both halves again.
inline Stereo firstFrameOf(Float4 pair) noexcept
{
    return shuffled<0, 1, 0, 1>(pair);
}

inline Stereo secondFrameOf(Float4 pair) noexcept
{
    return shuffled<2, 3, 2, 3>(pair);
}

inline Stereo swapChannels(Stereo frame) noexcept
{
    return shuffled<1, 0, 3, 2>(frame);
}

/// (left + right) / 2 in both channels.
inline Stereo midOf(Stereo frame) noexcept
{
    return (frame + swapChannels(frame)) * everyLane(0.5f);
}

/// Width 0 is mono, 0.5 leaves the image as it is, 1 doubles the side signal.
inline Stereo withWidth(Stereo frame, float width) noexcept
{
    return midOf(frame) + (frame - swapChannels(frame)) * width;
}

inline Double2 toDouble(Stereo frame) noexcept
{
    return Double2{frame[Left], frame[Right]};
}

inline Stereo toStereo(Double2 frame) noexcept
{
    return stereo(static_cast<float>(frame[Left]), static_cast<float>(frame[Right]));
}

/// As `toStereo`, both lanes in one conversion.
inline Stereo narrowed(Double2 frame) noexcept
{
    const __m128 pair = _mm_cvtpd_ps(frame);
    return _mm_movelh_ps(pair, pair);
}

/// Two frames as `narrowed`, side by side.
inline Float4 narrowed(Double2 first, Double2 second) noexcept
{
    return _mm_movelh_ps(_mm_cvtpd_ps(first), _mm_cvtpd_ps(second));
}

inline Float4 toFloat(Int4 values) noexcept
{
    return __builtin_convertvector(values, Float4);
}

inline float toFloat(std::int32_t value) noexcept
{
    return static_cast<float>(value);
}

inline Int4 truncated(Float4 values) noexcept
{
    return __builtin_convertvector(values, Int4);
}

inline Double2 toDouble(Int2 values) noexcept
{
    return __builtin_convertvector(values, Double2);
}

inline Int2 truncated(Double2 values) noexcept
{
    return __builtin_convertvector(values, Int2);
}

inline Float4 load4(const float* source) noexcept
{
    Float4 values;
    std::memcpy(&values, source, sizeof values);
    return values;
}

inline void store4(float* target, Float4 values) noexcept
{
    std::memcpy(target, &values, sizeof values);
}

/// The samples at four places, each with the one after it: one load for each pair instead of two.
struct Neighbours {
    Float4 first;
    Float4 next;
};

inline Neighbours neighboursAt(const float* a, const float* b, const float* c, const float* d) noexcept
{
    const auto pair = [](const float* source) {
        return Float4(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source))));
    };
    const Float4 low = shuffled<0, 4, 1, 5>(pair(a), pair(b));
    const Float4 high = shuffled<0, 4, 1, 5>(pair(c), pair(d));
    return {shuffled<0, 1, 4, 5>(low, high), shuffled<2, 3, 6, 7>(low, high)};
}

inline float sumOfLanes(Float4 values) noexcept
{
    const Float4 pairs = values + shuffled<2, 3, 0, 1>(values);
    return pairs[0] + pairs[1];
}

inline Float4 magnitude(Float4 values) noexcept
{
    // As floats, which keeps the result off the integer unit, and the delay of a move there and back off the chains
    // of dependent steps that run through it.
    return _mm_and_ps(values, everyLane(std::bit_cast<float>(0x7FFFFFFF)));
}

/// Whether a comparison holds in every lane.
inline bool inAllLanes(Int4 comparison) noexcept
{
    return _mm_movemask_ps(std::bit_cast<__m128>(comparison)) == 0xF;
}

/// NaN gives the limit.
inline Float4 atMost(Float4 values, float limit) noexcept
{
#ifdef __SSE__
    return __builtin_ia32_minps(values, broadcast(limit)); // The compiler needs four instructions for the line below.
#else
    return values < limit ? values : broadcast(limit);
#endif
}

inline Float4 atLeast(Float4 values, float limit) noexcept
{
#ifdef __SSE__
    return __builtin_ia32_maxps(values, broadcast(limit));
#else
    return values > limit ? values : broadcast(limit);
#endif
}

/// With a limit for each lane, which may come from memory as it is.
inline Float4 atMost(Float4 values, Float4 limits) noexcept
{
#ifdef __SSE__
    return __builtin_ia32_minps(values, limits);
#else
    return values < limits ? values : limits;
#endif
}

inline Float4 atLeast(Float4 values, Float4 limits) noexcept
{
#ifdef __SSE__
    return __builtin_ia32_maxps(values, limits);
#else
    return values > limits ? values : limits;
#endif
}

inline Float4 clamped(Float4 values, float low, float high) noexcept
{
    return atMost(atLeast(values, low), high);
}

inline Float4 clamped(Float4 values, Float4 lows, Float4 highs) noexcept
{
    return atMost(atLeast(values, lows), highs);
}

/// `from` at a share of 0, `to` at 1.
template <class Value, class Share>
Value blend(Value from, Value to, Share share) noexcept
{
    return (1.0f - share) * from + share * to;
}

/// One step of a one-pole low-pass whose state keeps the fraction `coefficient` of its distance from the input.
template <class Value, class Coefficient>
Value approach(Value state, Value input, Coefficient coefficient) noexcept
{
    return (state - input) * coefficient + input;
}

/// The series of `toDecibels` and of `powerOfTwo`, also in every lane for the reason given at `laneValues`.
inline constexpr std::array decibelSeries = [] {
    constexpr float scale = 2.0f * 8.68588964f;
    return std::array{scale, scale / 3.0f, scale / 5.0f, scale / 7.0f, scale / 9.0f};
}();
inline constexpr std::array exponentialSeries{1.0f, 0.5f, 1.0f / 6, 1.0f / 24, 1.0f / 120, 1.0f / 720, 1.0f / 5040};
[[gnu::visibility("hidden")]] extern const std::array<Float4, decibelSeries.size()> decibelSeriesInEveryLane;
[[gnu::visibility("hidden")]] extern const std::array<Float4, exponentialSeries.size()> exponentialSeriesInEveryLane;

/// The one of the two decibel series that suits a number or a vector.
template <class Value>
constexpr const auto& decibelSeriesFor() noexcept
{
    if constexpr (std::is_same_v<Value, float>)
        return decibelSeries;
    else
        return decibelSeriesInEveryLane;
}

/// 20 log10 of positive values, to single precision, of a number or of each lane alike. The result is finite whatever
/// the input. Inlined: the compander's loops of dependent steps run through it, and a call spills their values.
template <class Value>
[[gnu::always_inline]] inline Value toDecibels(Value values) noexcept
{
    constexpr bool isNumber = std::is_same_v<Value, float>;
    using Bits = std::conditional_t<isNumber, std::uint32_t, Unsigned4>;
    using SignedBits = std::conditional_t<isNumber, std::int32_t, Int4>;
    // Split into 2^exponent times a mantissa around 1, whose logarithm is a short series in z.
    constexpr std::uint32_t rootOfHalf = 0x3F3504F3;
    const Bits bits = std::bit_cast<Bits>(values) - rootOfHalf;
    const Value exponent = toFloat(std::bit_cast<SignedBits>(bits) >> 23);
    const auto mantissa = std::bit_cast<Value>((bits & 0x007FFFFF) + rootOfHalf);
    const Value z = (mantissa - everyLane<Value>(1.0f)) / (mantissa + everyLane<Value>(1.0f));
    return exponent * everyLane<Value>(6.02059991f) + z * polynomial(z * z, decibelSeriesFor<Value>());
}

/// 2 to the power of values between -126 and 126, to single precision.
inline Float4 powerOfTwo(Float4 values) noexcept
{
    const Int4 biasedExponent = truncated(values + everyLane(127.5f));
    const Float4 rest = (values - toFloat(biasedExponent - 127)) * everyLane(0.693147181f);
    return (everyLane(1.0f) + rest * polynomial(rest, exponentialSeriesInEveryLane)) *
           std::bit_cast<Float4>(biasedExponent << 23);
}

/// Other tables of hot code's, in every lane for the reason given at `laneValues`. The terms of degree 2 to 5 of a
/// Chebyshev sum with harmonics at -40, -45, -49 and -40 dB: the modern saturation's.
inline constexpr std::array modernSaturationSeries{0.045352347f, -0.208548f, -0.0266059f, 0.1499714f};
/// The third-order Lagrange polynomial's weight of each of four samples, by power of the fraction: the weights of the
/// `lagrange` of one lane in Interpolation.h, by sample instead of by power, for its `lagrange` of four.
inline constexpr std::array lagrangeWeightsBySample = [] {
    constexpr float sixth = 1.0f / 6.0f;
    return std::array{
        std::array{0.0f, -2.0f * sixth, 0.5f, -sixth},
        std::array{1.0f, -0.5f, -1.0f, 0.5f},
        std::array{0.0f, 1.0f, 0.5f, -0.5f},
        std::array{0.0f, -sixth, 0.0f, sixth},
    };
}();
[[gnu::visibility("hidden")]] extern const std::array<Float4, modernSaturationSeries.size()>
    modernSaturationSeriesInEveryLane;
[[gnu::visibility("hidden")]] extern const std::array<std::array<Float4, 4>, lagrangeWeightsBySample.size()>
    lagrangeWeightsBySampleInEveryLane;

} // namespace KV::DSP
