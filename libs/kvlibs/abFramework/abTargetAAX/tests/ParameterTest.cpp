/*
 * Checks the parameters as the host sees them, and the traffic of values in both directions. A
 * value set by the host waits for a block and reaches the instrument as an event, while an edit
 * from the instrument's side shows up as a report in the host's journal. Some tests switch slot 0,
 * which changes what slot 1 shows, to mix a mode change with values already under way.
 */
#include "TestPlugIn.h"

#include <support/RealtimeGuard.h>

#include <cmath>

namespace KV::AAX {
namespace {

using namespace testing;
using enum host::Report::Kind;
using host::Report;

struct HostParameters : PlugInTest {
    HostParameters() { insert(); }

    // Taking the reports empties the journal, so a bare call discards what came before.
    std::vector<Report> reports() { return instance->journal().take(); }
};

TEST_F(HostParameters, ArePublishedBehindTheBypassWithTheirStepsAndKinds)
{
    const std::vector<AAX_IParameter*> all = instance->parameters();
    // The bypass and five slots; slot n is at index n + 1.
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[0]->Identifier(), "MasterBypassID");
    EXPECT_EQ(all[0]->GetValueText(), "bypass");
    EXPECT_EQ(all[2]->Identifier(), "0001");
    // The name is not simply cut at the limit: 9 gives 8 characters, and 7 gives 4.
    EXPECT_EQ(all[2]->ShortenedName(9), "Chorus D");
    EXPECT_EQ(all[2]->ShortenedName(7), "Chor");

    using enum AAX_ParameterType;
    EXPECT_THAT(all[2]->GetTraits(), FieldsAre(true, 0, Continuous, 0, 0.5));
    // Voices go from 2 to 6 in 4 intervals, which makes 5 steps. The default of 3 becomes (3 - 2)
    // / (6 - 2) = 0.25.
    EXPECT_THAT(all[3]->GetTraits(), FieldsAre(false, 5, Discrete, 0, 0.25));
    EXPECT_THAT(all[4]->GetTraits(), FieldsAre(true, 128, Continuous, 0, 0.5));
    EXPECT_THAT(all[5]->GetTraits(), FieldsAre(true, 2, Discrete, 0, 0.5));
}

TEST_F(HostParameters, ConvertOnlyTheKindsOfValueThatTheyHave)
{
    AAX_IParameter& voices = instance->parameter("Voices");
    EXPECT_TRUE(voices.SetValue(5));
    EXPECT_EQ(voices.GetNormalizedValue(), 0.75);
    // 2 + 0.4 * 4 = 3.6, which is rounded to 4.
    EXPECT_EQ(voices.ValueFromNormalized(0.4, AAX_ValueKind::Int32), AAX_Value(4));
    EXPECT_FALSE(voices.SetValue(5.0f) || voices.SetValue(true) || voices.SetValue("5"));
    EXPECT_TRUE(voices.SetValueFromText("4 voices"));
    EXPECT_EQ(voices.GetValueText(), "4.000000");

    EXPECT_EQ(instance->parameter("0001").GetValue(AAX_ValueKind::Bool), std::nullopt);
    EXPECT_EQ(instance->parameter("0001").GetValue(AAX_ValueKind::Double), AAX_Value(0.25));
    EXPECT_EQ(instance->parameter("Link").ValueFromNormalized(0.5, AAX_ValueKind::Bool), AAX_Value(true));
}

TEST_F(HostParameters, AnUpdateBecomesAnEventUnlessItRepeatsAnEarlierOne)
{
    // The first 0.0 is passed on although the instrument already has that value, because repeats
    // are judged by what was sent before. NaN is dropped, and 7.0 is limited to 1.0.
    for (const double value : {0.0, 0.0, 0.25, 0.25, double{NAN}, 7.0})
        instance->setParameter("0003", value);
    renderer->deliver();

    std::vector<float> values;
    for (const AB::Event& event : instrument->seen) {
        EXPECT_EQ(std::tuple(event.type, event.index, event.sampleOffset),
                  std::tuple(AB::EventType::ParameterChange, 3, 0));
        values.push_back(event.parameterValue());
    }
    EXPECT_THAT(values, ElementsAre(0.0f, 0.25f, 1.0f));
}

TEST_F(HostParameters, AnEditIsAGestureAtTheHostAndDoesNotComeBackAsAnEvent)
{
    AB::InterfaceBase& plugIn = *instrument->getHost();
    plugIn.beginParameterEdit(3);
    plugIn.automateParameter(3, 0.5f);
    plugIn.automateParameter(3, 0.5f);
    plugIn.endParameterEdit(3);
    plugIn.notifyParameterValue(4, 1.0f);
    // There is no slot 99, so this leaves no report.
    plugIn.automateParameter(99, 0.5f);
    EXPECT_THAT(reports(), ElementsAre(Report{Touch, "0003"}, Report{SetValue, "0003", 0.5}, Report{Release, "0003"},
                                       Report{CurrentValue, "0004", 1.0}));
    renderer->deliver();
    EXPECT_THAT(instrument->seen, IsEmpty());
}

TEST_F(HostParameters, AnAutomatedModeIsShownFromTheMessageLoopWithoutBeingRecorded)
{
    instance->setParameter("Mode", 1.0);
    reports();
    host::Audio audio(2, 16);
    const std::vector<float*> channels = audio.pointers();
    // Created after the audio and its pointers, so that their allocations are not counted.
    const support::RealtimeGuard guard;
    instance->process(channels.data(), channels.data(), 16);
    EXPECT_EQ(guard.heapCalls() + guard.lockCalls(), 0);
    EXPECT_THAT(reports(), IsEmpty());

    ASSERT_TRUE(host::runMessagesUntil([this] { return instance->findParameter("Phaser") != nullptr; }));
    EXPECT_THAT(reports(), ElementsAre(Report{NameChanged, "0001"}, Report{CurrentValue, "0001", 0.75}));
    EXPECT_EQ(instance->parameter("0001").ShortenedName(5), "Phas");
}

TEST_F(HostParameters, AValueSentRightAfterAModeChangeIsNeitherDroppedNorOverwritten)
{
    renderer->set("0001", 0.25);
    instance->setParameter("Mode", 1.0);
    host::Audio audio(2, 16);
    instance->process(audio.pointers().data(), audio.pointers().data(), 16);

    // The same number was sent for this slot before, but then it went to Chorus Depth. Slot 1 now
    // holds Phaser at 0.75, so this is no repeat, and idle(), which catches up with the mode
    // change, must not put 0.75 over it.
    instance->setParameter("0001", 0.25);
    instance->idle();
    EXPECT_EQ(instance->parameter("Phaser").GetNormalizedValue(), 0.25);
    renderer->deliver();
    EXPECT_EQ(instrument->getParameterValue(1), 0.25f);
}

TEST_F(HostParameters, OfflineModeIsPassedOnWhenItChanges)
{
    for (const bool offline : {false, true, true, false})
        instance->setOffline(offline);
    EXPECT_THAT(instrument->offlineCalls, ElementsAre(true, false));
}

} // namespace
} // namespace KV::AAX
