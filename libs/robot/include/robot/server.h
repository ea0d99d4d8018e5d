#pragma once

#include <robot/keyword_builder.h>

#include <chrono>
#include <memory>
#include <string>

namespace kv::robot {

/// A remote keyword library for Robot Framework: XML-RPC over HTTP on the IPv4 loopback address. It has no thread of
/// its own: requests are read, run and answered inside `work`. One thread makes every call.
class server {
public:
    /// A client that takes longer than `clientTimeout` to send a request, or to take its answer, is dropped.
    explicit server(std::chrono::milliseconds clientTimeout = std::chrono::seconds(10));
    ~server();
    server(const server&) = delete;
    server& operator=(const server&) = delete;

    /// Registering a second keyword of one name throws `std::runtime_error`.
    detail::keyword_builder<detail::name_tag> make_keyword();

    /// The documentation of the library as a whole.
    void setIntroduction(std::string text);

    /// Answers the port that it took, which for 0 is any free one. Throws `std::runtime_error` when it cannot.
    int listen(int port);

    /// Serves for the given time, or until the keyword that is running by then has ended.
    void work(int timeoutMs);

private:
    class implementation;
    std::unique_ptr<implementation> self;
};

} // namespace kv::robot
