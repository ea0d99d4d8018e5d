/*
 * Maps the properties of a SoundInfoData to a record's key and value texts and back. A key behind
 * the special-key marker is looked up in one table, which pairs each word with an encoder and a
 * decoder; other keys are plain properties. decodeProperties first derives flags and tempo from
 * the plain fields, then lets the special properties refine them where they agree. Keys that
 * cannot be decoded go to otherProperties and are written back as they are.
 */
#include "AttributeCursor.h"
#include "SoundInfoEncoding.h"

#include <kv-sound/VersionField.h>

#include <gp/TextUtilities.h>

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace KV::SOUND {

namespace {

using Data = SoundInfoData;

constexpr float beatsPerTenth = 0.1f;
constexpr float tenthsPerBeat = 10.0f;
constexpr float tenthsTolerance = 0.75f;

/// Ties go to even. Nothing for a NaN or a value out of range.
std::optional<std::uint32_t> roundTenths(float tenths)
{
    const float rounded = std::nearbyint(tenths);
    // The upper bound is 2^32, the first value that no longer fits, so the cast is defined for all
    // that passes. A value of -0.4 rounds to minus zero and gives 0.
    return rounded >= 0.0f && rounded < 0x1p32f ? std::optional(static_cast<std::uint32_t>(rounded)) : std::nullopt;
}

std::optional<std::uint32_t> parseBits(const std::string& text)
{
    std::int32_t value = 0;
    // The parser fills a signed number; the cast keeps its 32 bits as they are, whether they hold
    // flags or a float.
    return GP::parseHex(text, value) >= 0 ? std::optional(static_cast<std::uint32_t>(value)) : std::nullopt;
}

template <class T>
T parseDecimal(const std::string& text, T fallback)
{
    T value{};
    return boost::conversion::try_lexical_convert(text, value) ? value : fallback;
}

/// The flag word counts only if it explains the stored kind; otherwise a writer that knew no flags has changed that.
void decodeFlags(const SoundInfo& record, Data& data, const std::string& text)
{
    const auto flags = parseBits(text);
    if (!flags)
        return;
    const std::uint32_t kind = record.deviceKind;
    const std::uint32_t kindFlags = *flags & Data::kindFlags;
    constexpr std::uint32_t lastKind = 4;
    // Kind n needs bit n - 1: kind 2 accepts kind flags of 3 but refuses 1, and kind 0 needs them
    // all clear. The limit also keeps the shift within the word.
    if (kind == 0 ? kindFlags == 0 : kind <= lastKind && (kindFlags >> (kind - 1) & 1) != 0) {
        data.deviceTypeFlags = *flags;
        data.deviceKind = kind;
    }
}

/// Likewise, the exact tempo counts only if it agrees with the stored tenths.
void decodeTempo(const SoundInfo&, Data& data, const std::string& text)
{
    const auto bits = parseBits(text);
    if (!bits)
        return;
    const auto tempo = std::bit_cast<float>(*bits);
    const float tenths = tempo * tenthsPerBeat;
    const auto rounded = roundTenths(tenths);
    // With 1200 stored, a tempo of 120.04 comes to 1200.4 and is taken, while 120.1 is a whole
    // tenth off and is ignored. Rounding alone can put the two half a tenth apart, so the
    // tolerance must stay above 0.5.
    if (rounded && std::abs(tenths - static_cast<float>(data.tempoTenths)) < tenthsTolerance) {
        data.tempo = tempo;
        data.tempoTenths = *rounded;
    }
}

// The decoders share one signature so that they fit one table; only decodeFlags makes use of the
// record.
struct SpecialProperty {
    std::string_view word;
    std::string (*encode)(const Data&);
    void (*decode)(const SoundInfo&, Data&, const std::string&);
};

// Text that does not convert as a whole leaves the member as it was.
template <auto member>
constexpr SpecialProperty decimal(std::string_view word)
{
    return {
        word, [](const Data& data) { return std::to_string(data.*member); },
        [](const SoundInfo&, Data& data, const std::string& text) { data.*member = parseDecimal(text, data.*member); }};
}

template <auto member>
constexpr SpecialProperty version(std::string_view word)
{
    return {word, [](const Data& data) { return versionText(data.*member); },
            [](const SoundInfo&, Data& data, const std::string& text) {
                data.*member = parseVersionText(GP::asciiOnly(text));
            }};
}

std::string encodeFlags(const Data& data)
{
    return fmt::format("{:X}", data.deviceTypeFlags);
}

std::string encodeTempo(const Data& data)
{
    // The float's bits bring back the exact value, which tenths cannot. A tempo of 120 is written
    // as 42F00000.
    return fmt::format("{:X}", std::bit_cast<std::uint32_t>(data.tempo));
}

// The words are part of the stored form. If one is renamed, the key in existing records is no
// longer found and ends up in otherProperties.
constexpr SpecialProperty specialProperties[] = {
    {"devicetypeflags", encodeFlags, decodeFlags}, decimal<&Data::soundType>("soundtype"),
    {"tempo", encodeTempo, decodeTempo},           decimal<&Data::color>("color"),
    decimal<&Data::visibility>("visib"),           version<&Data::libraryVersion>("verl"),
    version<&Data::maxLibraryVersion>("verm"),
};

/// The cursor stands after the special-key marker. False when the key is none of the special words.
bool decodeSpecialProperty(const SoundInfo& record, Data& data, AttributeCursor& cursor, const std::string& value)
{
    std::string word;
    if (!cursor.readToken(word))
        return false;
    const SpecialProperty* const property = std::ranges::find(specialProperties, word, &SpecialProperty::word);
    if (property == std::end(specialProperties))
        return false;
    // The key counts as decoded even if the decoder rejects the value, so a rejected value is not
    // kept in otherProperties.
    property->decode(record, data, value);
    return true;
}

bool decodeProperty(const SoundInfo& record, Data& data, const std::string& key, const std::string& value)
{
    AttributeCursor cursor(key);
    if (cursor.skip(specialKeyMarker))
        return decodeSpecialProperty(record, data, cursor, value);
    std::string token;
    if (!cursor.readToken(token))
        return false;
    // If two keys yield the same token, the first one met wins.
    data.properties.try_emplace(token, value);
    return true;
}

} // namespace

// An entry that exists already is not overwritten, so on a clash plain properties win over
// otherProperties, and both win over the special ones.
void encodeProperties(const SoundInfoData& data, SoundInfo& record)
{
    for (const auto& [key, value] : data.properties)
        record.properties.try_emplace(escapeAttribute(key, ""), value);
    record.properties.insert(data.otherProperties.begin(), data.otherProperties.end());
    for (const SpecialProperty& property : specialProperties)
        record.properties.try_emplace(std::string(specialKeyMarker).append(property.word), property.encode(data));
}

void decodeProperties(const SoundInfo& record, SoundInfoData& data)
{
    data.setFlags(record.deviceKind);
    // These values must stand before the loop, because decodeTempo compares the exact tempo with
    // the tenths.
    const auto tenths = static_cast<float>(data.tempoTenths);
    data.tempo = tenths * beatsPerTenth;
    // The way through float rounds large numbers: 16777217 becomes 16777216. 4294967295 turns into
    // 2^32, which is out of range, and so stays as it was.
    data.tempoTenths = roundTenths(tenths).value_or(data.tempoTenths);

    for (const auto& [key, value] : record.properties) {
        if (!decodeProperty(record, data, key, value))
            data.otherProperties.try_emplace(key, value);
    }
}

} // namespace KV::SOUND
