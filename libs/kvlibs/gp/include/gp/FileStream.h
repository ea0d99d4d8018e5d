#pragma once

#include <gp/FileStorage.h>
#include <gp/Stream.h>

#include <memory>
#include <utility>

namespace KV::GP {

/// A stream with a file storage of its own, which starts closed. One thread at a time.
template <typename StreamType>
class FileStreamBase : public StreamType {
public:
    FileStreamBase() { this->setStorage(&fileStorage); }

    FileStorage& getFileStorage() noexcept { return fileStorage; }

    /// Binds the stream to another storage, such as an item of a container file, and owns it from now on.
    void replaceStorage(std::unique_ptr<IStorage> newStorage)
    {
        replacement = std::move(newStorage);
        this->setStorage(replacement.get());
    }

private:
    FileStorage fileStorage;
    std::unique_ptr<IStorage> replacement;
};

class FileStream : public FileStreamBase<Stream> {};

} // namespace KV::GP
