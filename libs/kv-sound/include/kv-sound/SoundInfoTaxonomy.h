#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fixed vocabularies of types, sub-types and modes. Bit 0 of `kind` selects the one for instruments, bit 1 the one
// for effects. Names are compared byte for byte. Any thread.

namespace KV::SOUND {

/// These three look only at the first selected vocabulary.
bool isSoundInfoType(std::uint32_t kind, std::string_view name);
bool isSoundInfoSubType(std::uint32_t kind, std::string_view name);
bool isSoundInfoMode(std::uint32_t kind, std::string_view name);

/// Searches every selected vocabulary for the type that the sub-type belongs to; `type` is untouched if there is none.
bool findSoundInfoParentType(std::uint32_t kind, std::string_view subType, std::string& type);

} // namespace KV::SOUND
