#include <gp/ReplaceFile.h>

#include <gp/FileStorage.h>
#include <gp/Uuid.h>

#include <boost/filesystem/operations.hpp>

namespace KV::GP {

namespace {

namespace fs = boost::filesystem;

bool writeFile(const fs::path& file, std::span<const std::uint8_t> bytes)
{
    FileStorage storage;
    if (!storage.open(file, StorageMode::Write))
        return false;
    const bool written = storage.write(bytes.data(), bytes.size()) == bytes.size();
    // Or the rename might reach the disk before the bytes do.
    storage.commit();
    return storage.close() && written;
}

} // namespace

bool replaceFile(const fs::path& file, std::span<const std::uint8_t> bytes)
{
    // A rename would also replace what writing in place leaves alone: a link, a device, a write-protected file.
    boost::system::error_code error;
    const fs::file_status old = fs::status(file, error);
    const bool exists = fs::exists(old);
    if (exists && (!fs::is_regular_file(old) || (old.permissions() & fs::owner_write) == 0))
        return false;
    const fs::path target = exists ? fs::canonical(file, error) : file;
    if (target.empty())
        return false;

    const fs::path temporary = target.parent_path() / (uuidToString(kv::commons::fastRandomUuid()) + ".tmp");
    if (writeFile(temporary, bytes)) {
        if (exists)
            fs::permissions(temporary, old.permissions(), error);
        fs::rename(temporary, target, error);
        if (!error)
            return true;
    }
    fs::remove(temporary, error);
    return false;
}

} // namespace KV::GP
