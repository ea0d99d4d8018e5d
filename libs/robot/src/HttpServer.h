#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::robot::detail {

/// Answers every POST of XML on the IPv4 loopback address, whatever its path, and refuses with 403 what may come from
/// a web page. It runs only inside `work`, and never waits for one client.
class HttpServer {
public:
    /// From a request's body to the response's. What it throws is the text of a "400 Bad Request".
    using Handler = std::function<std::string(std::string_view body)>;

    HttpServer(Handler handler, std::chrono::milliseconds clientTimeout);
    ~HttpServer();

    /// Answers the port that it took, or nothing.
    std::optional<int> bindAndListen(int port);
    void work(std::chrono::milliseconds duration);

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

} // namespace kv::robot::detail
