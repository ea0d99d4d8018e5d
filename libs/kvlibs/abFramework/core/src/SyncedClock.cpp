/*
 * Turns the transport that a host reports for each block into a steady musical position, and into
 * tempo, song position and MIDI clock events. `update` comes first: it takes over the settings,
 * chooses between the expected and the reported position, and works out where the block ends.
 * `generateEvents` then spreads events over that block and uses up the change flags gathered since
 * it last ran to its end. Frames here are the instrument's, not the host's.
 */
#include <ab/SyncedClock.h>

#include <ab/InterfaceBase.h>

#include <algorithm>
#include <cmath>

namespace KV::AB {

namespace {

constexpr std::int64_t ticksPerSixteenth = ticksPerQuarter / 4;
constexpr std::int64_t ticksPerClock = ticksPerQuarter / 24;

/// A host position this far from the expected one is a jump, not jitter.
constexpr std::int64_t jumpTicks = 10100;

/// Whatever tempo and loop the host reports, a block takes bounded time and leaves room in the event pool.
constexpr int maxClockStepsPerBlock = 512;

/// A stretch of music and the frames of the block that it is spread over.
struct Stretch {
    MusicalPosition start;
    MusicalPosition end;
    std::int32_t firstFrame;
    std::int32_t frames;

    /// How many of the frames pass before `position`.
    std::int32_t framesUntil(double position) const
    {
        // Jitter can leave a short block that ends at or before its start, so a length of zero or
        // less answers frame 0 instead of dividing by it.
        const double length = end.position - start.position;
        const double frame = length > 0.0 ? std::round((position - start.position) * frames / length) : 0.0;
        return static_cast<std::int32_t>(std::clamp<double>(frame, 0, frames));
    }

