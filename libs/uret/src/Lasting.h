#pragma once

#include <mutex>
#include <utility>

namespace kv::uret {

/// A process-wide value behind a mutex. It is never destroyed: a process may end without `shutdown`, while the worker
/// still runs. Any thread.
template <typename Value>
class Lasting {
public:
    Value get() const
    {
        const std::lock_guard lock(mutex);
        return value;
    }

    void set(Value next)
    {
        use([&](Value& current) { current = std::move(next); });
    }

    template <typename Action>
    auto use(Action action)
    {
        const std::lock_guard lock(mutex);
        return action(value);
    }

    constexpr Lasting() : value() {}
    ~Lasting() {} // NOLINT(modernize-use-equals-default): leaves the union's member alive

private:
    mutable std::mutex mutex;
    union {
        Value value;
    };
};

} // namespace kv::uret
