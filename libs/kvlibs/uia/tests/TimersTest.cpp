/*
 * Drives event timers and posted calls through an Application, mostly on a clock that is moved by
 * hand. The fixture's pass method advances that clock and pumps messages, which lets timers tick
 * into a Ticker that counts them and runs an optional callback. The last two tests do without the
 * fixture, one to end the application early and the other to post from several threads.
 */
#include <support/Desk.h>
#include <uia/Application.h>
#include <uia/DpiAwareness.h>
#include <windows/ManualClock.h>

#include <gmock/gmock.h>

#include <thread>

using namespace KV::UIA;
using namespace std::chrono_literals;
using support::runPendingMessages;
using testing::ElementsAre;

namespace {

struct Ticker : EventTarget {
    bool onEvent(int type, void* data) override
    {
        EXPECT_EQ(type, Event::Timer);
        // Counted before the callback runs, so a callback sees its own tick included: 1 on the
        // first.
        ++ticks;
        if (onTick)
            onTick(*static_cast<TimerEventData*>(data));
        return true;
    }

    int ticks = 0;
    std::function<void(const TimerEventData&)> onTick;
};

struct Timers : testing::Test {
    // Pumps after every 10 ms step, so that ticks are handled near their due time and not in one
    // late batch. A time that is not a multiple of 10 is rounded up: 25 ms takes three steps.
    void pass(std::chrono::milliseconds time)
    {
        for (; time > 0ms; time -= 10ms) {
            clock.advance(10ms);
            runPendingMessages();
        }
    }

