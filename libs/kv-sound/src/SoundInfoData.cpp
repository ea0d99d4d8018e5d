/*
 * Fills a SoundInfoData and moves it to and from a stream by way of a SoundInfo record, which does
 * the actual reading and writing.
 */
#include <kv-sound/SoundInfoData.h>

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/SoundInfo.h>

#include <bit>

namespace KV::SOUND {

// Stops at the first empty name or at maxBankNames. The chain is built aside, so names may even be
// bankChain itself.
void SoundInfoData::setBankChain(const std::vector<std::string>& names)
{
    std::vector<std::string> chain;
    for (const std::string& bankName : names) {
        if (bankName.empty() || chain.size() == maxBankNames)
            break;
        chain.push_back(bankName);
    }
    bankChain = std::move(chain);
}

void SoundInfoData::setFlags(std::uint32_t flags)
{
    deviceTypeFlags = flags;
    // Bit n stands for kind n + 1 and the lowest set bit decides: flags 4 give kind 3, flags 6
    // give kind 2.
    deviceKind = (flags & kindFlags) != 0 ? std::countr_zero(flags) + 1 : 0;
}

void SoundInfoData::addType(const std::string& type)
{
    // A type that is there already keeps its subtypes.
    types.try_emplace(type);
}

void SoundInfoData::addType(const std::string& type, const std::string& subType)
{
    types[type].try_emplace(subType);
}

void SoundInfoData::addType(const std::string& type, const std::string& subType, const std::string& thirdLevel)
{
    types[type][subType].insert(thirdLevel);
}

Status SoundInfoData::read(GP::Stream& stream, ReadContext&)
{
    SoundInfo record;
    const Status status = record.read(stream);
    return status.isOk() ? record.toData(*this) : status;
}

Status SoundInfoData::write(GP::Stream& stream, WriteContext&)
{
    // Both versions are set before fromData builds the record from this object. The maximum is
    // raised but never lowered.
    libraryVersion = soundLibraryVersion();
    if (GP::VersionNumber::compare(maxLibraryVersion, libraryVersion) < 0)
        maxLibraryVersion = libraryVersion;

    SoundInfo record;
    record.fromData(*this);
    return record.write(stream);
}

} // namespace KV::SOUND
