#pragma once

#include <gp/FileStorage.h>
#include <gp/RangeLimitingStorage.h>

#include <string>

namespace KV::GP {

/// One item of a container file, which reads like a file of its own. One thread at a time.
class FileContainerItemStorage final : public RangeLimitingStorage {
public:
    /// The sub-path is "<name" or "<<id>". An empty item does not open.
    bool open(const boost::filesystem::path& path, const std::string& subPath, StorageMode newMode,
              LockMode lockMode = LockMode::None);
};

} // namespace KV::GP
