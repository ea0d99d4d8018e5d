#pragma once

namespace KV::AB {
struct TransportInfo;
}

namespace KV::DSP {

/// Receives the host's tempo and position from a TimeInfoBroadcaster, on the audio thread.
class TimeInfoListener {
public:
    enum Flags { WantsTempo = 1, WantsPosition = 2, WantsTimeInfo = 4 };

    virtual ~TimeInfoListener() = default;

    /// The Flags of the calls that this listener wants.
    virtual int getTimeInfoFlags() const = 0;
    virtual void setTempo(double beatsPerMinute) = 0;
    virtual void setPosition(double quarterNotes, bool playing) = 0;
    /// The record may be null, and is valid only during the call.
    virtual void setTimeInfo(const AB::TransportInfo* transport) = 0;
};

} // namespace KV::DSP
