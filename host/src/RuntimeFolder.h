#pragma once

#include <optional>
#include <string>

namespace host {

/// Qt looks into XDG_RUNTIME_DIR as it starts, and complains on stderr when that names no private folder, as it does
/// not under cron or in a container. This lends the process one for as long as it lives. Main thread only.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::optional<std::string> previous;
    /// Empty when none was needed, or could be made.
    std::string lent;
};

} // namespace host
