#include "EditorFixture.h"

#include <support/TemporaryHome.h>

#include <sndfile.hh>

#include <fstream>

namespace {

using namespace testing;
using support::xdotool;
namespace fs = std::filesystem;

struct Header : EditorOnScreen {
    void SetUp() override
    {
        EditorOnScreen::SetUp();
        playing.emplace(track);
    }

    QString presetName() const { return editor->evaluate("header.currentPresetName").toString(); }

    bool shows(const QString& name) const
    {
        return eventually([&] { return editor->findVisible("text", name) != nullptr; });
    }

    void setFeedback(double value)
    {
        track.instance.setParameter("Feedback", value);
        ASSERT_TRUE(becomesTrue(QString("ui.paramFeedback.value === %1").arg(value)));
    }

    bool hostSeesFeedback(double value) const
    {
        return eventually([&] { return valueOf("Feedback") == value; });
    }

    /// Types as xdotool does by default, with a pause of 12 ms after each character, or with another.
    void typeIntoSaveDialog(const std::string& name, const std::string& delay = "12") const
    {
        choose("fileMenu", "Save As...");
        ASSERT_TRUE(becomesTrue("editor.keyboardGrabEnabled"));
        ASSERT_TRUE(eventually([this] { return editor->window().isActive(); }));
        xdotool("type --delay " + delay + " '" + name + "'");
    }

    /// Opens a menu and clicks on an entry of it, as the user does.
    void clickInMenu(const char* button, const QString& text) const
    {
        click("objectName", button);
        ASSERT_TRUE(eventually([] { return QApplication::activePopupWidget() != nullptr; }));
        const auto& menu = dynamic_cast<QMenu&>(*QApplication::activePopupWidget());
        EXPECT_EQ(menu.y(), corner.y + 32);
        const QList<QAction*> actions = menu.actions();
        const auto entry = std::ranges::find(actions, text, &QAction::text);
        ASSERT_NE(entry, actions.end());
        const QPoint point = menu.mapToGlobal(menu.actionGeometry(*entry).center());
        xdotool("mousemove " + std::to_string(point.x()) + ' ' + std::to_string(point.y()) + " click 1");
    }

