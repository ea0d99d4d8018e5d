#pragma once

namespace KV::UIA {

/// The system timer that drives an `EventTimerManager`. GUI thread only.
class AbstractEventTimerManagerOsBridge {
public:
    virtual ~AbstractEventTimerManagerOsBridge() = default;

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;

    /// Makes later ticks run under the DPI awareness that the calling thread has now.
    virtual void captureDpiContext() {}
};

} // namespace KV::UIA
