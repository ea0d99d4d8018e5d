#pragma once

#include <dsp/core/TimeInfoListener.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace KV::DSP {

/// Hands the host's tempo, position and transport record to the listeners that want them. `setTimeInfo` belongs to the
/// audio thread and never waits: it skips a list to which another thread is adding just then.
class TimeInfoBroadcaster {
public:
    /// Tells the listener the current values and keeps it for good; it must outlive the last `setTimeInfo`.
    void addListener(TimeInfoListener* listener);

    /// Once per host block, before its audio. Tempo and position are passed on only when they changed.
    void setTimeInfo(const AB::TransportInfo* transport);

private:
    class ListenerList {
    public:
        void add(TimeInfoListener* listener);
        template <class Call>
        void tryEach(Call call);

    private:
        std::mutex mutex;
        std::vector<TimeInfoListener*> listeners;
    };

    ListenerList tempoListeners;
    ListenerList positionListeners;
    ListenerList recordListeners;
    std::atomic<double> tempo = 120.0;
    std::atomic<double> position = 0.0;
    std::atomic<bool> playing = false;
};

} // namespace KV::DSP
