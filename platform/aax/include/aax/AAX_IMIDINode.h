#pragma once

#include <aax/AAX_ITransport.h>

struct AAX_MIDIPacket {
    /// The frame within the block.
    std::uint32_t timestamp = 0;
    std::uint32_t length = 0;
    std::array<std::uint8_t, 4> data{};
    bool immediate = false;

    bool operator==(const AAX_MIDIPacket&) const = default;
};

/// A MIDI input or output of one instance. Audio thread only, during a block.
class AAX_IMIDINode : public AAX_Interface {
public:
    /// What has arrived for this block.
    virtual std::span<const AAX_MIDIPacket> GetPackets() const noexcept = 0;
    virtual void PostMIDIPacket(const AAX_MIDIPacket& packet) noexcept = 0;

    /// Null when the node offers none.
    virtual const AAX_ITransport* GetTransport() const noexcept = 0;
};
