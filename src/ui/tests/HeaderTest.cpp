/*
 * Drives the plugin header through its QML properties, its methods and its menus, and checks
 * preset files, parameter values, menu outlines and error texts. Header writes three factory
 * presets, loads the first and opens an editor; reopen rescans the database and starts listening
 * for presetError, whose texts gather in errors. Some tests take that list out with std::exchange,
 * so a later check sees just the newer messages. Menus is the same fixture under a second name.
 */
#include "EditorFixture.h"

#include <fxf/component/Registry.h>
#include <fxf/ui/QFXFMenu.h>
#include <fxf/ui/QPresetModels.h>
#include <fxf/usage/UsageDataTracking.h>
#include <uia/ApplicationHeadless.h>

#include <QSignalSpy>
#include <QTest>

namespace {

namespace fs = boost::filesystem;
using namespace KV::FXF::COMP;
using testing::ElementsAre;
using testing::IsEmpty;

/// A menu on one line: "*" marks a tick, "!" a disabled entry and "-" a separator.
QString outline(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* entry : menu.actions()) {
        const QMenu* subMenu = QMenu::menuInAction(entry);
        // Basic with a ticked One and a plain Two comes out as "*Basic[*One, Two]".
        entries += QString(entry->isChecked() ? "*" : "") + (entry->isEnabled() ? "" : "!") +
                   (entry->isSeparator() ? "-" : entry->text()) + (subMenu ? '[' + outline(*subMenu) + ']' : "");
    }
    return entries.join(", ");
}

// Follows the path one menu level per part and takes the first entry whose text starts with that
// part, so "View Size" also finds "View Size (125%)". The path must not be empty, and each part
// but the last has to name a submenu.
QAction& entry(const QMenu& menu, QStringList path)
{
    const QString text = path.takeFirst();
    for (QAction* candidate : menu.actions())
        if (candidate->text().startsWith(text))
            return path.isEmpty() ? *candidate : entry(*QMenu::menuInAction(candidate), path);
    throw std::runtime_error("No entry " + text.toStdString());
}

/// The presets differ in their feedback: 0.1, 0.2 and 0.3 for the factory's.
struct Header : EditorFixture {
    Header()
    {
        KV::FXF::DB::factoryPresetsWithoutFolder = false;
        const std::vector<std::string> names{"Basic/One", "Basic/Two", "Wild/Three"};
        for (std::size_t index = 0; index < names.size(); ++index)
            write(world.factoryFile(names[index]), 0.1f * static_cast<float>(index + 1));
        world.startDatabase(names);
        delay->manager.loadFirstFactoryPreset();
        reopen();
    }

    void write(const fs::path& file, float feedback)
    {
        delay->set({{"F7", feedback}});
        // A failed ASSERT leaves just this function; the calling test goes on.
        ASSERT_TRUE(delay->save(file));
    }

    void reopen()
    {
        // Picks up files just written before the new editor opens. The connection below is made
        // again since the old header is gone.
        world.database.rescan();
        open().poll();
        QObject::connect(&header(), &QPluginHeader::presetError,
                         [this](const QString& text) { errors.push_back(text); });
    }

    QPluginHeader& header() { return editor->header; }
    QMenu& presets() { return *header().getPresetMenu(); }
    QMenu& options() { return *header().getOptionsMenu(); }
    void load(const fs::path& file, bool isFactory) { header().loadPreset(file.c_str(), isFactory); }

    std::vector<QString> errors;
};
using Menus = Header;

