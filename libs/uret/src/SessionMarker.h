#pragma once

#include <string>

namespace kv::uret {

/// Keeps a mark in the registry for as long as it lives, so that the next run can tell whether this one came to a
/// proper end. One thread at a time.
class SessionMarker {
public:
    explicit SessionMarker(std::string productKey);
    ~SessionMarker();
    SessionMarker(const SessionMarker&) = delete;
    SessionMarker& operator=(const SessionMarker&) = delete;

    const std::string keyName;
    const bool previousRunAbnormal;
};

} // namespace kv::uret
