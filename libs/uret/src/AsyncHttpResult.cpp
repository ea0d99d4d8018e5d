#include "AsyncHttpResult.h"

namespace kv::uret {

void AsyncHttpResult::complete(bool success, const std::string& text)
{
    const std::lock_guard lock(mutex);
    outcome = Outcome{success, text};
    condition.notify_all();
}

AsyncHttpResult::Outcome AsyncHttpResult::wait(Ticks deadline)
{
    std::unique_lock lock(mutex);
    if (waitUntil(condition, lock, deadline, [this] { return outcome.has_value(); }))
        return *outcome;
    return {false, "Timeout expired"};
}

CompletionCallback asyncCompletionCallback(const std::shared_ptr<AsyncHttpResult>& result)
{
    return [weakResult = std::weak_ptr(result)](bool success, const std::string& text) {
        if (const auto awaited = weakResult.lock())
            awaited->complete(success, text);
    };
}

} // namespace kv::uret
