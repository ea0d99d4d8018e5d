#pragma once

#include <array>
#include <cstddef>

namespace KV::DSP {

/// c[0] + c[1] x + c[2] x^2 + ..., for a number or a vector. The terms are taken in pairs, which halves the chain of
/// operations that wait for each other.
template <class Value, class Coefficient, std::size_t Count, std::size_t First = 0>
[[gnu::always_inline]] constexpr Value polynomial(Value x, const std::array<Coefficient, Count>& c) noexcept
{
    if constexpr (First + 2 == Count)
        return c[First] + c[First + 1] * x;
    else if constexpr (First + 3 == Count)
        return (c[First] + c[First + 1] * x) + c[First + 2] * (x * x);
    else
        return (c[First] + c[First + 1] * x) + (x * x) * polynomial<Value, Coefficient, Count, First + 2>(x, c);
}

} // namespace KV::DSP
