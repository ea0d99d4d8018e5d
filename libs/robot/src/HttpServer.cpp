#include "HttpServer.h"

#include <utility> // Before Asio, which uses it without including it.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <fcntl.h>

namespace kv::robot::detail {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

constexpr int backlog = 5;
constexpr std::size_t mostBodyBytes = 256 * 1024;
/// The sockets come out of the host's own supply.
constexpr int mostConnections = 32;

/// A browser that the host starts must not keep the port open.
void keepFromChildProcesses(int descriptor)
{
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

/// What all connections share.
struct Service {
    HttpServer::Handler handler;
    std::chrono::milliseconds clientTimeout;
    int connectionCount = 0;
};

/// One client, which lives for as long as a read or a write is waiting on it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Service& service) : stream(std::move(socket)), service(service)
    {
        keepFromChildProcesses(stream.socket().native_handle());
        ++service.connectionCount;
    }

    ~Connection() { --service.connectionCount; }

    void readRequest()
    {
        parser.emplace().body_limit(mostBodyBytes);
        stream.expires_after(service.clientTimeout);
        // With the header read apart, an announced length over the limit is refused at once.
        http::async_read_header(stream, buffer, *parser, then(&Connection::readBody));
    }

private:
    using Step = void (Connection::*)(error_code);

    std::function<void(error_code, std::size_t)> then(Step step)
    {
        return [self = shared_from_this(), step](error_code error, std::size_t) { (*self.*step)(error); };
    }

    void readBody(error_code error)
    {
        if (error)
            return refuse(error);
        http::async_read(stream, buffer, *parser, then(&Connection::answer));
    }

    void answer(error_code error)
    {
        if (error)
            return refuse(error);
        const auto& request = parser->get();
        if (request.method() != http::verb::post)
            return send(http::status::method_not_allowed, "Only POST is served");
        try {
            send(http::status::ok, service.handler(request.body()));
        } catch (const std::exception& failure) {
            send(http::status::bad_request, failure.what());
        }
    }

    void refuse(error_code error)
    {
        const bool clientIsGone = error == http::error::end_of_stream || error == boost::beast::error::timeout;
        if (!clientIsGone)
            send(error == http::error::body_limit ? http::status::payload_too_large : http::status::bad_request,
                 error.message());
    }

    void send(http::status status, std::string body)
    {
        const bool served = status == http::status::ok;
        response = {status, parser->is_header_done() ? parser->get().version() : 11, std::move(body)};
        response.set(http::field::content_type, served ? "text/xml" : "text/plain");
        response.keep_alive(served && parser->keep_alive());
        response.prepare_payload();
        stream.expires_after(service.clientTimeout);
        http::async_write(stream, response, then(&Connection::awaitNext));
    }

    void awaitNext(error_code error)
    {
        if (!error && response.keep_alive())
            readRequest();
    }

    boost::beast::tcp_stream stream;
    Service& service;
    boost::beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
};

} // namespace

class HttpServer::Listener {
public:
    explicit Listener(Service service) : service(std::move(service)) {}

    int bindAndListen(unsigned short port)
    {
        tcp::acceptor bound(context, tcp::v4());
        keepFromChildProcesses(bound.native_handle());
        bound.set_option(tcp::acceptor::reuse_address(true));
        bound.bind({asio::ip::address_v4::loopback(), port});
        bound.listen(backlog);
        acceptor = std::move(bound);
        return acceptor.local_endpoint().port();
    }

    void work(std::chrono::milliseconds duration)
    {
        if (acceptor.is_open() && !accepting)
            accept();
        context.restart();
        context.run_for(duration);
    }

private:
    void accept()
    {
        accepting = true;
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            // After a failure, such as a lack of descriptors, trying again at once would spin: the next `work` does.
            accepting = false;
            if (error)
                return;
            if (service.connectionCount < mostConnections)
                std::make_shared<Connection>(std::move(socket), service)->readRequest();
            accept();
        });
    }

    Service service; ///< Outlives the connections, which go with the context.
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
    bool accepting = false;
};

HttpServer::HttpServer(Handler handler, std::chrono::milliseconds clientTimeout)
    : listener(std::make_unique<Listener>(Service{std::move(handler), clientTimeout}))
{
}

HttpServer::~HttpServer() = default;

std::optional<int> HttpServer::bindAndListen(int port)
{
    if (!std::in_range<unsigned short>(port))
        return std::nullopt;
    try {
        return listener->bindAndListen(static_cast<unsigned short>(port));
    } catch (const boost::system::system_error&) {
        return std::nullopt;
    }
}

void HttpServer::work(std::chrono::milliseconds duration)
{
    listener->work(duration);
}

} // namespace kv::robot::detail
