#pragma once

// Random 16-byte identifiers. Any thread.

#include <boost/uuid/uuid.hpp>

#include <string>

namespace KV::GP {

/// `Uuid{}` is the nil identifier; the bytes are in `data`.
using Uuid = boost::uuids::uuid;

/// Version 4, straight from the system's entropy.
Uuid createRandomUuid();

/// 36 lower-case characters in the form 8-4-4-4-12.
std::string uuidToString(const Uuid& uuid);

} // namespace KV::GP

namespace kv::commons {

/// Version 4, from a generator that is seeded once and so needs no system call.
KV::GP::Uuid fastRandomUuid();

} // namespace kv::commons
