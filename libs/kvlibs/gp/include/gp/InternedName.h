#pragma once

#include <cstdint>
#include <string_view>

namespace KV::GP {

/// The one node that the process has for a text, so that names compare by address. It stays valid, and may be read from
/// any thread, until the library is unloaded.
struct alignas(64) InternedName {
    const InternedName* next;
    std::string_view text;
    std::uint64_t hash;
};

/// Finds or makes the node of these bytes. Any thread but the audio thread: it locks.
const InternedName* intern(const char* text, std::size_t length);

inline const InternedName* intern(std::string_view text)
{
    return intern(text.data(), text.size());
}

} // namespace KV::GP
