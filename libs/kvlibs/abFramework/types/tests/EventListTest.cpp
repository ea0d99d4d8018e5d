/*
 * Checks the order, completeness and memory use of an event list, and the rounding of musical
 * positions. The events carry a number as their index, which walk reads back with the offset it
 * asked for, so a wrong order and a missing event both show in one list of pairs. Pushed events
 * wait in an inbox until drainInbox moves them in behind those already posted, and recycle empties
 * the list for the next round.
 */
#include <ab/EventList.h>
#include <ab/MusicalPosition.h>

#include <gmock/gmock.h>
#include <support/RealtimeGuard.h>

#include <cmath>
#include <thread>

namespace KV::AB {
namespace {

using testing::ElementsAre;
using testing::Pair;

Event numbered(std::int32_t number, std::int32_t offset)
{
    Event event = Event::parameterChange(number, 0.0f);
    event.sampleOffset = offset;
    return event;
}

/// Offset and number of each event, found the way an instrument finds them.
std::vector<std::pair<int, int>> walk(const EventList& list)
{
    std::vector<std::pair<int, int>> seen;
    EventList::Cursor cursor;
    Event event;
    // The inner call writes the next offset to visit, or noEvent, into next, so the offset being
    // asked for needs its own copy in now. The cursor lives across all offsets of the walk.
    for (std::int32_t next = 0; next != EventList::noEvent;) {
        const std::int32_t now = next;
        while (list.nextEventAt(cursor, now, event, next))
            seen.emplace_back(now, event.index);
    }
    return seen;
}

TEST(EventList, DeliversByOffsetThenByArrival)
{
    EventList list;
    list.post(5, numbered(1, 0));
    list.push(numbered(2, 11));
    list.push(numbered(3, 10));
    list.push(numbered(4, 2));
    // The factor halves the pushed offsets and the result is cut: 11 becomes 5, as does 10, and 2
    // becomes 1. Event 2 therefore stays ahead of event 3, and both follow the posted event 1.
    list.drainInbox(0.5);
    EXPECT_THAT(walk(list), ElementsAre(Pair(1, 4), Pair(5, 1), Pair(5, 2), Pair(5, 3)));
}

TEST(EventList, FlushingDropsOnlyWhatIsStillInTheInbox)
{
    EventList list;
    list.push(numbered(1, 0));
    list.drainInbox();
    list.push(numbered(2, 0));
    // Event 1 has already left the inbox and survives; event 2 has not, so the second drain finds
    // nothing.
    list.flushInbox();
    list.drainInbox();
    EXPECT_THAT(walk(list), ElementsAre(Pair(0, 1)));
}

TEST(EventList, TheAudioThreadTakesNoMemoryHoweverManyEventsWait)
{
    constexpr int waiting = 5000;
    constexpr int postedInABlock = 1024;
    EventList list;
    // The second round repeats the load on a list that has been recycled.
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < waiting; ++number)
            list.push(numbered(number, 0));
        // Created after the pushes, which are thus not counted; draining, posting and recycling
        // are.
        const support::RealtimeGuard guard;
        list.drainInbox();
        for (int number = 0; number < postedInABlock; ++number)
            list.post(1, numbered(waiting + number, 0));
        EXPECT_EQ(list.size(), waiting + postedInABlock);
        list.recycle();
        EXPECT_EQ(guard.heapCalls(), 0u);
    }
}

TEST(EventListThreads, NoProducersEventIsLostOrReordered)
{
    constexpr int producerCount = 3;
    constexpr int eventsEach = 5000;
    EventList list;
    // Declared after the list, so the threads are joined before it is destroyed, even when an
    // assertion leaves the test early.
    std::vector<std::jthread> producers;
    producers.reserve(producerCount);
    for (int producer = 0; producer < producerCount; ++producer) {
        producers.emplace_back([&list, producer] {
            for (int number = 0; number < eventsEach; ++number)
                list.push(numbered(number * producerCount + producer, 0));
        });
    }

    std::array<int, producerCount> received{};
    // Recycling after each walk keeps events from being counted twice.
    for (int total = 0; total < producerCount * eventsEach; list.recycle()) {
        list.drainInbox();
        for (const auto& [offset, index] : walk(list)) {
            // Division gives the producer's own count and the remainder names the producer: index
            // 7 is number 2 of producer 1. Each producer's numbers must arrive as 0, 1, 2 and so
            // on, while producers may interleave freely.
            ASSERT_EQ(index / producerCount, received[index % producerCount]++);
            ++total;
        }
    }
}

TEST(MusicalPosition, TicksAreNeverNegativeAndTheEndsHold)
{
    // With 240000 ticks to a quarter, 0.9999999 rounds up to a full quarter and carries into the
    // next.
    const std::tuple<double, int, int> cases[] = {{-1.5, -2, 120000},  {2.25, 2, 60000},      {0.9999999, 1, 0},
                                                  {NAN, INT32_MIN, 0}, {1e300, INT32_MAX, 0}, {-1e300, INT32_MIN, 0}};
    for (const auto& [position, quarters, ticks] : cases) {
        const MusicalPosition result = MusicalPosition::fromQuarters(position);
        EXPECT_EQ(std::pair(result.quarters, result.ticks), std::pair(quarters, ticks)) << position;
    }
    // Borrowing gives quarter -1 and 180000 ticks, and -1 + 0.75 is -0.25.
    EXPECT_EQ(ticksToMusicalPosition(-60000).position, -0.25);
}

} // namespace
} // namespace KV::AB
