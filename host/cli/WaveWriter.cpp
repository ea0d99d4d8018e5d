/*
 * Encodes audio through libsndfile onto the descriptor of a PendingFile. The constructor chooses
 * the container and opens it, write appends blocks in order, and finish comes once, last. A
 * failure at any of these steps goes to output.fail with the library's text.
 */
#include "WaveWriter.h"

namespace host::cli {

WaveWriter::WaveWriter(PendingFile& output, int sampleRate, std::size_t channelCount, std::uint64_t expectedFrames)
    : output(output)
{
    // 4096 bytes are left for what is not samples. In stereo, 4294963199 / 4 / 2 lets a plain WAV
    // hold up to 536870399 frames.
    constexpr std::uint64_t mostSampleBytes = UINT32_MAX - 4096;
    const bool large = expectedFrames > mostSampleBytes / sizeof(float) / channelCount;

    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = static_cast<int>(channelCount);
    info.format = (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_FLOAT;
    // SF_FALSE keeps sf_close from closing the descriptor, which stays with output.
    file.reset(sf_open_fd(output.descriptor(), SFM_WRITE, &info, SF_FALSE));
    if (!file)
        output.fail(sf_strerror(nullptr));

    // The peak chunk holds the time of day, and the same render should give the same bytes.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    if (large)
        sf_command(file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

void WaveWriter::write(const Audio& audio)
{
    std::vector<float> interleaved(audio.frameCount() * audio.channelCount());
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel) {
        for (std::size_t frame = 0; frame < audio.frameCount(); ++frame)
            interleaved[frame * audio.channelCount() + channel] = audio[channel][frame];
    }
    const auto frames = static_cast<sf_count_t>(audio.frameCount());
    if (sf_writef_float(file.get(), interleaved.data(), frames) != frames)
        output.fail(sf_strerror(file.get()));
}

void WaveWriter::finish()
{
    // Closing completes the header, so it must come before the flush. release gives the handle up
    // first, so that it is not closed twice.
    if (const int error = sf_close(file.release()); error != SF_ERR_NO_ERROR)
        output.fail(sf_error_number(error));
    output.flush();
}

} // namespace host::cli
