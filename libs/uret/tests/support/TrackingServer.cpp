#include <support/TrackingServer.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <openssl/evp.h>
#include <poll.h>

#include <condition_variable>
#include <thread>

namespace support {

namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;
using Request = http::request<http::string_body>;

constexpr std::chrono::milliseconds patience{30000};

TrackingServer::Upload decode(const Request& request)
{
    const std::string base64 = request.body().substr(request.body().find("data=") + 5);
    std::string text(base64.size(), '\0');
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    text.erase(text.find('\0'));
    const web::json::array events = Json::parse(text).as_array();
    return {std::string(request.target()),
            std::string(request[http::field::content_type]),
            request.body(),
            text,
            {events.begin(), events.end()}};
}

} // namespace

class TrackingServer::Service {
public:
    ~Service()
    {
        ::shutdown(acceptor.native_handle(), SHUT_RDWR);
        thread.join();
    }

    template <typename Predicate>
    std::unique_lock<std::mutex> waitFor(const std::string& what, Predicate hasCome)
    {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, patience, hasCome))
            throw std::runtime_error("The server waited in vain for " + what);
        return lock;
    }

    boost::asio::io_context context;
    tcp::acceptor acceptor{context, {boost::asio::ip::address_v4::loopback(), 0}};
    const unsigned short port = acceptor.local_endpoint().port();

    std::mutex mutex;
    std::condition_variable changed;
    std::string configuration;
    unsigned downloadStatus = 200;
    unsigned uploadStatus = 200;
    std::size_t connections = 0;
    std::size_t downloads = 0;
    std::vector<Upload> uploads;
    std::vector<tcp::socket> hanging;

private:
    void serve()
    {
        boost::system::error_code error;
        for (tcp::socket socket = acceptor.accept(error); !error; socket = acceptor.accept(error))
            answer(std::move(socket));
    }

    void answer(tcp::socket socket)
    {
        boost::system::error_code error;
        boost::beast::flat_buffer buffer;
        Request request;
        http::read(socket, buffer, request, error);

        const std::lock_guard lock(mutex);
        changed.notify_all();
        ++connections;
        if (error)
            return;
        unsigned status = 404;
        http::response<http::string_body> response;
        if (request.method() == http::verb::post) {
            uploads.push_back(decode(request));
            status = uploadStatus;
            response.body() = status == 200 ? "1" : "";
        } else if (request.target() == "/tracking.cfg") {
            ++downloads;
            status = downloadStatus;
            response.body() = configuration;
        }
        if (status == hang) {
            hanging.push_back(std::move(socket));
            return;
        }
        response.result(status);
        response.keep_alive(false);
        response.prepare_payload();
        http::write(socket, response, error);
    }

    std::thread thread{&Service::serve, this};
};

TrackingServer::TrackingServer() : service(std::make_unique<Service>()), address("TESSARO_USAGE_SERVER", url().c_str())
{
    setConfiguration("Version = 1\nTrackingServiceURL = " + url("/track"));
}

TrackingServer::~TrackingServer() = default;

std::string TrackingServer::url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(service->port) + target;
}

void TrackingServer::setConfiguration(const std::string& text, unsigned status)
{
    const std::lock_guard lock(service->mutex);
    service->configuration = text;
    service->downloadStatus = status;
}

void TrackingServer::setUploadStatus(unsigned status)
{
    const std::lock_guard lock(service->mutex);
    service->uploadStatus = status;
}

std::vector<TrackingServer::Upload> TrackingServer::waitForUploads(std::size_t count)
{
    const auto lock = service->waitFor("an upload", [&] { return service->uploads.size() >= count; });
    return service->uploads;
}

void TrackingServer::waitForDownloads(std::size_t count)
{
    service->waitFor("a download", [&] { return service->downloads >= count; });
}

Json TrackingServer::waitForEvent(const std::string& name)
{
    Json properties;
    service->waitFor(name, [&] {
        for (const Upload& upload : service->uploads) {
            for (const Json& event : upload.events) {
                if (properties.is_null() && event.at("event").as_string() == name)
                    properties = event.at("properties");
            }
        }
        return !properties.is_null();
    });
    return properties;
}

void TrackingServer::waitForHangUps()
{
    const std::lock_guard lock(service->mutex);
    for (tcp::socket& socket : service->hanging) {
        // Well short of the client's own time-out, which would close it too.
        constexpr int patienceMs = 5000;
        pollfd watched{socket.native_handle(), POLLRDHUP, 0};
        if (poll(&watched, 1, patienceMs) != 1)
            throw std::runtime_error("A request is still open");
    }
}

std::vector<TrackingServer::Upload> TrackingServer::uploads() const
{
    const std::lock_guard lock(service->mutex);
    return service->uploads;
}

std::size_t TrackingServer::downloadCount() const
{
    const std::lock_guard lock(service->mutex);
    return service->downloads;
}

std::size_t TrackingServer::connectionCount() const
{
    const std::lock_guard lock(service->mutex);
    return service->connections;
}

} // namespace support
