#pragma once

// Reads KXS preset files. Any thread, on a stream and a record of its own.

#include <kxsf/KXSFile.h>
#include <kxsf/Riff.h>

namespace kxsf::KXSReader::v1 {

/// Does not clear `file` first: what belongs to a chunk that is absent, damaged or of another version stays as it is.
riff::ReadResult read(std::istream& stream, KXSFile& file);

} // namespace kxsf::KXSReader::v1
