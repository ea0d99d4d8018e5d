/*
 * Heads a repository with the version of the sound library, a magic number, a type and an optional
 * link to an item in another repository. The library version is packed into one word, which
 * `getProperties` takes apart again with the same shifts.
 */
#include <kv-sound/items/RepositoryRoot.h>

#include <kv-sound/Init_SOUND.h>

#include <fmt/format.h>

namespace KV::SOUND {

namespace {

constexpr int majorShift = 20;
constexpr int minorShift = 12;

std::uint32_t packedLibraryVersion()
{
    const GP::VersionNumber& version = soundLibraryVersion();
    // The patch has the low 12 bits, the minor version the next 8 and the major version those
    // above: 1.2.3 gives 0x102003. A minor version above 255 or a patch above 4095 would run into
    // its neighbour.
    return version.major << majorShift | version.minor << minorShift | version.patch;
}

} // namespace

RepositoryRoot::RepositoryRoot() : kvsoundVersion(packedLibraryVersion()) {}

RepositoryRoot::RepositoryRoot(const RepositoryRoot& other)
    : ItemClass(other),
      kvsoundVersion(other.kvsoundVersion),
      repositoryMagic(other.repositoryMagic),
      repositoryVersion(other.repositoryVersion),
      repositoryType(other.repositoryType)
{
}

void RepositoryRoot::getProperties(PropertyList& list) const
{
    list.add("kvsound-major-version", kvsoundVersion >> majorShift & 0xFF);
    list.add("kvsound-minor-version", kvsoundVersion >> minorShift & 0xFF);
    list.add("kvsound-patch-version", kvsoundVersion & 0xFFF);
    list.add("repository-magic", repositoryMagic);
    list.add("repository-version", repositoryVersion);
    list.add("repository-type", repositoryType);
    list.add("referenced-repository", referencedRepository.toText());
    // A nil id means that no item is referenced, and is left out. Otherwise the parts are listed
    // as decimal numbers with spaces between them.
    if (const Uuid& id = referencedItemUuid; !id.isNil()) {
        list.add("referenced-item-uuid",
                 fmt::format("{} {} {} {}", id.data1, id.data2, id.data3, fmt::join(id.data4, " ")));
    }
}

void RepositoryRoot::setProperties(const PropertyList& list)
{
    findUIntProperty(list, "repository-magic", repositoryMagic);
    findUIntProperty(list, "repository-version", repositoryVersion);
    // The type starts from zero and not from its old value, unlike the two fields before it.
    repositoryType = 0;
    findUIntProperty(list, "repository-type", repositoryType);
}

Status RepositoryRoot::writeFields(GP::Stream& stream, WriteContext&)
{
    // The running library's version is written, not the one that was read from the file.
    stream.writeUInt32(packedLibraryVersion());
    stream.writeUInt32(repositoryMagic);
    stream.writeUInt32(repositoryType);
    if (!referencedRepository.write(stream))
        return Status::notSupported;
    referencedItemUuid.write(stream);
    return Status::ok;
}

Status RepositoryRoot::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    kvsoundVersion = stream.readUInt32();
    repositoryMagic = stream.readUInt32();
    repositoryType = stream.readUInt32();
    // The id follows the reference directly, so it can be found only if the reference was read in
    // full.
    if (!referencedRepository.read(stream))
        return Status::notSupported;
    referencedItemUuid.read(stream);
    return Status::ok;
}

} // namespace KV::SOUND
