#pragma once

#include <host/Audio.h>

#include <cstdint>
#include <memory>
#include <string>

namespace host::cli {

/// Mono or stereo sound that is read piece by piece. Every operation throws `Error`; one thread at a time.
class Source {
public:
    /// The name that stands for the built-in phrase.
    static constexpr char phraseName[] = ":phrase";

    /// Opens a sound file, or the phrase. A pipe is read to its end first.
    static std::unique_ptr<Source> open(const std::string& name);

    virtual ~Source() = default;

    virtual int sampleRate() const = 0;
    virtual std::size_t channelCount() const = 0;

    /// The frames that will be read: what a file that was cut off still holds, and what a streamed one holds.
    virtual std::uint64_t frameCount() const = 0;

    /// Comes short only at the end, after `frameCount` frames.
    virtual Audio read(std::size_t frames) = 0;
};

} // namespace host::cli
