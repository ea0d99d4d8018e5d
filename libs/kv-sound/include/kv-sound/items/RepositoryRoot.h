#pragma once

#include <kv-sound/ExternalReference.h>
#include <kv-sound/items/Authorization.h>

namespace KV::SOUND {

/// The root item of every repository. One thread at a time.
class RepositoryRoot : public ItemClass<RepositoryRoot, Authorization, ItemType::repositoryRoot> {
public:
    static constexpr std::string_view className = "RepositoryRoot";

    RepositoryRoot();
    /// The copy refers to no other repository or item.
    RepositoryRoot(const RepositoryRoot& other);

    void getProperties(PropertyList& list) const override;
    /// The type becomes 0 unless the list gives one.
    void setProperties(const PropertyList& list) override;

    /// (major << 20) | (minor << 12) | patch. A write stores the running library's version, whatever this holds.
    std::uint32_t kvsoundVersion;
    std::uint32_t repositoryMagic = 0;
    std::uint32_t repositoryVersion = 0; ///< Is not stored.
    std::uint32_t repositoryType = 1;
    Uuid referencedItemUuid;
    ExternalReference referencedRepository;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND
