/*
 * Checks which usage events a session of the plug-in sends to a tracking server and which it
 * leaves in a cache file. Starting a module brings "Application start" and ending it "Application
 * end". The fixture loads the library without starting it, so that a test can first set up its
 * server, clock and registry values. Separate host processes are used where sessions must overlap,
 * and a manual clock where time limits matter.
 */
#include "Track.h"

#include <support/TemporaryHome.h>
#include <support/TextFile.h>
#include <support/TrackingServer.h>
#include <windows/ManualClock.h>
#include <windows/Registry.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace {

using namespace testing;
using namespace std::chrono_literals;
using support::Json;
using support::TrackingServer;

/// A tessaro-host process that has started the plug-in and waits, before it stops, for a state to come through a pipe.
class WaitingHost {
public:
    explicit WaitingHost(const std::filesystem::path& pipe) : pipe(pipe)
    {
        // The pipe must exist before the child is told to open it.
        mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR);
        posix_spawn_file_actions_t actions{};
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string statePipe = pipe.string();
        // The list has to end with null. The cast below only satisfies the signature, as
        // posix_spawn does not change the arguments.
        const char* const arguments[] = {HOST_PROGRAM, "params", "--state", statePipe.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&process, HOST_PROGRAM, &actions, nullptr, const_cast<char* const*>(arguments), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Closes the pipe first: a host that still reads from it sees the end of its input and can
    // finish, where waiting first could last forever.
    ~WaitingHost()
    {
        if (input >= 0)
            close(input);
        if (process > 0)
            waitpid(process, nullptr, 0);
    }

    // A copy would close the same descriptor and wait for the same process a second time.
    WaitingHost(const WaitingHost&) = delete;
    WaitingHost& operator=(const WaitingHost&) = delete;

    /// The host opens the pipe once it has started the plug-in. False if it has ended before.
    bool waitUntilStarted()
    {
        // Opening a pipe for writing without blocking fails as long as nobody has it open for
        // reading, so success is the sign that the host has got that far.
        while ((input = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
            // 0 means that the child still runs. Otherwise there is nothing left to wait for, and
            // clearing the process keeps the destructor from trying.
            if (waitpid(process, nullptr, WNOHANG) != 0) {
                process = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Back to blocking, so that stop() can write a state larger than the pipe holds at once.
        fcntl(input, F_SETFL, fcntl(input, F_GETFL) & ~O_NONBLOCK);
        return true;
    }

    /// The exit status.
    int stop(const std::string& state)
    {
        // Needs a waitUntilStarted() that answered true, as only that opens the pipe.
        EXPECT_EQ(write(input, state.data(), state.size()), static_cast<ssize_t>(state.size()));
        // The host reads until the pipe is closed. The exchange leaves -1 behind, so the
        // destructor does not close it again.
        close(std::exchange(input, -1));
        // The status as waitpid gives it, which is 0 only for a normal exit with code 0.
        int status = -1;
        waitpid(std::exchange(process, 0), &status, 0);
        return status;
    }

private:
    std::filesystem::path pipe;
    pid_t process = 0;
    int input = -1;
};

struct UsageData : Test {
    /// Each cached event's name, and its "Was cached".
    static std::vector<std::pair<std::string, int>> cachedEvents()
    {
        const Json events =
            Json::parse(support::readTextFile(support::home() / "AppData/Korvo/Tessaro ZR/UserData.json"));
        std::vector<std::pair<std::string, int>> found;
        for (const Json& event : events.as_array())
            found.emplace_back(event.at("event").as_string(), event.at("properties").at("Was cached").as_integer());
        return found;
    }

    static void storeSetting(LPCWSTR name, DWORD value)
    {
        HKEY key = nullptr;
        // Opens the key if it is already there.
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Korvo\\Tessaro ZR", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        ASSERT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value), 0);
        RegCloseKey(key);
    }

    static void expectProperties(const Json& properties, const std::vector<std::pair<const char*, const char*>>& texts)
    {
        // Compares the JSON text, so the type counts too: a number is 34, while a string carries
        // its quotes.
        for (const auto& [name, text] : texts)
            EXPECT_EQ(properties.at(name).serialize(), text) << name;
    }

    // One whole session: the module ends with the function body.
    void startAndStop() const { const host::Module module(library); }

    host::Library library;
};

TEST_F(UsageData, ASessionIsReportedWithWhatTheHostDid)
{
    TrackingServer server;
    // Stored before the module starts, since the start event already carries it.
    storeSetting(u"DefaultViewSize", 150);
    {
        const host::Module module(library);
        // The 96 frames of a block come back as "Buffer size". The track ends before the module
        // does, hence the instance count of 0 in the end event.
        Track track(module, {.sampleRate = 44100}, 96);
        track.renderer.render(noise(2, 960));
    }
    expectProperties(server.waitForEvent("Application start"), {{"Abnormal termination", "0"},
                                                                {"Host name", R"("Pro Tools")"},
                                                                {"Host version", R"("undefined")"},
                                                                {"PlugIn Type", R"("AAX")"},
                                                                {"App version build", "34"},
                                                                {"Default view size", "150"}});
    expectProperties(server.waitForEvent("Application end"),
                     {{"Sample rate", "44100"}, {"Buffer size", "96"}, {"Instance count", "0"}, {"View size", "[]"}});
    // What the server has received must not stay in the cache as well.
    EXPECT_THAT(cachedEvents(), IsEmpty());
}

// With the clock stopped, any wait for a time limit would never end.
TEST_F(UsageData, WithoutAServerOrAfterAnOptOutNothingIsSentOrWaitedFor)
{
    const windows::ManualClock stoppedClock;
    startAndStop();
    EXPECT_THAT(cachedEvents(), ElementsAre(Pair("Application start", 0), Pair("Application end", 0)));

    const TrackingServer server;
    storeSetting(u"uret-allow-transfer", 0);
    startAndStop();
    EXPECT_EQ(server.connectionCount(), 0U);
    // Still the first session's two events, now marked as cached before. The session after the
    // opt-out has added none of its own.
    EXPECT_THAT(cachedEvents(), ElementsAre(Pair("Application start", 1), Pair("Application end", 1)));
}

TEST_F(UsageData, TwoHostsThatRunAtOnceBothLeaveTheirEventsInTheCache)
{
    const std::filesystem::path state = support::home() / "state";
    // A complete run without a server, which leaves a first pair of events in the cache and a
    // state file for the two hosts to read.
    ASSERT_EQ(std::system(("'" HOST_PROGRAM "' params --save-state '" + state.string() + "' >/dev/null").c_str()), 0);
    ASSERT_THAT(cachedEvents(), ElementsAre(Pair("Application start", 0), Pair("Application end", 0)));

    WaitingHost first(support::home() / "first");
    WaitingHost second(support::home() / "second");
    // Both hosts must be running before either is stopped, or their sessions would not overlap.
    ASSERT_TRUE(first.waitUntilStarted());
    ASSERT_TRUE(second.waitUntilStarted());
    const std::string stateBytes = support::readTextFile(state);
    EXPECT_EQ(first.stop(stateBytes), 0);
    EXPECT_EQ(second.stop(stateBytes), 0);
    // The second host started before the first one wrote its events, so writing back only what it
    // knew would lose them. The older pair must appear once, although both hosts found it in the
    // cache.
    EXPECT_THAT(cachedEvents(),
                ElementsAre(Pair("Application start", 1), Pair("Application end", 1), Pair("Application start", 0),
                            Pair("Application end", 0), Pair("Application start", 0), Pair("Application end", 0)));
}

TEST_F(UsageData, AServerThatHangsDelaysTheLastShutdownByTwoTimeLimitsAtMost)
{
    windows::ManualClock clock;
    TrackingServer server;
    std::optional<host::Module> module(std::in_place, library);
    // The start event has to arrive before the server begins to hang, so that only the end event
    // is affected.
    server.waitForEvent("Application start");
    server.setUploadStatus(TrackingServer::hang);

    std::promise<void> stopped;
    // Time must pass on another thread, because the shutdown below blocks this one.
    const std::jthread timePasses([&, hasStopped = stopped.get_future()] {
        server.waitForEvent("Application end");
        // After 9 s the shutdown must still be waiting, and the next second completes the limit of
        // 10 s. With one more attempt of 10 s the clock has moved by 20 s at most. The waits on
        // the future are in real time.
        clock.advance(9s);
        EXPECT_EQ(hasStopped.wait_for(250ms), std::future_status::timeout);
        clock.advance(1s);
        // The worker may try once more.
        if (hasStopped.wait_for(500ms) == std::future_status::timeout)
            clock.advance(10s);
    });
    module.reset();
    stopped.set_value();
    server.waitForHangUps();
    // The start event was delivered, so only the end event is left over.
    EXPECT_THAT(cachedEvents(), ElementsAre(Pair("Application end", 0)));
}

} // namespace
