/*
 * Stores a sound record as a fixed sequence of numbers, texts and counted lists, and converts it
 * to and from SoundInfoData. read and write must visit the fields in the same order and share two
 * tables of member pointers for part of it. The conversions copy the fields common to both forms,
 * rename a few, and leave attributes and properties to separate encoding functions. Exceptions
 * during read and toData become a status.
 */
#include <kv-sound/SoundInfo.h>

#include "SoundInfoEncoding.h"
#include "Streams.h"

#include <gp/Diagnostics.h>

#include <fmt/core.h>

#include <utility>

namespace KV::SOUND {

namespace {

/// A record of this bank that gives no device kind is an instrument.
constexpr std::string_view instrumentBank = "TZ2";
constexpr std::uint32_t instrumentKind = 1;

/// Both in stored order.
constexpr std::string SoundInfo::*textFields[] = {&SoundInfo::soundName, &SoundInfo::author, &SoundInfo::vendor,
                                                  &SoundInfo::comment, &SoundInfo::icon};
constexpr std::uint32_t SoundInfo::*figureFields[] = {&SoundInfo::tempo, &SoundInfo::cpuUsage, &SoundInfo::memUsage,
                                                      &SoundInfo::loadTime, &SoundInfo::deviceKind};

/// Copies the fields that the two forms have under the same name.
template <class From, class To>
void copyCommonFields(const From& from, To& to)
{
    to.author = from.author;
    to.vendor = from.vendor;
    to.comment = from.comment;
    to.icon = from.icon;
    to.bankChain = from.bankChain;
    to.numInputs = from.numInputs;
    to.numOutputs = from.numOutputs;
    to.cpuUsage = from.cpuUsage;
    to.memUsage = from.memUsage;
    to.loadTime = from.loadTime;
    to.deviceKind = from.deviceKind;
}

// A template because the bank chain is a vector and the attributes are a set.
template <class Texts>
void writeTexts(GP::Stream& stream, const Texts& texts)
{
    writeCount(stream, texts.size());
    for (const std::string& text : texts)
        stream.writeUTF16String(text);
}

void writePairs(GP::Stream& stream, const std::map<std::string, std::string>& pairs)
{
    writeCount(stream, pairs.size());
    for (const auto& [key, value] : pairs) {
        stream.writeUTF16String(key);
        stream.writeUTF16String(value);
    }
}

void readPairs(GP::Stream& stream, SoundInfo& record, bool (SoundInfo::*set)(const std::string&, const std::string&))
{
    // The smallest possible pair is two empty texts, which is the entry size passed along with the
    // count.
    for (std::uint32_t left = readCount(stream, 2 * emptyTextSize); left > 0; --left) {
        // Read in a statement of its own, as C++ does not fix the order of arguments and the value
        // could otherwise be read before the key.
        const std::string key = readText(stream);
        (record.*set)(key, readText(stream));
    }
}

/// Only the start of the first list is kept.
void readBankLists(GP::Stream& stream, std::vector<std::string>& chain)
{
    // Further lists, and names beyond maxBankNames, are still read and then dropped, because the
    // attributes follow directly after them in the stream.
    const std::uint32_t lists = readCount(stream, sizeof(std::uint32_t));
    for (std::uint32_t list = 0; list < lists; ++list) {
        for (std::uint32_t left = readCount(stream, emptyTextSize); left > 0; --left) {
            std::string name = readText(stream);
            if (list == 0 && chain.size() < SoundInfoData::maxBankNames)
                chain.push_back(std::move(name));
        }
    }
}

void readFields(GP::Stream& stream, SoundInfo& record)
{
    record.majorVersion = stream.readUInt32();
    record.minorVersion = stream.readUInt32();
    // write goes through the same table, so a new entry changes the stored form on both sides at
    // once.
    for (const auto field : textFields)
        record.*field = readText(stream);
    // The signed counts are stored by bit pattern: -1 is written as 0xFFFFFFFF and comes back as
    // -1.
    record.numInputs = static_cast<std::int32_t>(stream.readUInt32());
    record.numOutputs = static_cast<std::int32_t>(stream.readUInt32());
    for (const auto field : figureFields)
        record.*field = stream.readUInt32();

    readBankLists(stream, record.bankChain);
    // Has to wait until the bank names are read, although the kind itself came earlier. A stored
    // kind other than 0 is kept.
    if (record.deviceKind == 0 && !record.bankChain.empty() && record.bankChain.front() == instrumentBank)
        record.deviceKind = instrumentKind;

    // Empty names are dropped, and repeated ones merge in the set.
    for (std::uint32_t left = readCount(stream, emptyTextSize); left > 0; --left) {
        if (std::string attribute = readText(stream); !attribute.empty())
            record.attributes.insert(std::move(attribute));
    }
    // The setter also adds the attribute itself, so a pair whose attribute was missing from the
    // list above still ends up consistent. Pairs with an empty key are ignored.
    readPairs(stream, record, &SoundInfo::setAttributeUserSet);
    readPairs(stream, record, &SoundInfo::setProperty);
}

Status reportDamage(const std::exception& error)
{
    constexpr const char* channel = "KVS";
    // Tested first so that the message is not put together when nobody traces. The status is the
    // same either way.
    if (GP::isTraceEnabled(channel))
        GP::trace(channel, fmt::format("exception in SoundInfo::read ({})", error.what()));
    return Status::readFailed;
}

} // namespace

Status SoundInfo::read(GP::Stream& stream)
{
    try {
        if (stream.readUInt32() != storedVersion)
            return Status::unsupportedVersion;
        // Fills the record directly, so after a failure it holds whatever was read up to then. The
        // lists are added to and not replaced, so the record should start out empty.
        readFields(stream, *this);
        return Status::ok;
    } catch (const std::exception& error) {
        return reportDamage(error);
    }
}

Status SoundInfo::write(GP::Stream& stream) const
{
    stream.writeUInt32(storedVersion);
    stream.writeUInt32(majorVersion);
    stream.writeUInt32(minorVersion);
    for (const auto field : textFields)
        stream.writeUTF16String(this->*field);
    stream.writeUInt32(static_cast<std::uint32_t>(numInputs));
    stream.writeUInt32(static_cast<std::uint32_t>(numOutputs));
    for (const auto field : figureFields)
        stream.writeUInt32(this->*field);

    // readBankLists keeps nothing beyond the first list, so the whole chain goes into a single
    // one.
    constexpr std::uint32_t bankLists = 1;
    stream.writeUInt32(bankLists);
    writeTexts(stream, bankChain);
    writeTexts(stream, attributes);
    writePairs(stream, attributeUserSet);
    writePairs(stream, properties);
    return Status::ok;
}

// Returns whether anything changed. A new attribute with an empty value gives true because it was
// added; repeating a pair that is already there gives false.
bool SoundInfo::setAttributeUserSet(const std::string& attribute, const std::string& value)
{
    if (attribute.empty())
        return false;
    const bool added = attributes.insert(attribute).second;
    // An empty value removes the pair but leaves the attribute in the set.
    if (value.empty())
        return attributeUserSet.erase(attribute) > 0 || added;
    // The index operator creates an empty text for a missing key, and the value is not empty here,
    // so a new pair counts as a change.
    return std::exchange(attributeUserSet[attribute], value) != value || added;
}

bool SoundInfo::setProperty(const std::string& key, const std::string& value)
{
    if (key.empty())
        return false;
    if (value.empty())
        return properties.erase(key) > 0;
    properties.try_emplace(key, value);
    return true;
}

void SoundInfo::fromData(const SoundInfoData& data)
{
    // The encoding steps below fill in the attributes and properties, so entries from an earlier
    // use must be gone first.
    clear();
    copyCommonFields(data, *this);
    soundName = data.name;
    majorVersion = data.majorVersion;
    minorVersion = data.minorVersion;
    tempo = data.tempoTenths;
    encodeAttributes(data, *this);
    encodeProperties(data, *this);
}

Status SoundInfo::toData(SoundInfoData& data) const
{
    try {
        // Decoded into a local object and moved out at the end, so the caller's data stays
        // unchanged if a decoding step throws.
        SoundInfoData decoded;
        copyCommonFields(*this, decoded);
        decoded.name = soundName;
        decoded.tempoTenths = tempo;
        // In this order, a sampler kind among the attributes overrides the sound type among the properties.
        decodeProperties(*this, decoded);
        decodeAttributes(*this, decoded);
        data = std::move(decoded);
        return Status::ok;
    } catch (const std::exception& error) {
        return reportDamage(error);
    }
}

} // namespace KV::SOUND
