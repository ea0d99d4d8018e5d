/*
 * Stores a reference as a versioned record, and formats it as comma-separated text.
 */
#include <kv-sound/ExternalReference.h>

#include "Streams.h"

#include <fmt/core.h>

namespace KV::SOUND {

bool ExternalReference::write(GP::Stream& stream) const
{
    stream.writeUInt32(recordVersion);
    stream.writeUInt32(kind);
    stream.writeUTF16String(firstText);
    stream.writeUTF16String(secondText);
    return productId.write(stream);
}

bool ExternalReference::read(GP::Stream& stream)
{
    return stream.readUInt32() == recordVersion && succeeds([&] {
               // Fields are replaced as they are read, so a failure can leave a mix of old and new
               // ones.
               kind = stream.readUInt32();
               firstText = readText(stream);
               secondText = readText(stream);
               return productId.read(stream);
           });
}

std::string ExternalReference::toText() const
{
    // The product id comes second here, but last in the stream.
    return fmt::format("{},{},{},{}", kind, productId.toString(), firstText, secondText);
}

} // namespace KV::SOUND
