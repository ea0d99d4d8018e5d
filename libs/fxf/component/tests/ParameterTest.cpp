/*
 * Follows parameter values between the setters, the effect, the host and the observers. The tests
 * change a value from one side and compare what the others hold: effect().values for the effect,
 * valueOf for the stored copy, host.edits for what the host was told.
 */
#include "TinyComponent.h"

#include <fxf/component/MutedHostReport.h>

#include <limits>

namespace KV::FXF::COMP {
namespace {

using Parameters = WithTinyComponent;
using Edits = std::vector<std::pair<int, float>>;

template <typename T>
T valueOf(const ParameterBase& parameter)
{
    // getValue picks its conversion by the type of this variable, and it reads the stored copy
    // rather than the effect.
    T value{};
    parameter.getValue(value);
    return value;
}

TEST_F(Parameters, AChangeReachesEffectHostOwnerAndObserversOnce)
{
    ParameterBase& gain = parameter("G1");
    const auto first = gain.allocateObserverBit();
    const auto second = gain.allocateObserverBit();
    // Clears any change that was announced before the test, so the later check sees the new one
    // alone.
    gain.takeChange(first);

    gain.setValue(0.3f);
    EXPECT_EQ(effect().values[0], 0.3f);
    EXPECT_TRUE(component.isPresetModified());
    EXPECT_TRUE(gain.takeChange(first));

    // Neither the same value again nor NaN counts as a change, so one edit remains and the first
    // observer finds nothing new.
    gain.setValue(0.3f);
    gain.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(host.edits, (Edits{{0, 0.3f}}));
    EXPECT_FALSE(gain.takeChange(first));
    // The second observer has not looked yet; the first one's taking must not have cleared its
    // bit.
    EXPECT_TRUE(gain.takeChange(second));
}

TEST_F(Parameters, TheHostHearsNeitherItsOwnAutomationNorMutedChanges)
{
    ParameterBase& gain = parameter("G1");
    gain.setNormalizedFromHost(0.1f);
    EXPECT_EQ(effect().values[0], 0.1f);
    {
        const MutedHostReport muted(gain);
        gain.setValue(0.2f);
    }
    gain.setValue(0.4f);
    // 0.1 came from the host and 0.2 was muted, so 0.4 is the only edit.
    EXPECT_EQ(host.edits, (Edits{{0, 0.4f}}));
}

TEST_F(Parameters, GesturesReachTheHostOnlyForAParameterOnASlot)
{
    EXPECT_TRUE(hostBeginEdit(link, parameter("S3")));
    EXPECT_TRUE(hostEndEdit(link, parameter("S3")));
    // This parameter has no slot, so the calls report false and the host hears nothing.
    EXPECT_FALSE(hostBeginEdit(link, parameter("M4")));
    EXPECT_FALSE(hostPerformEdit(link, parameter("M4")));
    EXPECT_FALSE(hostEndEdit(link, parameter("M4")));
    EXPECT_EQ(host.gestures, (std::vector<std::string>{"begin 2", "end 2"}));
    EXPECT_TRUE(host.edits.empty());
}

TEST_F(Parameters, ValuesConvertBetweenKinds)
{
    ParameterBase& toggle = parameter("S3");
    // Each step flips the switch, so a value that was ignored would show up. On a toggle, 0.5 is
    // still off, and -0.6 counts as on.
    for (const auto& [normalized, on] : {std::pair{0.5000001f, true}, {0.5f, false}, {-0.6f, true}, {0.0f, false}}) {
        toggle.setNormalized(normalized);
        EXPECT_EQ(effect().switchOn, on) << normalized;
    }
    toggle.setValue(2);
    EXPECT_EQ(valueOf<int>(toggle), 1);

    ParameterBase& gain = parameter("G1");
    gain.setValue(0.5f);
    // Reading a float as a bool draws the line elsewhere: here 0.5 is on.
    EXPECT_TRUE(valueOf<bool>(gain));
    gain.setValue(0.4999f);
    EXPECT_FALSE(valueOf<bool>(gain));
    gain.setValue(0.99f);
    EXPECT_EQ(valueOf<int>(gain), 0);
    gain.setValue(7);
    EXPECT_EQ(effect().values[0], 1.0f);
}

TEST_F(Parameters, AValueThatTheEffectMovedIsSeenRefreshedAndOverridden)
{
    ParameterBase& time = parameter("T2");
    time.setValue(1.0f);
    effect().values[1] = 2.0f;
    // The stored copy is 1 already, but the effect stands at 2, so the same value has to be
    // written again.
    time.setValue(1.0f);
    EXPECT_EQ(effect().values[1], 1.0f);

    effect().values[1] = 0.75f;
    EXPECT_EQ(time.getNormalized(), 0.75f);
    // Until the refresh, the stored copy keeps 1.0 while getNormalized already shows the effect's
    // 0.75.
    EXPECT_EQ(valueOf<float>(time), 1.0f);
    time.refreshValue();
    EXPECT_EQ(valueOf<float>(time), 0.75f);

    // The earlier changes have marked the preset as modified; the mark is cleared so that a wrong
    // announcement would show.
    component.setPresetModified(false);
    effect().values[2] = 3.0f;
    parameter("M4").refreshValue();
    // The effect's 3.0 is read as 1.0, which equals the stored value, so the refresh changes and
    // announces nothing.
    EXPECT_EQ(valueOf<float>(parameter("M4")), 1.0f);
    EXPECT_FALSE(component.isPresetModified());
}

TEST_F(Parameters, TheResetValueIsThePresetsOnceThereIsOne)
{
    ParameterBase& gain = parameter("G1");
    gain.setValue(0.25f);
    gain.setDefaultValue(0.25f);
    // The default equals the current value, yet setting it is announced as a second edit.
    EXPECT_EQ(host.edits.size(), 2u);
    EXPECT_EQ(gain.getNormalizedResetValue(), 0.25f);

    gain.setPresetValue(0.6f);
    gain.setValue(0.9f);
    EXPECT_EQ(gain.getNormalizedResetValue(), 0.6f);
    gain.applyPresetOrDefaultValue();
    EXPECT_EQ(effect().values[0], 0.6f);
    gain.applyDefaultValue();
    EXPECT_EQ(effect().values[0], 0.25f);
    // Both apply calls wrote to the effect alone, so the stored value is still 0.9.
    EXPECT_EQ(valueOf<float>(gain), 0.9f);
}

TEST_F(Parameters, WithoutDspUpdatesTheAdaptorKeepsTheValueToItself)
{
    parameter("G1").setFlag(ParameterBase::NoDspUpdate, true);
    parameter("G1").setValue(0.9f);
    // The adaptor answers with 0.9 although the effect still has its starting value of 0.5.
    EXPECT_EQ(parameter("G1").getNormalized(), 0.9f);
    EXPECT_EQ(effect().values[0], 0.5f);
}

TEST_F(Parameters, ThereAreThirtyOneObserverBitsAndTheLowestFreeOneComesNext)
{
    ParameterBase& gain = parameter("G1");
    for (int i = 0; i < 31; ++i)
        ASSERT_EQ(gain.allocateObserverBit(), 1u << i);
    EXPECT_EQ(gain.allocateObserverBit(), 0u);
    // The argument is the bit itself, not its position: 2 is the second bit, and it is handed out
    // again next.
    gain.releaseObserverBit(2);
    EXPECT_EQ(gain.allocateObserverBit(), 2u);
}

} // namespace
} // namespace KV::FXF::COMP
