#pragma once

#include <kv-sound/PropertyList.h>
#include <kv-sound/Status.h>

#include <gp/Stream.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KV::SOUND {

struct SoundInfoData;

/// The description of a sound as it is stored: a flat record, with the structured parts of SoundInfoData packed into
/// `attributes` and `properties`. A plain value, for any thread.
struct SoundInfo {
    static constexpr std::uint32_t storedVersion = 2;

    std::uint32_t majorVersion = 1;
    std::uint32_t minorVersion = 0;
    std::string soundName;
    std::string author;
    std::string vendor;
    std::string comment;
    std::string icon;
    std::int32_t numInputs = -1; ///< -1: not given.
    std::int32_t numOutputs = -1;
    std::uint32_t tempo = 0; ///< In tenths of a beat per minute.
    std::uint32_t cpuUsage = 0;
    std::uint32_t memUsage = 0;
    std::uint32_t loadTime = 0;
    std::uint32_t deviceKind = 0;
    std::vector<std::string> bankChain;
    std::set<std::string> attributes;
    std::map<std::string, std::string> attributeUserSet; ///< Every key is also in `attributes`.
    std::map<std::string, std::string> properties;

    void clear() { *this = {}; }

    /// Reads into a new record.
    Status read(GP::Stream& stream);
    Status write(GP::Stream& stream) const;

    /// Adds the attribute and sets its user-set text, or removes that if `value` is empty. Answers whether anything
    /// changed.
    bool setAttributeUserSet(const std::string& attribute, const std::string& value);

    /// Adds the pair unless the key is there already; an empty value removes the key. False for an empty key, or if
    /// there was nothing to remove.
    bool setProperty(const std::string& key, const std::string& value);

    void fromData(const SoundInfoData& data);

    /// Fails, with `data` untouched, if the record holds a version that cannot be represented.
    Status toData(SoundInfoData& data) const;

    void toProperties(PropertyList& list) const;

    /// A missing key leaves its field as it is.
    void fromProperties(const PropertyList& list);
};

} // namespace KV::SOUND