    std::int32_t offsetOf(std::int64_t tick) const
    {
        // Rounding can reach the frame count itself: 63.7 of 64 frames becomes 64, and the limit
        // brings it back to 63. The stretch must have at least one frame.
        return firstFrame + std::min(framesUntil(static_cast<double>(tick) / ticksPerQuarter), frames - 1);
    }
};

/// The first multiple of `grid` at or after the position.
std::int64_t firstBoundary(const MusicalPosition& position, std::int64_t grid)
{
    // Only the ticks within the quarter are rounded up, so the grid has to divide a quarter
    // evenly.
    return std::int64_t{position.quarters} * ticksPerQuarter + (position.ticks + grid - 1) / grid * grid;
}

// Clocks carry their place too: the sixteenth goes into the data bytes, and the ticks past it go
// along beside the message. The tick must not be negative.
Event positionMessage(std::uint8_t status, std::int64_t tick)
{
    const std::int64_t sixteenths = tick / ticksPerSixteenth;
    const MidiMessage message{MidiMessage::Kind::System, status, static_cast<std::uint8_t>(sixteenths),
                              static_cast<std::uint8_t>(sixteenths >> 7U)};
    return Event::midi(message, 0, static_cast<std::uint32_t>(tick % ticksPerSixteenth));
}

} // namespace

SyncedClock::SyncedClock(const InterfaceBase& owner, float tempo)
    : owner(owner), state{.flags = TransportInfo::MeterValid | TransportInfo::LoopValid, .tempo = tempo}
{
}

void SyncedClock::update(const TransportInfo& host, std::uint32_t hostFrames) noexcept
{
    takeSettings(host);
    if (host.has(TransportInfo::Playing)) {
        advance(host.position, owner.toInternalFrames(hostFrames));
    } else {
        setRunning(false);
        jumpTo(host.position);
    }
}

void SyncedClock::takeSettings(const TransportInfo& host) noexcept
{
    // NaN differs from every tempo, so it is `isfinite` that turns it away. After a rejected value
    // the last good tempo stays.
    if (host.tempo != state.tempo && std::isfinite(host.tempo) && host.tempo > 0.0f) {
        changes |= TempoChanged;
        state.tempo = host.tempo;
    }
    if (host.has(TransportInfo::MeterValid) &&
        (host.numerator != state.numerator || host.denominator != state.denominator)) {
        changes |= MeterChanged;
        state.numerator = host.numerator;
        state.denominator = host.denominator;
    }
    if (host.has(TransportInfo::LoopValid)) {
        state.loopStart = host.loopStart;
        state.loopEnd = host.loopEnd;
        if (host.has(TransportInfo::Looping) != isLooping())
            changes |= LoopingSwitched;
        state.set(TransportInfo::Looping, host.has(TransportInfo::Looping));
    }
    if (host.has(TransportInfo::BarStartValid))
        state.barStart = host.barStart;
}

void SyncedClock::advance(const MusicalPosition& hostPosition, std::uint32_t frames) noexcept
{
    blockSize = frames;
    // Has to come before `setRunning(true)`: a clock that was stopped takes the host's position
    // however close the expected one is.
    if (isRunning() && std::abs(hostPosition.totalTicks() - expected.totalTicks()) < jumpTicks)
        state.position = expected;
    else
        jumpTo(hostPosition);
    setRunning(true);

    const double framesPerMinute = owner.getInternalSampleRate() * 60.0;
    // The end is counted from the host's position even when the start is the expected one, so
    // jitter is taken up within this block and does not add up over many.
    blockEnd = MusicalPosition::fromQuarters(hostPosition.position + double{state.tempo} * frames / framesPerMinute);
    expected = blockEnd;
    if (wrapsAtLoopEnd()) {
        const std::int64_t loopLength = state.loopEnd.totalTicks() - state.loopStart.totalTicks();
        const std::int64_t overshoot = blockEnd.totalTicks() - state.loopEnd.totalTicks();
        // Taking one off before the remainder and adding it afterwards puts a whole number of
        // loops on the loop end, not on its start. With a loop from 1 to 2 quarters, a block end
        // at 4.125 overshoots by 2.125 and the next block is expected at 1.125.
        expected = ticksToMusicalPosition(state.loopStart.totalTicks() + (overshoot - 1) % loopLength + 1);
    }
}

void SyncedClock::setRunning(bool running) noexcept
{
    if (running != isRunning())
        changes |= StartedOrStopped;
    state.set(TransportInfo::Playing, running);
}

void SyncedClock::jumpTo(const MusicalPosition& position) noexcept
{
    if (position != state.position) {
        changes |= Jumped;
        state.position = position;
    }
}

// Reads this block's start and end, so both must be set before. An empty or reversed loop contains
// no position and never wraps, and a block that ends exactly on the loop end does not wrap either.
bool SyncedClock::wrapsAtLoopEnd() const noexcept
{
    return isLooping() && state.loopStart <= state.position && state.position < state.loopEnd &&
           state.loopEnd < blockEnd;
}

void SyncedClock::generateEvents(EventList& events, std::uint32_t eventMask)
{
    // Leaving here keeps the change flags, so what changed while stopped is announced once the
    // clock runs.
    if (!isRunning() || blockSize == 0)
        return;

    if ((eventMask & InterfaceBase::TempoAndMeterEvents) != 0 && (changes & (TempoChanged | MeterChanged)) != 0)
        events.post(0, Event::tempoAndMeter(state.tempo, static_cast<std::uint8_t>(state.numerator),
                                            static_cast<std::uint8_t>(state.denominator)));
    if ((eventMask & InterfaceBase::MidiClockEvents) != 0) {
        if ((changes & (StartedOrStopped | Jumped)) != 0)
            postSongPosition(events);
        postClocks(events);
    }
    changes = 0;
}

void SyncedClock::postSongPosition(EventList& events) const
{
    const Stretch block{state.position, blockEnd, 0, static_cast<std::int32_t>(blockSize)};
    const std::int64_t tick = firstBoundary(block.start, ticksPerSixteenth);
    if (tick >= 0 && tick < block.end.totalTicks())
        events.post(block.offsetOf(tick), positionMessage(MidiMessage::songPositionStatus, tick));
}

void SyncedClock::postClocks(EventList& events) const
{
    Stretch rest{state.position, blockEnd, 0, static_cast<std::int32_t>(blockSize)};
    // Each pass costs a step as well, so a loop too short to hold a clock still comes to an end.
    for (int steps = 0; rest.frames > 0 && steps < maxClockStepsPerBlock; ++steps) {
        const bool wraps = wrapsAtLoopEnd() && state.loopEnd < rest.end;
        const std::int64_t end = (wraps ? state.loopEnd : rest.end).totalTicks();
        std::int64_t tick = std::max<std::int64_t>(firstBoundary(rest.start, ticksPerClock), 0);
        for (; tick < end && steps < maxClockStepsPerBlock; tick += ticksPerClock, ++steps)
            events.post(rest.offsetOf(tick), positionMessage(MidiMessage::clockStatus, tick));
        if (!wraps)
            return;

        // For a loop from 1 to 2 and 6000 frames from 1.875 to 2.125, 3000 frames are used, and
        // the rest runs from 1 to 1.125 starting at frame 3000.
        const std::int32_t used = rest.framesUntil(state.loopEnd.position);
        const std::int64_t overshoot = rest.end.totalTicks() - end;
        rest = {state.loopStart, ticksToMusicalPosition(state.loopStart.totalTicks() + overshoot),
                rest.firstFrame + used, rest.frames - used};
    }
}

} // namespace KV::AB
