/*
 * Checks how the 139 parameters share 56 host slots as the modes change. The tests set the mode
 * parameters, then ask which parameter occupies a slot, how it is described to the host and how
 * often the host was told to read the slots again. The occupants table is the fixed reference: a
 * slot may change hands among the ids in its row, but no id may turn up in another row.
 */
#include <ab/ParameterInfo.h>
#include <support/DelayInstance.h>
#include <support/RealtimeGuard.h>
#include <support/StateBytes.h>

#include <gtest/gtest.h>

namespace {

using namespace support;

// Automation in saved projects refers to these slots, so they must never move.
// clang-format off
const std::string occupants[56] = {
    "T15 T16", "D12 D13", "P9 T17", "D113 D14", "M5", "F7", "I1", "O2", "M67", "S71 Q74 S78 Q81 A84",
    "R72 R75 A77 R82 S85", "D73 D76 W79 D83 M86", "S110 S111 W80 S112 D87", "D114", "L3", "H4", "M42",
    "D115 D55 D49 M43 S64 C94 M100 M106", "D116 P56 F50 D44 M65 D88 S103 M107", "D117 S58 S52 S46 M63 S95 S101",
    "D118 R57 R51 R45 R90 S102", "D119 F66 F96 P105", "D120 W60 W54 W48 F93 M104", "D121 R89", "S18 A61", "F19 B62",
    "A20 S28", "D122 S31", "D123 F29", "D124 F32", "D125 A30", "D126 A33", "P21 P36", "P22 P37", "L23 D139 P38",
    "W24 W39", "D127", "D128", "D129", "D130", "D11", "D68", "P10 P8", "D131", "D132", "D133", "D134", "D135",
    "D25 L34", "D26 F35", "D27 D136", "D137", "W92 D138", "M6", "E69", "I70",
};
// clang-format on

std::string slotIds(const DelayInstance& delay, std::initializer_list<unsigned> slots)
{
    std::string ids;
    for (const unsigned slot : slots)
        ids += (ids.empty() ? "" : " ") + delay.audio().getParameterByHostIndex(slot)->id;
    return ids;
}

// A maxNameLength of 0 leaves the name whole, while 4 cuts "Feedback" to "Feed".
KV::AB::ParameterInfo infoOf(const DelayInstance& delay, unsigned slot, int maxNameLength = 0)
{
    KV::AB::ParameterInfo info{.maxNameLength = maxNameLength};
    delay.audio().getParameterInfo(slot, info);
    return info;
}

TEST(HostSlots, EveryModeCombinationFillsAllSlotsAndNoParameterMoves)
{
    DelayInstance delay;
    ASSERT_EQ(delay.audio().getParameters().size(), 139u);
    // There are 2 * 2 * 5 * 8 = 160 combinations, unpacked from one number. For 87, the two lowest
    // bits switch P9 and D11 on, 87 / 4 % 5 gives style 1 and 87 / 20 gives modulation 4.
    for (int modes = 0; modes < 160; ++modes) {
        const int style = modes / 4 % 5;
        const int modulation = modes / 20;
        delay.set({{"P9", modes & 1}, {"D11", modes >> 1 & 1}, {"M67", style / 4.0f}, {"M42", modulation / 7.0f}});
        int exposed = 0;
        for (const auto& parameter : delay.audio().getParameters()) {
            if (!parameter->hasFlag(KV::FXF::COMP::ParameterBase::HostExposed)) {
                ASSERT_EQ(parameter->hostIndex, -1) << parameter->id;
                continue;
            }
            ++exposed;
            // Looking the slot up must lead back to the same parameter, so two parameters cannot
            // claim one slot. Together with the count of 56 below, this proves that no slot is
            // empty.
            ASSERT_EQ(delay.audio().getParameterByHostIndex(parameter->hostIndex), parameter.get());
            // The spaces around both strings make the search match whole ids; otherwise M6 would
            // be found inside M67.
            ASSERT_NE((" " + occupants[parameter->hostIndex] + " ").find(" " + parameter->id + " "), std::string::npos)
                << parameter->id << " in combination " << modes;
        }
        ASSERT_EQ(exposed, 56);
    }
}

TEST(HostSlots, EachModeShowsItsOwnParameters)
{
    DelayInstance delay;
    const char* styles[] = {"S71 R72 D73 S110", "Q74 R75 D76 S111", "S78 A77 W79 W80", "Q81 R82 D83 S112",
                            "A84 S85 M86 D87"};
    for (int style = 0; style < 5; ++style) {
        delay.set({{"M67", style / 4.0f}});
        EXPECT_EQ(slotIds(delay, {9, 10, 11, 12}), styles[style]);
    }
    // Ids such as D115 hold a slot for which the selected effect has no parameter. The first
    // effect leaves all eight of these slots to them.
    const char* effects[] = {"D115 D116 D117 D118 D119 D120 D121 D138", "D55 P56 S58 R57 D119 W60 D121 D138",
                             "D49 F50 S52 R51 D119 W54 D121 D138",      "M43 D44 S46 R45 D119 W48 D121 D138",
                             "S64 M65 M63 D118 F66 D120 D121 D138",     "C94 D88 S95 R90 F96 F93 R89 W92",
                             "M100 S103 S101 S102 P105 M104 D121 D138", "M106 M107 D117 D118 D119 D120 D121 D138"};
    for (int effect = 0; effect < 8; ++effect) {
        delay.set({{"M42", effect / 7.0f}});
        EXPECT_EQ(slotIds(delay, {17, 18, 19, 20, 21, 22, 23, 52}), effects[effect]);
    }
    EXPECT_EQ(slotIds(delay, {0, 2, 34, 48}), "T15 P9 L23 D25");
    delay.set({{"D11", 1.0f}, {"P9", 1.0f}});
    EXPECT_EQ(slotIds(delay, {0, 2, 34, 48}), "T16 T17 P38 L34");
    // P9 is still on, so this combination gives slot 34 its third occupant, neither L23 nor P38.
    delay.set({{"D11", 0.0f}});
    EXPECT_EQ(slotIds(delay, {34}), "D139");
}

TEST(HostSlots, TheHostRereadsThemOnlyWhenOccupantsOrTextsChange)
{
    DelayInstance delay;
    // Each step builds on the one before. D11 at 0.4 is still off, so nothing changes, but at 0.5
    // it turns on. P9 asks for a reread only while D11 is off, because with D11 on it changes no
    // occupant. T16 and S58 move no parameter but change how others read, and D13 and M5 change
    // only their own values.
    const std::tuple<const char*, float, int> steps[] = {
        {"D11", 0.4f, 0}, {"P9", 1.0f, 1},  {"D11", 0.5f, 1}, {"P9", 0.0f, 0},
        {"T16", 0.0f, 1}, {"S58", 1.0f, 1}, {"D13", 0.5f, 0}, {"M5", 0.9f, 0},
    };
    for (const auto& [id, value, refreshes] : steps) {
        delay.set({{id, value}});
        // Reading the count also resets it, so each step is judged alone.
        EXPECT_EQ(delay.host.slotRefreshes.exchange(0), refreshes) << id;
    }
}

TEST(HostSlots, ALoadThatChangesThreeModesAsksForOneReread)
{
    DelayInstance source({{"D11", 1.0f}, {"M67", 0.5f}, {"M42", 0.7f}});
    DelayInstance delay;
    ASSERT_TRUE(loadChunk(delay.component, chunkOf(source.component)));
    // The three mode changes must be gathered into one request, and the load must not look like
    // edits by the user.
    EXPECT_EQ(delay.host.slotRefreshes, 1);
    EXPECT_TRUE(delay.host.edits.empty());
    EXPECT_EQ(slotIds(delay, {0, 9, 17}), "T16 S78 C94");
}

TEST(HostSlots, ADescriptionFollowsTheOccupant)
{
    DelayInstance delay;
    EXPECT_EQ(infoOf(delay, 5).name, "Feedback");
    EXPECT_EQ(infoOf(delay, 5, 4).name, "Feed");
    EXPECT_EQ(infoOf(delay, 5).stepCount, 127);
    // The expected default is given by its bits, so no decimal rounding enters the comparison.
    EXPECT_EQ(infoOf(delay, 6).defaultValue, std::bit_cast<float>(0x3F432CF9));
    EXPECT_FALSE(infoOf(delay, 3).isFloat);

    const auto pingPong = infoOf(delay, 2);
    EXPECT_EQ(pingPong.valueType, KV::AB::ParameterValueType::TwoState);
    EXPECT_EQ(std::pair(pingPong.stepCount, pingPong.twoState), std::pair(2, 1));
    EXPECT_TRUE(pingPong.isFloat && pingPong.isAutomatable && pingPong.isMapped);

    // D11 hands slot 2 from P9 to T17, so the same slot turns from a two-state switch into a list
    // of four choices.
    delay.set({{"D11", 1.0f}});
    const auto timeMode = infoOf(delay, 2);
    EXPECT_EQ(timeMode.name, "Time Mode B");
    EXPECT_EQ(std::pair(timeMode.stepCount, timeMode.twoState), std::pair(4, 0));
}

TEST(HostSlots, AutomatingAnySlotNeitherAllocatesNorWaits)
{
    DelayInstance delay;
    float left[DelayInstance::blockSize] = {};
    float right[DelayInstance::blockSize] = {};
    // Created after the instance and the buffers, so that their own allocations are not counted.
    const RealtimeGuard guard;
    for (const float value : {0.2f, 0.7f, 0.45f, 1.0f, 0.0f}) {
        for (unsigned slot = 0; slot < 56; ++slot) {
            // Some slots hold mode switches, so occupants change during the sweep. The block after
            // each change brings any work put off until processing into the count.
            delay.audio().getParameterByHostIndex(slot)->setNormalizedFromHost(value);
            delay.processBlock(left, right);
        }
    }
    EXPECT_EQ(guard.heapCalls() + guard.lockCalls(), 0u);
}

} // namespace
