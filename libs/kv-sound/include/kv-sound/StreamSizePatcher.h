#pragma once

#include <kv-sound/ItemType.h>
#include <kv-sound/Uuid.h>

#include <gp/Stream.h>

#include <cstdint>

namespace KV::SOUND {

/// Made where a u64 size is about to be written; fills it in when it goes out of scope. One thread at a time.
class StreamSizePatcher {
public:
    enum class Counts { whatFollows, itselfToo };

    StreamSizePatcher(GP::Stream& stream, Counts counts);
    ~StreamSizePatcher();
    StreamSizePatcher(const StreamSizePatcher&) = delete;
    StreamSizePatcher& operator=(const StreamSizePatcher&) = delete;

private:
    GP::Stream& stream;
    Counts counts;
    std::int64_t start;
};

/// Writes an item header whose size covers all that is written while it lives.
class ItemHeaderWriter : StreamSizePatcher {
public:
    ItemHeaderWriter(GP::Stream& stream, const Uuid& uuid);
};

/// Writes a frame header whose size covers all that is written while it lives.
class ItemFrameWriter : StreamSizePatcher {
public:
    ItemFrameWriter(GP::Stream& stream, ItemType::Id type);
};

/// The frame writer of item class `T`, whose frame carries `T::classId`.
template <class T>
class ItemFrameWriterT : public ItemFrameWriter {
public:
    explicit ItemFrameWriterT(GP::Stream& stream) : ItemFrameWriter(stream, T::classId) {}
};

} // namespace KV::SOUND
