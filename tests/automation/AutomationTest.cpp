/*
 * Tests the plug-in's remote control over XML-RPC by running Python scripts against port 8271
 * while this process or a separate host program holds the plug-in. A registry value switches the
 * service on, and the fixture writes it before it loads the module. runClient() puts shared
 * helpers in front of a script and supplies a callback that handles host messages; afterwards
 * several tests check what reached the host. PortTurn holds a file lock for the length of a test.
 */
#include "../product/Track.h"

#include <support/Python.h>
#include <support/TemporaryHome.h>

#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// expect() compares by repr, so the type counts as well: True does not pass for 1, nor 1.0 for 1.
// run() demands success and returns the result, while failure() returns the error text, or None if
// the answer has none.
constexpr const char* clientPrelude = R"py(
import os, pathlib, socket, subprocess, time, xmlrpc.client
home = pathlib.Path(os.environ["TESSARO_HOME"])
library = xmlrpc.client.ServerProxy("http://127.0.0.1:8271")

def expect(found, wanted):
    assert repr(found) == repr(wanted), f"{found!r} is not {wanted!r}"

def run(keyword, *arguments):
    result = library.run_keyword(keyword, arguments)
    assert result["status"] == "PASS", result
    return result["return"]

def failure(keyword, *arguments):
    return library.run_keyword(keyword, arguments).get("error")

def preset_files():
    return sorted(str(file.relative_to(home)) for file in home.rglob("*.kvfx"))
)py";

/// The port is fixed, so the tests that use it take turns, even across build trees.
class PortTurn {
public:
    // Blocks until the current holder has closed its descriptor or exited. O_CLOEXEC keeps a
    // program started during the test from carrying the descriptor, and with it the lock, beyond
    // the test.
    PortTurn() { flock(file, LOCK_EX); }
    ~PortTurn() { close(file); }

private:
    int file = open((std::filesystem::temp_directory_path() / "tessaro-port-8271.lock").c_str(),
                    O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
};

class Automation : public testing::Test {
protected:
    static void switchOn()
    {
        create_directories(support::home() / "registry");
        std::ofstream(support::home() / "registry/user.reg")
            << "[HKEY_CURRENT_USER\\Software\\Korvo\\Tessaro ZR]\n"
            << "\"c4a8e2f6b0d9173e5c8a2f4b6d0e8a1c3f5b7d9e\"=dword:00000001\n";
    }

    static void runClient(const std::string& script)
    {
        // The condition is always false, so a call of the callback handles messages for the full
        // 20 ms. The inner brackets are needed, as a literal and a char pointer cannot be added.
        EXPECT_TRUE(support::runPython("host_program = '" HOST_PROGRAM "'" + (clientPrelude + script),
                                       [] { host::runMessagesUntil([] { return false; }, 20ms); }));
    }

    // As a base class member this is destroyed after the track and module of AutomatedInstance, so
    // the turn passes on only when they are gone.
    PortTurn turn;
};

class AutomatedInstance : public Automation {
protected:
    AutomatedInstance()
    {
        switchOn();
        track.emplace(module.emplace(library));
    }

    double mixAtHost() { return track->instance.parameter("Mix").GetNormalizedValue(); }

    // Destruction runs in reverse: the track, then the module it was made from, then the library.
    host::Library library;
    std::optional<host::Module> module;
    std::optional<Track> track;
};

} // namespace

TEST_F(AutomatedInstance, ListsAndDocumentsItsKeywordsWhileASecondInstancePlaysWithoutThePort)
{
    Track second(*module);
    EXPECT_GT(peak(second.renderer.render(noise(2, 4096))[0]), 0.1f);
    runClient(R"py(
names = library.get_keyword_names()
expect(len(names), 29)
expect(names, sorted(names))
expect(run("Get Version"), "Tessaro ZR 1.3.7 (R34)")
expect(library.get_keyword_documentation("__intro__"),
       "This is the documentation for the keywords of ``Tessaro ZR 1.3.7 (R34)``")
expect(library.get_keyword_documentation("Set Float Parameter Value"),
       "Arguments: string double\n\nSet value of float parameter")
expect(library.get_keyword_arguments("Set Float Parameter Last Loaded Value"), ["Parameter identifier"])
expect(library.get_keyword_arguments("Load User Preset"), ["arg1"])
)py");
}

TEST_F(AutomatedInstance, KeywordsSetAndReadParametersAndTheHostFollows)
{
    // 1e300 is clamped to 1.0, but a non-finite number is refused and leaves 0.25 in place.
    // Lookups go by type as well: M6 is a bool, so the float keyword does not find it. A view size
    // of 110 is not taken, and 150 stays.
    runClient(R"py(
run("Set Float Parameter Value", "M5", 1e300)
expect(run("Get Float Parameter Value", "M5"), 1.0)
run("Set Float Parameter Last Loaded Value", "M5")
expect(run("Get Float Parameter Value", "M5"), 0.5)
run("Set Float Parameter Value", "M5", 0.25)
for unusable in float("nan"), float("inf"), float("-inf"):
    expect(failure("Set Float Parameter Value", "M5", unusable),
           "Failed to set parameter M5: " + repr(unusable) + " is not a finite number")
expect(run("Get Float Parameter Value", "M5"), 0.25)
run("Set Bool Parameter Value", "M6", True)
expect(run("Get Bool Parameter Value", "M6"), True)
expect(failure("Get Float Parameter Value", "M6"), "Failed to find parameter M6")
expect(failure("Set Int Parameter Value", "M5", 1), "Failed to find parameter M5")
expect(failure("Get Bool Parameter Value", "none"), "Failed to find parameter none")
run("Set View Size Percent", 150)
run("Set View Size Percent", 110)
expect(run("Get View Size Percent"), 150)
)py");
    EXPECT_EQ(mixAtHost(), 0.25);
}

