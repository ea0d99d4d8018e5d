/*
 * Builds one handler for each entry of the chunk table and lets riff::read walk the form. A
 * handler loads the whole payload before it passes it on, so a short read leaves the file
 * untouched.
 */
#include <kxsf/KXSReader.h>

#include "Chunks.h"

#include <istream>

namespace kxsf::KXSReader::v1 {

riff::ReadResult read(std::istream& stream, KXSFile& file)
{
    std::map<std::uint32_t, riff::ChunkHandler> handlers;
    for (const Chunk& chunk : chunks) {
        handlers[chunk.id] = [&chunk, &file](std::istream& source, std::uint32_t size, std::uint32_t version) {
            if (version != chunkVersion)
                return;
            // The size is bounded by the data at hand, as riff::read checks it before calling.
            Payload payload(size);
            if (source.read(reinterpret_cast<char*>(payload.data()), size))
                chunk.read(payload, file);
        };
    }
    return riff::read(stream, formType, handlers);
}

} // namespace kxsf::KXSReader::v1
