#pragma once

#include <filesystem>
#include <span>

namespace host::cli {

/// Whether the two names lead to one file, by a link or by different ways of writing them; either may not exist yet. A
/// name that cannot be looked up is no other's.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

/// A file that is written beside its destination and takes its place only when it is complete. Left uncommitted, it
/// vanishes. A device or a pipe is written directly, and a folder is refused. Every operation throws `Error`; one
/// thread at a time.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& destination);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& name() const noexcept { return destination; }
    int descriptor() const noexcept { return file; }
    /// False for a pipe, a terminal and the like.
    bool canSeek() const noexcept;
    void write(std::span<const std::byte> bytes);

    /// Makes sure that everything has reached the disk. After that `commit` needs no more room.
    void flush();
    void commit();

    [[noreturn]] void fail(const std::string& reason) const;

private:
    void openBeside(const std::filesystem::file_status& existing);
    [[noreturn]] void failWithErrno() const;

    std::filesystem::path destination;
    std::filesystem::path target;
    std::string temporary;
    int file = -1;
};

} // namespace host::cli
