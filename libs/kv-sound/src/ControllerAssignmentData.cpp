/*
 * Stores controller assignments as pages of named entries, with a version number ahead of the
 * whole, of each page and of each entry. The data object passes the stream to its pages in turn,
 * and each page handles its own entries, so reads have to mirror the order of the writes exactly.
 */
#include <kv-sound/ControllerAssignmentData.h>

#include "Streams.h"

namespace KV::SOUND {

namespace {

// A page without entries still has a version, a count and a name.
constexpr std::uint64_t leastPageSize = 8 + emptyTextSize;
// The 20 bytes are the version, two floats and two indices; the name comes on top.
constexpr std::uint64_t leastEntrySize = 20 + emptyTextSize;

} // namespace

void ControllerPage::write(GP::Stream& stream) const
{
    stream.writeUInt32(recordVersion);
    writeCount(stream, entries.size());
    stream.writeUTF16String(name);
    for (const ControllerAssignment& entry : entries) {
        stream.writeUInt32(recordVersion);
        stream.writeUTF16String(entry.name);
        stream.writeFloat(entry.min);
        stream.writeFloat(entry.max);
        stream.writeUInt32(entry.clientIndex);
        stream.writeUInt32(entry.hostIndex);
    }
}

bool ControllerPage::read(GP::Stream& stream)
{
    return stream.readUInt32() == recordVersion && succeeds([&] {
               // The count is stored ahead of the name, though the entries come after it.
               const std::uint32_t count = readCount(stream, leastEntrySize);
               name = readText(stream);
               entries.reserve(count);
               for (std::uint32_t index = 0; index < count; ++index) {
                   if (stream.readUInt32() != recordVersion)
                       return false;
                   // Braced initialisers are evaluated from left to right, so these reads follow
                   // the stored order.
                   entries.push_back({.name = readText(stream),
                                      .min = stream.readFloat(),
                                      .max = stream.readFloat(),
                                      .clientIndex = stream.readUInt32(),
                                      .hostIndex = stream.readUInt32()});
               }
               return isUsable(stream);
           });
}

bool ControllerAssignmentData::write(GP::Stream& stream) const
{
    stream.writeUInt32(recordVersion);
    writeCount(stream, pages.size());
    for (const ControllerPage& page : pages)
        page.write(stream);
    return true;
}

bool ControllerAssignmentData::read(GP::Stream& stream)
{
    return stream.readUInt32() == recordVersion && succeeds([&] {
               for (std::uint32_t left = readCount(stream, leastPageSize); left > 0; --left) {
                   ControllerPage page;
                   if (!page.read(stream))
                       return false;
                   // A page is added once it has been read whole; earlier pages stay if a later
                   // one fails.
                   pages.push_back(std::move(page));
               }
               return true;
           });
}

} // namespace KV::SOUND
