#include "SoundWriter.h"

#include "Output.h"
#include "UsageError.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace host::cli {

namespace {

constexpr OutputFormat outputFormats[] = {
    {.extension = ".wav", .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, .clips = false},
    {.extension = ".flac", .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24, .clips = true},
    {.extension = ".aiff", .format = SF_FORMAT_AIFF | SF_FORMAT_PCM_24, .clips = true},
    {.extension = ".ogg", .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS, .clips = false},
};

std::string extensionList()
{
    std::string list;
    for (const OutputFormat& format : outputFormats)
        list += fmt::format("{}{}", list.empty() ? "" : ", ", format.extension);
    return list;
}

int containerFor(const OutputFormat& format, std::size_t channelCount, std::uint64_t expectedFrames)
{
    constexpr std::uint64_t mostSampleBytes = UINT32_MAX - 4096;
    const bool large = expectedFrames > mostSampleBytes / sizeof(float) / channelCount;
    if (large && (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
        return SF_FORMAT_RF64 | (format.format & SF_FORMAT_SUBMASK);
    return format.format;
}

/// libsndfile gives a WAV file of floating-point samples a format chunk of 16 bytes, without the size of an extension
/// that every format but integer PCM must have, and some readers warn of that. Its padding chunk before the data gives
/// the room: the format chunk takes 2 bytes of it for an empty extension, and the data stays where it is. A file that
/// is laid out in any other way is left as it is.
void addFormatExtension(const PendingFile& output)
{
    const int file = output.descriptor();
    constexpr std::size_t headerBytes = 56;
    constexpr std::size_t formatChunk = 12;
    constexpr std::size_t factChunk = 36;
    constexpr std::size_t padChunk = 48;
    constexpr std::uint8_t shortFormatSize = 16;
    constexpr std::uint8_t extension = 2;

    std::array<std::uint8_t, headerBytes> header{};
    if (pread(file, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
        return;
    const auto tagAt = [&header](std::size_t offset, std::string_view tag) {
        return std::equal(tag.begin(), tag.end(), header.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    const auto wordAt = [&header](std::size_t offset) {
        return static_cast<std::uint32_t>(header[offset] | header[offset + 1] << 8U | header[offset + 2] << 16U |
                                          static_cast<std::uint32_t>(header[offset + 3]) << 24U);
    };
    if (!tagAt(formatChunk, "fmt ") || wordAt(formatChunk + 4) != shortFormatSize || !tagAt(factChunk, "fact") ||
        !tagAt(padChunk, "PAD ") || wordAt(padChunk + 4) < extension)
        return;

    std::array<std::uint8_t, headerBytes> extended = header;
    extended[formatChunk + 4] = shortFormatSize + extension;
    extended[factChunk] = extended[factChunk + 1] = 0;
    std::copy(header.begin() + factChunk, header.begin() + padChunk + 4, extended.begin() + factChunk + extension);
    extended[padChunk + extension + 4] = static_cast<std::uint8_t>(header[padChunk + 4] - extension);
    std::fill(extended.begin() + padChunk + extension + 5, extended.end(), 0);
    if (pwrite(file, extended.data(), extended.size(), 0) != static_cast<ssize_t>(extended.size()))
        output.fail(std::string("cannot complete the header: ") + std::strerror(errno));
}

} // namespace

const OutputFormat& outputFormatOf(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    const auto found = std::ranges::find_if(outputFormats, [&](const OutputFormat& format) {
        return strcasecmp(format.extension, extension.c_str()) == 0;
    });
    if (found == std::end(outputFormats))
        throw UsageError(fmt::format("{}: the name of OUT must end in one of {}", file.string(), extensionList()));
    return *found;
}

SoundWriter::SoundWriter(PendingFile& output, const OutputFormat& format, int sampleRate, std::size_t channelCount,
                         std::uint64_t expectedFrames)
    : output(output), clips(format.clips)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = static_cast<int>(channelCount);
    info.format = containerFor(format, channelCount, expectedFrames);
    this->format = info.format;
    file.reset(sf_open_fd(output.descriptor(), SFM_WRITE, &info, SF_FALSE));
    if (!file)
        output.fail(fmt::format("it cannot hold {} channels at {} Hz in this format", channelCount, sampleRate));

    // The peak chunk holds the time of day, and the same render should give the same bytes.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // Wrapping around would turn a loud sample into a click of the opposite sign.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64)
        sf_command(file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

void SoundWriter::write(const Audio& audio)
{
    std::vector<float> interleaved(audio.frameCount() * audio.channelCount());
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel) {
        for (std::size_t frame = 0; frame < audio.frameCount(); ++frame)
            interleaved[frame * audio.channelCount() + channel] = audio[channel][frame];
    }
    if (clips)
        countClipping(interleaved);
    const auto frames = static_cast<sf_count_t>(audio.frameCount());
    if (sf_writef_float(file.get(), interleaved.data(), frames) != frames)
        output.fail(soundFileFailure(sf_error(file.get())));
}

void SoundWriter::countClipping(std::span<const float> samples) noexcept
{
    for (const float sample : samples) {
        const float size = std::abs(sample);
        if (size > 1.0f) {
            ++clippedSamples;
            loudest = std::max(loudest, size);
        }
    }
}

void SoundWriter::finish()
{
    const bool floatWave =
        (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && (format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT;
    if (const int error = sf_close(file.release()); error != SF_ERR_NO_ERROR)
        output.fail(soundFileFailure(error));
    if (floatWave)
        addFormatExtension(output);
    output.flush();
    if (clippedSamples > 0)
        warn(fmt::format("{} clipped: {} samples went past full scale, by up to {:.1f} dB", output.name().string(),
                         clippedSamples, 20.0 * std::log10(loudest)));
}

} // namespace host::cli
