#pragma once

// Writes KXS preset files. Any thread, on a stream of its own.

#include <kxsf/KXSFile.h>

#include <iosfwd>

namespace kxsf::KXSWriter::v1 {

/// Writes and flushes. False when the stream fails, and, with nothing written, for a file without a plug-in identifier.
bool write(const KXSFile& file, std::ostream& stream);

} // namespace kxsf::KXSWriter::v1
