/*
 * Keeps the song position in quarter notes, moves it on as audio is processed and reports it to
 * the plug-in in ticks.
 */
#include <host/Transport.h>

#include <cmath>

namespace host {

namespace {

std::int64_t toTicks(double quarters)
{
    return std::llround(quarters * AAX_ITransport::ticksPerQuarter);
}

} // namespace

void Transport::setMeter(Meter newMeter) noexcept
{
    numerator = newMeter.numerator;
    denominator = newMeter.denominator;
}

void Transport::setLoop(bool loops, double startQuarters, double endQuarters) noexcept
{
    // The range is written before the flag, so looping is not switched on with the old range still
    // in place.
    loopStart = startQuarters;
    loopEnd = endQuarters;
    looping = loops;
}

void Transport::advance(double seconds) noexcept
{
    if (!playing)
        return;
    double before = position;
    // At 120 beats per minute, 0.5 s is one quarter note.
    double after = before + seconds * tempo / 60.0;
    const double start = loopStart;
    const double end = loopEnd;
    // Only a position inside the loop wraps; one beyond the end plays on. In a loop from 0 to 4,
    // going from 3.9 to 4.1 lands on 0.1. An empty loop fails the test, so fmod does not get a
    // zero divisor.
    if (looping && start <= before && before < end && after >= end)
        after = start + std::fmod(after - end, end - start);

    // A position that was set meanwhile stands.
    position.compare_exchange_strong(before, after);
}

std::int64_t Transport::GetCurrentTickPosition() const noexcept
{
    return toTicks(position);
}

Transport::Loop Transport::GetCurrentLoopPosition() const noexcept
{
    return {looping, toTicks(loopStart), toTicks(loopEnd)};
}

} // namespace host
