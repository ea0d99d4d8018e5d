/*
 * Drives the library's upload worker against a test server, with a manual clock that stands still
 * until a test moves it. A test sets up stored strings and the server's answers, starts the
 * worker, tracks events and then checks the uploads, the outcomes given to callbacks and the cache
 * left after shutdown. Timeouts and retry delays follow the manual clock, while short sleeps and
 * future waits run in real time. A test therefore waits until a request has reached the server
 * before it advances the clock.
 */
#include "HttpClient.h"
#include "Library.h"

#include <uret/ServiceSettings.h>

#include <gp/Digest.h>
#include <support/TrackingServer.h>
#include <windows/ManualClock.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <future>
#include <thread>

namespace kv::uret {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using support::TrackingServer;
using Outcome = std::pair<bool, std::string>;

struct UploadThreads : Library {
    static std::future<Outcome> trackForOutcome(Event event)
    {
        // The promise is shared because a promise cannot be copied and the callback outlives this
        // function. If the callback were dropped without running, the future would throw a broken
        // promise instead of blocking.
        const auto outcome = std::make_shared<std::promise<Outcome>>();
        track(std::move(event), nullptr, [outcome](bool success, const std::string& text) {
            outcome->set_value({success, text});
        });
        return outcome->get_future();
    }

    /// Long enough for a waiting worker to look at the clock.
    static void letTheWorkerRun() { std::this_thread::sleep_for(250ms); }

    void TearDown() override
    {
        // With the clock stopped, a request that still hangs would never end.
        clock.reset();
        Library::TearDown();
    }

    // Optional so that TearDown can end the manual clock before the fixture itself goes.
    std::optional<windows::ManualClock> clock{std::in_place};
    TrackingServer server;
};

TEST_F(UploadThreads, EventsGoUpInOrderInBatchesOfFiftyAfterTwoDownloads)
{
    std::vector<std::string> names;
    // All 120 events are queued before the start, so the batches are predictable: 50, 50 and the
    // remaining 20.
    for (int index = 0; index < 120; ++index)
        track(Event(names.emplace_back(std::to_string(index))));
    start();

    const auto uploads = server.waitForUploads(3);
    EXPECT_THAT(namesOf(uploads[0].events), ElementsAreArray(names.begin(), names.begin() + 50));
    EXPECT_THAT(namesOf(uploads[1].events), ElementsAreArray(names.begin() + 50, names.begin() + 100));
    EXPECT_THAT(namesOf(uploads[2].events), ElementsAreArray(names.begin() + 100, names.end()));
    EXPECT_EQ(server.downloadCount(), 2U);
    // False goes with an empty cache here; the tests that leave events behind expect true.
    EXPECT_FALSE(shutdown());
    EXPECT_THAT(cachedEvents(), IsEmpty());
}

TEST_F(UploadThreads, TheBodyIsCompactSortedJsonInBase64)
{
    const support::ScopedVariable token("TESSARO_USAGE_TOKEN", "abc");
    server.setConfiguration("TrackingServiceURL=" + server.url("/in/track?verbose=1"));
    start();
    Event event("Größe");
    eventProperty(event, "token") = std::string("mine");
    eventProperty(event, "Was cached") = std::int64_t{7};
    // JSON has no NaN or infinity, so both become null, while the largest unsigned 64-bit number
    // must keep all its digits.
    eventProperty(event, "b") = PropertyList{std::int64_t{-1}, ~std::uint64_t{0}, 0.5, std::nan(""), HUGE_VAL};
    eventProperty(event, "a") = PropertyMap{{"z", std::string("\"q\"\xFF")}, {"y", {}}};
    EXPECT_EQ(trackForOutcome(event).get(), Outcome(true, "1"));

    // The library's own values win: "mine" becomes "abc" and 7 becomes 0. The stray byte 0xFF is
    // dropped, and "Was cached" sorts before "a" because capitals come first in byte order.
    const std::string json = R"([{"event":"Größe","properties":{"Was cached":0,"a":{"y":null,"z":"\"q\""},)"
                             R"("b":[-1,18446744073709551615,0.5,null,null],"token":"abc"}}])";
    const TrackingServer::Upload upload = server.uploads().at(0);
    EXPECT_EQ(upload.text, json);
    EXPECT_EQ(upload.body, "ip=1&data=" + KV::GP::base64Encode(json));
    EXPECT_EQ(upload.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(upload.target, "/in/track?verbose=1");

    // A 204 answer has no body, so the outcome is a success with empty text.
    server.setUploadStatus(204);
    EXPECT_EQ(trackForOutcome(event).get(), Outcome(true, ""));
}

