#include "SoundWriter.h"

#include "Output.h"
#include "UsageError.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace host::cli {

namespace {

constexpr OutputFormat outputFormats[] = {
    // The extensible header is the one that every reader takes for floating-point samples without a complaint.
    {.extension = ".wav", .format = SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, .clips = false},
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
    if (large && (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAVEX)
        return SF_FORMAT_RF64 | (format.format & SF_FORMAT_SUBMASK);
    return format.format;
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
    if (const int error = sf_close(file.release()); error != SF_ERR_NO_ERROR)
        output.fail(soundFileFailure(error));
    output.flush();
    if (clippedSamples > 0)
        warn(fmt::format("{} clipped: {} samples went past full scale, by up to {:.1f} dB", output.name().string(),
                         clippedSamples, 20.0 * std::log10(loudest)));
}

} // namespace host::cli
