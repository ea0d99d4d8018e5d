// A SoundInfo as a list of named texts.

#include <kv-sound/SoundInfo.h>

#include <kv-sound/SoundInfoData.h>

#include <fmt/core.h>

namespace KV::SOUND {

namespace {

// Pairs a list key with a member of SoundInfo. toProperties and fromProperties run over the same
// tables, so they cannot disagree on a key.
template <class T>
struct Field {
    std::string_view key;
    T SoundInfo::*member;
};

constexpr Field<std::uint32_t> versionFields[] = {
    {"sound-info-major-version", &SoundInfo::majorVersion},
    {"sound-info-minor-version", &SoundInfo::minorVersion},
};

constexpr Field<std::string> textFields[] = {
    {"sound-info-sound-name", &SoundInfo::soundName},
    {"sound-info-author", &SoundInfo::author},
    {"sound-info-vendor", &SoundInfo::vendor},
    {"sound-info-comment", &SoundInfo::comment},
    {"sound-info-icon", &SoundInfo::icon},
};

constexpr Field<std::uint32_t> figureFields[] = {
    {"sound-info-tempo", &SoundInfo::tempo},
    {"sound-info-cpu-usage", &SoundInfo::cpuUsage},
    {"sound-info-mem-usage", &SoundInfo::memUsage},
    {"sound-info-load-time", &SoundInfo::loadTime},
};

constexpr Field<std::int32_t> channelFields[] = {
    {"sound-info-num-inputs", &SoundInfo::numInputs},
    {"sound-info-num-outputs", &SoundInfo::numOutputs},
};

// The numbered keys count from 1.

std::string bankKey(std::size_t number)
{
    // Only the item number varies, the path number stays 1.
    return fmt::format("sound-info-bank-path-1-item-{}", number);
}

std::string attributeKey(std::size_t number)
{
    return fmt::format("sound-info-attribute-{}", number);
}

std::string userSetKey(std::size_t number)
{
    return fmt::format("sound-info-attribute-user-set-{}", number);
}

std::string propertyKey(std::size_t number, std::string_view half)
{
    return fmt::format("sound-info-property-{}-{}", number, half);
}

// Numbers each group from 1 without gaps. takeNumbered relies on that, as it stops at the first
// number it does not find.
void addNumbered(const SoundInfo& record, PropertyList& list)
{
    std::size_t number = 0;
    for (const std::string& name : record.bankChain)
        list.add(bankKey(++number), name);

    number = 0;
    for (const std::string& attribute : record.attributes) {
        list.add(attributeKey(++number), attribute);
        // The user-set entry shares its attribute's number, so these keys may have gaps: if only
        // the second of three attributes has one, only "sound-info-attribute-user-set-2" is added.
        if (const auto userSet = record.attributeUserSet.find(attribute); userSet != record.attributeUserSet.end())
            list.add(userSetKey(number), userSet->second);
    }

    number = 0;
    for (const auto& [key, value] : record.properties) {
        list.add(propertyKey(++number, "key"), key);
        list.add(propertyKey(number, "value"), value);
    }
}

void takeNumbered(const PropertyList& list, SoundInfo& record)
{
    // The list's bank path replaces the record's: appended, an item's own properties would double its path.
    std::vector<std::string> chain;
    std::string text;
    // The limit is tested before the lookup, so items beyond maxBankNames are ignored.
    while (chain.size() < SoundInfoData::maxBankNames && findTextProperty(list, bankKey(chain.size() + 1), text))
        chain.push_back(text);
    // A list without a bank path leaves the record's chain alone.
    if (!chain.empty())
        record.bankChain = std::move(chain);

    std::string value;
    // Only a missing attribute key ends the loop. The user-set key is optional, and an empty
    // attribute without one is passed over while the count goes on.
    for (std::size_t number = 1; findTextProperty(list, attributeKey(number), text); ++number) {
        if (findTextProperty(list, userSetKey(number), value))
            record.setAttributeUserSet(text, value);
        else if (!text.empty())
            record.attributes.insert(text);
    }

    // A pair needs both halves: a key without its value ends the loop, and later pairs are not
    // read.
    for (std::size_t number = 1; findTextProperty(list, propertyKey(number, "key"), text) &&
                                 findTextProperty(list, propertyKey(number, "value"), value);
         ++number)
        record.setProperty(text, value);
}

} // namespace

void SoundInfo::toProperties(PropertyList& list) const
{
    // This entry only goes out; fromProperties does not read it back.
    list.add("sound-info-sound-info-version", storedVersion);
    for (const auto& [key, member] : versionFields)
        list.add(key, this->*member);
    for (const auto& [key, member] : textFields)
        list.add(key, this->*member);
    for (const auto& [key, member] : figureFields)
        list.add(key, this->*member);
    // A count of -1 becomes an empty text. Other negative counts pass through unsigned, so -2 is
    // written as 4294967294.
    for (const auto& [key, member] : channelFields)
        list.add(key, this->*member == -1 ? "" : std::to_string(static_cast<std::uint32_t>(this->*member)));
    addNumbered(*this, list);
}

void SoundInfo::fromProperties(const PropertyList& list)
{
    for (const auto& [key, member] : versionFields)
        findUIntProperty(list, key, this->*member);
    for (const auto& [key, member] : textFields)
        findTextProperty(list, key, this->*member);
    for (const auto& [key, member] : figureFields)
        findUIntProperty(list, key, this->*member);
    for (const auto& [key, member] : channelFields) {
        // Starts from the present count, so the member comes out unchanged if the lookup writes
        // nothing: -1 goes in as 4294967295, and the cast back gives -1 again.
        auto count = static_cast<std::uint32_t>(this->*member);
        findUIntProperty(list, key, count);
        this->*member = static_cast<std::int32_t>(count);
    }
    takeNumbered(list, *this);
}

} // namespace KV::SOUND
