/*
 * Stores a list of parameters as a count and then one record each, with its own version, two texts
 * and three floats.
 */
#include <kv-sound/items/AutomationParameters.h>

#include "Streams.h"

namespace KV::SOUND {

Status AutomationParameters::writeFields(GP::Stream& stream, WriteContext&)
{
    writeCount(stream, parameters.size());
    for (const AutomationParameter& parameter : parameters) {
        stream.writeUInt32(recordVersion);
        stream.writeUTF16String(parameter.firstText);
        stream.writeUTF16String(parameter.secondText);
        stream.writeFloat(parameter.firstValue);
        stream.writeFloat(parameter.secondValue);
        stream.writeFloat(parameter.thirdValue);
    }
    return Status::ok;
}

Status AutomationParameters::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    // A u32 version and three floats make 16 bytes, and two empty texts add 8. A count that would
    // need more than the bytes left, at 24 each, is thus refused before the loop.
    constexpr std::uint64_t leastRecordSize = 16 + 2 * emptyTextSize;
    parameters.clear();
    for (std::uint32_t left = readCount(stream, leastRecordSize); left > 0; --left) {
        if (stream.readUInt32() != recordVersion)
            return Status::notSupported;
        // Braced initialisers run from left to right, so this order is the order in the stream.
        parameters.push_back({.firstText = readText(stream),
                              .secondText = readText(stream),
                              .firstValue = stream.readFloat(),
                              .secondValue = stream.readFloat(),
                              .thirdValue = stream.readFloat()});
    }
    return Status::ok;
}

} // namespace KV::SOUND
