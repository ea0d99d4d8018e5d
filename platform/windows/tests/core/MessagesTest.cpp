/*
 * Runs window classes, windows, timers and the message loop with a procedure that records what it
 * is given. The fixture registers the class and creates one message-only window; a test then posts
 * messages or moves a manual clock, and compares what `pump` or `nextMessage` yields. `deliveries`
 * and `intercept` are globals shared by the tests, so the fixture clears the first on entry and
 * the second on exit.
 */
#include <windows/ManualClock.h>
#include <windows/Process.h>
#include <windows/Window.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <gmock/gmock.h>

#include <functional>
#include <thread>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Delivery {
    HWND window;
    UINT message;
    WPARAM wParam = 0;

    bool operator==(const Delivery&) const = default;
};

std::vector<Delivery> deliveries;
// Lets a test answer a message itself; `nullopt` passes it on to DefWindowProcW.
std::function<std::optional<LRESULT>(HWND, UINT)> intercept;

LRESULT record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Noted before the message is answered, so that a message whose handling sends others stands
    // ahead of them in the list.
    deliveries.push_back({window, message, wParam});
    const std::optional<LRESULT> answer = intercept ? intercept(window, message) : std::nullopt;
    return answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
}

void recordTimer(HWND window, UINT message, UINT_PTR id, DWORD)
{
    // The timer's identifier takes the place of `wParam`, as it does in a WM_TIMER that reaches a
    // window, so both kinds compare alike.
    deliveries.push_back({window, message, id});
}

/// Dispatches what is waiting, and answers what has been delivered since the last call.
std::vector<Delivery> pump()
{
    // PeekMessageW returns false when nothing is waiting, where GetMessageW would block.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
    return std::exchange(deliveries, {});
}

// Waits until there is a message. The return value is dropped, so WM_QUIT comes back like any
// other message.
MSG nextMessage()
{
    MSG message{};
    GetMessageW(&message, nullptr, 0, 0);
    return message;
}

class Messages : public testing::Test {
protected:
    Messages()
    {
        attributes.lpfnWndProc = record;
        // Room for two LONG_PTR values, at the offsets 0 and 8.
        attributes.cbWndExtra = 16;
        attributes.lpszClassName = u"Recorder";
        RegisterClassW(&attributes);
        window = create();
        // Drops the messages of the creation itself, so that a test sees only what it causes.
        deliveries.clear();
    }

    ~Messages() override
    {
        // Has to go first: it may hold references to locals of the finished test, and
        // DestroyWindow still sends messages. The class can be unregistered only after its last
        // window is gone.
        intercept = nullptr;
        DestroyWindow(window);
        EXPECT_TRUE(UnregisterClassW(u"Recorder", nullptr));
    }

