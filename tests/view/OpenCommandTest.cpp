/*
 * Runs the host program as a child process and judges it from outside, by its exit code, its error
 * text, the state file it leaves and the pixels it shows. A test first prepares files and
 * environment, then calls start, lets the run end by itself, by a window close or by a signal, and
 * calls finish, which waits and refreshes the error text. One process object serves a whole test,
 * so each run must be finished before the next is started.
 */
#include <support/Desktop.h>
#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <gmock/gmock.h>
#include <host/MessageLoop.h>

#include <QProcess>

#include <csignal>
#include <stdexcept>

namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr int patienceMs = 120000;

/// Runs "tessaro-host open" where it finds no sound system.
struct OpenCommand : Test {
    OpenCommand()
    {
        // PulseAudio is pointed at a socket that does not exist and ALSA at an empty
        // configuration, so the host's "no audio output" line can be expected whatever machine
        // runs the test.
        environment.insert("PULSE_SERVER", "unix:/nonexistent");
        environment.insert("ALSA_CONFIG_PATH", "/dev/null");
        // Relative names in the commands, such as kept, resolve here, which is where the tests
        // look for the file.
        program.setWorkingDirectory(support::home().c_str());
    }

    void start(const QString& arguments)
    {
        // Handed over at each start, so that a change between two runs, such as DISPLAY, reaches
        // the next one.
        program.setProcessEnvironment(environment);
        program.start(HOST_PROGRAM, QProcess::splitCommand(arguments));
    }

    /// The exit code, or -1 for a crash and for a program that does not end.
    int finish()
    {
        const bool ended = program.waitForFinished(patienceMs) && program.exitStatus() == QProcess::NormalExit;
        // Only the error stream is drained here; standard output stays in the process object for
        // the test to read.
        errors = program.readAllStandardError().toStdString();
        return ended ? program.exitCode() : -1;
    }

    /// While the host starts, windows come and go; one that goes while xdotool looks at it makes the search fail with
    /// BadWindow, so it is asked again.
    static std::uint32_t waitForWindow()
    {
        for (int attempt = 1;; ++attempt) {
            try {
                return std::stoul(support::xdotool("search --sync --onlyvisible --maxdepth 1 --name '^Tessaro ZR$'"));
            } catch (const std::runtime_error&) {
                // Failures one to four are swallowed and the search repeated; the fifth reaches
                // the test.
                if (attempt == 5)
                    throw;
            }
        }
    }

    /// The window opens at 100, 100.
    static bool fillsWith(std::uint32_t colour)
    {
        // The point lies 50 pixels right of and below the window's corner, inside a scene of 200
        // by 100.
        return host::runMessagesUntil([colour] { return support::screenPixel(150, 150) == colour; });
    }

    void interrupt() const { kill(static_cast<pid_t>(program.processId()), SIGINT); }

    static void useLocalSource(const std::string& scene, int switchValue)
    {
        // The switch value becomes the last of the eight digits of a dword, so it must be a single
        // digit: 1 gives 00000001.
        const fs::path root = support::home() / "sources";
        support::writeTextFile(root / "Effects/FXFDelayZR/src/qt/MainComponent.qml", scene);
        support::writeTextFile(support::home() / "registry/user.reg",
                               "[HKEY_CURRENT_USER\\Software\\Korvo\\EffectFramework]\n\"FXFSourceRootPath\"=\"" +
                                   root.string() +
                                   "\"\n[HKEY_CURRENT_USER\\Software\\Korvo\\Tessaro ZR]\n"
                                   "\"7f3e9a1c5b8d2e6f0a4c9b7d3e1f5a8c2b6d0e9f\"=dword:0000000" +
                                   std::to_string(switchValue) + '\n');
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
    std::string errors;
};

TEST_F(OpenCommand, SavesItsStateHoweverItIsEnded)
{
    // The interrupt waits for the window, so it meets a host that is already up.
    const std::pair<QString, std::function<void()>> endings[] = {
        {"--seconds 0.2", [] {}},
        {"", [] { support::askToClose(waitForWindow()); }},
        {"", [this] { waitForWindow(), interrupt(); }},
    };
    for (const auto& [option, end] : endings) {
        start("open --set Feedback=0.625 --save-state kept " + option);
        end();
        ASSERT_EQ(finish(), 0) << errors;
        EXPECT_EQ(QString::fromStdString(errors).count("no audio output"), 1);

        // A second run reads the file back, which shows that the value survived and not merely
        // that a file was written.
        start("params --state kept");
        ASSERT_EQ(finish(), 0) << errors;
        EXPECT_THAT(program.readAllStandardOutput().toStdString(), HasSubstr("Feedback\t0.625\t"));
        // Otherwise the next ending could pass on the file of the one before.
        fs::remove(support::home() / "kept");
    }
}

TEST_F(OpenCommand, SaysWhyItCannotStart)
{
    start("open missing.wav");
    EXPECT_EQ(finish(), 1);
    EXPECT_THAT(errors, StartsWith("tessaro-host: cannot read missing.wav"));

    // One display name is empty, the other names a server that is not expected to run. The pattern
    // must match the whole error text, so a single line is all that may be printed.
    for (const char* display : {"", ":4095"}) {
        environment.insert("DISPLAY", display);
        start("open --save-state kept");
        EXPECT_EQ(finish(), 1);
        EXPECT_THAT(errors, MatchesRegex("tessaro-host: [^\n]*display[^\n]*\n"));
        EXPECT_FALSE(fs::exists(support::home() / "kept"));
    }
}

TEST_F(OpenCommand, ShowsLocalSourcesWhenTheyAreSwitchedOnAndRedWhenTheyAreBroken)
{
    // The first colour also proves that the scene can reach the parameters: without ui.paramMix
    // the condition would be false and the window white. The second scene lacks its closing brace.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"import QtQuick\nRectangle { width: 200; height: 100; color: ui.paramMix ? '#123456' : 'white' }", 0x123456},
        {"import QtQuick\nRectangle { broken", 0xFF0000},
    };
    for (const auto& [scene, colour] : cases) {
        useLocalSource(scene, 1);
        start("open");
        EXPECT_TRUE(fillsWith(colour));
        interrupt();
        EXPECT_EQ(finish(), 0) << errors;
        EXPECT_THAT(errors, HasSubstr("Loading qrc:/MainComponent/ qml source from: " + support::home().string()));
    }

    // The sources are in place but switched off, so not even a message about them may appear.
    useLocalSource("broken", 0);
    start("open --seconds 0");
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(errors, Not(HasSubstr("qml")));
}

} // namespace
