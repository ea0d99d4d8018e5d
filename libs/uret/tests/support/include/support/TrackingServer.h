#pragma once

#include <support/ScopedVariable.h>

#include <cpprest/json.h>

#include <memory>
#include <string>
#include <vector>

namespace support {

using Json = web::json::value;

/// An HTTP server on the loopback address that is both the configuration server and the tracking service. For as long
/// as it lives, TESSARO_USAGE_SERVER names it. It is made and destroyed on the main thread; any thread may use it.
class TrackingServer {
public:
    struct Upload {
        std::string target;
        std::string contentType;
        std::string body;
        /// The body, decoded.
        std::string text;
        std::vector<Json> events;
    };

    /// In place of a status: the request is read and never answered.
    static constexpr unsigned hang = 0;

    TrackingServer();
    ~TrackingServer();

    std::string url(const std::string& target = {}) const;

    /// At first it is version 1, and sends the uploads to "/track" on this server.
    void setConfiguration(const std::string& text, unsigned status = 200);

    /// A successful upload is answered with "1".
    void setUploadStatus(unsigned status);

    // These wait until there have been `count` in all, and throw when that takes too long.

    std::vector<Upload> waitForUploads(std::size_t count);
    void waitForDownloads(std::size_t count);

    /// The properties of the first uploaded event of that name.
    Json waitForEvent(const std::string& name);

    /// Until the clients have closed all connections that were left hanging.
    void waitForHangUps();

    std::vector<Upload> uploads() const;
    std::size_t downloadCount() const;
    std::size_t connectionCount() const;

private:
    class Service;
    std::unique_ptr<Service> service;
    ScopedVariable address;
};

} // namespace support
