/*
 * Tests the parameter base through a switch, and the packet dispatcher through a controller that
 * records what it is sent. No automation delegate is attached, so setting a value takes effect at
 * once instead of becoming a request.
 */
#include <aax/AAX_CBooleanParameter.h>
#include <aax/AAX_CPacketDispatcher.h>

#include <gmock/gmock.h>

#include <cstring>

namespace {

using testing::ElementsAre;
using testing::Pair;

std::unique_ptr<AAX_CBooleanParameter> makeSwitch(const std::string& name = "Switch")
{
    return std::make_unique<AAX_CBooleanParameter>("switch", name, false, std::make_shared<AAX_CBinaryTaperDelegate>(),
                                                   std::make_shared<AAX_CBinaryDisplayDelegate>("no", "yes"));
}

struct Controller : AAX_IController {
    AAX_Result GetInputStemFormat(AAX_StemFormat&) const override { return AAX_Result::Unimplemented; }
    AAX_Result GetOutputStemFormat(AAX_StemFormat&) const override { return AAX_Result::Unimplemented; }
    float GetSampleRate() const override { return 48000.0f; }
    void SetSignalLatency(std::int32_t) override {}

    AAX_Result PostPacket(AAX_FieldIndex port, std::span<const std::byte> packet) override
    {
        // Stays -1 for a packet that is not four bytes long, so a wrong size shows up as a wrong
        // value.
        std::int32_t value = -1;
        if (packet.size() == sizeof value)
            std::memcpy(&value, packet.data(), sizeof value);
        // Recorded whatever the answer is, so refused packets count as well.
        posted.emplace_back(port, value);
        return answer;
    }

    std::vector<std::pair<AAX_FieldIndex, std::int32_t>> posted;
    AAX_Result answer = AAX_Result::Success;
};

TEST(Parameter, ShortenedNameIsTheLongestThatFits)
{
    const auto parameter = makeSwitch("Modulation");
    // With no shortened names the full name comes back, however small the limit.
    EXPECT_EQ(parameter->ShortenedName(3), "Modulation");

    parameter->AddShortenedName("Modulati");
    parameter->AddShortenedName("Modu");
    // Covers the full length, a limit between two names, an exact fit, and a limit of 2 that not
    // even the shortest name meets.
    const std::pair<std::size_t, const char*> cases[] = {
        {10, "Modulation"}, {9, "Modulati"}, {8, "Modulati"}, {7, "Modu"}, {2, "Modu"}};
    for (const auto& [length, name] : cases)
        EXPECT_EQ(parameter->ShortenedName(length), name) << length;
}

TEST(Parameter, StepsSpreadOverTheNormalizedRange)
{
    const auto parameter = makeSwitch();
    parameter->SetTraits({.numberOfSteps = 5});
    EXPECT_EQ(parameter->NormalizedFromStep(1), 0.25);
    EXPECT_EQ(parameter->NormalizedFromStep(9), 1.0);
    // The values 0.12 and 0.13 lie on either side of the first rounding border at 0.125: times 4
    // plus a half, they give 0.98 and 1.02. The outer values check the clamping.
    const std::pair<double, std::uint32_t> cases[] = {{-3.0, 0}, {0.12, 0}, {0.13, 1}, {1.0, 4}, {7.0, 4}};
    for (const auto& [normalized, step] : cases)
        EXPECT_EQ(parameter->StepFromNormalized(normalized), step) << normalized;
}

TEST(Parameter, SwitchTakesItsOwnTextsAndKindOfValueOnly)
{
    const auto parameter = makeSwitch();
    EXPECT_FALSE(parameter->SetValueFromText("maybe"));
    // A float holds no bool, so the value is refused and the switch stays off.
    EXPECT_FALSE(parameter->SetValue(1.0f));
    EXPECT_EQ(parameter->GetValueText(), "no");

    EXPECT_TRUE(parameter->SetValueFromText("yes"));
    EXPECT_EQ(parameter->GetValue(AAX_ValueKind::Bool), AAX_Value(true));
    parameter->SetToDefaultValue();
    EXPECT_EQ(parameter->GetNormalizedValue(), 0.0);
}

TEST(PacketDispatcher, SendsEachPacketOnceUnaskedThenWhenChangedOrRefused)
{
    AAX_CParameterManager parameters;
    parameters.AddParameter(makeSwitch());
    AAX_CPacketDispatcher dispatcher(parameters);
    dispatcher.RegisterSingleValuePacket("switch", 0);
    dispatcher.RegisterPacket("no parameter", 1, [](AAX_CPacket& packet) { packet.Set(77); });

    Controller controller;
    dispatcher.Dispatch(controller);
    dispatcher.Dispatch(controller);
    // The first dispatch sends both routes although nothing was marked, the second sends none. The
    // switch's false arrives as 0.
    EXPECT_THAT(controller.posted, ElementsAre(Pair(0, 0), Pair(1, 77)));

    controller.posted.clear();
    parameters.FindParameter("switch")->UpdateNormalizedValue(1.0);
    // Updating the parameter directly does not mark its route, so the test has to do it.
    dispatcher.SetDirty("switch");
    controller.answer = AAX_Result::NullObject;
    EXPECT_EQ(dispatcher.Dispatch(controller), AAX_Result::NullObject);
    controller.answer = AAX_Result::Success;
    dispatcher.Dispatch(controller);
    // The same value appears twice: once refused, then again from the route that stayed due. Port
    // 1 was not marked and stays silent.
    EXPECT_THAT(controller.posted, ElementsAre(Pair(0, 1), Pair(0, 1)));
}

} // namespace
