#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace KV::GP {

/// One of the blocks that a container file may begin with, as it is stored. A plain value: any thread.
struct FileContainerMetadata {
    enum class Type : std::uint32_t { Description = 1, PartInformation = 2 };

    static constexpr std::size_t size = 256;

    static FileContainerMetadata partInformation(std::uint32_t value, std::uint32_t partCount);

    bool hasMarker() const;
    Type getType() const;

    /// The bytes between this block and the next.
    std::uint32_t getPayloadSize() const;

    std::uint32_t getPartInformationValue() const;
    std::uint32_t getPartCount() const;

    /// The field holds 33 UTF-16 units; a longer text is cut.
    std::string getDescription() const;
    void setDescription(const std::string& text);

    std::array<std::uint8_t, size> bytes{};
};

} // namespace KV::GP
