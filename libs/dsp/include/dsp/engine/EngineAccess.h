#pragma once

#include <atomic>
#include <thread>

namespace KV::DSP {

/// Decides which thread may touch the engine: the audio thread while it runs, otherwise whoever comes first. Any
/// thread.
class EngineAccess {
public:
    /// Never waits. False, without the call, if the engine is running or another thread has it.
    template <class Call>
    bool tryWhileStopped(Call call)
    {
        State expected = State::Stopped;
        if (!state.compare_exchange_strong(expected, State::Taken))
            return false;
        const Release release{state, State::Stopped};
        call();
        return true;
    }

    /// For lifecycle calls, which the owner keeps apart from processing. Waits for a `tryWhileStopped` to end, so never
    /// while the engine is running. The call answers whether it is running afterwards.
    template <class Call>
    void exclusively(Call call)
    {
        while (state.exchange(State::Taken) == State::Taken)
            std::this_thread::yield();
        Release release{state, State::Stopped};
        release.next = call() ? State::Running : State::Stopped;
    }

private:
    enum class State { Stopped, Taken, Running };

    struct Release {
        std::atomic<State>& state;
        State next;
        ~Release() { state = next; }
    };

    std::atomic<State> state = State::Stopped;
};

} // namespace KV::DSP
