/*
 * Runs the tracker through whole initialize and shutdown cycles and judges it by what comes out:
 * the newest event in the cache file, or what a local tracking server receives. With the default
 * settings each cycle finishes with an end event, which is the one that the cache checks look at.
 */
#include <fxf/usage/UsageDataTracking.h>

#include <gp/KnownFolders.h>
#include <support/RealtimeGuard.h>
#include <support/TextFile.h>
#include <support/TrackingServer.h>
#include <uia/ApplicationHeadless.h>

#include <gmock/gmock.h>

namespace {

using namespace testing;
using support::Json;
namespace usage = KV::FXF::usage_data_tracking;

struct Application : KV::UIA::ApplicationHeadless {
    std::string getHostName() const override { return hostName; }
    std::string getHostVersion() const override { return hostVersion; }

    std::string hostName;
    std::string hostVersion;
};

struct ProductUsageData : Test {
    std::filesystem::path dataFolder() const { return (KV::GP::getLocalAppDataFolder() / settings.name).string(); }

    /// The properties of the newest cached event.
    Json lastCached() const
    {
        // Needs at least one cached event; with an empty list the index would wrap around.
        const Json events = Json::parse(support::readTextFile(dataFolder() / "UserData.json"));
        return events.at(events.size() - 1).at("properties");
    }

    Application application;
    usage::Settings settings{.name = "Product", .version = {1, 2, 3}};
};

TEST_F(ProductUsageData, TheHostIsNamedUnlessThereIsNone)
{
    // A property that was not sent serializes as null. The match is case-sensitive, so
    // "Standalone" counts as no host while "standalone" is reported like any other name.
    const struct {
        const char* name;
        const char* version;
        const char* reported;
    } cases[] = {{"", "1", "null null"},
                 {"Standalone", "1", "null null"},
                 {"standalone", "1", R"("standalone" "1")"},
                 {"Host", "", R"("Host" "undefined")"}};
    for (const auto& host : cases) {
        application.hostName = host.name;
        application.hostVersion = host.version;
        usage::initialize(application, settings);
        EXPECT_TRUE(usage::shutdown());
        Json properties = lastCached();
        const std::string name = properties["Host name"].serialize();
        EXPECT_EQ(name + ' ' + properties["Host version"].serialize(), host.reported);
    }
}

TEST_F(ProductUsageData, TheAudioThreadReportsWithoutLockOrHeapAndOnlyForThisRun)
{
    usage::initialize(application, settings);
    // Created after initialize, whose own allocations and locks must not count.
    const support::RealtimeGuard guard;
    usage::setSampleRate(44100);
    usage::setSampleRate(96000);
    usage::setBufferSize(64);
    EXPECT_EQ(guard.heapCalls() + guard.lockCalls(), 0U);
    usage::shutdown();
    EXPECT_THAT(lastCached().serialize(), AllOf(HasSubstr(R"("Sample rate":96000)"), HasSubstr(R"("Buffer size":64)")));

    // A second run in the same process, in which nothing is reported, must not inherit 96000 and
    // 64 from the first.
    usage::initialize(application, settings);
    usage::shutdown();
    EXPECT_FALSE(lastCached().has_field("Sample rate") || lastCached().has_field("Buffer size"));
}

TEST_F(ProductUsageData, WithoutADataFolderEventsAreStillSent)
{
    const support::ScopedVariable token("TESSARO_USAGE_TEST_TOKEN", "test");
    support::TrackingServer server;
    // With a file at this path the folder cannot be created, so initialize carries on without an
    // event cache.
    support::writeTextFile(dataFolder(), "a file in the folder's place");
    settings.useTestProject = 1;
    usage::initialize(application, settings);
    EXPECT_FALSE(usage::shutdown());
    EXPECT_EQ(server.waitForEvent("Application end").at("token").as_string(), "test");

    const std::size_t connections = server.connectionCount();
    // The first shutdown cleared the end event flag, so a second one sends nothing and opens no
    // connection.
    EXPECT_FALSE(usage::shutdown());
    EXPECT_EQ(server.connectionCount(), connections);
}

TEST_F(ProductUsageData, AnOptOutLastsUntilABetaStarts)
{
    usage::initialize(application, settings);
    usage::setEnabled(false);
    usage::shutdown();
    // The order matters: the ordinary build must still find the opt-out in place, and only then
    // does the beta build switch the transfer on.
    for (const bool isBeta : {false, true}) {
        settings.isBeta = isBeta;
        usage::initialize(application, settings);
        EXPECT_EQ(usage::isEnabled(), isBeta);
        usage::shutdown();
    }
    EXPECT_EQ(lastCached().at("App flavour").as_string(), "Beta");
}

} // namespace
