#pragma once

#include <ab/Transport.h>
#include <ab/TransportInfo.h>

namespace KV::AB {

class EventList;
class InterfaceBase;

/// A musical clock that follows the host's transport from block to block: it notices starts, stops, jumps and changes
/// of tempo and meter, rides out small jitter, and can turn all that into events. Audio thread only.
class SyncedClock final : public Transport {
public:
    enum Change : std::uint32_t {
        TempoChanged = 0x1,
        MeterChanged = 0x2,
        StartedOrStopped = 0x4,
        LoopingSwitched = 0x8,
        Jumped = 0x10,
    };

    SyncedClock(const InterfaceBase& owner, float tempo);

    /// A tempo that is not a positive number leaves the clock's as it is.
    void update(const TransportInfo& host, std::uint32_t hostFrames) noexcept;

    /// Posts the kinds of event that `eventMask` names and forgets the changes. A stopped clock does neither.
    void generateEvents(EventList& events, std::uint32_t eventMask);

    /// The clock at the start of the current block, with its meter and loop marked valid.
    const TransportInfo& getState() const noexcept { return state; }
    bool isRunning() const noexcept { return state.has(TransportInfo::Playing); }
    bool isLooping() const noexcept { return state.has(TransportInfo::Looping); }

    /// Where the block would end without a loop, and where the next one should start.
    const MusicalPosition& getBlockEnd() const noexcept { return blockEnd; }
    const MusicalPosition& getExpectedPosition() const noexcept { return expected; }
    std::uint32_t getBlockSize() const noexcept { return blockSize; }
    std::uint32_t getChanges() const noexcept { return changes; }

private:
    void takeSettings(const TransportInfo& host) noexcept;
    void advance(const MusicalPosition& hostPosition, std::uint32_t frames) noexcept;
    void setRunning(bool running) noexcept;
    void jumpTo(const MusicalPosition& position) noexcept;
    bool wrapsAtLoopEnd() const noexcept;
    void postSongPosition(EventList& events) const;
    void postClocks(EventList& events) const;

    const InterfaceBase& owner;
    TransportInfo state;
    MusicalPosition blockEnd;
    MusicalPosition expected;
    std::uint32_t blockSize = 0;
    std::uint32_t changes = 0;
};

} // namespace KV::AB
