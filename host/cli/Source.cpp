#include "Source.h"

#include "SoundFileHandle.h"

#include <host/Error.h>
#include <host/Phrase.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace host::cli {

namespace {

constexpr int highestRate = 768000;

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
        if (access(name.c_str(), R_OK) != 0)
            fail(std::strerror(errno));
        file.reset(sf_open(name.c_str(), SFM_READ, &info));
        if (!file)
            fail(sf_strerror(nullptr));
        if (info.channels > 2)
            fail("it has " + std::to_string(info.channels) + " channels, and only mono and stereo can be played");
        if (info.samplerate > highestRate)
            fail("its sample rate is above " + std::to_string(highestRate) + " Hz");
    }

    int sampleRate() const override { return info.samplerate; }
    std::size_t channelCount() const override { return info.channels; }
    std::uint64_t frameCount() const override { return info.frames; }

    Audio read(std::size_t frames) override
    {
        std::vector<float> interleaved(frames * channelCount());
        Audio piece(channelCount(), sf_readf_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)));
        if (sf_error(file.get()) != SF_ERR_NO_ERROR)
            fail(sf_strerror(file.get()));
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
};

} // namespace

std::unique_ptr<Source> Source::open(const std::string& name)
{
    if (name == phraseName)
        return std::make_unique<PhraseSource>();
    return std::make_unique<FileSource>(name);
}

} // namespace host::cli
