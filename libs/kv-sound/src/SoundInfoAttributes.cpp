/*
 * Flattens the types, modes and sampler kind of a SoundInfoData into a record's attribute strings
 * and rebuilds them from there. Encoding asks the taxonomy, for the record's device kind, whether
 * a name may stand bare or needs a marker. Decoding tries the markers first, then looks a bare
 * word up as type, subtype, mode and sampler word, in that order. An attribute that does not parse
 * goes to otherAttributes, which encoding writes back unchanged.
 */
#include "AttributeCursor.h"
#include "SoundInfoEncoding.h"

#include <kv-sound/SoundInfoTaxonomy.h>

namespace KV::SOUND {

namespace {

constexpr std::string_view samplerPrefix = "Vellari";

/// In the order in which an attribute is searched for them.
constexpr std::pair<SoundType, std::string_view> samplerWords[] = {
    {samplerMulti, "Multi"}, {samplerBank, "Bank"},     {samplerInstrument, "Instrument"},
    {samplerGroup, "Group"}, {samplerPreset, "Preset"},
};

bool parseSamplerKind(std::string_view token, std::int32_t& soundType)
{
    if (!token.starts_with(samplerPrefix))
        return false;
    // The word may stand anywhere after the prefix, and the table's order settles a tie:
    // "VellariPresetBank" gives samplerBank. Without a match soundType keeps its value.
    for (const auto& [kind, word] : samplerWords) {
        if (token.find(word, samplerPrefix.size()) != std::string_view::npos) {
            soundType = kind;
            return true;
        }
    }
    return false;
}

void encodeTypes(const SoundInfoData& data, SoundInfo& record)
{
    for (const auto& [type, subTypes] : data.types) {
        const bool knownType = isSoundInfoType(record.deviceKind, type);
        const std::string typePath = escapeAttribute(type, typePathMarker);
        record.attributes.insert(knownType ? type : typePath);

        for (const auto& [subType, thirdLevels] : subTypes) {
            const std::string subTypePath = typePath + escapeAttribute(subType, typePathMarker);
            record.attributes.insert(knownType && isSoundInfoSubType(record.deviceKind, subType) ? subType
                                                                                                 : subTypePath);
            // A third level is stored as a full path even below known names, since a bare word is
            // looked up only as a type, subtype or mode.
            for (const std::string& thirdLevel : thirdLevels)
                record.attributes.insert(subTypePath + escapeAttribute(thirdLevel, typePathMarker));
        }
    }
}

// Reads up to three levels after the leading marker. A true from readToken ends the path; after a
// false the token is still used, and another marker has to follow or the attribute counts as
// undecoded.
bool decodeTypePath(SoundInfoData& data, AttributeCursor& cursor)
{
    std::string type;
    if (cursor.readToken(type)) {
        data.addType(type);
        return true;
    }
    if (!cursor.skip(typePathMarker))
        return false;

    std::string subType;
    if (cursor.readToken(subType)) {
        data.addType(type, subType);
        return true;
    }
    if (!cursor.skip(typePathMarker))
        return false;

    std::string thirdLevel;
    cursor.readToken(thirdLevel);
    // The third level counts only if its type and subtype have been entered already. Otherwise it
    // is dropped, and the attribute still counts as decoded.
    if (const auto found = data.types.find(type); found != data.types.end() && found->second.contains(subType))
        data.addType(type, subType, thirdLevel);
    return true;
}

/// A word that means nothing for the kind is dropped.
void decodePlainAttribute(std::uint32_t kind, SoundInfoData& data, const std::string& word)
{
    std::string parent;
    if (isSoundInfoType(kind, word))
        data.addType(word);
    else if (isSoundInfoSubType(kind, word) && findSoundInfoParentType(kind, word, parent))
        data.addType(parent, word);
    else if (isSoundInfoMode(kind, word))
        data.modes.insert(word);
    else
        parseSamplerKind(word, data.soundType);
}

bool decodeAttribute(std::uint32_t kind, SoundInfoData& data, const std::string& attribute)
{
    AttributeCursor cursor(attribute);
    if (cursor.skip(typePathMarker))
        return decodeTypePath(data, cursor);

    const bool isMode = cursor.skip(modeMarker);
    std::string token;
    if (!cursor.readToken(token))
        return false;
    // A word behind the mode marker is taken without a lookup, so a mode outside the taxonomy
    // survives.
    if (isMode)
        data.modes.insert(token);
    else
        decodePlainAttribute(kind, data, token);
    return true;
}

} // namespace

void encodeAttributes(const SoundInfoData& data, SoundInfo& record)
{
    encodeTypes(data, record);
    for (const std::string& mode : data.modes)
        record.attributes.insert(isSoundInfoMode(record.deviceKind, mode) ? mode : escapeAttribute(mode, modeMarker));
    record.attributes.insert(data.otherAttributes.begin(), data.otherAttributes.end());
    for (const auto& [kind, word] : samplerWords) {
        if (kind == data.soundType)
            record.attributes.insert(std::string(samplerPrefix).append(word));
    }
}

void decodeAttributes(const SoundInfo& record, SoundInfoData& data)
{
    // Kind 0 selects no taxonomy, so bare types and modes would be dropped; a multi is therefore
    // decoded with the instrument flag. Only the lookups use this kind, the record keeps its own.
    const bool multiWithoutKind = record.deviceKind == 0 && record.attributes.contains("VellariMulti");
    const std::uint32_t kind = multiWithoutKind ? SoundInfoData::instrumentFlag : record.deviceKind;
    for (const std::string& attribute : record.attributes) {
        if (!decodeAttribute(kind, data, attribute))
            data.otherAttributes.insert(attribute);
    }
}

} // namespace KV::SOUND