    // Declared before the application, so it is in place when that starts and is still there when
    // it ends.
    windows::ManualClock clock;
    Application app;
    Ticker ticker;
    std::vector<int> order;
};

using PostedCalls = Timers;

TEST_F(Timers, PeriodsRoundToTheNearestTickAndHalvesDown)
{
    // The base tick is 40 ms. 60 lies halfway between 40 and 80 and goes down, 61 goes up. 480
    // divides evenly by 40, 80 and 120, so the counts come out exact.
    for (const auto& [asked, given] : {std::pair{0, 40}, {40, 40}, {60, 40}, {61, 80}, {100, 80}, {101, 120}}) {
        ticker.ticks = 0;
        EventTimer* timer = ticker.startTimer(asked, 0);
        pass(480ms);
        EXPECT_EQ(ticker.ticks, 480 / given) << asked;
        ticker.stopTimer(timer);
    }
}

TEST_F(Timers, TickByDescendingPriorityAndThenByAge)
{
    const std::vector timers{ticker.startTimer(0, 5), ticker.startTimer(0, -10), ticker.startTimer(0, 5)};
    ticker.onTick = [&](const auto& data) {
        order.push_back(int(std::ranges::find(timers, data.timer) - timers.begin()));
    };
    pass(40ms);
    EXPECT_THAT(order, ElementsAre(0, 2, 1));
}

TEST_F(Timers, OnlyTheirOwnTargetStopsThemAndTheTickIsFixedMeanwhile)
{
    EventTimer* timer = ticker.startTimer(0, 0);
    // Neither call has an effect: the timer belongs to the ticker, and the interval cannot change
    // while a timer runs. One tick in 40 ms shows both.
    app.stopTimer(timer);
    app.setTimerInterval(20);
    pass(40ms);
    EXPECT_EQ(ticker.ticks, 1);

    ticker.stopTimer(timer);
    // With no timer left the interval is taken, so 40 ms now bring two ticks, on top of the first
    // one.
    app.setTimerInterval(20);
    ticker.startTimer(0, 0);
    pass(40ms);
    EXPECT_EQ(ticker.ticks, 3);
}

TEST_F(Timers, OneStartedInATickJoinsThePassOnlyWhenItComesLater)
{
    Ticker lower;
    Ticker higher;
    // At 40 ms the lower one is still to come in the pass and ticks at once, while the turn of the
    // higher one has gone by. At 80 ms both tick, which makes 2 and 1.
    ticker.onTick = [&](const auto& data) {
        lower.startTimer(0, -1);
        higher.startTimer(0, 1);
        ticker.stopTimer(data.timer);
    };
    ticker.startTimer(0, 0);
    pass(80ms);
    EXPECT_THAT((std::vector{ticker.ticks, lower.ticks, higher.ticks}), ElementsAre(1, 2, 1));
}

TEST_F(Timers, ANestedLoopSkipsATimerThatWasStoppedInTheOuterTick)
{
    Ticker other;
    other.startTimer(0, -1);
    // The other timer has a lower priority, so it is still waiting in the outer pass when the
    // nested loop starts. It ticks once in each.
    ticker.onTick = [&](const auto& data) {
        ticker.stopTimer(data.timer);
        if (ticker.ticks == 1)
            pass(40ms);
    };
    ticker.startTimer(0, 0);
    pass(40ms);
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(other.ticks, 2);
}

TEST_F(Timers, TickUnderTheCapturedDpiAwareness)
{
    {
        // The context holds only inside this block. Ticks have to run under the captured one, and
        // the thread must be back under its own afterwards.
        const ScopedDpiContext context(DPI_AWARENESS_CONTEXT_UNAWARE);
        app.captureTimerDpiContext();
    }
    ticker.onTick = [](const auto&) { EXPECT_EQ(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_UNAWARE); };
    ticker.startTimer(0, 0);
    pass(40ms);
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
}

TEST_F(Timers, CatchUpOnlyAfterMoreThanTwoTicks)
{
    EventTimerManager& service = *EventTimerManager::current();
    ticker.startTimer(0, 0);
    const auto before = EventTimerManager::Clock::now();
    service.serviceIfLate();
    service.serviceIfLate(before + 70ms);
    EXPECT_EQ(ticker.ticks, 1);
    service.serviceIfLate(EventTimerManager::Clock::now() + 90ms);
    EXPECT_EQ(ticker.ticks, 2);
}

TEST_F(PostedCalls, EachRunsOnceEvenWhenOneRunsANestedLoop)
{
    app.executeAsync([&] {
        app.executeAsync([&] { order.push_back(2); });
        order.push_back(1);
        runPendingMessages();
    });
    // Posted before the call for 2, yet expected after it: a call posted from within a running one
    // is served by the nested loop first.
    app.executeAsync([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    runPendingMessages();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(PostedCalls, DelayedOnesFireOnceUnlessCancelled)
{
    // The first id is 0, so 0 does not mean failure.
    EXPECT_EQ(app.executeAfter(30ms, [&] { order.push_back(30); }), 0U);
    app.executeAfter(999us, [&] { order.push_back(0); });
    app.cancelTimer(app.executeAfter(20ms, [&] { order.push_back(20); }));
    // An id that was not given out is ignored.
    app.cancelTimer(77);
    pass(20ms);
    EXPECT_THAT(order, ElementsAre(0));
    pass(100ms);
    EXPECT_THAT(order, ElementsAre(0, 30));
}

TEST(PostedCallsLifetime, EndWithTheApplication)
{
    windows::ManualClock clock;
    Ticker ticker;
    EventTimer* timer = nullptr;
    {
        Application app;
        app.executeAsync([] { ADD_FAILURE(); });
        app.executeAfter(0us, [] { ADD_FAILURE(); });
        timer = ticker.startTimer(0, 0);
    }
    clock.advance(1s);
    runPendingMessages();
    // The pointer outlives the application that the timer was started under, and stopping it must
    // still be harmless.
    ticker.stopTimer(timer);
    EXPECT_EQ(ticker.ticks, 0);
    EXPECT_EQ(ticker.startTimer(0, 0), nullptr);
}

TEST(PostedCallsThreads, ArriveOnTheLoopsThreadInEachSendersOrder)
{
    constexpr int senders = 3;
    constexpr int calls = 200;
    Application app;
    // The counters need no lock, as only the posted calls touch them, and those run on the loop's
    // thread.
    std::vector<int> next(senders);
    int left = senders * calls;
    // Declared last, so the threads are joined before anything they refer to is destroyed.
    std::vector<std::jthread> threads;
    threads.reserve(senders);
    for (int sender = 0; sender < senders; ++sender) {
        // The initializer of loop is evaluated here, on the thread that will run the loop, and not
        // in the sender.
        threads.emplace_back([&, sender, loop = std::this_thread::get_id()] {
            for (int call = 0; call < calls; ++call) {
                app.executeAsync([&, sender, call, loop] {
                    EXPECT_EQ(std::this_thread::get_id(), loop);
                    EXPECT_EQ(next[sender]++, call);
                    if (--left == 0)
                        app.quit();
                });
            }
        });
    }
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(left, 0);
}

} // namespace
