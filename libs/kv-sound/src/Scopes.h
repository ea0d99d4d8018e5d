#pragma once

#include <kv-sound/ReadContext.h>

#include <cstdint>
#include <utility>

namespace KV::SOUND {

/// Gives a variable another value for as long as it lives.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable(variable), previous(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable = std::move(previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable;
    T previous;
};

/// No input may expand to more than this many times its size. The codec cannot compress any further.
inline constexpr std::uint64_t maxExpansion = 256;

/// The outermost of these sets a read's expansion budget, which everything read inside it then shares.
class BudgetScope {
public:
    BudgetScope(ReadContext& context, std::uint64_t inputSize) : context(context), outermost(!context.expansionBudget)
    {
        if (outermost)
            context.expansionBudget = inputSize * maxExpansion;
    }

    ~BudgetScope()
    {
        if (outermost)
            context.expansionBudget.reset();
    }

    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    ReadContext& context;
    bool outermost;
};

} // namespace KV::SOUND
