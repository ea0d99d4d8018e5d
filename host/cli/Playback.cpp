/*
 * Plays a looping sound through an instance in blocks of at most 512 frames. The constructor tries
 * the sound systems in turn and, when none starts, has a thread do the same work at the pace of
 * the clock. Both ways end in `render`, which alone moves the loop position, and only one of them
 * runs in an object's life.
 */
#include "Playback.h"

#include <RtAudio.h>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace host::cli {

namespace {

constexpr unsigned outputChannels = 2;

/// The sound systems print a screenful about every device and server that they do not find.
class SilencedErrorOutput {
public:
    SilencedErrorOutput() : saved(dup(STDERR_FILENO))
    {
        // Without a saved copy the error output could not be restored, so it is then left as it
        // is.
        const int nowhere = saved >= 0 ? ::open("/dev/null", O_WRONLY) : -1;
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }

    ~SilencedErrorOutput()
    {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }

    SilencedErrorOutput(const SilencedErrorOutput&) = delete;
    SilencedErrorOutput& operator=(const SilencedErrorOutput&) = delete;

private:
    int saved;
};

} // namespace

// `block` is sized from the member `sound`, since the parameter has been moved from by then.
// Playing can begin within the body, so everything that `render` uses is initialised before it.
Playback::Playback(Instance& instance, Audio loopedSound)
    : instance(instance),
      sound(std::move(loopedSound)),
      block(sound.channelCount(), blockFrames),
      blockChannels(block.pointers())
{
    openDefaultDevice();
    if (!device) {
        nextBlockTime = std::chrono::steady_clock::now();
        clockThread.start([this] { playBlockByClock(); });
    }
}

Playback::~Playback()
{
    // The callback holds a bare pointer to this object, so the stream ends before any member goes.
    if (device)
        device->closeStream();
}

void Playback::openDefaultDevice()
{
    // The desktop's sound server first: it shares the device and takes any sample rate.
    const SilencedErrorOutput silenced;
    for (const RtAudio::Api api : {RtAudio::LINUX_PULSE, RtAudio::LINUX_ALSA}) {
        try {
            if (auto candidate = std::make_unique<RtAudio>(api); startOn(*candidate)) {
                // The callback may already be running here, which is fine as `render` does not
                // touch `device`.
                device = std::move(candidate);
                return;
            }
        } catch (const RtAudioError&) {
            // The next sound system may do.
        }
    }
}

bool Playback::startOn(RtAudio& candidate)
{
    candidate.showWarnings(false);
    if (candidate.getDeviceCount() == 0)
        return false;

    RtAudio::StreamParameters output;
    output.deviceId = candidate.getDefaultOutputDevice();
    output.nChannels = outputChannels;
    RtAudio::StreamOptions options;
    options.flags = RTAUDIO_NONINTERLEAVED | RTAUDIO_ALSA_USE_DEFAULT | RTAUDIO_SCHEDULE_REALTIME;
    options.streamName = "tessaro-host";

    const RtAudioCallback callback = [](void* samples, void* /*input*/, unsigned frames, double /*time*/,
                                        RtAudioStreamStatus /*status*/, void* self) {
        static_cast<Playback*>(self)->render(static_cast<float*>(samples), frames);
        return 0;
    };
    // RtAudio may change this to a size that the device takes. It is not read again because
    // `render` splits any number of frames.
    unsigned frames = blockFrames;
    candidate.openStream(&output, nullptr, RTAUDIO_FLOAT32, static_cast<unsigned>(instance.sampleRate()), &frames,
                         callback, this, &options);
    candidate.startStream();
    return true;
}

void Playback::playBlockByClock()
{
    using Clock = std::chrono::steady_clock;

    std::array<float, std::size_t{outputChannels} * blockFrames> unheard;
    render(unheard.data(), blockFrames);

    // Time that was lost, as in a suspend, is not made up for.
    const std::chrono::duration<double> blockLength(blockFrames / instance.sampleRate());
    // At 48000 Hz a block of 512 frames lasts about 10.7 ms. Counting from the last due time, not
    // from now, keeps the time spent rendering from adding up as drift.
    nextBlockTime = std::max(nextBlockTime + std::chrono::duration_cast<Clock::duration>(blockLength), Clock::now());
    std::this_thread::sleep_until(nextBlockTime);
}

void Playback::render(float* output, std::size_t frames) noexcept
{
    for (std::size_t done = 0; done < frames;) {
        // A piece also ends where the sound does: with 1000 frames of sound, the second request
        // for 512 runs as 488 and then 24 from the start. An empty sound would give 0 here and the
        // loop would not end.
        const std::size_t count = std::min({frames - done, block.frameCount(), sound.frameCount() - position});
        for (std::size_t channel = 0; channel < sound.channelCount(); ++channel)
            std::ranges::copy(sound[channel].subspan(position, count), block[channel].begin());

        const std::array outputs{output + done, output + frames + done};
        instance.process(blockChannels.data(), outputs.data(), static_cast<std::int32_t>(count));
        position = (position + count) % sound.frameCount();
        done += count;
    }
}

} // namespace host::cli
