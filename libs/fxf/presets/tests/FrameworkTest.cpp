/*
 * Tests how the framework starts and stops, which folders it creates, how a process is named and
 * whether the factory names are sound. The framework is one per process and a second start is
 * fatal, so each test has to stop what it started. PresetWorld does so at the end of its scope,
 * while a direct init needs an exit.
 */
#include <fxf/presets/HostProcess.h>
#include <product/FactoryPresetNames.h>
#include <support/PresetWorld.h>
#include <support/TemporaryHome.h>
#include <windows/ProcessImage.h>

#include <gtest/gtest.h>

#include <set>

namespace KV::FXF::DB {
namespace {

using support::PresetWorld;

InitParameters product()
{
    GP::FileTypeRegistry::instance().registerBuiltInTypes();
    return {.productName = "Echo", .factoryFolderName = "Echo Factory", .productId = "ECH"};
}

TEST(Framework, ARefusedStartLeavesNothingAndAStoppedOneStartsAgain)
{
    InitParameters broken[] = {product(), product(), product()};
    // Each set of parameters lacks just one thing, so each refusal has a single cause.
    broken[0].productName.clear();
    broken[1].productId.clear();
    broken[2].presetFormat = PresetFormat::None;
    // The count is taken after product() has registered the built-in types, so the later
    // comparison shows whether a start left types behind.
    const std::size_t builtInTypes = GP::FileTypeRegistry::instance().getTypeCount();
    for (const InitParameters& parameters : broken)
        EXPECT_FALSE(init(parameters));

    for (const auto& [format, file] : {std::pair{PresetFormat::KVS, "a.kvfx"}, {PresetFormat::KXS, "a.kxsfx"}}) {
        // The world ends with each pass, so the second pass is a new start after a stop, with
        // another format.
        const PresetWorld world(format);
        EXPECT_EQ(world.userFile("a").filename(), file);
        EXPECT_EQ(world.database.getFormat(), format);
    }
    EXPECT_EQ(GP::FileTypeRegistry::instance().getTypeCount(), builtInTypes);
    // After the last stop there is no reader and no format, so the rescan is refused and the
    // handler gets no manager.
    EXPECT_FALSE(PresetDatabase::instance().rescan());
    FXFDELAYZR::COMP::FXFDelayZR component;
    EXPECT_EQ(APP::PresetHandler(nullptr, component).getPresetManager(), nullptr);
}

TEST(Framework, ASecondStartIsFatal)
{
    const PresetWorld world;
    // The statement runs in a child process, so its exit does not end the test run.
    EXPECT_EXIT(init(product()), testing::ExitedWithCode(1), "Init_FXF:57");
}

TEST(Framework, OnlyTheUserFolderIsEverCreated)
{
    const Path maker = Path(support::home().string()) / "Documents" / "Korvo";
    for (const bool userContent : {false, true}) {
        InitParameters parameters = product();
        parameters.useUserContentFolder = userContent;
        ASSERT_TRUE(init(parameters));
        Path folder;
        // Asking without creating comes first; it proves that the folder was absent and that the
        // next call made it.
        EXPECT_FALSE(userPresetFolder(folder, false));
        EXPECT_TRUE(userPresetFolder(folder, true));
        EXPECT_EQ(folder, userContent ? maker / "User Content" / "Echo" : maker / "Echo");
        EXPECT_FALSE(factoryPresetFolder(folder));
        EXPECT_TRUE(folder.string().ends_with("/Korvo/Echo Factory"));
        // Without this the init of the second pass would be a second start and end the process.
        exit();
    }
}

TEST(HostProcess, IsKnownByItsProgramFile)
{
    EXPECT_TRUE(APP::processModuleFileName(GetCurrentProcessId()).ends_with(u"/fxf_presets_tests"));
    EXPECT_EQ(APP::processModuleFileName(0), u"");
}

TEST(FactoryPresetNames, FillTheirCategoriesAndEachNamesAFileOfItsOwn)
{
    const PresetWorld world;
    const auto& names = FXFDELAYZR::factoryPresetNames();
    std::vector<int> runs;
    std::set<Path> files;
    Path folder;
    for (const std::string& name : names) {
        // The extension comes from the current file type, which is why the test needs a world.
        const Path file = presetFilePath("", name);
        EXPECT_TRUE(file == name + ".kvfx" || file == name) << name;
        files.insert(file);
        // The exchange stores the new folder and yields the old one, so a change of folder begins
        // a new run: A, A, B gives 2 and 1. The first name differs from the empty start value, so
        // there is a run to count in.
        if (std::exchange(folder, file.parent_path()) != file.parent_path())
            runs.push_back(0);
        ++runs.back();
    }
    // Runs are compared, not totals per folder, so a category split in two would show as an extra
    // run.
    EXPECT_EQ(runs, (std::vector{33, 25, 23, 20, 20, 18, 15, 19, 29, 20, 5, 25, 9, 10, 11, 8}));
    // The runs above add up to 290, so as many distinct paths mean that no two names share a file.
    EXPECT_EQ(files.size(), 290u);
    EXPECT_EQ(names.front(), "Classics/INIT - Tessaro ZR");
    // The space before the extension belongs to the name and must survive.
    EXPECT_TRUE(files.contains("Classics/Dotted Slap .kvfx"));
}

} // namespace
} // namespace KV::FXF::DB
