#include "Configuration.h"

#include "HttpClient.h"
#include "Lasting.h"
#include "StoredValues.h"

#include <boost/program_options/options_description.hpp>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/variables_map.hpp>

#include <charconv>
#include <sstream>

namespace kv::uret::cfg {

namespace {

namespace po = boost::program_options;

constexpr const char* cacheValue = "uret-configuration";
constexpr const char* urlOption = "TrackingServiceURL";
constexpr const char* versionOption = "Version";

Lasting<std::optional<std::string>> tokenOverride;

// Boost and the streams both take "-1" for the highest version, which no later configuration could replace.
bool parseVersion(std::string_view text, std::uint32_t& version)
{
    const char* const end = text.data() + text.size();
    std::uint32_t value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    version = value;
    return true;
}

bool parseAndStore(const std::string& text)
{
    std::istringstream stream(text);
    Configuration configuration;
    if (!parse(stream, configuration))
        return false;
    storeCached(configuration);
    return true;
}

} // namespace

bool parse(std::istream& text, Configuration& configuration)
{
    po::options_description options;
    options.add_options()(urlOption, po::value<std::string>())(versionOption, po::value<std::string>());
    po::variables_map values;
    try {
        po::store(po::parse_config_file(text, options), values);
    } catch (const po::error&) {
        return false;
    }
    if (values.count(versionOption) && !parseVersion(values[versionOption].as<std::string>(), configuration.version))
        return false;
    if (values.count(urlOption))
        configuration.serviceUrl = values[urlOption].as<std::string>();
    return true;
}

std::string serialize(const Configuration& configuration)
{
    return std::to_string(configuration.version) + ' ' + configuration.serviceUrl;
}

bool loadCached(Configuration& configuration)
{
    const std::optional<std::string> stored = readStoredString(productKeyName(), cacheValue);
    if (!stored)
        return false;
    std::istringstream words(*stored);
    if (std::string version; words >> version && parseVersion(version, configuration.version))
        words >> configuration.serviceUrl;
    return true;
}

void storeCached(const Configuration& configuration)
{
    Configuration cached;
    if (!loadCached(cached) || configuration.version >= cached.version)
        storeString(productKeyName(), cacheValue, serialize(configuration));
}

Configuration current(const ServiceSettings& settings)
{
    Configuration configuration{"nothing", tokenOverride.get().value_or(settings.projectToken)};
    loadCached(configuration);
    return configuration;
}

void setProjectTokenOverride(std::optional<std::string> token)
{
    tokenOverride.set(std::move(token));
}

void updateFromInternet(HttpClient& client, const ServiceSettings& settings, std::function<void(bool)> callback)
{
    const std::string& server = settings.serverAddress;
    client.get(
        server + (server.ends_with('/') ? "" : "/") + "tracking.cfg",
        [done = std::move(callback)](bool success, const std::string& text) { done(success && parseAndStore(text)); });
}

} // namespace kv::uret::cfg
