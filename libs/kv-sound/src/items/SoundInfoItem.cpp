/*
 * Keeps sound info in its stored form, and converts it to a record just while properties are read
 * or set.
 */
#include <kv-sound/items/SoundInfoItem.h>

#include <kv-sound/SoundInfo.h>

namespace KV::SOUND {

void SoundInfoItem::getProperties(PropertyList& list) const
{
    if (bodyNotLoaded())
        return;
    SoundInfo record;
    record.fromData(data);
    record.toProperties(list);
}

void SoundInfoItem::setProperties(const PropertyList& list)
{
    // The record is filled from the stored data first, so the list is applied on top of what is
    // there.
    SoundInfo record;
    record.fromData(data);
    record.fromProperties(list);
    record.toData(data);
}

Status SoundInfoItem::writeFields(GP::Stream& stream, WriteContext& context)
{
    return data.write(stream, context);
}

Status SoundInfoItem::readFields(GP::Stream& stream, ReadContext& context, std::uint32_t)
{
    return data.read(stream, context);
}

} // namespace KV::SOUND
