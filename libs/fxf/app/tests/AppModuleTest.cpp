/*
 * Checks how the module starts, what it tells a host about itself, and when timers and posted
 * calls run. The tests alter the fixture's product if they need to, start the module and insert an
 * instance where one is involved.
 */
#include "RunningModule.h"

#include <fxf/app/PlugIn.h>

#include <ab/aax/PlugInTypes.h>
#include <uia/Application.h>
#include <uia/Initialize.h>
#include <uia/PlugInFormatInfo.h>

namespace KV::FXF::APP {
namespace {

using namespace std::chrono_literals;
using Module = RunningModule;

TEST_F(Module, AFailedStartUndoesItsStepsAndCanBeRepeated)
{
    product.framework.productId.clear();
    EXPECT_FALSE(start());
    EXPECT_FALSE(UIA::isInitialised());
    EXPECT_FALSE(AppModule::startCurrent());

    bool broken = true;
    product.framework.productId = "1";
    product.registerEditorElements = [&broken] {
        // The exchange yields true only once, so the first start throws and the next one gets
        // through.
        if (std::exchange(broken, false))
            throw std::bad_alloc();
    };
    EXPECT_THROW(start(), std::bad_alloc);
    EXPECT_EQ(presetFileType(), nullptr);

    // This retries the same module without the fixture's stop and rebuild, so plug-in types left
    // over from the failed start would push the count above 3.
    ASSERT_TRUE(AppModule::startCurrent());
    EXPECT_EQ(AAX::plugInTypes().size(), 3);
    insert();
}

TEST_F(Module, TheApplicationAndItsInstancesSayWhatTheyAre)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(UIA::Application::getInstance()->getHostName(), "Pro Tools");
    EXPECT_EQ(UIA::PlugInFormatInfo::instance().getFormatName(), "AAX");

    insert();
    const AB::InterfaceBase& plugIn = *audioClass().getHost();
    // The explicit lengths keep the final zero, which counts towards a property's size: "Echo"
    // takes 5 bytes and the empty text 1.
    for (const auto& [kind, bytes] : {std::pair(14, std::string("Echo\0", 5)), std::pair(18, std::string(1, '\0'))}) {
        std::size_t size = 0;
        bool writable = true;
        ASSERT_TRUE(plugIn.getPropertySize(kind, size, writable));
        // The filler shows that `getProperty` writes the final zero itself.
        std::string record(size, '#');
        EXPECT_TRUE(plugIn.getProperty(kind, record.data()));
        EXPECT_EQ(record, bytes);
    }
}

TEST_F(Module, TimersAndPostedCallsRunInTheHostsMessageLoop)
{
    struct Ticks : UIA::EventTarget {
        bool onEvent(int, void*) override { return ++count > 0; }
        int count = 0;
    };

    ASSERT_TRUE(start());
    UIA::Application& application = *UIA::Application::getInstance();
    Ticks ticks;
    UIA::EventTimer* timer = ticks.startTimer(40, 0);
    int calls = 0;
    application.executeAfter(5ms, [&calls] { ++calls; });
    // Joining ensures that the call has been posted before the count is checked, so a zero shows
    // that it did not run on the posting thread.
    std::jthread([&] { application.executeAsync([&calls] { ++calls; }); }).join();
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(host::runMessagesUntil([&] { return calls == 2 && ticks.count >= 2; }));
    // The timer reports to a local object, so it is stopped before that object goes out of scope.
    ticks.stopTimer(timer);
}

} // namespace
} // namespace KV::FXF::APP
