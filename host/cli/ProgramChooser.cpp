#include "ProgramChooser.h"

#include <windows/PathText.h>

#include <cstdint>

namespace host::cli {

namespace {

/// Reads the plug-in's state from its start, each number from the lowest byte up.
class StateReader {
public:
    explicit StateReader(const State& state) : state(state) {}

    bool skip(std::uint64_t bytes)
    {
        intact = intact && bytes <= state.size() - position;
        position = intact ? position + bytes : state.size();
        return intact;
    }

    std::uint64_t number(unsigned bytes)
    {
        constexpr unsigned byteBits = 8;
        std::uint64_t value = 0;
        const std::size_t start = position;
        if (!skip(bytes))
            return 0;
        for (unsigned index = bytes; index-- > 0;)
            value = value << byteBits | std::to_integer<std::uint64_t>(state[start + index]);
        return value;
    }

    /// A count of UTF-16 units, and then the units.
    std::u16string text()
    {
        const std::uint64_t units = number(sizeof(std::uint32_t));
        std::u16string result;
        for (std::uint64_t unit = 0; intact && unit < units && state.size() - position >= sizeof(char16_t); ++unit)
            result += static_cast<char16_t>(number(sizeof(char16_t)));
        intact = intact && result.size() == units;
        return result;
    }

    bool isIntact() const noexcept { return intact; }

private:
    const State& state;
    std::size_t position = 0;
    bool intact = true;
};

} // namespace

ProgramChooser::ProgramChooser(const Effect& effect, const InstanceOptions& format) : chooser(effect, format) {}

State ProgramChooser::choose(int program)
{
    constexpr std::uint8_t controlChange = 0xB0;
    constexpr std::uint8_t programChange = 0xC0;
    constexpr std::uint8_t bankSelect = 0;
    constexpr std::uint8_t bankSelectFine = 32;
    constexpr unsigned dataBits = 7;
    constexpr unsigned dataMask = 0x7F;

    const auto byte = [&](unsigned shift) { return static_cast<std::uint8_t>(program >> shift * dataBits & dataMask); };
    chooser.midiIn().PostMIDIPacket({.length = 3, .data = {controlChange, bankSelect, byte(2)}});
    chooser.midiIn().PostMIDIPacket({.length = 3, .data = {controlChange, bankSelectFine, byte(1)}});
    chooser.midiIn().PostMIDIPacket({.length = 2, .data = {programChange, byte(0)}});
    renderer.deliver();

    // The plug-in reads the preset on its main thread, and the new values then need a block to arrive.
    chooser.idle();
    renderer.deliver();
    return chooser.saveState();
}

std::optional<ProgramChooser::Entry> ProgramChooser::currentEntryOf(const State& state)
{
    // The chunk's magic and version and the manager's state version; then the preset's tree, which begins with its own
    // size; the compare slot's section version, the slot chosen and the other slot's bytes, or all ones for none; and
    // then the current entry: whether it is a factory preset, its name and its file.
    constexpr std::uint32_t chunkMagic = 0x4B762443;
    constexpr std::uint32_t stateWithEntry = 2;
    constexpr std::uint32_t noSlotBytes = 0xFFFFFFFF;
    constexpr unsigned word = sizeof(std::uint32_t);

    StateReader reader(state);
    if (reader.number(word) != chunkMagic || !reader.skip(word) || reader.number(word) < stateWithEntry)
        return std::nullopt;
    const std::uint64_t treeSize = reader.number(sizeof(std::uint64_t));
    reader.skip(treeSize - sizeof(std::uint64_t));
    reader.skip(2 * word);
    if (const std::uint64_t slotBytes = reader.number(word); slotBytes != noSlotBytes)
        reader.skip(slotBytes);

    Entry entry;
    entry.isFactory = reader.number(1) != 0;
    entry.name = windows::fromWidePath(reader.text());
    entry.file = windows::fromWidePath(reader.text());
    if (!reader.isIntact() || entry.file.empty())
        return std::nullopt;
    return entry;
}

} // namespace host::cli
