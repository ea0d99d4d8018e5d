#pragma once

// A stream reads zeros where its data has ended, so whoever reads a state asks before and after. Any thread.

#include <gp/Stream.h>

namespace KV::FXF {

/// Whether every read and write so far went through.
inline bool isIntact(const GP::Stream& stream)
{
    return stream.getStorage() && stream.getStorage()->isUsable();
}

inline bool hasBytesLeft(const GP::Stream& stream, std::uint64_t count)
{
    return isIntact(stream) && stream.getStorage()->getRemaining() >= count;
}

} // namespace KV::FXF