TEST_F(Header, SteppingLoadsTheNeighboursAndHasTheHostReadTheValues)
{
    const int refreshes = delay->host.valueRefreshes;
    EXPECT_EQ(run("header.selectNextPreset(); header.currentPresetName"), "Two");
    EXPECT_FLOAT_EQ(delay->get("F7"), 0.2f);
    // One has no preset before it, so the second step back wraps round to the last.
    EXPECT_EQ(run("header.selectPreviousPreset(); header.selectPreviousPreset(); header.currentPresetName"), "Three");
    EXPECT_EQ(header().getCurrentPresetFileName(), world.factoryFile("Wild/Three").c_str());
    EXPECT_EQ(delay->host.valueRefreshes, refreshes + 3);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Header, APresetIsSavedReplacedAndDeleted)
{
    run("header.deleteCurrentPreset()");
    EXPECT_EQ(header().getCurrentPresetName(), "One") << "a factory preset stays";
    EXPECT_THAT(std::exchange(errors, {}),
                ElementsAre("\"One\" could not be deleted.\nOnly a user preset that is not write-protected can be "
                            "deleted."));

    // Saves twice under one name: the second has to replace the first, so one user preset is left,
    // and loading it later gives 0.7, not 0.6.
    for (const char* feedback : {"0.6", "0.7"})
        run(QString("ui.paramFeedback.value = %1; header.savePresetAs('Größe')").arg(feedback));
    EXPECT_EQ(run("[header.currentPresetName, header.currentPresetIsFactoryPreset, header.currentPresetIsModified,"
                  " userPresets.count].join()"),
              "Größe,false,false,1");
    header().selectNextPreset();
    load(world.userFile("Größe"), false);
    EXPECT_FLOAT_EQ(delay->get("F7"), 0.7f);

    EXPECT_EQ(run("header.deleteCurrentPreset(); userPresets.count"), 0);
    EXPECT_TRUE(fs::is_empty(world.userFolder));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Header, ANameWithADotGetsAFileOfItsOwn)
{
    header().savePresetAs("Lead 1");
    // Taking ".5" for a file extension would make both names end up in one file.
    header().savePresetAs("Lead 1.5");
    EXPECT_EQ(header().getCurrentPresetName(), "Lead 1.5");
    EXPECT_EQ(outline(*QMenu::menuInAction(&entry(presets(), {"User Presets"}))), "*Lead 1.5, Lead 1");
}

TEST_F(Header, AnInvalidNameIsRefusedAndWritesNothing)
{
    for (const QString name : {"", " x", "x ", "x.", "a:b", "a<b", "../x", "a\\b", "a\tb"}) {
        EXPECT_EQ(header().validatePresetName(name), QPluginHeader::PresetNameInvalid) << name.toStdString();
        header().savePresetAs(name);
        EXPECT_THAT(std::exchange(errors, {}),
                    ElementsAre('"' + name +
                                "\" could not be saved.\nThe name might contain illegal characters.\n"
                                "Please try saving it under a different name."));
    }
    EXPECT_TRUE(fs::is_empty(world.userFolder));
    // Looks outside the user folder, where "../x" would land and the check above would miss it.
    EXPECT_FALSE(fs::exists(world.userFile("../x")));

    header().savePresetAs("Soft");
    EXPECT_EQ(run("['Soft', 'soft', 'One', '..'].map(name => header.validatePresetName(name)).join()"), "1,0,0,0");
}

TEST_F(Header, ASaveThatTheDiskRefusesIsOneError)
{
    // A folder with something in it stands where the file should go, so the save fails on disk
    // though the name is fine. The current preset must stay the old one.
    fs::create_directories(world.userFile("Taken") / "folder");
    header().savePresetAs("Taken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("\"Taken\" could not be saved."));
    EXPECT_EQ(header().getCurrentPresetName(), "One");
}

TEST_F(Header, ItSavesBesideTheCurrentPresetButNeverOutsideTheUsersFolder)
{
    write(world.userFile("Pads/Soft"), 0.5f);
    reopen();
    load(world.userFile("Pads/Soft"), false);
    header().savePresetAs("Near");
    EXPECT_TRUE(fs::exists(world.userFile("Pads/Near")));

    // As after restoring a project that names such a file.
    for (const char* name : {"../Elsewhere/Far", "Pads/../../Elsewhere/Far"}) {
        // Both paths lead out of the user folder, the second although it starts with a folder
        // inside. Saving then has to go to the top of the user folder.
        write(world.userFile(name), 0.5f);
        ASSERT_TRUE(delay->manager.loadPreset({.isFactory = false, .isNone = false, .path = world.userFile(name)}));
        header().savePresetAs("Home");
        EXPECT_EQ(header().getCurrentPresetFileName(), world.userFile("Home").c_str());
    }
}

