#include "HttpServer.h"

#include <utility> // Before Asio, which uses it without including it.

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <array>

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
    std::string port = ""; ///< The one that was taken, in decimal.
    int connectionCount = 0;
};

using Request = http::request<http::string_body>;

bool namesThisServer(const std::string& host, const Service& service)
{
    return boost::iequals(host, "127.0.0.1:" + service.port) || boost::iequals(host, "localhost:" + service.port);
}

bool isXml(const std::string& contentType)
{
    const std::string mediaType = contentType.substr(0, contentType.find(';'));
    return boost::iequals(boost::trim_copy_if(mediaType, boost::is_any_of(" \t")), "text/xml");
}

/// A web page open in a browser on this machine can send requests here. The browser marks them with an Origin header;
/// a page that has its name resolve to this machine is named in Host; and what a page sends without asking the server
/// first is a form or plain text. So a request that has none of these marks comes from no web page.
std::optional<std::string> refusalOf(const Request& request, const Service& service)
{
    if (request.count(http::field::origin) > 0)
        return "A request with an Origin header comes from a web page, which may not drive this server";
    if (!namesThisServer(std::string(request[http::field::host]), service))
        return "The Host header must be 127.0.0.1:" + service.port + " or localhost:" + service.port +
               ", the server's own address, so that no web page reaches it under a name of its own";
    if (!isXml(std::string(request[http::field::content_type])))
        return "The Content-Type must be text/xml, which a web page cannot send without asking the server first";
    return std::nullopt;
}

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
        const Request& request = parser->get();
        if (const auto refusal = refusalOf(request, service))
            return send(http::status::forbidden, *refusal);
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
        if (error)
            return;
        if (response.keep_alive())
            return readRequest();
        // A socket closed with bytes unread resets the connection, and the client would lose the answer before it has
        // read it, such as a refusal of a body over the limit. So what the client still sends is read and dropped
        // until it closes its end, or its time is up.
        error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream.expires_after(service.clientTimeout);
        drain({});
    }

    void drain(error_code error)
    {
        if (!error)
            stream.async_read_some(asio::buffer(scrap), then(&Connection::drain));
    }

    boost::beast::tcp_stream stream;
    Service& service;
    boost::beast::flat_buffer buffer;
    std::optional<http::request_parser<Request::body_type>> parser;
    http::response<http::string_body> response;
    std::array<char, 4096> scrap;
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
        const unsigned short taken = acceptor.local_endpoint().port();
        service.port = std::to_string(taken);
        return taken;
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
