/*
 * Writes the form header, then each chunk of the table, and closes each of them with endForm,
 * which fills in the size. The form is closed last, as its size spans the chunks.
 */
#include <kxsf/KXSWriter.h>

#include "Chunks.h"

namespace kxsf::KXSWriter::v1 {

bool write(const KXSFile& file, std::ostream& stream)
{
    if (!stream.good() || file.lacksPluginId())
        return false;

    const std::streampos formStart = riff::writeFormHeader(stream, riff::makeId("RIFF"), formType);
    for (const Chunk& chunk : chunks) {
        const std::streampos chunkStart = riff::writeFormHeader(stream, chunk.id, chunkVersion);
        chunk.write(file, stream);
        riff::endForm(stream, chunkStart);
    }
    riff::endForm(stream, formStart);
    return stream.flush().good();
}

} // namespace kxsf::KXSWriter::v1
