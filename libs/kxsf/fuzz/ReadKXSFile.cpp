// A libFuzzer target that reads its input as a KXS preset file and checks that what the writer makes of it reads back
// the same. The tests replay it over cases/, where seeds and findings are kept; scripts/fuzz runs it.

#include <kxsf/KXSReader.h>
#include <kxsf/KXSWriter.h>

#include <cstdlib>
#include <sstream>

using namespace kxsf;

namespace {

std::string written(const KXSFile& file)
{
    std::ostringstream stream;
    if (!KXSWriter::v1::write(file, stream))
        std::abort();
    return stream.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KXSFile file;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    KXSReader::v1::read(input, file);
    if (file.lacksPluginId())
        return 0;

    // Whatever was taken, though the rest was damaged, is written whole, and reads again into a file that writes the
    // same bytes.
    const std::string bytes = written(file);
    KXSFile again;
    std::istringstream copy(bytes);
    if (KXSReader::v1::read(copy, again) != riff::ReadResult::Ok || written(again) != bytes)
        std::abort();
    return 0;
}
