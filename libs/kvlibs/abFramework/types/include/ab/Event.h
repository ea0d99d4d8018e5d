#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace KV::AB {

enum class EventType : std::int32_t { None = 0, Midi = 1, ParameterChange = 3, TempoAndMeter = 4 };

/// One MIDI message as an event carries it.
struct MidiMessage {
    enum class Kind : std::uint8_t { System = 1, Channel = 2 };

    static constexpr std::uint8_t firstSystemStatus = 0xF0;
    static constexpr std::uint8_t songPositionStatus = 0xF2;
    static constexpr std::uint8_t clockStatus = 0xF8;
    static constexpr std::uint8_t dataMask = 0x7F;

    Kind kind = Kind::Channel;
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;

    bool operator==(const MidiMessage&) const = default;
};

/// Something that takes effect at one frame of a block: a parameter change, a MIDI message, or a new tempo and meter.
/// A plain value.
struct Event {
    std::int32_t size = 48;
    EventType type = EventType::None;
    std::int32_t sampleOffset = 0;
    /// The parameter's slot, or the port that a MIDI message came through.
    std::int32_t index = 0;
    std::uint32_t data = 0;
    std::uint32_t extra = 0;
    std::array<std::uint32_t, 2> reserved{};
    std::int32_t tag = -1;
    std::array<std::uint32_t, 3> padding{};

    static constexpr Event parameterChange(std::int32_t slot, float normalized) noexcept
    {
        return {.type = EventType::ParameterChange, .index = slot, .data = std::bit_cast<std::uint32_t>(normalized)};
    }

    /// Clock messages carry the ticks within their sixteenth note as `extra`.
    static constexpr Event midi(MidiMessage message, std::int32_t port, std::uint32_t extra = 0) noexcept
    {
        const std::uint32_t word = static_cast<std::uint32_t>(message.kind) << 28U | message.status << 16U |
                                   (message.data1 & MidiMessage::dataMask) << 8U |
                                   (message.data2 & MidiMessage::dataMask);
        return {.type = EventType::Midi, .index = port, .data = word, .extra = extra};
    }

    static constexpr Event tempoAndMeter(float tempo, std::uint8_t numerator, std::uint8_t denominator) noexcept
    {
        return {.type = EventType::TempoAndMeter,
                .data = static_cast<std::uint32_t>(numerator << 8U | denominator << 16U),
                .extra = std::bit_cast<std::uint32_t>(tempo)};
    }

    constexpr float parameterValue() const noexcept { return std::bit_cast<float>(data); }

    constexpr MidiMessage midiMessage() const noexcept
    {
        return {static_cast<MidiMessage::Kind>(data >> 28U), dataByte(2), dataByte(1), dataByte(0)};
    }

    constexpr float tempo() const noexcept { return std::bit_cast<float>(extra); }
    constexpr std::uint8_t numerator() const noexcept { return dataByte(1); }
    constexpr std::uint8_t denominator() const noexcept { return dataByte(2); }

private:
    constexpr std::uint8_t dataByte(unsigned number) const noexcept
    {
        return static_cast<std::uint8_t>(data >> (8 * number));
    }
};

static_assert(sizeof(Event) == Event{}.size);

} // namespace KV::AB
