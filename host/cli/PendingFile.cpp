#include "PendingFile.h"

#include "Quoting.h"

#include <host/Error.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace host::cli {

namespace fs = std::filesystem;

namespace {

mode_t modeOfNewFiles()
{
    constexpr mode_t readAndWrite = 0666;
    const mode_t mask = umask(0);
    umask(mask);
    return readAndWrite & ~mask;
}

/// Where a file is, or where a name that does not exist yet would make it: its own device and inode, or its folder's
/// and the name in that folder.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    std::string name;

    bool operator==(const FileIdentity&) const = default;
};

/// Nothing for a name that cannot be looked up, nor made in its folder: whatever is done with it fails and says why.
std::optional<FileIdentity> identityOf(const fs::path& file)
{
    struct stat found {};
    if (stat(file.c_str(), &found) == 0)
        return FileIdentity{found.st_dev, found.st_ino, {}};
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (errno != ENOENT || !file.has_filename() || stat(folder.c_str(), &found) != 0)
        return std::nullopt;
    return FileIdentity{found.st_dev, found.st_ino, file.filename().string()};
}

} // namespace

bool isSameFile(const fs::path& a, const fs::path& b)
{
    const std::optional<FileIdentity> first = identityOf(a);
    return first && first == identityOf(b);
}

PendingFile::PendingFile(const fs::path& name) : destination(name), target(name)
{
    std::error_code unknown;
    const fs::file_status existing = fs::status(destination, unknown);
    // Not even whether it exists can be told.
    if (existing.type() == fs::file_type::none)
        fail(std::strerror(unknown.value()));
    if (fs::is_directory(existing))
        fail("it is a folder");
    if (fs::exists(existing) && !fs::is_regular_file(existing))
        file = open(destination.c_str(), O_WRONLY | O_CLOEXEC);
    else
        openBeside(existing);
    if (file < 0)
        failWithErrno();
}

void PendingFile::openBeside(const fs::file_status& existing)
{
    const bool replaces = fs::exists(existing);
    if (replaces) {
        if (access(destination.c_str(), W_OK) != 0)
            failWithErrno();
        // A link stays a link, to the new content.
        std::error_code unknown;
        target = fs::canonical(destination, unknown);
        if (unknown)
            fail(std::strerror(unknown.value()));
    }

    std::string pattern = (target.parent_path() / ".tessaro-host-XXXXXX").string();
    file = mkostemp(pattern.data(), O_CLOEXEC);
    if (file >= 0) {
        temporary = pattern;
        fchmod(file, replaces ? static_cast<mode_t>(existing.permissions()) : modeOfNewFiles());
    }
}

PendingFile::~PendingFile()
{
    close(file);
    if (!temporary.empty())
        unlink(temporary.c_str());
}

bool PendingFile::canSeek() const noexcept
{
    return lseek(file, 0, SEEK_CUR) >= 0;
}

void PendingFile::write(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0)
            failWithErrno();
        bytes = bytes.subspan(written);
    }
}

void PendingFile::flush()
{
    if (!temporary.empty() && fsync(file) != 0)
        failWithErrno();
}

void PendingFile::commit()
{
    flush();
    if (!temporary.empty() && rename(temporary.c_str(), target.c_str()) != 0)
        failWithErrno();
    temporary.clear();
}

void PendingFile::fail(const std::string& reason) const
{
    throw Error("cannot write " + shown(destination) + ": " + reason);
}

void PendingFile::failWithErrno() const
{
    fail(std::strerror(errno));
}

} // namespace host::cli
