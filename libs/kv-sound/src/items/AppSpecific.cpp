/*
 * Keeps a subtree that belongs to one application, named by an id and a version, and always starts
 * with the subtree set to be written inline.
 */
#include <kv-sound/items/AppSpecific.h>

#include "Streams.h"

#include <kv-sound/VersionField.h>

namespace KV::SOUND {

AppSpecific::AppSpecific()
{
    encoded = false;
}

AppSpecific::AppSpecific(const AppSpecific& other)
    : ItemClass(other), applicationId(other.applicationId), applicationVersion(other.applicationVersion)
{
    // The base copy takes over the other item's flag, so it is cleared again.
    encoded = false;
}

// For another application's id nothing moves, and the items stay hidden.
void AppSpecific::revealToOwner()
{
    if (applicationId == ApplicationInfo::instance().applicationId)
        moveSubtreeToChildren();
}

Status AppSpecific::writeFields(GP::Stream& stream, WriteContext&)
{
    stream.writeUInt32(applicationId);
    stream.writeUTF16String(fullVersionText(applicationVersion));
    return Status::ok;
}

Status AppSpecific::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    applicationId = stream.readUInt32();
    applicationVersion = parseVersionText(readText(stream));
    return Status::ok;
}

} // namespace KV::SOUND