TEST_F(AutomatedInstance, KeywordsSaveLoadStepThroughAndDeletePresets)
{
    // The .5 in Lead 1.5 belongs to the name, whereas .kvfx and .other are dropped on loading.
    // Lead 1 is loaded last, which gives the 0.125 read at the host.
    runClient(R"py(
for name, mix in ("Lead 1", 0.125), ("Lead 1.5", 0.75):
    run("Set Float Parameter Value", "M5", mix)
    run("Save Preset As", name)
    expect(run("Is User Preset In Database", name), True)
run("Load User Preset", "Lead 1.5")
expect(run("Get Preset Count"), 2)
expect(run("Get Preset Name", 1), "Lead 1")
expect(failure("Get Preset Name", -1), "Failed to find preset at index -1")
expect(run("Next Preset"), True)
expect(run("Get Float Parameter Value", "M5"), 0.125)
expect(run("Previous Preset"), True)
expect(run("Get Current Preset Name"), "Lead 1.5")
expect(run("Is Current Preset Factory"), False)
expect(run("Delete Current Preset"), True)
expect(preset_files(), ["Documents/Korvo/Tessaro ZR/Lead 1.kvfx"])

expect(run("Is Factory Preset In Database", "Classics/Dubman"), True)
run("Load Factory Preset", "Classics/Dubman.other")
expect(run("Get Current Preset Name"), "Dubman")
expect(run("Delete Current Preset"), False)
expect(failure("Load User Preset", "Gone"), "Preset file missing. Database rescan complete.")
expect(run("Rescan Presets"), True)
run("Load First Factory Preset")
run("Load User Preset", "Lead 1.kvfx")
)py");
    EXPECT_EQ(mixAtHost(), 0.125);
}

TEST_F(AutomatedInstance, KeywordsSwitchBetweenTheCompareSlots)
{
    // The copy puts 0.25 in both slots, the next write changes A alone, and the toggle brings up B
    // with its 0.25.
    runClient(R"py(
run("Set Float Parameter Value", "M5", 0.25)
expect(run("Copy AB or BA"), True)
run("Set Float Parameter Value", "M5", 0.75)
run("Toggle AB")
expect(run("Is Current Slot A"), False)
)py");
    EXPECT_EQ(mixAtHost(), 0.25);
}

TEST_F(AutomatedInstance, APresetNameCannotLeaveThePresetFolder)
{
    // preset_files() searches the whole home folder, so the empty list also rules out a preset
    // file written there but outside the preset folder.
    runClient(R"py(
for name in "", ".", "..", "../x", "a/../../x", "a/", "C:x", str(home / "x"):
    expect(failure("Save Preset As", name), "Failed to save preset: " + name)
    expect(failure("Load User Preset", name), "Failed to load user preset: " + name)
    expect(run("Is User Preset In Database", name), False)
expect(preset_files(), [])
)py");
}

TEST_F(AutomatedInstance, AWebPageCannotSaveAPreset)
{
    // A bare socket lets the script choose the headers. The first request has the right Host but a
    // foreign Origin, the second a foreign Host and no Origin; either must be answered with 403.
    runClient(R"py(
call = xmlrpc.client.dumps(("Save Preset As", ["From A Page"]), "run_keyword").encode()
for fields in ({"Host": "127.0.0.1:8271", "Content-Type": "text/plain", "Origin": "http://pages.example"},
               {"Host": "pages.example:8271", "Content-Type": "text/xml"}):
    head = "".join(f"{name}: {value}\r\n" for name, value in fields.items())
    connection = socket.create_connection(("127.0.0.1", 8271), timeout=60)
    connection.sendall(f"POST / HTTP/1.1\r\n{head}Content-Length: {len(call)}\r\n\r\n".encode() + call)
    answer = connection.makefile("rb").read()
    assert answer.startswith(b"HTTP/1.1 403 "), answer
expect(preset_files(), [])
)py");
}

TEST_F(Automation, TheHostProgramOpensThePortOnlyWithTheSwitchOnAndItsEditorFollows)
{
    // This part calls session(), so a script that defines it has to come first. Signal 2 is the
    // interrupt, after which the host program must still exit with 0.
    const std::string withHostProgram = R"py(
def await_editor(geometry):
    deadline = time.monotonic() + 120
    search = ["xdotool", "search", "--onlyvisible", "--name", "^Tessaro ZR$", "getwindowgeometry"]
    while geometry not in subprocess.run(search, capture_output=True, text=True).stdout:
        assert time.monotonic() < deadline and host.poll() is None, geometry
        time.sleep(0.1)

host = subprocess.Popen([host_program, "open", "--save-state", home / "state"])
try:
    await_editor("1090x473")
    session()
finally:
    host.send_signal(2)
expect(host.wait(), 0)
)py";

    runClient(R"py(
def session():
    assert socket.socket().connect_ex(("127.0.0.1", 8271)) != 0
)py" + withHostProgram);

    // The second run has the switch on. The window is expected to grow by 1.2 from 1090x473: to
    // 1308 wide and 567.6, rounded to 568, high. The saved state must then hold the Mix value set
    // remotely.
    switchOn();
    runClient(R"py(
def session():
    run("Set Float Parameter Value", "M5", 0.25)
    run("Set View Size Percent", 150)
    await_editor("1308x568")
)py" + withHostProgram +
              R"py(
assert "\tMix\t0.25" in subprocess.check_output([host_program, "params", "--state", home / "state"], text=True)
)py");
}
