#pragma once

#include <windows/Types.h>

#include <filesystem>

namespace windows {

/// For tests: while it lives, the drives and the facts of the machine come from the proc/, sys/ and dev/ inside a
/// folder, not from the real ones. One at a time; any thread.
class WINDOWS_API SystemRoot {
public:
    explicit SystemRoot(const std::filesystem::path& folder);
    ~SystemRoot();
    SystemRoot(const SystemRoot&) = delete;
    SystemRoot& operator=(const SystemRoot&) = delete;
};

} // namespace windows
