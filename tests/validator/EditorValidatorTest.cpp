#include "../view/OpenEditor.h"
#include "Hostile.h"

#include <host/MessageLoop.h>

namespace {

using namespace hostile;

using EditorValidatorThreads = StartedLibrary;

/// Serves the main thread's messages for a while, as a host does between the user's actions.
void serveMessages(std::chrono::milliseconds duration)
{
    host::runMessagesUntil([] { return false; }, duration);
}

/// The audio thread plays without pause and another thread automates every slot, while the main thread opens the
/// editor, steps through presets in it, saves and loads the state, and closes it again.
TEST_F(EditorValidatorThreads, TheEditorOpensAndClosesWhileAudioAutomationPresetsAndStatesRun)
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
