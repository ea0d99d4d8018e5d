#pragma once

#include "Configuration.h"
#include "Json.h"
#include "StoredValues.h"

#include <uret/Tracking.h>

#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <gmock/gmock.h>

namespace kv::uret {

/// The library with a cache, and without the events and properties that it adds by itself.
struct Library : testing::Test {
    static constexpr const char* product = "Product";

    static void start(ApplicationFlavour flavour = ApplicationFlavour::Productive, std::size_t cacheLimit = 1500)
    {
        setEventCache(cacheFile().string(), cacheLimit);
        setSendApplicationStart(false);
        setSendApplicationEnd(false);
        init(product, {1, 2, 3}, flavour, false);
    }

    void TearDown() override
    {
        setSendApplicationEnd(false);
        shutdown();
        cfg::setProjectTokenOverride(std::nullopt);
    }

    static std::filesystem::path cacheFile() { return support::home() / "Cache.json"; }

    static std::vector<Json> cachedEvents()
    {
        const web::json::array events = Json::parse(support::readTextFile(cacheFile())).as_array();
        return {events.begin(), events.end()};
    }

    static std::vector<std::string> namesOf(const std::vector<Json>& events)
    {
        std::vector<std::string> names;
        names.reserve(events.size());
        for (const Json& event : events)
            names.push_back(event.at("event").as_string());
        return names;
    }
};

} // namespace kv::uret
