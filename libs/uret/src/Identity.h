#pragma once

// The identifiers by which the service groups events, none of which gives away a name. They are worked out on the
// thread that starts the library.

#include <string>

namespace kv::uret {

struct DistinctId {
    /// "user", "machine" or "random".
    std::string source;
    std::string hashedId;
};

/// A salted hash of the user's name in another of the maker's applications, else of a random identifier.
DistinctId computeDistinctId();
std::string distinctIdSalt();

inline constexpr const char* machineIdValue = "uret-machine-id";

/// An identifier that all of the maker's products share; the first call makes it. Empty if it cannot be stored.
std::string getPersistentId(const std::string& valueName);

/// The firmware's UUID, or `hashMachineFacts` where that is unset or unreadable.
std::string computeMachineId();
std::string getSystemProductUuid();

/// A digest of the model and the first disk's serial number, in the form of a UUID.
std::string hashMachineFacts();
std::string getDiskSerialNumber();

/// The installation's identifier, which another program leaves in the public documents; empty without one.
std::string getOrvaneId();
std::string readOrvaneIdFile();

} // namespace kv::uret
