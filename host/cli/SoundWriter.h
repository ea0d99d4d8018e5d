#pragma once

#include "PendingFile.h"
#include "SoundFileHandle.h"

#include <host/Audio.h>

#include <filesystem>

namespace host::cli {

/// How a file is written, as its name's extension says.
struct OutputFormat {
    const char* extension;
    int format;
    /// Samples beyond full scale are clipped, and that is worth a word.
    bool clips;
};

/// Throws `UsageError` for an extension that names none.
const OutputFormat& outputFormatOf(const std::filesystem::path& file);

/// Writes a sound file in the format that its extension names. Every operation throws `Error`; one thread at a time.
class SoundWriter {
public:
    /// A WAV file that is expected to pass the format's 4 GiB gets its 64-bit variant.
    SoundWriter(PendingFile& output, const OutputFormat& format, int sampleRate, std::size_t channelCount,
                std::uint64_t expectedFrames);

    void write(const Audio& audio);

    /// Completes the file, which is then ready to be committed, and says by how much it clipped, if it did.
    void finish();

private:
    void countClipping(std::span<const float> samples) noexcept;

    /// An encoder that is set up only as the first samples come may refuse the rate or the channels only then.
    [[noreturn]] void fail(int error) const;

    PendingFile& output;
    SoundFileHandle file;
    bool clips;
    int format = 0;
    int sampleRate;
    std::size_t channelCount;
    bool written = false;
    std::uint64_t clippedSamples = 0;
    float loudest = 0.0f;
};

} // namespace host::cli
