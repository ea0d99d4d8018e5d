#pragma once

#include <kv-sound/ProductId.h>

#include <cstdint>
#include <string>

namespace KV::SOUND {

/// Points at content outside the container. A plain value, for any thread.
struct ExternalReference {
    std::uint32_t kind = 0;
    ProductId productId;
    std::string firstText;
    std::string secondText;

    bool write(GP::Stream& stream) const;
    bool read(GP::Stream& stream);
    std::string toText() const;
};

} // namespace KV::SOUND
