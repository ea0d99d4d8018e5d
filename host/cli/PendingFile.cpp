#include "PendingFile.h"

#include <host/Error.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

} // namespace

bool isSameFile(const fs::path& a, const fs::path& b)
{
    std::error_code missing;
    if (fs::equivalent(a, b, missing))
        return true;
    return fs::weakly_canonical(fs::absolute(a), missing) == fs::weakly_canonical(fs::absolute(b), missing);
}

PendingFile::PendingFile(const fs::path& name) : destination(name), target(name)
{
    std::error_code missing;
    const fs::file_status existing = fs::status(destination, missing);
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
        target = fs::canonical(destination);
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
    throw Error("cannot write " + destination.string() + ": " + reason);
}

void PendingFile::failWithErrno() const
{
    fail(std::strerror(errno));
}

} // namespace host::cli
