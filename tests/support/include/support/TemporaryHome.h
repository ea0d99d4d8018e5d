#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace support {

/// A new, empty folder that TESSARO_HOME names for as long as this object lives. Main thread only.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    std::filesystem::path folder;
    std::optional<std::string> previous;
};

/// The folder that TESSARO_HOME names now. Each test has its own, and may keep its scratch files there.
std::filesystem::path home();

} // namespace support
