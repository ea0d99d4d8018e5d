#include "EventQueueManager.h"
#include "Library.h"

#include <uret/Vocabulary.h>

#include <gp/FileStorage.h>

#include <windows/ManualClock.h>

#include <csignal>
#include <future>
#include <latch>
#include <span>
#include <sstream>
#include <thread>

namespace kv::uret {
namespace {

using namespace testing;
using namespace std::chrono_literals;

using Cache = Library;
using Session = Library;

TEST(SuperProperties, FillInWhatTheEventLacksAndReplaceEachOther)
{
    const auto mustNotRun = [](void*) -> PropertyValue { throw std::logic_error("A getter ran for nothing"); };
    EventQueueManager queue;
    queue.addSuperProperty("own", std::string("static"));
    queue.addDynSuperProperty("time", mustNotRun);
    queue.addDynSuperProperty("now static", mustNotRun);
    queue.addSuperProperty("now static", std::int64_t{1});
    queue.addSuperProperty("now dynamic", std::int64_t{1});
    queue.addDynSuperProperty("now dynamic",
                              [](void* context) { return PropertyValue(*static_cast<double*>(context)); });
    queue.addDynSuperProperty("absent", [](void*) { return std::nullopt; });

    Event event("Any");
    eventProperty(event, "own") = std::string("mine");
    eventProperty(event, "time") = std::int64_t{5};
    double context = 2.5;
    queue.push(event, &context, true, {});
    EXPECT_EQ(queue.takeEvents(50).at(0).event.at("properties").serialize(),
              R"({"Was cached":0,"now dynamic":2.5,"now static":1,"own":"mine","time":5})");

    queue.addDynSuperProperty("empty", {});
    EXPECT_THROW(queue.push(event, &context, true, {}), std::bad_function_call);
    event.data = PropertyMap{};
    EXPECT_THROW(queue.push(event, &context, true, {}), boost::bad_get);
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(Cache, WithoutAServerEventsAreOnlyKeptAndNobodyWaits)
{
    const windows::ManualClock stoppedClock;
    start();
    EXPECT_FALSE(trackAndWait(Event("First"), nullptr, 10s));
    EXPECT_TRUE(track(Event("Fleeting", false)));
    EXPECT_TRUE(shutdown());
    EXPECT_FALSE(shutdown());

    start();
    track(Event("Second"));
    shutdown();
    EXPECT_EQ(support::readTextFile(cacheFile()), R"([{"event":"First","properties":{"Was cached":1}},)"
                                                  R"({"event":"Second","properties":{"Was cached":0}}])");
}

TEST_F(Cache, KeepsTheNewestEventsAndNeverTheTailOfARun)
{
    const struct {
        PropertyList sessions;
        std::vector<std::string> kept;
    } cases[] = {
        {{1.0, 1.0, 1.0}, {"0", "1", "2"}},
        {{1.0, 1.0, 2.0, 2.0, 3.0}, {"2", "3", "4"}},
        {{std::int64_t{4000000000}, std::int64_t{4000000000}, 2.0, std::int64_t{4000000000}}, {"2", "3"}},
        {{1.0, 1.5, std::int64_t{1}, 1.0}, {}},
        {{std::string("x"), 1e300, {}, {}, {}}, {"2", "3", "4"}},
    };
    for (const auto& row : cases) {
        std::filesystem::remove(cacheFile());
        start(ApplicationFlavour::Productive, 3);
        for (std::size_t index = 0; index < row.sessions.size(); ++index) {
            Event event(std::to_string(index));
            eventProperty(event, "Session ID") = row.sessions[index];
            track(event);
        }
        shutdown();
        EXPECT_EQ(namesOf(cachedEvents()), row.kept) << toJson(row.sessions).serialize();
    }
}

TEST_F(Cache, OfADamagedFileOnlyWholeEventsCount)
{
    const std::string good = R"({"event":"Good","properties":{}})";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {"New"}},
        {"[" + good + "," + good.substr(0, 20), {"New"}},
        {std::string("\xFF\xFE\0\1", 4), {"New"}},
        {std::string(100000, '['), {"New"}},
        {good, {"New"}},
        {R"(["text",null,{"event":"","properties":{}},{"event":"A","properties":[]},)" + good + "]", {"Good", "New"}},
    };
    for (const auto& [content, expected] : cases) {
        support::writeTextFile(cacheFile(), content);
        start();
        track(Event("New"));
        shutdown();
        EXPECT_EQ(namesOf(cachedEvents()), expected) << content.substr(0, 80);
    }
}

/// The trackers of two processes that run at the same time and share one cache.
struct SharedCache : Test {
    SharedCache() { std::filesystem::remove(Library::cacheFile()); }

    static void seed(int count)
    {
        std::vector<Json> events;
        for (int index = 0; index < count; ++index)
            events.push_back(toJson(Event("Old " + std::to_string(index)).data));
        support::writeTextFile(Library::cacheFile(), Json::array(events).serialize());
    }

    void start(std::size_t limit = 1500) { start(trackers, limit); }

    static void start(std::span<EventQueueManager> processes, std::size_t limit = 1500)
    {
        for (EventQueueManager& tracker : processes) {
            tracker.setCache(Library::cacheFile().string(), limit, property::sessionId);
            tracker.loadCache();
        }
    }

    static void track(EventQueueManager& tracker, const std::string& name, std::int64_t session = 0)
    {
        Event event(name);
        eventProperty(event, property::sessionId) = session;
        tracker.push(event, nullptr, false, {});
    }

