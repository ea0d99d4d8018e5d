#pragma once

#include "PendingFile.h"
#include "SoundFileHandle.h"

#include <host/Audio.h>

namespace host::cli {

/// Writes a 32-bit float WAV file. Every operation throws `Error`; one thread at a time.
class WaveWriter {
public:
    /// A file that is expected to pass the format's 4 GiB gets its 64-bit variant.
    WaveWriter(PendingFile& output, int sampleRate, std::size_t channelCount, std::uint64_t expectedFrames);

    void write(const Audio& audio);

    /// Completes the header. The file is then ready to be committed.
    void finish();

private:
    PendingFile& output;
    SoundFileHandle file;
};

} // namespace host::cli
