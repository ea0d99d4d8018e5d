#include "Source.h"

#include "Output.h"
#include "Quoting.h"
#include "SoundFileHandle.h"

#include <host/Error.h>
#include <host/Phrase.h>

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <unistd.h>
#include <utility>

namespace host::cli {

namespace {

/// Below it the plug-in runs as if at this rate, and its delay times come out too short.
constexpr int lowestRate = 3200;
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
/// (AIFF, FLAC) or as the size of the data (WAV). A streamed file's header states no length: a data size of 0 or of
/// 0xFFFFFFFF, or a count that libsndfile cannot find.
std::optional<std::uint64_t> framesInHeader(SNDFILE* file, const SF_INFO& info)
{
    static const std::regex frameCount(R"(Frames\s*: (\d+))");
    static const std::regex dataSize(R"(data : (\d+) \(should be \d+\))");
    constexpr std::uint64_t unknownDataSize = UINT32_MAX;

    std::array<char, 1U << 14U> log{};
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    std::cmatch found;
    std::uint64_t said = 0;
    if (std::regex_search(log.data(), found, frameCount)) {
        said = std::stoull(found[1]);
    } else if (std::regex_search(log.data(), found, dataSize)) {
        const std::uint64_t size = std::stoull(found[1]);
        if (size == 0 || size == unknownDataSize)
            return std::nullopt;
        said = size / (static_cast<std::uint64_t>(bytesPerSample(info.format)) * info.channels);
    }
    if (info.frames == SF_COUNT_MAX)
        return said > 0 ? std::optional(said) : std::nullopt;
    return std::max<std::uint64_t>(said, info.frames);
}

/// Where libsndfile's count comes from the header of a compressed file rather than from the size of its samples.
bool isCountedFromHeader(const SF_INFO& info)
{
    const int type = info.format & SF_FORMAT_TYPEMASK;
    return type == SF_FORMAT_FLAC || type == SF_FORMAT_OGG || type == SF_FORMAT_MPEG || info.frames == SF_COUNT_MAX;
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
        std::error_code unknown;
        if (std::filesystem::is_directory(name, unknown))
            fail("it is a folder");
        if (access(name.c_str(), R_OK) != 0)
            fail(std::strerror(errno));
        file.reset(sf_open(name.c_str(), SFM_READ, &info));
        if (!file)
            fail(reasonOf(sf_error(nullptr)));
        if (info.channels > 2)
            fail("it has " + std::to_string(info.channels) + " channels, and only mono and stereo can be played");
        if (info.samplerate < lowestRate || info.samplerate > highestRate)
            fail(fmt::format("its sample rate is {} Hz, and only rates from {} to {} Hz can be played", info.samplerate,
                             lowestRate, highestRate));
        announcedFrames = framesInHeader(file.get(), info);
        playableFrames = isCountedFromHeader(info) ? countFrames() : static_cast<std::uint64_t>(info.frames);
    }

    int sampleRate() const override { return info.samplerate; }
    std::size_t channelCount() const override { return info.channels; }
    std::uint64_t frameCount() const override { return playableFrames; }

    Audio read(std::size_t frames) override
    {
        const std::size_t wanted = std::min<std::uint64_t>(frames, playableFrames - framesRead);
        std::vector<float> interleaved(wanted * channelCount());
        const sf_count_t got =
            wanted == 0 ? 0 : sf_readf_float(file.get(), interleaved.data(), static_cast<sf_count_t>(wanted));
        Audio piece(channelCount(), static_cast<std::size_t>(got));
        framesRead += piece.frameCount();
        if (piece.frameCount() < wanted)
            fail(soundFileFailure(sf_error(file.get())));
        if (piece.frameCount() < frames && announcedFrames && framesRead < *announcedFrames &&
            !std::exchange(toldOfEnd, true))
            warn(fmt::format("{} ends after {} frames, though its header says {}; what is there plays", shown(name),
                             framesRead, *announcedFrames));
        for (std::size_t channel = 0; channel < channelCount(); ++channel) {
            for (std::size_t frame = 0; frame < piece.frameCount(); ++frame)
                piece[channel][frame] = interleaved[frame * channelCount() + channel];
        }
        return piece;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        throw Error("cannot read " + shown(name) + ": " + reason);
    }

    /// By decoding the whole file once. One that was cut off fails to decode where it ends; a failure after all that
    /// the header announced is damage.
    std::uint64_t countFrames() const
    {
        constexpr std::size_t pieceFrames = 1U << 16U;
        SF_INFO again{};
        const SoundFileHandle counted(sf_open(name.c_str(), SFM_READ, &again));
        if (!counted)
            fail(reasonOf(sf_error(nullptr)));
        std::vector<float> piece(pieceFrames * channelCount());
        std::uint64_t count = 0;
        for (sf_count_t got = 1; got > 0; count += got)
            got = sf_readf_float(counted.get(), piece.data(), static_cast<sf_count_t>(pieceFrames));
        if (sf_error(counted.get()) != SF_ERR_NO_ERROR && count >= announcedFrames.value_or(UINT64_MAX))
            fail(soundFileFailure(sf_error(counted.get())));
        return count;
    }

    std::string name;
    SF_INFO info{};
    SoundFileHandle file;
    /// Nothing when the header states no length.
    std::optional<std::uint64_t> announcedFrames;
    std::uint64_t playableFrames = 0;
    std::uint64_t framesRead = 0;
    bool toldOfEnd = false;
};

} // namespace

std::unique_ptr<Source> Source::open(const std::string& name)
{
    if (name == phraseName)
        return std::make_unique<PhraseSource>();
    return std::make_unique<FileSource>(name);
}

} // namespace host::cli
