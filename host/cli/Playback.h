#pragma once

#include <host/Audio.h>
#include <host/AudioThread.h>
#include <host/Instance.h>

#include <chrono>

class RtAudio;

namespace host::cli {

/// Loops a sound through an instance with a stereo output, in real time and for as long as it lives: to the default
/// audio output, or by the clock when there is none. Made and destroyed on the main thread.
class Playback {
public:
    /// The sound has the instance's input channels and at least one frame.
    Playback(Instance& instance, Audio sound);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    bool isAudible() const noexcept { return device != nullptr; }

private:
    static constexpr unsigned blockFrames = 512;

    void openDefaultDevice();
    bool startOn(RtAudio& candidate);
    void playBlockByClock();

    /// Audio thread. `output` holds the left channel's frames and then the right one's.
    void render(float* output, std::size_t frames) noexcept;

    Instance& instance;
    const Audio sound;
    std::size_t position = 0;
    Audio block;
    std::vector<float*> blockChannels;

    std::unique_ptr<RtAudio> device;
    std::chrono::steady_clock::time_point nextBlockTime;
    AudioThread clockThread;
};

} // namespace host::cli
