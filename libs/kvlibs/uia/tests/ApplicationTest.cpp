#include <gp/Init_GP.h>
#include <uia/AppModule.h>
#include <uia/Application.h>
#include <uia/ApplicationHeadless.h>
#include <uia/AsyncEventTargetRegistry.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Screen.h>
#include <uia/Shell.h>
#include <windows/Menus.h>
#include <windows/VersionResource.h>

#include <gmock/gmock.h>

using namespace KV::UIA;
using testing::ElementsAre;

WINDOWS_VERSION_RESOURCE("4.5.6");

namespace {

struct Module : AppModule {
    bool start() override { return true; }
    void stop(bool wasStarted) override { stoppedAfterStart = wasStarted; }
    std::string getLocale(bool) const override { return "ITA"; }

    bool stoppedAfterStart = false;
};

struct FailingApplication : Application {
    explicit FailingApplication(std::vector<bool>& exits) : exits(exits) {}
    bool init() override { return false; }
    void exit(bool wasInitialised) override { exits.push_back(wasInitialised); }

    std::vector<bool>& exits;
};

TEST(AppModule, TheFirstOneIsCurrentAndOwnsOneApplication)
{
    EXPECT_FALSE(AppModule::startCurrent());
    Module first;
    const Module second;
    ASSERT_TRUE(AppModule::startCurrent());
    EXPECT_STREQ(KV::GP::getUILanguage(), "ITA");

    ASSERT_TRUE(first.attachApplication(std::make_unique<Application>()));
    EXPECT_EQ(Application::getInstance(), first.getApplication());
    EXPECT_EQ(DETAIL::screenList().size(), 1U);
    std::unique_ptr<IApplication> another = std::make_unique<ApplicationHeadless>();
    EXPECT_FALSE(first.attachApplication(std::move(another)));

    first.detachApplication();
    EXPECT_TRUE(DETAIL::screenList().empty());
    // NOLINTNEXTLINE(bugprone-use-after-move): a refused application stays with the caller
    EXPECT_TRUE(first.attachApplication(std::move(another)));
    EXPECT_EQ(Application::getInstance(), nullptr) << "a headless one has no windows to serve";
    AppModule::stopCurrent();
    EXPECT_TRUE(first.stoppedAfterStart);
}

TEST(AppModule, AnApplicationThatFailsToStartStaysAttachedUntilTheModuleEnds)
{
    std::vector<bool> exits;
    {
        Module module;
        AppModule::startCurrent();
        EXPECT_FALSE(module.attachApplication(std::make_unique<FailingApplication>(exits)));
        EXPECT_NE(Application::getInstance(), nullptr);
    }
    EXPECT_THAT(exits, ElementsAre(false, true));
    EXPECT_EQ(AppModule::getInstance(), nullptr);
}

TEST(Application, KnowsItsFormatAndItsFileVersion)
{
    for (const auto& [code, name] : {std::pair{1, "Standalone"}, {8, "AAX"}, {4, "undefined"}, {0, "undefined"}}) {
        Application::setPlugInFormat(code);
        EXPECT_EQ(PlugInFormatInfo::instance().getFormatName(), name);
    }
    std::string text = "Version ";
    EXPECT_TRUE(getModuleFileVersion(text));
    EXPECT_EQ(text, "Version 4.5.6");
    EXPECT_FALSE(openUrl(nullptr));
    EXPECT_FALSE(openUrl("no such file"));
}

TEST(AsyncEventTargets, ReachOnlyRegisteredTargets)
{
    struct : EventTarget {
        bool onEvent(int type, void*) override { return type == 7; }
    } target;
    EXPECT_FALSE(dispatchAsyncEvent(7, 1));
    ASSERT_TRUE(initAsyncEventTargets(false));
    AsyncEventTargetRegistry::instance()->targets[1] = &target;
    EXPECT_TRUE(dispatchAsyncEvent(7, 1));
    EXPECT_FALSE(dispatchAsyncEvent(7, 2));
    destroyAsyncEventTargets();
}

TEST(Menus, AnItemIsFoundDepthFirstAndGreyedThere)
{
    HMENU inner = CreateMenu();
    HMenu outer(CreateMenu());
    const auto append = [](HMENU menu, UINT flags, UINT_PTR id) {
        InsertMenuW(menu, UINT32_MAX, MF_BYPOSITION | flags, id, u"");
    };
    append(inner, 0, 1);
    append(inner, 0, 9);
    append(outer.getHandle(), MF_SEPARATOR, 9);
    append(outer.getHandle(), MF_POPUP, reinterpret_cast<UINT_PTR>(inner));
    append(outer.getHandle(), 0, 9);

    HMENU found = nullptr;
    int position = 0;
    EXPECT_FALSE(outer.findItem(5, found, position));
    ASSERT_TRUE(outer.findItem(9, found, position));
    EXPECT_EQ(std::pair(found, position), std::pair(inner, 1));
    MenuItemRef{9, &outer}.setEnabled(false);
    EXPECT_EQ(GetMenuState(inner, 1, MF_BYPOSITION), MF_GRAYED);
    EXPECT_EQ(GetMenuState(outer.getHandle(), 2, MF_BYPOSITION), MF_ENABLED);

    DestroyMenu(outer.getHandle());
    EXPECT_EQ(HMenu(inner).getItemCount(), -1);
    EXPECT_EQ(outer.getItemID(0), -1);
}

TEST(Accelerators, AKeypadKeyFallsBackToItsTwinButAFunctionKeyDoesNot)
{
    AcceleratorManagerImplMap map;
    map.addAccelerator(0x20000005, 1);
    map.addAccelerator(0x20000005, 2);
    EXPECT_EQ(map.findCommand(0x20800005), 2);
    EXPECT_EQ(map.findCommand(0x20010005), 0);
    EXPECT_EQ(map.findCommand(0x00000005), 0);
}

} // namespace
