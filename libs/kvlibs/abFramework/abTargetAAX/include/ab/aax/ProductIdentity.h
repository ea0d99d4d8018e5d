#pragma once

// How the product is known to an AAX host. Saved sessions depend on the ids.

#include <aax/Types.h>

namespace KV::AAX {

inline constexpr char productName[] = "Tessaro ZR";
inline constexpr char effectIdentifier[] = "com.korvo.aax.Tessaro ZR";
inline constexpr AAX_TypeId manufacturerId = AAX_FourCharacters("KvIn");

/// Also the id of the state chunk.
inline constexpr AAX_TypeId productId = AAX_FourCharacters("Kv$C");
inline constexpr std::uint32_t packageVersion = 0x10002;

} // namespace KV::AAX
