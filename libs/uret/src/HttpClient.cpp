#include "HttpClient.h"

#include "Clock.h"

#include <cpprest/http_client.h>

#include <thread>

namespace kv::uret {

namespace {

namespace http = web::http;
using Bytes = std::vector<unsigned char>;

pplx::task<Bytes> readBody(const http::http_response& response)
{
    if (response.status_code() / 100 != 2)
        throw http::http_exception("HTTP status code not in 2xx range");
    return response.extract_vector();
}

void report(const pplx::task<Bytes>& body, const CompletionCallback& callback)
{
    bool success = false;
    std::string text;
    try {
        const Bytes bytes = body.get();
        text.assign(bytes.begin(), bytes.end());
        success = true;
    } catch (const std::exception& error) {
        text = error.what();
    }
    callback(success, text);
}

/// The task ends after the callback, and never with an error: one that nobody looks at would end the process.
pplx::task<void> processResponse(const pplx::task<http::http_response>& response, const CompletionCallback& callback)
{
    return response.then(&readBody).then([callback](const pplx::task<Bytes>& body) {
        try {
            report(body, callback);
        } catch (...) {
            // There is nobody left to tell.
        }
    });
}

} // namespace

class HttpClient::Requests {
public:
    void send(const std::string& url, const http::http_request& request, const CompletionCallback& callback)
    {
        try {
            start(url, request, callback);
        } catch (const std::exception& error) {
            callback(false, error.what());
        }
    }

    void waitForAll()
    {
        std::unique_lock lock(mutex);
        const std::vector<pplx::task<void>> chains = std::exchange(open, {});
        const pplx::cancellation_token_source source = std::exchange(cancellation, {});
        const Ticks deadline = newestDeadline;
        lock.unlock();

        // The library's own time-out starts anew with every byte, so a server could keep a request open for ever.
        while (!std::ranges::all_of(chains, isDone) && ticksNow() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!std::ranges::all_of(chains, isDone))
            source.cancel();
        for (const pplx::task<void>& chain : chains)
            chain.wait();
    }

private:
    static bool isDone(const pplx::task<void>& chain) { return chain.is_done(); }

    void start(const std::string& url, const http::http_request& request, const CompletionCallback& callback)
    {
        http::client::http_client_config config;
        config.set_timeout(requestTimeout);
        http::client::http_client client(web::uri(url), config);

        const std::lock_guard lock(mutex);
        std::erase_if(open, isDone);
        newestDeadline = ticksAfter(requestTimeout);
        open.push_back(processResponse(client.request(request, cancellation.get_token()), callback));
    }

    std::mutex mutex;
    pplx::cancellation_token_source cancellation;
    std::vector<pplx::task<void>> open;
    Ticks newestDeadline{};
};

HttpClient::HttpClient() : requests(std::make_unique<Requests>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::post(const std::string& url, const std::string& body, const CompletionCallback& callback)
{
    http::http_request request(http::methods::POST);
    // As bytes, because the library reads a string through a stream of the wrong type.
    request.set_body(Bytes(body.begin(), body.end()));
    request.headers().set_content_type("text/plain; charset=utf-8");
    requests->send(url, request, callback);
}

void HttpClient::get(const std::string& url, const CompletionCallback& callback)
{
    requests->send(url, http::http_request(http::methods::GET), callback);
}

void HttpClient::waitForLastRequest()
{
    requests->waitForAll();
}

} // namespace kv::uret
