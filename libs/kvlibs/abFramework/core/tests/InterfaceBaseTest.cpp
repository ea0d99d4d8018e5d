/*
 * Checks how an interface picks its instrument's rate, reports latency, lays out pins and lets its
 * instrument go, and how the instrument names pins and reads parameter text. Each test builds its
 * own `TestInterface`, which is already activated, and reaches the instrument through `plain`.
 */
#include "TestInterface.h"

#include <gmock/gmock.h>

namespace KV::AB {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(InterfaceBase, RunsTheInstrumentOnlyAtARateThatItAccepts)
{
    struct Case {
        std::optional<std::uint32_t> accepted;
        std::uint32_t host;
        std::uint32_t internal;
    };
    // Without a restriction the host's rate is used as it is. An instrument that takes only 12345
    // is left without a rate at 48000, and so inactive, as is one whose host reports 0.
    const Case cases[] = {{{}, 12345, 12345},    {48000, 96000, 48000}, {48000, 32000, 48000}, {48000, 44100, 48000},
                          {44100, 50000, 44100}, {96000, 50000, 96000}, {12345, 48000, 0},     {{}, 0, 0}};
    for (const Case& one : cases) {
        TestInterface instance(one.accepted);
        EXPECT_TRUE(instance.plain->rate == 0 || instance.plain->acceptsSampleRate(instance.plain->rate));

        instance.setSampleRate(one.host);
        EXPECT_EQ(instance.getInternalSampleRate(), one.internal) << one.host;
        EXPECT_EQ(instance.isActive(), one.internal != 0) << one.host;
        EXPECT_TRUE(one.internal == 0 || instance.plain->rate == one.internal) << one.host;
    }
}

TEST(InterfaceBase, ReportsALatencyOnlyWhenARateChangesIt)
{
    TestInterface instance(48000);
    instance.plain->latency = 100;
    for (const std::uint32_t rate : {44100, 96000, 96000, 48000})
        instance.setSampleRate(rate);
    // At 96000 the instrument's 100 frames count as 200 host frames, and the conversion adds 2 *
    // 16. At 48000 nothing is converted, which leaves 100. The repeated 96000 adds no entry.
    EXPECT_THAT(instance.reportedLatencies, ElementsAre(200 + 2 * 16, 100));
}

TEST(InterfaceBase, MakesABlockForEachPinAndReleasesItsInstrument)
{
    TestInterface instance({}, 1, 4);
    EXPECT_THAT(instance.getInputPins(), ElementsAre(FieldsAre(testing::_, "In 1", ChannelLayout::Mono)));
    EXPECT_EQ(instance.getOutputPins().at(1).name, "Out 2");
    EXPECT_EQ(instance.plain->outputBlocks().size(), 2);
    // The count covers all living instruments, so another instance alive at the same time would
    // upset it.
    EXPECT_EQ(IInstrument::instanceCount(), 1);

    const auto ticket = instance.queueEvent(Event::parameterChange(0, 1.0f));
    EXPECT_TRUE(instance.isEventPending(ticket));
    // This destroys the instrument, so `plain` must not be used from here on.
    instance.releaseInstrument();
    EXPECT_FALSE(instance.isEventPending(ticket));
    EXPECT_FALSE(instance.isActive());
    EXPECT_EQ(IInstrument::instanceCount(), 0);
}

TEST(InterfaceBase, AValueTextIsCutAtTheCallersCapacity)
{
    const TestInterface instance;
    std::string buffer = "#######";
    InterfaceBase::ValueTextRequest request{.slot = 0, .normalized = 0.5f, .capacity = 4, .text = buffer.data()};
    EXPECT_TRUE(instance.getProperty(InterfaceBase::ValueTextProperty, &request));
    // Half of the range from -10 to 30 is 10. The four characters fill the capacity, and no
    // terminator is written behind them.
    EXPECT_EQ(buffer, "10.0###");
    EXPECT_FALSE(instance.getProperty(6, &request));
}

TEST(IInstrument, PinNamesShrinkToTheRoomGiven)
{
    const TestInterface instance;
    // Room for nothing leaves the name alone. Otherwise the longest form that fits wins: at 3,
    // "In1" fits but "Out1" does not, so the output falls back to "O1".
    const std::tuple<int, const char*, const char*> cases[] = {{0, "kept", "kept"}, {1, "1", "1"},
                                                               {2, "I1", "O1"},     {3, "In1", "O1"},
                                                               {4, "In 1", "Out1"}, {5, "In 1", "Out 1"}};
    for (const auto& [room, inputName, outputName] : cases) {
        PinProperties input{room, "kept"};
        PinProperties output{room, "kept"};
        instance.plain->getInputPinProperties(0, input);
        instance.plain->getOutputPinProperties(0, output);
        EXPECT_EQ(input.name, inputName);
        EXPECT_EQ(output.name, outputName);
    }
}

TEST(IInstrument, ReadsABareNumberInTheParametersRange)
{
    const TestInterface instance;
    float normalized = 0.9f;
    EXPECT_FALSE(instance.plain->parseParameterValue(0, "loud", normalized));
    EXPECT_EQ(normalized, 0.9f);
    EXPECT_TRUE(instance.plain->parseParameterValue(0, "0 dB", normalized));
    // 0 lies 10 above the minimum in a range of 40, hence 0.25. Text that is no number leaves the
    // value untouched, and 99 is held at the maximum.
    EXPECT_EQ(normalized, 0.25f);
    EXPECT_TRUE(instance.plain->parseParameterValue(0, "99", normalized));
    EXPECT_EQ(normalized, 1.0f);
}

} // namespace
} // namespace KV::AB