    std::optional<Playing> playing;
};

TEST_F(Header, StepsThroughThePresetsAndComparesAWithB)
{
    const QString first = presetName();
    const auto firstValues = track.values();
    click("objectName", "nextPreset");
    ASSERT_TRUE(eventually([&] { return presetName() != first && track.values() != firstValues; }));
    click("objectName", "previousPreset");
    ASSERT_TRUE(eventually([&] { return presetName() == first && track.values() == firstValues; }));

    setFeedback(0.25);
    click("objectName", "abSwitch");
    ASSERT_TRUE(becomesTrue("!header.presetASelected"));
    setFeedback(0.75);
    click("objectName", "abSwitch");
    EXPECT_TRUE(hostSeesFeedback(0.25));
    EXPECT_FALSE(editor->evaluate("dialogVisible").toBool());
}

TEST_F(Header, SavesReplacesLoadsAndDeletesAUserPreset)
{
    setFeedback(0.25);
    typeIntoSaveDialog("Lead 1.5");
    xdotool("key Return");
    ASSERT_TRUE(becomesTrue("header.currentPresetName === 'Lead 1.5'"));
    const fs::path file = editor->evaluate("header.currentPresetFileName").toString().toStdString();
    EXPECT_THAT(file, AllOf(StartsWith(support::home()), EndsWith("/Lead 1.5.kvfx")));
    linger();
    EXPECT_FALSE(editor->evaluate("dialogVisible").toBool()) << "no message follows a save";

    setFeedback(0.5);
    ASSERT_TRUE(shows("* Lead 1.5"));
    typeIntoSaveDialog("Lead 1.5");
    // Only the button replaces a preset, never the Enter key.
    xdotool("key Return");
    linger();
    EXPECT_TRUE(editor->evaluate("dialogVisible && header.currentPresetIsModified").toBool());
    click("text", "Replace");
    ASSERT_TRUE(becomesTrue("!dialogVisible && !header.currentPresetIsModified"));

    setFeedback(0.75);
    clickInMenu("presetName", "Lead 1.5");
    EXPECT_TRUE(hostSeesFeedback(0.5));

    clickInMenu("fileMenuButton", "Delete");
    click("text", "Delete");
    EXPECT_TRUE(eventually([&file] { return !fs::exists(file); }));
}

/// xdotool types a character that no key types through a spare key code, which it maps back a few milliseconds after
/// the press, long before the editor may come to the press. It maps the capital's one keysym there, which X11 makes the
/// pair of its two cases, and presses the code without Shift: the Ä comes as ä, in xev as here. Without a pause, it
/// maps the code to the next character within the millisecond of the press.
TEST_F(Header, SavesANameTypedThroughSpareKeyCodes)
{
    struct Case {
        std::string delay;
        std::string typed;
        std::string saved;
    };
    const Case cases[] = {
        {"12", "Ärger über Größe", "ärger über Größe"},
        {"0", "öéßüàçñ", "öéßüàçñ"},
    };
    for (const Case& c : cases) {
        typeIntoSaveDialog(c.typed, c.delay);
        xdotool("key Return");
        ASSERT_TRUE(becomesTrue("!dialogVisible")) << c.typed;
        EXPECT_EQ(presetName().toStdString(), c.saved) << "at a delay of " << c.delay;
        const fs::path file = editor->evaluate("header.currentPresetFileName").toString().toStdU16String();
        EXPECT_EQ(file, support::home() / "Documents/Korvo/Tessaro ZR" /
                            QString::fromStdString(c.saved + ".kvfx").toStdU16String());
        EXPECT_TRUE(fs::exists(file));
    }
}

TEST_F(Header, SaysSoWhenAWriteProtectedPresetCannotBeDeleted)
{
    typeIntoSaveDialog("Kept");
    xdotool("key Return");
    ASSERT_TRUE(becomesTrue("header.currentPresetName === 'Kept'"));
    const fs::path file = editor->evaluate("header.currentPresetFileName").toString().toStdString();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    clickInMenu("fileMenuButton", "Delete");
    click("text", "Delete");
    EXPECT_TRUE(shows("\"Kept\" could not be deleted.\nOnly a user preset that is not write-protected can be "
                      "deleted."));
    click("text", "OK");
    EXPECT_TRUE(becomesTrue("!dialogVisible && header.currentPresetName === 'Kept'"));
    EXPECT_TRUE(fs::exists(file));
}

/// What tessaro-host renders from its phrase with these options, as a FLAC file must hold it.
std::vector<float> renderedByHost(const std::string& options)
{
    const fs::path output = support::home() / "rendered.flac";
    const std::string command = "cd '" + support::home().string() + "' && '" HOST_PROGRAM "' render :phrase '" +
                                output.string() + "' --tail 3 " + options;
    EXPECT_EQ(std::system(command.c_str()), 0) << options;
    SndfileHandle file(output);
    EXPECT_EQ(file.format(), SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << options;
    std::vector<float> samples(file.frames() * file.channels());
    file.readf(samples.data(), file.frames());
    fs::remove(output);
    return samples;
}

TEST_F(Header, AFactoryPresetChosenHereSoundsAsTheHostChoosesItByName)
{
    const fs::path factory = fs::path(HOST_PROGRAM).parent_path().parent_path() / "share/Korvo/Tessaro ZR";
    editor->evaluate(QString("header.loadPreset('%1', true)")
                         .arg(QString::fromStdString((factory / "Classics/Dubman.kvfx").string())));
    ASSERT_TRUE(becomesTrue("header.currentPresetName === 'Dubman'"));
    const host::State state = track.instance.saveState();
    std::ofstream(support::home() / "chosen.state", std::ios::binary)
        .write(reinterpret_cast<const char*>(state.data()), static_cast<std::streamsize>(state.size()));

    // The analogue line hisses a little differently each time.
    const std::vector<float> byName = renderedByHost("--preset Classics/Dubman");
    const auto differenceFrom = [&byName](const std::vector<float>& other) {
        EXPECT_EQ(other.size(), byName.size());
        double difference = 0.0;
        double level = 0.0;
        for (std::size_t index = 0; index < std::min(other.size(), byName.size()); ++index) {
            difference += std::pow(other[index] - byName[index], 2.0);
            level += std::pow(byName[index], 2.0);
        }
        return std::sqrt(difference / level);
    };
    EXPECT_LT(differenceFrom(renderedByHost("--state chosen.state")), 0.03);
    EXPECT_GT(differenceFrom(renderedByHost("")), 0.5);
}

} // namespace
