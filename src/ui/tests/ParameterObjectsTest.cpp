/*
 * Exercises an editor's scripted parameter objects from both ends: scripts act through run(),
 * while the tests read back the component's stored values and the gestures and edits recorded at
 * its host. Changes made on the component's side go in through delay->set() and reach the controls
 * once poll() has run. The later tests turn to the editor around them: tempo, texts, view size,
 * compact mode and the types a scene may name. The fixture's constructor opens the first editor.
 */
#include "EditorFixture.h"

#include <fxf/ui/QIntParameterUI.h>
#include <gp/RegistryKey.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <set>
#include <thread>

namespace {

using namespace KV::FXF::COMP;
using testing::ElementsAre;
using testing::IsEmpty;

struct ParameterObjects : EditorFixture {
    ParameterObjects() { open(); }

    const std::vector<std::string>& gestures() const { return delay->host.gestures; }
};
using ComponentUI = ParameterObjects;

TEST_F(ParameterObjects, EachIsBoundToAParameterOfItsOwnAndShowsAText)
{
    // The set folds duplicates, so two objects bound to one parameter would make the final count
    // fall short.
    std::set<QString> ids;
    const QMetaObject& type = *editor->ui.metaObject();
    for (int index = type.propertyOffset(); index < type.propertyCount(); ++index) {
        const QString object = QString("ui.") + type.property(index).name();
        if (!object.startsWith("ui.param"))
            continue;
        ids.insert(run(object + ".identifier").toString());
        if (run(object + ".automationID").toInt() >= 0) {
            EXPECT_NE(run(object + ".valueStr").toString(), "") << object.toStdString();
        }
    }
    EXPECT_EQ(ids.size(), 112u);
}

TEST_F(ParameterObjects, AWriteReachesTheParameterInItsOwnTermsAndReadsBackInTheControls)
{
    // stored is the normalized value in the component, shown is what the control reads back in its
    // own units: style 2 on a range of 0 to 4 is stored as 2 / 4 = 0.5. The rows share one editor
    // and run in order, so the NaN row starts from the 1.0 that the 7 above it was clamped to. A
    // quality of 0.5 is not among the thirds and lands on 2/3.
    const struct {
        const char* script;
        const char* id;
        float stored;
        double shown;
    } cases[] = {
        {"ui.paramMix.value = 0.3; ui.paramMix.value", "M5", 0.3f, 0.3},
        {"ui.paramMix.value = 7; ui.paramMix.value", "M5", 1.0f, 1.0},
        {"ui.paramMix.value = NaN; ui.paramMix.value", "M5", 1.0f, 1.0},
        {"ui.paramMix.setToDefaultValue(); ui.paramMix.value", "M5", 0.5f, 0.5},
        {"ui.paramStyleAnalogQuality.value = 0.5; ui.paramStyleAnalogQuality.value", "Q74", 2.0f / 3, 2.0 / 3},
        {"ui.paramStyleAnalogQuality.value = 1; ui.paramStyleAnalogQuality.value", "Q74", 1.0f, 1.0},
        {"ui.paramStyle.value = 2; ui.paramStyle.value", "M67", 0.5f, 2},
        {"ui.paramStyle.normalizedValue = 1; ui.paramStyle.value", "M67", 1.0f, 4},
        {"ui.paramStyleTapeNoise.value = true; ui.paramStyleTapeNoise.value", "W80", 1.0f, 1},
        {"ui.paramMixLock.value = true; ui.paramMixLock.value", "M6", 1.0f, 1},
    };
    for (const auto& [script, id, stored, shown] : cases) {
        EXPECT_NEAR(run(script).toDouble(), shown, 1e-6) << script;
        EXPECT_NEAR(delay->get(id), stored, 1e-6) << script;
    }
}

TEST_F(ParameterObjects, ThePresetValueIsThatOfTheLatestLoad)
{
    for (const float value : {0.25f, 0.75f}) {
        (*delay)["F7"].setPresetValue(value);
        // Writing 1 first moves the value away from both presets, so the reset has something to
        // do. The second round catches a preset value remembered from the first.
        run("ui.paramFeedback.value = 1; ui.paramFeedback.setToPresetValue()");
        EXPECT_EQ(delay->get("F7"), value);
        EXPECT_EQ(run("ui.paramFeedback.valuePreset").toFloat(), value);
    }
}

TEST_F(ParameterObjects, AWholeNumberParameterIsWrittenAndShownAsItStands)
{
    QIntParameterUI noise(editor->ui, "W80");
    noise.setProperty("value", 1);
    EXPECT_EQ(delay->get("W80"), 1.0f);
    EXPECT_EQ(noise.getValueStr().toStdString(), (*delay)["W80"].valueText(1.0f));
}

TEST_F(ParameterObjects, ADragIsOneGestureAndALoneWriteMakesItsOwn)
{
    run("const mix = ui.paramMix; mix.touched = true; mix.value = 0.6; mix.value = 0.7; mix.touched = false");
    EXPECT_THAT(gestures(), ElementsAre("begin 4", "end 4"));
    EXPECT_THAT(delay->host.edits, ElementsAre(std::pair(4, 0.6f), std::pair(4, 0.7f)));

    delay->host.forget();
    const QSignalSpy changes(&editor->ui.paramMix, &QFloatParameterUI::onValueChanged);
    // Mix already holds 0.7, so this write makes a full gesture at the host but signals no change
    // to the controls.
    run("ui.paramMix.value = 0.7");
    EXPECT_THAT(gestures(), ElementsAre("begin 4", "end 4"));
    EXPECT_EQ(changes.size(), 0);

    delay->host.forget();
    run("ui.paramDelayTimeDualA.value = 0.9");
    EXPECT_THAT(gestures(), IsEmpty()) << "it has no slot in single mode";
}

TEST_F(ParameterObjects, AGestureEndsWhereItBeganThoughTheSlotMovesOrTheEditorCloses)
{
    run("ui.paramDelayTimeSingle.touched = true");
    // Dual mode takes the slot away from the single delay time while it is held. The release must
    // still end slot 1, where the gesture began.
    delay->set({{"D11", 1.0f}});
    run("ui.paramDelayTimeSingle.touched = false; ui.paramMix.touched = true");
    // Closing the editor with Mix still touched has to send the missing end.
    editor.reset();
    EXPECT_THAT(gestures(), ElementsAre("begin 1", "end 1", "begin 4", "end 4"));
}

TEST_F(ParameterObjects, AutomationShowsOnceAtTheNextPollOfEachEditorAndIsNotSentBack)
{
    ScriptEditor second(*delay);
    delay->set({{"M5", 0.1f}, {"M5", 0.2f}, {"D11", 1.0f}});
    for (ScriptEditor* observer : {&*editor, &second}) {
        const QSignalSpy values(&observer->ui.paramMix, &QFloatParameterUI::onValueChanged);
        const QSignalSpy slotMoves(&observer->ui.paramDelayTimeDualA, &QFloatParameterUI::onAutomationIDChanged);
        EXPECT_EQ(observer->ui.paramMix.getValue(), 0.5f);
        // The first poll delivers the change and the second must find nothing new, which keeps
        // both counts at 1. The polls of one editor must not use up the changes waiting for the
        // other.
        observer->poll();
        observer->poll();
        EXPECT_EQ(observer->ui.paramMix.getValue(), 0.2f);
        EXPECT_EQ(values.size(), 1);
        EXPECT_EQ(slotMoves.size(), 1);
        EXPECT_EQ(observer->run("ui.paramDelayTimeDualA.automationID"), 1);
    }
    EXPECT_THAT(gestures(), IsEmpty());
    EXPECT_THAT(delay->host.edits, IsEmpty());
}

TEST_F(ParameterObjects, MovingMetersAreNeitherAnEditNorAChangeOfThePreset)
{
    delay->component.setPresetModified(false);
    const float silence = editor->ui.paramInputLevelMono.getValue();
    delay->play(std::vector(4096, 0.5f));
    editor->poll();
    EXPECT_GT(editor->ui.paramInputLevelMono.getValue(), silence);
    EXPECT_FALSE(editor->header.isPresetModified());
    EXPECT_THAT(delay->host.edits, IsEmpty());

    run("ui.paramFeedback.value = 0.4");
    editor->poll();
    EXPECT_TRUE(editor->header.isPresetModified());
}

TEST_F(ParameterObjects, ClosedEditorsGiveTheirObserverBitsBack)
{
    // With the one from the constructor this makes 33 editors in turn. If a closed one kept its
    // place as an observer, a later one could be left without and miss the change below.
    for (int round = 0; round < 32; ++round)
        open();
    delay->set({{"M5", 0.2f}});
    editor->poll();
    EXPECT_EQ(editor->ui.paramMix.getValue(), 0.2f);
}

TEST_F(ParameterObjects, EditorsThatOutliveTheirComponentStayHarmless)
{
    ScriptEditor second(*delay);
    run("ui.paramMix.touched = true");
    delay.reset();
    for (ScriptEditor* orphan : {&*editor, &second}) {
        orphan->poll();
        orphan->run("header.selectNextPreset(); header.toggleABState(); header.savePresetAs('Late')");
        orphan->run(
            "ui.paramStyle.valueStr + ui.paramMix.valuePreset + ui.paramMix.normalizedValue + ui.viewScaleFactor");
        // With no component behind it the write is dropped, and the control goes on showing 0.5,
        // the value it had before.
        EXPECT_EQ(orphan->run("ui.paramFeedback.touched = true; ui.paramMix.value = 1; ui.paramMix.value"), 0.5);
    }
}

TEST_F(ComponentUI, ItsTimerFollowsTheTempoFromTheFirstPollOn)
{
    EXPECT_EQ(run("ui.tempo"), 120);
    QSignalSpy changes(&editor->ui, &KV::FXFDELAYZR::COMP::FXFDelayZRUI::tempoChanged);
    delay->audio().getEffect().setTempo(90.0);
    delay->play(std::vector(128, 0.0f));
    // There is no poll() here: wait() runs the event loop, so the editor's own timer has to bring
    // the tempo in. The 60000 ms are an upper limit, not a delay.
    ASSERT_TRUE(changes.wait(60000));
    EXPECT_EQ(changes.front().front(), 90);
}

TEST_F(ComponentUI, TheDelayTimesTextFollowsItsTimeMode)
{
    const QString before = editor->ui.paramDelayTimeSingle.getValueStr();
    const QSignalSpy texts(&editor->ui.paramDelayTimeSingle, &QFloatParameterUI::onValueStrChanged);
    run("ui.paramTimeModeSingle.value = 0");
    EXPECT_GE(texts.size(), 1);
    EXPECT_NE(editor->ui.paramDelayTimeSingle.getValueStr(), before);
}

TEST_F(ComponentUI, ANewInstanceOpensAtTheSavedDefaultSizeIfThatIsAllowed)
{
    EXPECT_EQ(run("ui.viewScaleFactor"), 1.25);
    KV::GP::RegistryKey key;
    ASSERT_TRUE(key.open("Software\\Korvo\\Tessaro ZR", KV::GP::RegistryKey::openUserForWriting));
    // A saved 150 is accepted and gives 1.5, while 110 is not an allowed size and ends up as 1.0.
    for (const auto& [saved, scale] : {std::pair(150, 1.5f), std::pair(110, 1.0f)}) {
        key.writeInt("DefaultViewSize", saved);
        support::PresetInstance other;
        EXPECT_FLOAT_EQ(ScriptEditor(other).ui.getViewScaleFactor(), scale);
        EXPECT_EQ(open().ui.getViewScaleFactor(), 1.25f) << "an instance keeps the size that it has";
    }
}

TEST_F(ComponentUI, AViewSizeFromAnotherThreadArrivesWithThePoll)
{
    const QSignalSpy changes(&editor->ui, &QComponentUI::viewScaleFactorChanged);
    // Joining at once completes the change before the first check, so the count of 0 shows that
    // the signal waits for the poll.
    std::thread([this] { delay->component.setViewSize(200); }).join();
    EXPECT_EQ(changes.size(), 0);
    editor->poll();
    editor->poll();
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(ComponentUI, OnlyTheCompactModeIsCompactAndOnlyChangesAreSignalled)
{
    const QSignalSpy changes(&editor->ui, &QComponentUI::isKPICompactViewChanged);
    // Mode 1 leaves the view as it is, the first 2 makes it compact and the second 2 repeats that,
    // hence one signal.
    for (const int mode : {1, 2, 2})
        editor->ui.setKPIViewMode(mode);
    EXPECT_TRUE(run("ui.isKPICompactView").toBool());
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(ComponentUI, WorksWithoutMenusWhenTheSceneFailsToLoad)
{
    ScriptEditor failed(*delay, false);
    EXPECT_EQ(failed.header.getOptionsMenu(), nullptr);
    failed.header.savePresetAs("Saved");
    EXPECT_EQ(failed.header.getCurrentPresetName(), "Saved");
}

TEST_F(ComponentUI, ASceneKnowsItsTypesAndCannotCreateThem)
{
    for (const char* type : {"PluginHeader", "PresetsModel", "FXFDelayZRUI"}) {
        QQmlComponent scene(&editor->engine);
        scene.setData("import FXF 0.1; import FXFDelayZR 0.1; " + QByteArray(type) + " {}", {});
        EXPECT_TRUE(scene.errorString().contains("cannot be created")) << scene.errorString().toStdString();
    }
    // Starting from a plain QObject pointer makes this a runtime lookup in the meta-object, not a
    // cast that the compiler can settle.
    EXPECT_EQ(qobject_cast<QFloatParameterUI*>(static_cast<QObject*>(&editor->ui.paramMix)), &editor->ui.paramMix);
}

} // namespace
