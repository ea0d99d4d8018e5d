#pragma once

#include "Clock.h"

#include <uret/Event.h>

#include <memory>

namespace kv::uret {

/// Hands the outcome of a request from the thread that completes it to one that waits for it.
class AsyncHttpResult {
public:
    struct Outcome {
        bool success = false;
        /// The response's body, or the error's message.
        std::string text;
    };

    void complete(bool success, const std::string& text);

    /// An outcome that came before the wait counts.
    Outcome wait(Ticks deadline);

private:
    std::mutex mutex;
    std::condition_variable condition;
    std::optional<Outcome> outcome;
};

/// The callback does nothing once the result is gone.
CompletionCallback asyncCompletionCallback(const std::shared_ptr<AsyncHttpResult>& result);

} // namespace kv::uret