    static HWND create(HWND parent = HWND_MESSAGE, DWORD style = 0)
    {
        // The class was registered as "Recorder"; the other case shows that class names are
        // compared without regard to it.
        return CreateWindowExW(0, u"RECORDER", u"", style, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
    }

    WNDCLASSW attributes{};
    HWND window;
};

using MessagesThreads = Messages;

TEST_F(Messages, AClassIsRegisteredOnceAndStaysWhileItHasWindows)
{
    EXPECT_GT(reinterpret_cast<UINT_PTR>(window), UINT_PTR{1} << 32);
    EXPECT_EQ(RegisterClassW(&attributes), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    EXPECT_FALSE(UnregisterClassW(u"Recorder", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
}

TEST_F(Messages, AWindowKeepsValuesWithinItsExtraBytes)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, -7);
    SetWindowLongPtrW(window, 8, 42);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), -7);
    EXPECT_EQ(SetWindowLongPtrW(window, 8, 43), 42);
    // A value takes 8 bytes, so offset 8 ends exactly at the 16 there are, while offset 9 would
    // end at 17.
    EXPECT_EQ(SetWindowLongPtrW(window, 9, 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(Messages, AProcedureCanRefuseItsWindow)
{
    // Here `wParam` carries the answer to give: WM_NCCREATE refuses with 0, WM_CREATE with -1.
    for (const Delivery refusal : {Delivery{nullptr, WM_NCCREATE, 0}, Delivery{nullptr, WM_CREATE, WPARAM(-1)}}) {
        intercept = [&](HWND, UINT message) {
            return message == refusal.message ? std::optional<LRESULT>(refusal.wParam) : std::nullopt;
        };
        EXPECT_EQ(create(), nullptr);
        // `create` returned null, so the recorded messages are the only source of the handle that
        // was briefly in use.
        EXPECT_EQ(deliveries.back().message, WM_NCDESTROY);
        EXPECT_FALSE(IsWindow(deliveries.back().window));
    }
}

TEST_F(Messages, AWindowThatDestroysItselfTakesChildrenMessagesAndTimersAlong)
{
    windows::ManualClock clock;
    const HWND child = create(window, WS_CHILD);
    intercept = [](HWND target, UINT message) {
        return message == WM_USER ? std::optional<LRESULT>(DestroyWindow(target)) : std::nullopt;
    };
    SetTimer(window, 1, 10, nullptr);
    PostMessageW(window, WM_USER, 0, 0);
    // This message and the timer due below are both waiting when the window goes. Neither may
    // appear in the list expected from `pump`.
    PostMessageW(child, WM_COMMAND, 0, 0);
    clock.advance(10ms);
    deliveries.clear();

    // The parent hears WM_DESTROY before its child, but its WM_NCDESTROY comes last, when the
    // child is completely gone.
    EXPECT_THAT(pump(),
                ElementsAre(Delivery{window, WM_USER}, Delivery{window, WM_DESTROY}, Delivery{child, WM_DESTROY},
                            Delivery{child, WM_NCDESTROY}, Delivery{window, WM_NCDESTROY}));
    EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
}

TEST_F(Messages, PostedMessagesComeInOrderBeforeQuitAndTimers)
{
    windows::ManualClock clock;
    SetTimer(window, 0, 0, nullptr);
    // The timer is due and quitting is requested before the two messages are posted, yet both have
    // to wait until those are taken.
    clock.advance(10ms);
    PostQuitMessage(3);
    PostMessageW(window, WM_USER, 1, 0);
    PostMessageW(nullptr, WM_COMMAND, 2, 0);

    MSG message{};
    // The filter looks past the WM_USER in front, and PM_NOREMOVE leaves the message in its place,
    // so it is read again as the second one below.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 2U);
    EXPECT_EQ(nextMessage().wParam, 1U);
    EXPECT_EQ(nextMessage().wParam, 2U);
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.wParam, 3U);
    EXPECT_THAT(pump(), ElementsAre(Delivery{window, WM_TIMER, 0}));
}

TEST_F(Messages, ALateTimerFiresOnceAndKeepsItsBeat)
{
    windows::ManualClock clock;
    SetTimer(window, 5, 40, nullptr);
    // With a period of 40 ms the clock stands at 39, 40, 170, 199 and 200. At 170 the beats of 80,
    // 120 and 160 have passed but give one message, and the next still comes at 200, not at 210.
    const std::pair<std::chrono::milliseconds, std::size_t> steps[] = {
        {39ms, 0}, {1ms, 1}, {130ms, 1}, {29ms, 0}, {1ms, 1}};
    for (const auto& [time, ticks] : steps) {
        clock.advance(time);
        EXPECT_EQ(pump().size(), ticks) << time.count();
    }
}

TEST_F(Messages, ThreadTimersGetTheirOwnIdentifiersAndAreSilentOnceKilled)
{
    windows::ManualClock clock;
    // Without a window the identifier passed in is ignored, so asking twice for 1 gives two
    // timers. The second was due at 10 ms and is therefore delivered before the first.
    const UINT_PTR first = SetTimer(nullptr, 1, 20, recordTimer);
    const UINT_PTR second = SetTimer(nullptr, 1, 10, recordTimer);
    clock.advance(20ms);
    EXPECT_THAT(pump(), ElementsAre(Delivery{nullptr, WM_TIMER, second}, Delivery{nullptr, WM_TIMER, first}));

    clock.advance(20ms);
    const MSG taken = nextMessage();
    EXPECT_TRUE(KillTimer(nullptr, first) && KillTimer(nullptr, second));
    // The message was taken from the queue while its timer still ran; dispatching it after
    // KillTimer must not call the procedure.
    DispatchMessageW(&taken);
    EXPECT_THAT(pump(), IsEmpty());
}

TEST_F(MessagesThreads, OtherThreadsWakeTheLoopAndLoseNoMessage)
{
    constexpr WPARAM count = 500;
    const DWORD loopThread = GetCurrentThreadId();
    const std::jthread poster([&] {
        // A window can be destroyed only by the thread that created it.
        EXPECT_FALSE(DestroyWindow(window));
        for (WPARAM i = 0; i < count; ++i)
            PostMessageW(window, WM_USER, i, 0);
        // Posted last by the same thread, so it also marks the end of the numbered messages.
        PostThreadMessageW(loopThread, WM_QUIT, 0, 0);
    });
    for (WPARAM i = 0; i < count; ++i)
        ASSERT_EQ(nextMessage().wParam, i);
    EXPECT_EQ(nextMessage().message, WM_QUIT);
}

TEST_F(Messages, AnIdleLoopWaitsInQtWhileThereIsAnApplicationAndWorksOnWithout)
{
    {
        // QCoreApplication keeps a reference to the count, so the variable has to outlive it.
        int argumentCount = 0;
        const QCoreApplication application(argumentCount, nullptr);
        auto* dispatcher = QAbstractEventDispatcher::instance();
        // The signal comes just before Qt goes to sleep, so the message arrives only if the loop
        // really waits in Qt, and it must still wake that wait.
        const auto idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                           [&] { PostMessageW(window, WM_USER, 1, 0); });
        EXPECT_EQ(nextMessage().wParam, 1U);
        // Otherwise the next wait would post another message and end before the timer.
        QObject::disconnect(idle);

        QTimer::singleShot(2ms, [&] { SetTimer(window, 2, 10, nullptr); });
        EXPECT_EQ(nextMessage().wParam, 2U);
    }
    // The window's timer repeats and outlives the application, so this wait has to work without
    // Qt.
    EXPECT_EQ(nextMessage().message, WM_TIMER);
}

TEST_F(Messages, ABusyQueueDoesNotStarveQt)
{
    int argumentCount = 0;
    QCoreApplication application(argumentCount, nullptr);
    bool served = false;
    // A queued call runs only when Qt handles its events, here while a window message is already
    // waiting and the loop has no cause to block.
    QMetaObject::invokeMethod(
        &application, [&] { served = true; }, Qt::QueuedConnection);
    PostMessageW(window, WM_USER, 0, 0);
    nextMessage();
    EXPECT_TRUE(served);
}

} // namespace
