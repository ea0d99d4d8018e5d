#include "CollectingLogger.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

using namespace KV::GP;
using Log::Level;

namespace {

TEST(InternedNameThreads, EqualBytesShareOneNode)
{
    const auto internMany = [](std::vector<const InternedName*>& names) {
        for (int index = 0; index < 10'000; ++index)
            names.push_back(intern(std::string(1, '\0') + std::to_string(index)));
    };
    std::vector<const InternedName*> here;
    std::vector<const InternedName*> there;
    std::thread other(internMany, std::ref(there));
    internMany(here);
    other.join();

    EXPECT_TRUE(here == there);
    EXPECT_EQ(std::set(here.begin(), here.end()).size(), here.size());
    EXPECT_EQ(intern("gp"), Log::foundationChannel);
    EXPECT_EQ(intern(nullptr, 0), intern(""));
}

TEST(Log, AChannelWithoutALoggerFormatsNothing)
{
    int evaluated = 0;
    KV_LOG(intern("one"), Level::Critical, "{}", ++evaluated);
    const CollectingLogger logger(intern("other"));
    KV_LOG(intern("one"), Level::Critical, "{}", ++evaluated);
    EXPECT_EQ(evaluated, 0);
}

TEST(Log, TheLevelFiltersDeliveryAndTheRingKeepsTheLatestOfAll)
{
    const InternedName* channel = intern("one");
    CollectingLogger logger(channel);
    logger.setLevel(Level::Warning);
    logger.enableBacktrace(4);
    const std::string longText(300, 'x');
    for (int level = 0; level < 5; ++level)
        KV_LOG(channel, Level{level}, "{}{}", level, level == 2 ? longText : "");
    EXPECT_THAT(logger.messages, testing::ElementsAre("3", "4"));

    const auto kept = logger.getBacktrace();
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_EQ(logger.getOverrunCount(), 2U);
    logger.enableBacktrace(0);
    KV_LOG(channel, Level::Error, "dropped");
    EXPECT_TRUE(logger.getBacktrace().empty());

    EXPECT_EQ(kept[0].message, '2' + longText);
    EXPECT_EQ(kept[2].message, "4");
    EXPECT_EQ(kept[2].name, "collector");
    EXPECT_NEAR(static_cast<double>(kept[2].time) / 1e7, static_cast<double>(std::time(nullptr)), 600.0);
}

} // namespace
