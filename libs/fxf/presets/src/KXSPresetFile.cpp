/*
 * Reads and writes KXS files by way of the format's own reader and writer, turning their failures
 * into a plain false.
 */
#include <fxf/presets/KXSPresetFile.h>

#include <gp/ReplaceFile.h>
#include <kxsf/KXSReader.h>
#include <kxsf/KXSWriter.h>

#include <boost/filesystem/fstream.hpp>

#include <sstream>

namespace KV::FXF::DB {

bool readKXSFile(const Path& file, kxsf::KXSFile& content)
{
    boost::filesystem::ifstream stream(file, std::ios::binary);
    return stream && kxsf::KXSReader::v1::read(stream, content) == riff::ReadResult::Ok && !content.lacksPluginId();
}

bool writeKXSFile(const Path& file, const kxsf::KXSFile& content)
{
    // The whole file is built in memory first, so content that cannot be written leaves the file
    // on disk alone.
    std::ostringstream stream;
    if (!kxsf::KXSWriter::v1::write(content, stream))
        return false;
    const std::string_view bytes = stream.view();
    return GP::replaceFile(file, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

} // namespace KV::FXF::DB