TEST_F(UploadThreads, AFailedBatchIsRetriedAfterFiveMinutesOrWithTheNextEvent)
{
    const Outcome refused(false, "HTTP status code not in 2xx range");
    server.setUploadStatus(404);
    // The second argument decides what a failure does: this event is reported as refused and then
    // forgotten, while "Kept" stays for the next attempt.
    auto fleeting = trackForOutcome(Event("Fleeting", false));
    auto kept = trackForOutcome(Event("Kept"));
    start();
    EXPECT_EQ(fleeting.get(), refused);
    EXPECT_EQ(kept.get(), refused);

    // 299 s is one second short of the five minutes, so there must still be just one upload; the
    // next second completes the 300 s and sets off the retry.
    clock->advance(299s);
    letTheWorkerRun();
    EXPECT_THAT(server.uploads(), SizeIs(1));
    clock->advance(1s);
    EXPECT_THAT(namesOf(server.waitForUploads(2)[1].events), ElementsAre("Kept"));

    // The clock does not move here, so it is the new event that brings the kept one along.
    EXPECT_EQ(trackForOutcome(Event("Next")).get(), refused);
    EXPECT_THAT(namesOf(server.uploads().at(2).events), UnorderedElementsAre("Kept", "Next"));
    EXPECT_TRUE(shutdown());
    EXPECT_THAT(namesOf(cachedEvents()), UnorderedElementsAre("Kept", "Next"));
    EXPECT_THAT(support::readTextFile(cacheFile()), Not(HasSubstr("token")));
}

TEST_F(UploadThreads, NothingGoesUpUntilAWellFormedConfigurationHasCome)
{
    // The stored form is the version, a space and the URL.
    storeString(product, "uret-configuration", "0 " + server.url("/old"));
    server.setConfiguration("<html>Please log in to this network</html>");
    track(Event("First"));
    start();
    server.waitForDownloads(2);
    letTheWorkerRun();
    // Both connections were downloads, so nothing was sent to the stored URL either.
    EXPECT_EQ(server.connectionCount(), 2U);
    EXPECT_EQ(readStoredString(product, "uret-configuration"), "0 " + server.url("/old"));

    server.setConfiguration("Version=1\nTrackingServiceURL=" + server.url("/new"));
    // The longest wait that the type can hold; adding it to a current time would overflow.
    EXPECT_TRUE(trackAndWait(Event("Second"), nullptr, std::chrono::milliseconds::max()));
    EXPECT_EQ(server.uploads().at(0).target, "/new");
}

TEST_F(UploadThreads, OnlyAConfigurationThatIsNotOlderReplacesTheStoredOne)
{
    // With version 2 stored, an offered 1 loses, an equal 2 already wins, and 3 wins and is stored
    // as "3" with the offered URL.
    const std::pair<int, const char*> cases[] = {{1, "/stored"}, {2, "/offered"}, {3, "/offered"}};
    for (const auto& [version, target] : cases) {
        storeString(product, "uret-configuration", "2 " + server.url("/stored"));
        server.setConfiguration("Version=" + std::to_string(version) +
                                "\nTrackingServiceURL=" + server.url("/offered"));
        start();
        EXPECT_TRUE(trackAndWait(Event("Any"), nullptr, 1s));
        shutdown();
        EXPECT_EQ(server.uploads().back().target, target);
        EXPECT_EQ(readStoredString(product, "uret-configuration"),
                  std::to_string(std::max(version, 2)) + ' ' + server.url(target));
    }
}

TEST_F(UploadThreads, AnUnusableUrlFailsAtOnce)
{
    for (const std::string url : {"http://[bad", "http://a/%zz", "ftp://127.0.0.1/", "", "http://127.0.0.1:1/"}) {
        server.setConfiguration("TrackingServiceURL=" + url);
        start();
        // The clock stands still, so a failure that arrives here cannot come from a timeout.
        EXPECT_THAT(trackForOutcome(Event("Any", false)).get(), Pair(false, Not(IsEmpty()))) << url;
        shutdown();

        // Stays empty if the callback never runs, which fails the comparison just as a success
        // would. It is declared before the client, whose callback writes to it.
        std::optional<bool> downloaded;
        HttpClient client;
        client.get(url, [&](bool success, const std::string&) { downloaded = success; });
        client.waitForLastRequest();
        EXPECT_EQ(downloaded, false) << url;
    }
}

TEST_F(UploadThreads, AServerThatHangsHoldsUpNeitherTrackingNorTheShutdownForLong)
{
    server.setUploadStatus(TrackingServer::hang);
    start();
    auto outcome = trackForOutcome(Event("First"));
    // The request must be under way before the clock moves, or its timeout would only begin after
    // the jump.
    server.waitForUploads(1);
    EXPECT_TRUE(track(Event("Meanwhile")));
    clock->advance(10s);
    EXPECT_EQ(outcome.get(), Outcome(false, "Timeout expired"));

    server.waitForUploads(2);
    // Shutdown blocks while the second upload hangs, so it needs a thread of its own; this one has
    // to advance the clock to release it.
    auto stopped = std::async(std::launch::async, &shutdown);
    EXPECT_EQ(stopped.wait_for(500ms), std::future_status::timeout);
    clock->advance(10s);
    stopped.get();
    server.waitForHangUps();
    // "First" failed and was put back behind the event tracked in the meantime.
    EXPECT_THAT(namesOf(cachedEvents()), ElementsAre("Meanwhile", "First"));
}

