#include <kv-sound/items/Authorization.h>

#include "Streams.h"

namespace KV::SOUND {

Status Authorization::write(GP::Stream& stream, WriteContext& context)
{
    if (!storedBody)
        return ItemClass::write(stream, context);

    const ItemFrameWriterT<Authorization> frame(stream);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the stored body includes the version that ItemClass would write.
    const Status status = Item::write(stream, context);
    if (status.isOk())
        writeBytes(stream, *storedBody);
    return status;
}

Status Authorization::read(GP::Stream& stream, ReadContext& context)
{
    const std::int64_t start = position(stream);
    const FrameHeader frame = FrameHeader::read(stream);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): any body version is accepted here, unlike in ItemClass.
    if (const Status status = Item::read(stream, context); !status.isOk())
        return status;

    const auto consumed = static_cast<std::uint64_t>(position(stream) - start);
    if (frame.size < consumed)
        return Status::notSupported;
    storedBody = attempt([&] { return readBytes(stream, frame.size - consumed); });
    return storedBody ? Status::ok : Status::notSupported;
}

} // namespace KV::SOUND
