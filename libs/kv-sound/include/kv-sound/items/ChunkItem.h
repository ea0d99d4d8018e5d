#pragma once

#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// An item whose body is a chunk of opaque bytes, then a word without meaning. One thread at a time.
template <class Self, class Chunk, ItemType::Id id>
class ChunkItem : public ItemClass<Self, Item, id> {
public:
    void getProperties(PropertyList& list) const override
    {
        if (!this->bodyNotLoaded())
            list.add("binary-chunk-size", chunk.size());
    }

    Chunk chunk;

private:
    friend ItemClass<Self, Item, id>;

    Status writeFields(GP::Stream& stream, WriteContext&)
    {
        if (!chunk.write(stream))
            return Status::notSupported;
        stream.writeUInt32(0);
        return Status::ok;
    }

    Status readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
    {
        if (!chunk.read(stream))
            return Status::notSupported;
        stream.readUInt32();
        return Status::ok;
    }
};

} // namespace KV::SOUND