TEST_F(UploadThreads, ADownloadThatHangsIsCancelledByTheShutdown)
{
    server.setConfiguration("", TrackingServer::hang);
    start();
    server.waitForDownloads(1);
    clock->advance(HttpClient::requestTimeout);
    shutdown();
    server.waitForHangUps();
    // One connection in all means that neither another download nor an upload was begun.
    EXPECT_EQ(server.connectionCount(), 1U);
}

TEST_F(UploadThreads, NoEventFromAnyThreadIsLeftWaiting)
{
    start();
    const auto trackMany = [] {
        // Each event waits for the previous outcome, so the worker keeps falling idle and being
        // woken, from two threads at once. The 30 s are real time and turn a missed wake-up into a
        // failure.
        for (int count = 0; count < 40; ++count)
            EXPECT_EQ(trackForOutcome(Event("Any")).wait_for(30s), std::future_status::ready);
    };
    // Joins at the end of the test body, before TearDown runs.
    const std::jthread other(trackMany);
    trackMany();
}

TEST_F(UploadThreads, TheWorkerHasItsNameAndTheLowestPriority)
{
    start();
    std::promise<std::pair<std::string, int>> seen;
    track(Event("Any"), nullptr, [&](bool, const std::string&) {
        // Linux thread names take at most 16 bytes with the terminator. The callback runs on the
        // worker, so both calls ask about that thread; 19 is the weakest nice value.
        char name[16] = {};
        prctl(PR_GET_NAME, name);
        seen.set_value({name, getpriority(PRIO_PROCESS, gettid())});
    });
    EXPECT_THAT(seen.get_future().get(), Pair("URET_Worker", 19));
    shutdown();
}

TEST_F(UploadThreads, BetaAndTestFlavoursUseTheSecondToken)
{
    for (const ApplicationFlavour flavour : {ApplicationFlavour::Beta, ApplicationFlavour::Test}) {
        // A token set before the start must give way to the one that the flavour selects.
        setProjectToken("earlier");
        start(flavour);
        EXPECT_TRUE(trackAndWait(Event("Any"), nullptr, 1s));
        EXPECT_THAT(server.uploads().back().text, HasSubstr(ServiceSettings::read().betaProjectToken));
        shutdown();
    }
}

TEST_F(UploadThreads, OptingOutStopsEverythingAndOptingInStartsItAgain)
{
    start();
    EXPECT_TRUE(trackAndWait(Event("Before"), nullptr, 1s));
    setTransferAllowed(false);
    EXPECT_EQ(readStoredInt(product, "uret-allow-transfer"), 0);
    const std::size_t connections = server.connectionCount();
    EXPECT_FALSE(track(Event("Private")));
    // The refusal has to come at once instead of after the hour.
    EXPECT_FALSE(trackAndWait(Event("Private"), nullptr, 1h));
    letTheWorkerRun();
    EXPECT_EQ(server.connectionCount(), connections);

    setTransferAllowed(true);
    EXPECT_TRUE(trackAndWait(Event("After"), nullptr, 1s));
    // No test tracks this event; the library reports the opt-out by itself.
    server.waitForEvent("Opt out");
    EXPECT_THAT(server.uploads(), Each(Field(&TrackingServer::Upload::text, Not(HasSubstr("Private")))));
    // Two for the start, as in the first test, and one more for opting in again.
    EXPECT_EQ(server.downloadCount(), 3U);
}

TEST_F(UploadThreads, AnOptOutDuringTheFirstDownloadDoesNotBlockALaterOptIn)
{
    server.setConfiguration("", TrackingServer::hang);
    start();
    server.waitForDownloads(1);
    clock->advance(HttpClient::requestTimeout);
    setTransferAllowed(false);

    server.setConfiguration("TrackingServiceURL=" + server.url());
    setTransferAllowed(true);
    // Its arrival proves that uploads work again after the interrupted download.
    server.waitForEvent("Opt out");
}

TEST_F(UploadThreads, AnOptedOutStartOpensNoConnectionAndKeepsTheCache)
{
    support::writeTextFile(cacheFile(), R"([{"event":"Old","properties":{}}])");
    storeInt(sharedKeyName, "uret-allow-transfer", 0);
    start();
    EXPECT_FALSE(track(Event("New")));
    EXPECT_TRUE(shutdown());
    EXPECT_EQ(server.connectionCount(), 0U);
    // The cache is rewritten even without an upload, and the event is now marked as cached.
    EXPECT_EQ(support::readTextFile(cacheFile()), R"([{"event":"Old","properties":{"Was cached":1}}])");

    // The product's own setting outranks the shared one, which still says 0.
    storeInt(product, "uret-allow-transfer", 1);
    start();
    EXPECT_EQ(server.waitForEvent("Old").at("Was cached").as_integer(), 1);
    shutdown();
    EXPECT_THAT(cachedEvents(), IsEmpty());
}

} // namespace
} // namespace kv::uret
