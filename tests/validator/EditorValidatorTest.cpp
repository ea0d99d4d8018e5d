#include "../view/OpenEditor.h"
#include "Hostile.h"

#include <host/MessageLoop.h>

namespace {

using namespace hostile;

/// Not among the cases that run under the thread sanitizer: Qt, Mesa and the X11 libraries are not built for it, and
/// Qt's locks wait on futexes of their own, so every hand-over between Qt's own threads (the render thread, the scene
/// loader's pool, the message bus, the display reader) is reported, and ignoring those libraries leaves the sanitizer's
/// books of their mutexes inconsistent. The threaded cases without a display run there.
using EditorValidator = StartedLibrary;

/// Serves the main thread's messages for a while, as a host does between the user's actions.
void serveMessages(std::chrono::milliseconds duration)
{
    host::runMessagesUntil([] { return false; }, duration);
}

/// The audio thread plays without pause and another thread automates every slot, while the main thread opens the
/// editor, steps through presets in it, saves and loads the state, and closes it again.
TEST_F(EditorValidator, TheEditorOpensAndClosesWhileAudioAutomationPresetsAndStatesRun)
{
    constexpr int rounds = 6;
    constexpr int presetsPerRound = 3;
    Stage stage(module.effect(), {});
    LivePlay live(stage, seed(), std::chrono::milliseconds(1));

    for (int round = 0; round < rounds; ++round) {
        OpenEditor editor(module.effect(), stage.instance, {100 + 20 * round, 100});
        ASSERT_TRUE(editor.waitForFirstFrame()) << round;
        for (int preset = 0; preset < presetsPerRound; ++preset) {
            const QString before = editor.evaluate("header.currentPresetName").toString();
            editor.evaluate("header.selectNextPreset()");
            EXPECT_NE(editor.evaluate("header.currentPresetName").toString(), before) << round;
            serveMessages(std::chrono::milliseconds(50));
        }
        const host::State state = stage.instance.saveState();
        EXPECT_EQ(stage.instance.loadState(state), AAX_Result::Success) << round;
        serveMessages(std::chrono::milliseconds(100));
    }
    serveMessages(std::chrono::milliseconds(100));
    expectSafeAndFinite(live.finish());
}

} // namespace
