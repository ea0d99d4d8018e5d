#pragma once

#include <kv-sound/BinaryChunk.h>

namespace KV::SOUND {

/// The chunk in which a preset keeps the plug-in's state. One thread at a time.
class PresetChunk : public BinaryChunk {
public:
    bool write(GP::Stream& stream) override;
    bool read(GP::Stream& stream) override;

private:
    std::uint32_t trailer = 0; // Has no meaning here, but is kept.
};

} // namespace KV::SOUND
