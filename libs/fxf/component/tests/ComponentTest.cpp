/*
 * Checks a small component as a whole: its slots and their limit, starting and stopping, view size
 * and stored settings. The doubles below record what the component tells its UI and its services,
 * and the tests compare those records.
 */
#include "TinyComponent.h"

#include <ab/ParameterInfo.h>
#include <fxf/component/Registry.h>

#include <optional>

namespace KV::FXF::COMP {
namespace {

using Components = WithTinyComponent;

struct CountingUI final : IComponentUI {
    void notifyViewScaleFactorChanged() override { ++scaleChanges; }
    void stopParameterUpdates() override { stopped = true; }

    int scaleChanges = 0;
    bool stopped = false;
};

struct Services final : IComponentServices {
    void setPointerFreezingEnabled(bool enabled) override { freezing = enabled; }
    void recordInstanceViewSize(unsigned percent) override { viewSizes.push_back(percent); }

    // Empty until the component makes a call, which keeps "never told" apart from "told false".
    std::optional<bool> freezing;
    std::vector<unsigned> viewSizes;
};

TEST_F(Components, SlotsExistOnlyWhileInitialised)
{
    const IComponentAudio* first = &audio();
    EXPECT_TRUE(component.initialize(link));
    EXPECT_EQ(&audio(), first);
    // The id is written in lower case to show that the lookup ignores case.
    EXPECT_EQ(audio().getParameterByHostIndex(2), audio().findParameter("s3"));
    // The component has four parameters but only three slots in use, so slot 3 is empty.
    EXPECT_EQ(audio().getParameterByHostIndex(3), nullptr);
    EXPECT_EQ(audio().findParameter("S"), nullptr);

    component.startProcessing(false);
    component.uninitialize();
    EXPECT_EQ(audio().getParameterByHostIndex(0), nullptr);
    EXPECT_TRUE(component.isProcessingStopped());
    EXPECT_TRUE(component.initialize(link));
    // Four and not eight: uninitialize must have emptied the list before the second start filled
    // it again.
    EXPECT_EQ(audio().getParameters().size(), 4u);
}

TEST(Component, ParametersBeyondTheLastSlotGetNone)
{
    const HostLink noHost;
    TinyComponent component;
    component.fillers = 60;
    ASSERT_TRUE(component.initialize(noHost));
    const IComponentAudio& audio = *component.getAudio();
    // Three parameters of the component come first, which puts F0 on slot 3 and F52 on slot 55,
    // the last one.
    EXPECT_EQ(audio.getParameterByHostIndex(55)->id, "F52");
    EXPECT_EQ(audio.getParameterByHostIndex(56), nullptr);
    EXPECT_EQ(audio.findParameter("F53")->hostIndex, ParameterBase::noHostIndex);

    AB::ParameterInfo info{.name = "untouched"};
    // A slot out of range must leave the caller's description alone, whereas an empty slot within
    // range would blank it.
    audio.getParameterInfo(56, info);
    EXPECT_EQ(info.name, "untouched");
}

TEST_F(Components, OnlyAStoppedEffectIsResetByAStart)
{
    component.startProcessing(false);
    component.startProcessing(false);
    component.stopProcessing(true);
    // A stop with a fade has not finished yet, so the start that follows must not reset the effect
    // again.
    EXPECT_FALSE(component.isProcessingStopped());
    component.startProcessing(true);
    // The one reset belongs to the first start; the second found the effect running and the third
    // found it fading.
    EXPECT_EQ(effect().resets, 1);
}

TEST_F(Components, AnAllowedViewSizeReachesTheUIWhileThereIsOne)
{
    EXPECT_FALSE(component.hasViewSize());
    auto ui = std::make_unique<CountingUI>();
    component.setComponentUI(ui.get());
    component.setViewSize(150);
    component.setViewSize(110);
    // 110 is not an allowed size and must leave 150 in place.
    EXPECT_EQ(component.getViewSize(), 150u);
    EXPECT_EQ(ui->scaleChanges, 2);

    // From here on the component must do without the destroyed UI and still accept a size.
    ui.reset();
    component.setViewSize(200);
    EXPECT_EQ(component.getViewSize(), 200u);
}

TEST(Component, ItsEndStopsTheUIAndReportsAChosenViewSize)
{
    Services services;
    CountingUI ui;
    // Services and UI are declared outside the loop because each component uses them once more
    // when it ends. Size 0 stands for no choice and must not be reported, which leaves 175 alone
    // in the list.
    for (const unsigned size : {0u, 175u}) {
        TinyComponent component;
        component.setServices(&services);
        component.setComponentUI(&ui);
        component.setViewSize(size);
    }
    EXPECT_TRUE(ui.stopped);
    EXPECT_EQ(services.viewSizes, std::vector{175u});
}

TEST(Component, TouchScreenModeTurnsPointerFreezingOff)
{
    Services services;
    TinyComponent component;
    component.setServices(&services);
    component.loadSettings();
    EXPECT_EQ(services.freezing, true);
    {
        GP::RegistryKey key;
        ASSERT_TRUE(key.open("Software\\Korvo\\EffectFramework", GP::RegistryKey::openUserForWriting));
        ASSERT_TRUE(key.writeBool("TouchScreenMode", true));
    }
    component.loadSettings();
    EXPECT_EQ(services.freezing, false);
}

} // namespace
} // namespace KV::FXF::COMP
