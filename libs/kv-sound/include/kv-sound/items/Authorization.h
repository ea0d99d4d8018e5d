#pragma once

#include <kv-sound/ItemClass.h>

#include <optional>
#include <vector>

namespace KV::SOUND {

/// A level under presets, modules and roots whose body means nothing here and is kept as it was read. One thread at a
/// time.
class Authorization : public ItemClass<Authorization, Item, ItemType::authorization> {
public:
    static constexpr std::string_view className = "Authorization";

    Status write(GP::Stream& stream, WriteContext& context) override;
    Status read(GP::Stream& stream, ReadContext& context) override;

private:
    /// From the body version to the end of the frame. A new item has none, and writes a body version alone.
    std::optional<std::vector<std::uint8_t>> storedBody;
};

} // namespace KV::SOUND
