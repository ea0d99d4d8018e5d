#pragma once

// Which tracking service gets the events: downloaded from the configuration server and kept in the registry.
// Any thread.

#include <uret/ServiceSettings.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

namespace kv::uret {
class HttpClient;
}

namespace kv::uret::cfg {

struct Configuration {
    std::string serviceUrl;
    std::string projectToken;
    std::uint32_t version = 0;
};

/// Copies the options that the text sets. False, with nothing copied, for an unknown option or a malformed line.
bool parse(std::istream& text, Configuration& configuration);

std::string serialize(const Configuration& configuration);

/// Reads the version and the URL; one that cannot be read keeps its value. False when nothing is stored.
bool loadCached(Configuration& configuration);

/// An older version never replaces a newer one.
void storeCached(const Configuration& configuration);

/// The stored configuration, with the built-in token or its override. Until one is stored, its URL leads nowhere.
Configuration current(const ServiceSettings& settings);

void setProjectTokenOverride(std::optional<std::string> token);

/// Starts a download. `callback` is told whether it brought a well-formed configuration, after that has been stored.
void updateFromInternet(HttpClient& client, const ServiceSettings& settings, std::function<void(bool)> callback);

} // namespace kv::uret::cfg
