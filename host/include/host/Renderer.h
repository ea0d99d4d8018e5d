#pragma once

#include <host/Audio.h>
#include <host/AudioThread.h>
#include <host/Instance.h>

namespace host {

/// Plays sound through an instance on an audio thread of its own, as fast as it will go. Main thread only; each call
/// waits for the audio thread and then serves the plug-in's messages.
class Renderer {
public:
    static constexpr std::size_t defaultBlockFrames = 512;

    explicit Renderer(Instance& instance, std::size_t blockFrames = defaultBlockFrames);

    /// The input has the channels of the instance's type. The last block may be a short one.
    Audio render(Audio input);
    Audio renderSilence(double seconds);

    /// Renders a moment of silence, so that the values, tempo and rate that were set reach the plug-in and its names
    /// follow.
    void deliver();

    /// Sets a parameter and delivers it.
    void set(std::string_view idOrName, double normalized);

    /// Renders enough silence for every ramp to end.
    void settle() { renderSilence(2.0); }

    AudioThread& audioThread() noexcept { return thread; }

private:
    Audio silence(std::size_t frames) const { return {instance.type().inputChannels(), frames}; }

    Instance& instance;
    std::size_t blockFrames;
    AudioThread thread;
};

} // namespace host
