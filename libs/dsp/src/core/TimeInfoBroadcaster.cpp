/*
 * Passes tempo, position and whole transport records on to listeners, each in the lists that its
 * flags ask for. Tempo and position go out on a change, records on each call of setTimeInfo that
 * carries one.
 */
#include <dsp/core/TimeInfoBroadcaster.h>

#include <ab/TransportInfo.h>

#include <cmath>

namespace KV::DSP {
namespace {

/// Stores the value and answers true if it differs from the last one. NaN never does.
bool takeIfChanged(std::atomic<double>& last, double value)
{
    constexpr double smallestChange = 1e-15f;
    const bool changed = std::abs(value - last) > smallestChange;
    if (changed)
        last = value;
    return changed;
}

} // namespace

void TimeInfoBroadcaster::ListenerList::add(TimeInfoListener* listener)
{
    const std::lock_guard lock(mutex);
    // The list keeps bare pointers, so a listener must outlive its place here.
    listeners.push_back(listener);
}

template <class Call>
void TimeInfoBroadcaster::ListenerList::tryEach(Call call)
{
    // Whoever broadcasts doesn't wait for an add in progress: the list is skipped for this call.
    const std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock)
        return;
    for (TimeInfoListener* listener : listeners)
        call(*listener);
}

void TimeInfoBroadcaster::addListener(TimeInfoListener* listener)
{
    const int flags = listener->getTimeInfoFlags();
    if (flags & TimeInfoListener::WantsTempo) {
        // The listener learns the present value before it joins, as later calls bring changes
        // alone.
        listener->setTempo(tempo);
        tempoListeners.add(listener);
    }
    if (flags & TimeInfoListener::WantsPosition) {
        listener->setPosition(position, playing);
        positionListeners.add(listener);
    }
    if (flags & TimeInfoListener::WantsTimeInfo) {
        listener->setTimeInfo(nullptr);
        recordListeners.add(listener);
    }
}

void TimeInfoBroadcaster::setTimeInfo(const AB::TransportInfo* transport)
{
    if (!transport)
        return;
    // Stored before the position goes out, since setPosition passes it along.
    playing = transport->has(AB::TransportInfo::Playing);
    if (takeIfChanged(tempo, transport->tempo))
        tempoListeners.tryEach([&](TimeInfoListener& listener) { listener.setTempo(tempo); });
    if (takeIfChanged(position, transport->position.position))
        positionListeners.tryEach([&](TimeInfoListener& listener) { listener.setPosition(position, playing); });
    recordListeners.tryEach([&](TimeInfoListener& listener) { listener.setTimeInfo(transport); });
}

} // namespace KV::DSP