TEST_F(Header, AnUnknownOrVanishedPresetIsOneErrorAndLeavesTheMenu)
{
    // Basic/Two exists, but as a factory preset; asked for as a user preset it is not found.
    load(world.factoryFile("Basic/Two"), false);
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("Cannot find preset from preset name."));

    fs::remove(world.factoryFile("Wild/Three"));
    entry(presets(), {"Wild", "Three"}).trigger();
    fs::remove(world.factoryFile("Basic/Two"));
    // The failed load left One current, so the next preset is Two, whose file is gone as well.
    // Both messages report a rescan, and the menu ends with One alone.
    header().selectNextPreset();
    EXPECT_THAT(errors, ElementsAre("\"Three\" could not be loaded.\nPreset file missing. Database rescan complete.",
                                    "\"Two\" could not be loaded.\nPreset file missing. Database rescan complete."));
    EXPECT_EQ(outline(presets()), "*Basic[*One], !User Presets[], -, *One");
    EXPECT_FLOAT_EQ(delay->get("F7"), 0.1f);
}

TEST_F(Header, TheSlotsKeepTheirOwnSoundsUntilOneIsCopied)
{
    // Slot A is selected at first. B gets 0.9 while A keeps 0.1; copying B to A, then going back
    // to A, has to give 0.9.
    EXPECT_EQ(run("header.toggleABState(); header.presetASelected"), false);
    run("ui.paramFeedback.value = 0.9; header.toggleABState()");
    EXPECT_FLOAT_EQ(delay->get("F7"), 0.1f);
    header().toggleABState();
    entry(options(), {"Copy B to A"}).trigger();
    header().toggleABState();
    EXPECT_FLOAT_EQ(delay->get("F7"), 0.9f);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Header, ItFollowsAProjectThatTheHostRestores)
{
    support::PresetInstance other;
    other.manager.loadPresetByIndex(2);
    other.manager.selectSlotB();
    ASSERT_TRUE(delay->readState(other.writeState()));
    QSignalSpy names(&header(), &QPluginHeader::currentPresetNameChanged);
    // Runs the event loop until the header notices by itself, for at most 60 seconds; no poll is
    // called here.
    ASSERT_TRUE(names.wait(60000));
    EXPECT_EQ(header().getCurrentPresetName(), "Three");
    EXPECT_FALSE(header().isPresetASelected());
}

TEST_F(Header, TheCreditsNameEveryoneOnceInAChangingOrder)
{
    QStringList first = header().creditsString().split(", ");
    QStringList second = open().header.creditsString().split(", ");
    // Six teams and nine libraries can be ordered in 6! * 9! = 261,273,600 ways, so two equal
    // strings by chance are very unlikely.
    EXPECT_NE(first, second);
    EXPECT_THAT(first, testing::UnorderedElementsAreArray(second));
    EXPECT_FALSE(first.contains(""));
}

TEST_F(Menus, ThePresetMenuTicksTheWayToTheCurrentPresetAndOffersItsNeighbours)
{
    EXPECT_EQ(outline(presets()), "*Basic[*One, Two], Wild[Three], !User Presets[], -, *One, Two");
    for (const char* name : {"Pads/Soft", "Pads/R&B", "Pads/Deep/Low", "Top"})
        write(world.userFile(name), 0.5f);
    reopen();
    entry(presets(), {"User Presets", "Pads", "Soft"}).trigger();
    // This entry belongs to the list of neighbours and stands for the preset that is already
    // current; choosing it again has to keep its tick.
    entry(presets(), {"Soft"}).trigger();
    // The ampersand is doubled because Qt menus take a single one as the mark of a shortcut key.
    EXPECT_EQ(outline(presets()),
              "Basic[One, Two], Wild[Three], *User Presets[*Pads[Deep[Low], R&&B, *Soft], Top], -, R&&B, *Soft");
    EXPECT_EQ(run("userPresets.dataDisplay(header.getModelParentForCurrentPreset())"), "Pads");
}

TEST_F(Menus, FactoryPresetsWithoutAFolderGetASubmenuAndNeverSwallowAFolderOfTheirName)
{
    // Wild is now both a preset and a folder. The folder has to appear in the Factory Presets
    // submenu next to the preset instead of being lost behind it.
    write(world.factoryFile("Wild"), 0.4f);
    world.startDatabase({"Wild", "Wild/Three"});
    reopen();
    entry(presets(), {"Factory Presets", "Wild"}).trigger();
    EXPECT_EQ(outline(presets()), "*Factory Presets[*Wild, Wild[Three]], !User Presets[], -, *Wild");
}

