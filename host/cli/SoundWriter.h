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
    /// Whether it can go into a pipe whole: its writer goes back only to fill in what a stream may leave unknown.
    bool streams;
};

/// Throws `UsageError` for an extension that names none.
const OutputFormat& outputFormatOf(const std::filesystem::path& file);

/// Throws `Error` for a destination that cannot seek, such as a pipe, where the format must go back to complete its
/// header. Call it before anything is played.
void checkCanHold(const PendingFile& output, const OutputFormat& format);

/// Writes a sound file in the format that its extension names. Every operation throws `Error`; one thread at a time.
class SoundWriter {
public:
    /// A WAV file that is expected to pass the format's 4 GiB gets its 64-bit variant.
    SoundWriter(PendingFile& output, const OutputFormat& format, int sampleRate, std::size_t channelCount,
                std::uint64_t expectedFrames);
    SoundWriter(const SoundWriter&) = delete;
    SoundWriter& operator=(const SoundWriter&) = delete;

    void write(const Audio& audio);

    /// Completes the file, which is then ready to be committed, and says by how much it clipped, if it did.
    void finish();

private:
    void countClipping(std::span<const float> samples) noexcept;

    /// An encoder that is set up only as the first samples come may refuse the rate or the channels only then.
    [[noreturn]] void fail(int error) const;

    /// The bytes that the encoder writes, on their way to OUT; libsndfile calls it, so it never throws. Into a pipe the
    /// bytes go in their order only: what the encoder writes after a seek back, FLAC's fill-in of its header's
    /// checksum, length and frame sizes at the end, is left out, and the header keeps "unknown" there, as in any
    /// stream.
    struct Destination {
        static const SF_VIRTUAL_IO calls;

        int file;
        bool seekable;
        /// What a pipe has been given.
        sf_count_t sent = 0;
        /// Since a pipe was asked to seek anywhere but to its end.
        bool displaced = false;
        /// The system's error for a write that failed.
        int writeError = 0;
    };

    PendingFile& output;
    Destination destination;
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
