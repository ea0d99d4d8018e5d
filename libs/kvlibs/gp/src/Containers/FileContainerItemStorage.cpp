#include <gp/FileContainerItemStorage.h>

#include <gp/FileContainerStorage.h>

namespace KV::GP {

bool FileContainerItemStorage::open(const boost::filesystem::path& path, const std::string& subPath,
                                    StorageMode newMode, LockMode lockMode)
{
    close();
    auto container = std::make_unique<FileContainerStorage>();
    container->setLockMode(lockMode);
    if (!container->open(path, subPath, newMode) || !container->getChild())
        return false;

    const FileContainerParser* deepest = container->getChild();
    while (deepest->getChild())
        deepest = deepest->getChild();
    const FileContainerLocation location = deepest->getItemInfo().location;
    container->setPosition(static_cast<std::int64_t>(location.offset), SeekOrigin::Begin);
    return location.length != 0 && container->isUsable() &&
           RangeLimitingStorage::open(location.offset, location.length, std::move(container));
}

} // namespace KV::GP