TEST_F(Menus, AClickInASubmenuSurvivesTheRebuildThatItCauses)
{
    editor->window.setGeometry(100, 50, 400, 300);
    editor->window.show();
    run("presetMenu.popupAtWidgetPos(20, 27)");
    EXPECT_EQ(presets().pos(), editor->window.mapToGlobal(QPoint(20, 27)));
    QTest::keyClick(&presets(), Qt::Key_Down);
    QTest::keyClick(&presets(), Qt::Key_Right);
    const QPointer<QMenu> basic = QMenu::menuInAction(&entry(presets(), {"Basic"}));
    QTest::keyClick(basic, Qt::Key_Down);
    QTest::keyClick(basic, Qt::Key_Return);
    EXPECT_EQ(header().getCurrentPresetName(), "Two");
    // Deferred deletions wait for the event loop, so they are delivered by hand here; the old
    // submenu must be gone afterwards, having lived through its own click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(basic.isNull());

    run("fileMenu.popupAtWidgetPos(0, 27)");
    editor->window.hide();
    EXPECT_FALSE(options().isVisible());
}

TEST_F(Menus, AllEditorsShareThePresetModels)
{
    support::PresetInstance other;
    ScriptEditor second(other);
    header().savePresetAs("Shared");
    // The second editor has to show the new preset even after the editor that saved it is gone.
    editor.reset();
    EXPECT_EQ(entry(*second.header.getPresetMenu(), {"User Presets", ""}).text(), "Shared");

    const QPresetsModel& model = second.header.getPresetModels().user;
    EXPECT_EQ(model.dataFilename(model.index(0)), world.userFile("Shared").c_str());
    EXPECT_FALSE(model.index(1).isValid());
}

TEST_F(Menus, TheOptionsFollowThePresetAndAskTheSceneForItsDialogs)
{
    EXPECT_EQ(outline(options()),
              "Save As..., !Delete, -, Copy A to B, -, Show User Preset Folder, Learn more about Tessaro ZR..., -, "
              "Touchscreen Mode, View Size (125%)[100%, *125%, 150%, 175%, 200%, -, Save As Default], -, "
              "Usage Data Tracking[Enabled, Read more...]");
    const QSignalSpy saves(&header(), &QPluginHeader::saveAsClicked);
    const QSignalSpy deletes(&header(), &QPluginHeader::deleteClicked);
    entry(options(), {"Save As..."}).trigger();
    // Delete is disabled for a factory preset, and trigger does nothing on a disabled action, so a
    // user preset has to be current first.
    header().savePresetAs("Mine");
    entry(options(), {"Delete"}).trigger();
    EXPECT_EQ(saves.size(), 1);
    EXPECT_EQ(deletes.size(), 1);
}

TEST_F(Menus, TheViewSizeAndTheTouchScreenModeReachTheNextInstance)
{
    entry(options(), {"View Size", "175%"}).trigger();
    EXPECT_FLOAT_EQ(run("ui.viewScaleFactor").toFloat(), 1.75f);
    entry(options(), {"View Size (175%)", "Save As Default"}).trigger();

    support::PresetInstance other;
    ScriptEditor second(other);
    EXPECT_EQ(other.component.getViewSize(), 175u);
    entry(options(), {"Touchscreen Mode"}).trigger();
    EXPECT_TRUE(KV::FXF::readTouchScreenMode());
    // This editor was opened before the mode changed, so its menu has to pick up the new state
    // when it pops up.
    second.run("fileMenu.popupAtWidgetPos(0, 0)");
    EXPECT_TRUE(entry(*second.header.getOptionsMenu(), {"Touchscreen Mode"}).isChecked());
}

TEST_F(Menus, TheUsageDataSwitchShowsAndChangesTheUsersChoice)
{
    namespace usage = KV::FXF::usage_data_tracking;
    KV::UIA::ApplicationHeadless host;
    usage::initialize(host, {.name = "Tessaro ZR", .version = {1, 0, 0}});
    QMenu& menu = *QMenu::menuInAction(&entry(options(), {"Usage Data Tracking"}));
    for (const bool enabled : {true, false}) {
        usage::setEnabled(enabled);
        // Emitted by hand in place of opening the menu, as the tick is expected to be up to date
        // after this signal.
        Q_EMIT menu.aboutToShow();
        EXPECT_EQ(entry(menu, {"Enabled"}).isChecked(), enabled);
        entry(menu, {"Enabled"}).trigger();
        EXPECT_EQ(usage::isEnabled(), !enabled);
    }
    // Comes before host goes out of scope, since initialize was given it.
    usage::shutdown();
}

} // namespace
