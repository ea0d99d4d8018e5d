#include "Source.h"

#include "Output.h"
#include "SoundFileHandle.h"

#include <host/Error.h>
#include <host/Phrase.h>

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <unistd.h>
#include <utility>

namespace host::cli {

namespace {

constexpr int highestRate = 768000;

/// libsndfile's own texts name it, and some of them only say "System error".
std::string reasonOf(int soundFileError)
{
    switch (soundFileError) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return "it is not a sound file of a known format";
    case SF_ERR_MALFORMED_FILE:
        return "it is damaged";
    case SF_ERR_UNSUPPORTED_ENCODING:
        return "its samples are in an encoding that cannot be read";
    default:
        return "it is not a sound file that can be read";
    }
}

int bytesPerSample(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

/// libsndfile counts the frames that a cut-off file holds; its log keeps what the header said, as a count of frames
/// (AIFF, FLAC) or as the size of the data (WAV).
std::uint64_t framesInHeader(SNDFILE* file, const SF_INFO& info)
{
    static const std::regex frameCount(R"(Frames\s*: (\d+))");
    static const std::regex dataSize(R"(data : (\d+) \(should be \d+\))");

    std::array<char, 1U << 14U> log{};
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    std::cmatch found;
    std::uint64_t said = 0;
    if (std::regex_search(log.data(), found, frameCount))
        said = std::stoull(found[1]);
    else if (std::regex_search(log.data(), found, dataSize))
        said = std::stoull(found[1]) / (static_cast<std::uint64_t>(bytesPerSample(info.format)) * info.channels);
    return std::max<std::uint64_t>(said, info.frames);
}

class PhraseSource final : public Source {
public:
    int sampleRate() const override { return rate; }
    std::size_t channelCount() const override { return 1; }
    std::uint64_t frameCount() const override { return phrase.frameCount(); }

    Audio read(std::size_t frames) override
    {
        Audio piece(1, std::min(frames, phrase.frameCount() - position));
        std::ranges::copy(phrase[0].subspan(position, piece.frameCount()), piece[0].begin());
        position += piece.frameCount();
        return piece;
    }

private:
    static constexpr int rate = 48000;

    const Audio phrase = builtInPhrase(rate);
    std::size_t position = 0;
};

class FileSource final : public Source {
public:
    explicit FileSource(std::string fileName) : name(std::move(fileName))
    {
        if (std::filesystem::is_directory(name))
            fail("it is a folder");
        if (access(name.c_str(), R_OK) != 0)
            fail(std::strerror(errno));
        file.reset(sf_open(name.c_str(), SFM_READ, &info));
        if (!file)
            fail(reasonOf(sf_error(nullptr)));
        if (info.channels > 2)
            fail("it has " + std::to_string(info.channels) + " channels, and only mono and stereo can be played");
        if (info.samplerate > highestRate)
            fail("its sample rate is above " + std::to_string(highestRate) + " Hz");
        announcedFrames = framesInHeader(file.get(), info);
    }

    int sampleRate() const override { return info.samplerate; }
    std::size_t channelCount() const override { return info.channels; }
    std::uint64_t frameCount() const override { return announcedFrames; }

    Audio read(std::size_t frames) override
    {
        std::vector<float> interleaved(frames * channelCount());
        Audio piece(channelCount(),
                    ended ? 0 : sf_readf_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)));
        framesRead += piece.frameCount();
        // A compressed file that was cut off fails to decode where it ends.
        if (sf_error(file.get()) != SF_ERR_NO_ERROR && framesRead >= frameCount())
            fail(soundFileFailure(sf_error(file.get())));
        if (piece.frameCount() < frames && framesRead < frameCount() && !std::exchange(ended, true))
            warn(fmt::format("{} ends after {} frames, though its header says {}; what is there plays", name,
                             framesRead, frameCount()));
        for (std::size_t channel = 0; channel < channelCount(); ++channel) {
            for (std::size_t frame = 0; frame < piece.frameCount(); ++frame)
                piece[channel][frame] = interleaved[frame * channelCount() + channel];
        }
        return piece;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const { throw Error("cannot read " + name + ": " + reason); }

    std::string name;
    SF_INFO info{};
    SoundFileHandle file;
    std::uint64_t announcedFrames = 0;
    std::uint64_t framesRead = 0;
    bool ended = false;
};

} // namespace

std::unique_ptr<Source> Source::open(const std::string& name)
{
    if (name == phraseName)
        return std::make_unique<PhraseSource>();
    return std::make_unique<FileSource>(name);
}

} // namespace host::cli
