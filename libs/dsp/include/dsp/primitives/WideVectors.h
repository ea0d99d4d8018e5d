#pragma once

#include <dsp/primitives/Float4.h>

#include <bit>
#include <immintrin.h>

// The compiler's 256-bit vectors, for the code that runs two 128-bit ones side by side where the processor has AVX.
// The helpers take each 128-bit half to or from its own vector; the low half is the first.
namespace KV::DSP {

/// In one register where the processor has AVX, in two where it has not. Pass them by reference outside code built
/// for AVX: by value, their calling convention depends on it.
using Float8 = float __attribute__((vector_size(32)));
using Double4 = double __attribute__((vector_size(32)));

[[gnu::target("avx"), gnu::always_inline]] inline Float8 joined(Float4 low, Float4 high) noexcept
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
}

[[gnu::target("avx"), gnu::always_inline]] inline Double4 joined(Double2 low, Double2 high) noexcept
{
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

/// The integer lanes as the intrinsics of AVX2 take them.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i joined(Int4 low, Int4 high) noexcept
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(std::bit_cast<__m128i>(low)), std::bit_cast<__m128i>(high),
                                   1);
}

[[gnu::target("avx"), gnu::always_inline]] inline Float4 lowHalf(Float8 values) noexcept
{
    return _mm256_castps256_ps128(values);
}

[[gnu::target("avx"), gnu::always_inline]] inline Float4 highHalf(Float8 values) noexcept
{
    return _mm256_extractf128_ps(values, 1);
}

[[gnu::target("avx"), gnu::always_inline]] inline Double2 lowHalf(Double4 values) noexcept
{
    return __builtin_shufflevector(values, values, 0, 1);
}

[[gnu::target("avx"), gnu::always_inline]] inline Double2 highHalf(Double4 values) noexcept
{
    return __builtin_shufflevector(values, values, 2, 3);
}

} // namespace KV::DSP
