#pragma once

#include <kv-sound/ItemFactory.h>

namespace KV::SOUND {

/// The factory that knows every item class of the container. Has no state, so any thread may call it.
class RepositoryFactory : public ItemFactory {
public:
    static RepositoryFactory* instance();

    std::unique_ptr<Item> createItem(std::uint32_t typeId, std::uint32_t domainId) override;

    /// Wraps the most-derived class of the chain that it knows.
    std::unique_ptr<Item> createGenericItem(const FrameHeaders& headers) override;
};

} // namespace KV::SOUND
