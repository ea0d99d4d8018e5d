#pragma once

#include <windows/Types.h>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace windows {

/// Owns a file descriptor; a negative number is none.
class Descriptor {
public:
    explicit Descriptor(int number = -1) noexcept : number(number) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}

    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(number, other.number);
        return *this;
    }

    ~Descriptor()
    {
        if (number >= 0)
            close(number);
    }

    int get() const noexcept { return number; }
    explicit operator bool() const noexcept { return number >= 0; }

private:
    int number;
};

/// Every closable `HANDLE` is a descriptor plus one, so that descriptor 0 is not the null handle.
inline HANDLE handleOf(int descriptor)
{
    return descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(INT_PTR{descriptor} + 1);
}

inline int descriptorOf(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(handle) - 1);
}

/// `flock`, carried on through signals.
inline bool lockDescriptor(int descriptor, int operation)
{
    while (flock(descriptor, operation) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

/// A size that no file read here can rightly have.
inline constexpr std::size_t largestFileRead = 16 << 20;

/// Appends up to the end of the file, or fails with EFBIG once it holds more than `limit` bytes.
inline bool readAll(int descriptor, std::string& bytes, std::size_t limit = largestFileRead)
{
    char piece[4096];
    while (bytes.size() <= limit) {
        const ssize_t count = read(descriptor, piece, sizeof piece);
        if (count > 0)
            bytes.append(piece, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            return count == 0;
    }
    errno = EFBIG;
    return false;
}

inline bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace windows
