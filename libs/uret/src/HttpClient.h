#pragma once

#include <uret/Event.h>

#include <chrono>
#include <memory>

namespace kv::uret {

/// Sends requests without waiting for them. Any thread.
///
/// Every request calls its callback exactly once: on a thread of the HTTP library, or at once when the URL is refused.
class HttpClient {
public:
    static constexpr std::chrono::seconds requestTimeout{10};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void post(const std::string& url, const std::string& body, const CompletionCallback& callback);
    void get(const std::string& url, const CompletionCallback& callback);

    /// Returns when all requests so far have ended and their callbacks have run. Those that outlast the time-out of
    /// the newest are cancelled.
    void waitForLastRequest();

private:
    class Requests;
    std::unique_ptr<Requests> requests;
};

} // namespace kv::uret
