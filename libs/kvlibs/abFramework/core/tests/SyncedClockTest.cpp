/*
 * Drives a `SyncedClock` block by block with a made-up host transport and checks its position, its
 * change flags and the events that it generates. A test changes `host`, calls `update`, looks at
 * the flags and then calls `generate`, which clears them while the clock runs. At the rate and
 * tempo used here a MIDI clock falls on every 1000th frame.
 */
#include "TestInterface.h"

#include <gmock/gmock.h>

#include <cmath>

namespace KV::AB {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// At 48 kHz and 120 beats per minute.
constexpr std::uint32_t quarterFrames = 24000;

struct SyncedClockTest : testing::Test {
    SyncedClockTest() { owner.setSampleRate(48000); }

    void update(double quarters, std::uint32_t frames)
    {
        host.position = MusicalPosition::fromQuarters(quarters);
        clock.update(host, frames);
    }

    void setLoop(double start, double end)
    {
        host.flags |= TransportInfo::Looping | TransportInfo::LoopValid;
        host.loopStart = MusicalPosition::fromQuarters(start);
        host.loopEnd = MusicalPosition::fromQuarters(end);
    }

    // Flattens the list in order of offset: the inner loop takes the events at one offset, and
    // `next` moves on to the following one until there is none.
    std::vector<Event> generate(std::uint32_t mask)
    {
        EventList list;
        clock.generateEvents(list, mask);
        std::vector<Event> events;
        EventList::Cursor cursor;
        Event event;
        for (std::int32_t next = 0; next != EventList::noEvent;) {
            for (const std::int32_t now = next; list.nextEventAt(cursor, now, event, next);)
                events.push_back(event);
        }
        return events;
    }

    static std::vector<int> offsetsOf(const std::vector<Event>& events, std::uint8_t status)
    {
        std::vector<int> offsets;
        for (const Event& event : events) {
            if (event.midiMessage().status == status)
                offsets.push_back(event.sampleOffset);
        }
        return offsets;
    }

    // Declared before the clock, which refers to it.
    TestInterface owner;
    SyncedClock clock{owner, 120.0f};
    TransportInfo host{.flags = TransportInfo::Playing | TransportInfo::MeterValid};
};

TEST_F(SyncedClockTest, RidesOutJitterAndFollowsAJump)
{
    update(0.0, quarterFrames);
    EXPECT_EQ(clock.getChanges(), SyncedClock::StartedOrStopped);
    // No events are asked for, but the call still clears the flags, so the next check sees only
    // what the second block changes.
    generate(0);

    // One tick below the jump limit, so the clock keeps to the expected 1.0. The block's end still
    // follows the host, so the next expected position is `jittered` + 1, and 10100 ticks before
    // that counts as a jump.
    const double jittered = 1.0 + 10099.0 / ticksPerQuarter;
    update(jittered, quarterFrames);
    EXPECT_EQ(clock.getState().position.position, 1.0);
    EXPECT_EQ(clock.getChanges(), 0);

    update(jittered + 1.0 - 10100.0 / ticksPerQuarter, quarterFrames);
    EXPECT_EQ(clock.getState().position, host.position);
    EXPECT_EQ(clock.getChanges(), SyncedClock::Jumped);
}

TEST_F(SyncedClockTest, SendsTwentyFourClocksAQuarterAndTheSongPositionOnce)
{
    update(40.125, quarterFrames);
    const std::vector<Event> events = generate(InterfaceBase::MidiClockEvents);
    const std::vector<int> clocks = offsetsOf(events, MidiMessage::clockStatus);
    ASSERT_EQ(clocks.size(), 24);
    for (int index = 0; index < 24; ++index)
        EXPECT_EQ(clocks[index], 1000 * index);
    // An eighth of a quarter is half a sixteenth, so the first clock lies 30000 ticks past
    // sixteenth 160.
    EXPECT_EQ(events[0].extra, 30000);

    // The next sixteenth is at 40.25 quarters, 0.125 further on, or 3000 frames. That is sixteenth
    // 161, split into 33 and 1. It comes before the clock on the same frame, so it is the fourth
    // event, after the clocks at 0, 1000 and 2000.
    EXPECT_THAT(offsetsOf(events, MidiMessage::songPositionStatus), ElementsAre(3000));
    EXPECT_EQ(events[3].midiMessage(), (MidiMessage{MidiMessage::Kind::System, 0xF2, 161 - 128, 1}));

    update(41.125, quarterFrames);
    EXPECT_THAT(offsetsOf(generate(InterfaceBase::MidiClockEvents), MidiMessage::songPositionStatus), IsEmpty());
}

TEST_F(SyncedClockTest, ATempoSetWhileStoppedIsAnnouncedWhenPlayStarts)
{
    host = {.flags = TransportInfo::MeterValid, .tempo = 90.0f, .numerator = 7, .denominator = 8};
    update(0.0, 64);
    EXPECT_THAT(generate(InterfaceBase::AllEvents), IsEmpty());

    host.set(TransportInfo::Playing);
    update(0.0, 64);
    const std::vector<Event> events = generate(InterfaceBase::TempoAndMeterEvents);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(std::tuple(events[0].tempo(), events[0].numerator(), events[0].denominator()), std::tuple(90.0f, 7, 8));
}

TEST_F(SyncedClockTest, ABlockThatCrossesTheLoopEndGoesOnFromTheLoopStart)
{
    setLoop(1.0, 2.0);
    update(1.875, quarterFrames / 4);
    EXPECT_EQ(clock.getExpectedPosition().position, 1.125);
    const std::vector<Event> events = generate(InterfaceBase::MidiClockEvents);
    EXPECT_THAT(offsetsOf(events, MidiMessage::clockStatus), ElementsAre(0, 1000, 2000, 3000, 4000, 5000));
    // The last clock lies two clocks past the loop start at quarter 1, which is still in sixteenth
    // 4.
    EXPECT_EQ(events.back().midiMessage().data1, 4);

    update(1.125, quarterFrames * 3);
    EXPECT_EQ(clock.getChanges(), 0);
    EXPECT_EQ(clock.getExpectedPosition().position, 1.125);
    // Three quarters hold 72 clocks however often the loop wraps, here in stretches of 21, 24, 24
    // and 3. No song position joins them, because a wrap is not a jump.
    EXPECT_EQ(generate(InterfaceBase::MidiClockEvents).size(), 72);
}

TEST_F(SyncedClockTest, AnAbsurdTransportCostsABoundedNumberOfEvents)
{
    for (const float tempo : {NAN, INFINITY, -5.0f, 0.0f}) {
        host.tempo = tempo;
        update(0.0, 64);
        EXPECT_EQ(clock.getState().tempo, 120.0f);
    }

    // Finite and above zero, so the clock accepts it, and only the limit on steps bounds the
    // events.
    host.tempo = 1e30f;
    update(0.0, 8192);
    EXPECT_LT(generate(InterfaceBase::AllEvents).size(), 1000);
    // A loop of a single tick makes the block wrap again and again, with hardly any frames used by
    // each pass.
    setLoop(0.0, 1.0 / ticksPerQuarter);
    update(0.0, 8192);
    EXPECT_LT(generate(InterfaceBase::AllEvents).size(), 1000);
}

} // namespace
} // namespace KV::AB
