#pragma once

#include <kv-sound/ReadContext.h>
#include <kv-sound/Status.h>
#include <kv-sound/WriteContext.h>

#include <gp/Stream.h>
#include <gp/VersionNumber.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KV::SOUND {

/// The values of SoundInfoData::soundType that have a name.
enum SoundType : std::int32_t {
    samplerMulti = 5,
    samplerBank = 6,
    samplerInstrument = 7,
    samplerGroup = 8,
    samplerPreset = 9,
};

/// The description of a sound in the form that callers read and fill; SoundInfo is its stored form. A plain value, for
/// any thread.
struct SoundInfoData {
    /// Bits of `deviceTypeFlags`. Bits 2 and 3 are further kinds.
    static constexpr std::uint32_t instrumentFlag = 1;
    static constexpr std::uint32_t effectFlag = 2;
    static constexpr std::uint32_t kindFlags = 0xF;

    static constexpr std::size_t maxBankNames = 3;

    std::string name;
    std::string author;
    std::string vendor;
    std::string comment;
    std::vector<std::string> bankChain;
    std::set<std::string> otherAttributes; ///< Stored attributes that could not be decoded, kept as they are.
    std::map<std::string, std::map<std::string, std::set<std::string>>> types; ///< Type, sub-type, third level.
    std::set<std::string> modes;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> otherProperties; ///< Stored pairs whose key could not be decoded.
    std::uint32_t deviceTypeFlags = 0;
    std::int32_t soundType = 0;
    float tempo = 0.0f; ///< In beats per minute; keep `tempoTenths` in step.
    std::int32_t color = 0;
    std::uint64_t visibility = 0;
    GP::VersionNumber libraryVersion;    ///< Of the library that last wrote the data.
    GP::VersionNumber maxLibraryVersion; ///< Of the newest library that ever wrote it.
    std::string icon;
    std::uint32_t majorVersion = 1;
    std::uint32_t minorVersion = 0;
    std::uint32_t deviceKind = 0; ///< 1 to 4 for the lowest of the flag bits 0 to 3 that is set, else 0.
    std::int32_t numInputs = -1;  ///< -1: not given.
    std::int32_t numOutputs = -1;
    std::uint32_t tempoTenths = 0;
    std::uint32_t cpuUsage = 0;
    std::uint32_t memUsage = 0;
    std::uint32_t loadTime = 0;

    /// Takes at most three names, and stops before the first empty one.
    void setBankChain(const std::vector<std::string>& names);

    /// Sets `deviceTypeFlags` and derives `deviceKind`.
    void setFlags(std::uint32_t flags);

    /// Each adds the levels that are absent.
    void addType(const std::string& type);
    void addType(const std::string& type, const std::string& subType);
    void addType(const std::string& type, const std::string& subType, const std::string& thirdLevel);

    /// Leaves this object as it is on failure.
    Status read(GP::Stream& stream, ReadContext& context);

    /// Stamps the two library versions first.
    Status write(GP::Stream& stream, WriteContext& context);
};

} // namespace KV::SOUND
