#include "registry/HiveFile.h"

#include "Descriptor.h"
#include "Failure.h"
#include "system/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace windows {
namespace {

/// Far more than the settings of the plug-in and its host take, and few enough keys and values to read the file at
/// every call: a hive is searched key by key and value by value.
constexpr std::size_t largestHiveFile = 64 << 10;

bool mayAccess(const fs::path& path, int mode)
{
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

} // namespace

HiveFile HiveFile::ofUser()
{
    constexpr std::string_view rootName = "HKEY_CURRENT_USER";
    if (const fs::path home = privateHome(); !home.empty())
        return {home / "registry/user.reg", rootName};
    const fs::path config = configFolder();
    return {config.empty() ? config : config / "tessaro/user.reg", rootName};
}

HiveFile HiveFile::ofMachine()
{
    const fs::path home = privateHome();
    return {home.empty() ? "/etc/tessaro/machine.reg" : home / "registry/machine.reg", "HKEY_LOCAL_MACHINE"};
}

HiveFile::HiveFile(const fs::path& location, std::string_view rootName) : rootName(rootName)
{
    // Replacing a link would cut it off from the file that the user keeps elsewhere.
    std::error_code error;
    file = fs::canonical(location, error);
    if (error)
        file = location;
}

bool HiveFile::isWritable() const
{
    if (file.empty() || (!mayAccess(file, W_OK) && errno != ENOENT))
        return false;
    fs::path folder = file.parent_path();
    while (folder.has_relative_path() && !mayAccess(folder, F_OK))
        folder = folder.parent_path();
    return mayAccess(folder, W_OK | X_OK);
}

LSTATUS HiveFile::load(ParsedHive& parsed) const
{
    const Descriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::string text;
    if (source ? !readAll(source.get(), text, largestHiveFile) : errno != ENOENT)
        return errorFromErrno(errno);
    parsed = parseHive(text, rootName);
    return ERROR_SUCCESS;
}

LSTATUS HiveFile::modify(const std::function<LSTATUS(Hive&)>& change) const
{
    if (!isWritable())
        return ERROR_ACCESS_DENIED;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    const Descriptor lock(open(beside(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock || !lockDescriptor(lock.get(), LOCK_EX))
        return errorFromErrno(errno);

    ParsedHive parsed;
    LSTATUS status = load(parsed);
    if (status == ERROR_SUCCESS)
        status = change(parsed.hive);
    if (status == ERROR_SUCCESS && parsed.damaged)
        status = keepAside();
    if (status == ERROR_SUCCESS)
        status = replaceWith(formatHive(parsed.hive, rootName));
    // Closing would not do: a child that another thread has forked meanwhile shares the lock.
    lockDescriptor(lock.get(), LOCK_UN);
    return status;
}

LSTATUS HiveFile::keepAside() const
{
    for (int number = 1;; ++number) {
        std::error_code error;
        if (fs::copy_file(file, beside(".damaged-" + std::to_string(number)), error))
            return ERROR_SUCCESS;
        if (error != std::errc::file_exists)
            return errorFromErrno(error.value());
    }
}

LSTATUS HiveFile::replaceWith(std::string_view text) const
{
    const fs::path draft = beside(".new");
    unlink(draft.c_str());
    const Descriptor target(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (struct stat old{}; target && stat(file.c_str(), &old) == 0)
        fchmod(target.get(), old.st_mode & ACCESSPERMS);
    if (target && writeAll(target.get(), text) && fdatasync(target.get()) == 0 &&
        rename(draft.c_str(), file.c_str()) == 0)
        return ERROR_SUCCESS;
    const LSTATUS status = errorFromErrno(errno);
    unlink(draft.c_str());
    return status;
}

} // namespace windows
