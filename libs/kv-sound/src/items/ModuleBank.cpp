/*
 * Holds a named bank that accepts modules alone as children; its body is the name, and a name cut
 * short makes `readText` throw.
 */
#include <kv-sound/items/ModuleBank.h>

#include "Streams.h"

namespace KV::SOUND {

bool ModuleBank::addChild(std::unique_ptr<Item>&& child)
{
    return isA(child.get(), ItemType::module) && Item::addChild(std::move(child));
}

Status ModuleBank::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUTF16String(bankName);
    return Status::ok;
}

Status ModuleBank::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    bankName = readText(stream);
    return Status::ok;
}

} // namespace KV::SOUND