    static std::vector<std::string> cachedNames() { return Library::namesOf(Library::cachedEvents()); }

    EventQueueManager trackers[2];
};

TEST_F(SharedCache, AProcessKeepsWhatAnotherOneSavedAfterItsStartAndNotWhatThatOneLoadedAndSent)
{
    seed(20);
    start();
    trackers[0].takeEvents(5);
    track(trackers[0], "First");
    track(trackers[1], "Second");
    trackers[0].saveCache();
    trackers[1].saveCache();

    std::vector<std::string> expected;
    for (int index = 0; index < 20; ++index)
        expected.push_back("Old " + std::to_string(index));
    expected.emplace_back("First");
    expected.emplace_back("Second");
    EXPECT_EQ(cachedNames(), expected);
    EXPECT_EQ(Library::cachedEvents().at(20).at("properties").at("Was cached").as_integer(), 0);
}

TEST_F(SharedCache, TheLimitCountsTheEventsOfBoth)
{
    start(3);
    track(trackers[0], "First 1", 1);
    track(trackers[0], "First 2", 1);
    track(trackers[1], "Second 1", 2);
    track(trackers[1], "Second 2", 2);
    trackers[0].saveCache();
    trackers[1].saveCache();
    EXPECT_THAT(cachedNames(), ElementsAre("Second 1", "Second 2"));
}

using SharedCacheThreads = SharedCache;

TEST_F(SharedCacheThreads, AProcessThatHangsHoldingTheLockDelaysTheSaveOnlyForAWhile)
{
    windows::ManualClock clock;
    start();
    track(trackers[0], "First");
    KV::GP::FileStorage hung;
    ASSERT_TRUE(hung.open(Library::cacheFile().string() + ".lock", KV::GP::StorageMode::ReadWrite,
                          KV::GP::LockMode::FailAtOnce));

    // The clock moves on only while the save has not ended, so it tells how long the save waited.
    std::future<void> saving = std::async(std::launch::async, [this] { trackers[0].saveCache(); });
    constexpr std::chrono::milliseconds step = 100ms;
    std::chrono::milliseconds waited{0};
    while (saving.wait_for(20ms) == std::future_status::timeout) {
        clock.advance(step);
        waited += step;
    }
    EXPECT_THAT(waited, AllOf(Ge(2s), Lt(4s)));
    EXPECT_THAT(cachedNames(), ElementsAre("First"));
}

TEST_F(SharedCacheThreads, TrackersThatSaveAtTheSameMomentTakeTurns)
{
    constexpr int eventsEach = 100;
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove(Library::cacheFile());
        EventQueueManager processes[2];
        start(processes);
        for (EventQueueManager& tracker : processes) {
            for (int index = 0; index < eventsEach; ++index)
                track(tracker, std::to_string(index));
        }
        std::latch ready(2);
        {
            const auto save = [&](EventQueueManager& tracker) {
                ready.arrive_and_wait();
                tracker.saveCache();
            };
            const std::jthread first(save, std::ref(processes[0]));
            const std::jthread second(save, std::ref(processes[1]));
        }
        ASSERT_EQ(cachedNames().size(), 2U * eventsEach) << "round " << round;
    }
}

TEST_F(Session, TheStartAfterAKillReportsAnAbnormalTermination)
{
    const auto reportOfARun = [] {
        std::filesystem::remove(cacheFile());
        setEventCache(cacheFile().string(), 10);
        init(product, {}, ApplicationFlavour::Productive, false);
        shutdown();
        EXPECT_THAT(namesOf(cachedEvents()), ElementsAre("Application start", "Application end"));
        return cachedEvents().at(0).at("properties").at("Abnormal termination").as_integer();
    };
    EXPECT_EQ(reportOfARun(), 0);
    EXPECT_EXIT((start(), std::raise(SIGKILL)), KilledBySignal(SIGKILL), "");
    EXPECT_EQ(reportOfARun(), 1);
    EXPECT_EQ(reportOfARun(), 0);
}

TEST(Configuration, IsTakenWholeOrNotAtAll)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"# Comment\r\n  TrackingServiceURL = http://a/b \r\nVersion=3\r\n", "3 http://a/b"},
        {"Version=4294967295", "4294967295 old"},
        {"TrackingServiceURL=new\nVersion=3\nMore=1", std::nullopt},
        {"TrackingServiceURL=new\nVersion=-1", std::nullopt},
        {"TrackingServiceURL=new\nVersion=3x", std::nullopt},
        {"[Section]\nVersion=3", std::nullopt},
        {"Version=3\nnonsense", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        std::istringstream stream(text);
        cfg::Configuration configuration{"old", "", 9};
        EXPECT_EQ(cfg::parse(stream, configuration), expected.has_value()) << text;
        EXPECT_EQ(cfg::serialize(configuration), expected.value_or("9 old")) << text;
    }
}

TEST(Configuration, AStoredFieldThatCannotBeReadKeepsItsDefault)
{
    const std::pair<const char*, const char*> cases[] = {{"7 ", "7 nothing"}, {"x y", "0 nothing"}, {"2 a b", "2 a"}};
    for (const auto& [stored, expected] : cases) {
        storeString(productKeyName(), "uret-configuration", stored);
        EXPECT_EQ(cfg::serialize(cfg::current({})), expected);
    }
}

} // namespace
} // namespace kv::uret
