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

/// libsndfile counts the frames that a cut-off file holds, and notes in its log what the header said: the data chunk's
/// size (with 8 bytes of offsets in AIFF's) and the size that is there.
std::uint64_t framesInHeader(SNDFILE* file, std::uint64_t framesThere)
{
    static const std::regex sizes(R"((data|SSND) : (\d+) \(should be (\d+)\))");
    constexpr std::uint64_t aiffOffsetBytes = 8;

    std::array<char, 1U << 14U> log{};
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    std::cmatch found;
    if (!std::regex_search(log.data(), found, sizes))
        return framesThere;
    const std::uint64_t skipped = found[1] == "SSND" ? aiffOffsetBytes : 0;
    const std::uint64_t said = std::stoull(found[2]) - skipped;
    const std::uint64_t there = std::stoull(found[3]) - skipped;
    if (there == 0 || said <= there)
        return framesThere;
    return std::llround(static_cast<double>(framesThere) * static_cast<double>(said) / static_cast<double>(there));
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
        announcedFrames = framesInHeader(file.get(), info.frames);
    }

    int sampleRate() const override { return info.samplerate; }
    std::size_t channelCount() const override { return info.channels; }
    std::uint64_t frameCount() const override { return announcedFrames; }

    Audio read(std::size_t frames) override
    {
        std::vector<float> interleaved(frames * channelCount());
        Audio piece(channelCount(), sf_readf_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)));
        if (sf_error(file.get()) != SF_ERR_NO_ERROR)
            fail(sf_strerror(file.get()));
        framesRead += piece.frameCount();
        if (piece.frameCount() < frames && framesRead < frameCount() && !std::exchange(toldShort, true))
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
    bool toldShort = false;
};

} // namespace

std::unique_ptr<Source> Source::open(const std::string& name)
{
    if (name == phraseName)
        return std::make_unique<PhraseSource>();
    return std::make_unique<FileSource>(name);
}

} // namespace host::cli
