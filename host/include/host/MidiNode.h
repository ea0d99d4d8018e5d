#pragma once

#include <aax/AAX_IMIDINode.h>

namespace host {

/// The MIDI packets that go into or came out of one block; more than it has room for are dropped. Audio thread, or
/// any one thread between blocks.
class MidiNode final : public AAX_IMIDINode {
public:
    void offerTransport(const AAX_ITransport* offered) noexcept { transport = offered; }
    void clear() noexcept { count = 0; }

    std::span<const AAX_MIDIPacket> GetPackets() const noexcept override { return {packets.data(), count}; }
    const AAX_ITransport* GetTransport() const noexcept override { return transport; }

    void PostMIDIPacket(const AAX_MIDIPacket& packet) noexcept override
    {
        if (count < packets.size())
            packets[count++] = packet;
    }

private:
    std::array<AAX_MIDIPacket, 256> packets{};
    std::size_t count = 0;
    const AAX_ITransport* transport = nullptr;
};

} // namespace host
