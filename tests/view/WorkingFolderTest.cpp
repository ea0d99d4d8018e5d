/*
 * Fills the working folder with decoy QML plug-ins, starts the editor from there and checks that
 * no shared object from that folder is in the process, even after the about screen has been
 * opened.
 */
#include "EditorFixture.h"

#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <QDirIterator>
#include <QLibraryInfo>

#include <link.h>

namespace {

using namespace testing;
namespace fs = std::filesystem;

const fs::path strayPlugin = STRAY_QML_PLUGIN;

/// The paths of the shared objects in this process.
std::vector<std::string> loadedObjects()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            // The callback is a plain C function pointer and cannot capture, so the list travels
            // through the void pointer. Returning zero continues the walk.
            static_cast<std::vector<std::string>*>(found)->emplace_back(object->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

/// A host that starts from a folder in which a QML plug-in lies under the file name of each of Qt's QML plug-ins,
/// and as modules that the scenes import.
struct StrayPlugin : EditorOnScreen {
    void SetUp() override
    {
        fs::create_directories(folder);
        QDirIterator qtPlugins(QLibraryInfo::path(QLibraryInfo::QmlImportsPath), {"*.so"}, QDir::Files,
                               QDirIterator::Subdirectories);
        // Qt's folder tree is flattened into one folder, so a file name that occurs twice is
        // copied once.
        while (qtPlugins.hasNext())
            fs::copy_file(strayPlugin, folder / qtPlugins.nextFileInfo().fileName().toStdString(),
                          fs::copy_options::skip_existing);
        // Each module also gets a qmldir whose URI has dots for slashes: KVQuick/Shapes becomes
        // KVQuick.Shapes.
        for (const std::string module : {"KVQuick/Shapes", "KVQuick/Support", "QtQuick/Controls/Basic"}) {
            const fs::path place = folder / module;
            fs::create_directories(place);
            fs::copy_file(strayPlugin, place / strayPlugin.filename());
            const std::string uri = QString::fromStdString(module).replace('/', '.').toStdString();
            support::writeTextFile(place / "qmldir", "module " + uri + "\noptional plugin strayqmlplugin\n");
        }
        // Must come before the base set-up, so that the editor starts with the decoys already in
        // its working folder.
        fs::current_path(folder);
        EditorOnScreen::SetUp();
    }

    void TearDown() override { fs::current_path(support::home()); }

    // Canonical, because the test compares path prefixes and a symbolic link in the home path
    // could hide a match.
    const fs::path folder = fs::canonical(support::home()) / "working";
};

TEST_F(StrayPlugin, IsLoadedNeitherByTheEditorNorByItsAboutScreen)
{
    // The about screen must be showing before the objects are listed, or its imports would go
    // unchecked.
    click("objectName", "makerLogo");
    EXPECT_TRUE(eventually([this] { return editor->findVisible("text", "Credits") != nullptr; }));
    EXPECT_THAT(loadedObjects(), Each(Not(StartsWith(folder.string()))));
}

} // namespace
