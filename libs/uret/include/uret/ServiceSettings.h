#pragma once

#include <string>

namespace kv::uret {

/// Where usage data goes, and under which tokens: build settings, each of which an environment variable of the same
/// name overrides. Read them on the thread that starts the library.
struct ServiceSettings {
    static ServiceSettings read();

    /// Of the configuration server. Without one, nothing is ever sent.
    std::string serverAddress;
    std::string projectToken;
    /// For the flavours Beta and Test.
    std::string betaProjectToken;
    std::string testProjectToken;
    std::string salt;
};

} // namespace kv::uret
