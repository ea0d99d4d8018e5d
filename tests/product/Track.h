/*
 * Gives tests a started library, a playable instance of its effect, test signals and the means to
 * measure the result. A test passes the module of StartedLibrary to a Track, sets parameters,
 * renders an impulse or noise, and reduces the output to a frame or a level. Members stand in the
 * order in which they depend on each other, library before module and instance before renderer,
 * and are destroyed in reverse.
 */
#pragma once

#include <host/Module.h>
#include <host/Renderer.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

/// One instance of the effect, with an audio thread to play through it.
struct Track {
    explicit Track(const host::Module& module, const host::InstanceOptions& options = {},
                   std::size_t blockFrames = host::Renderer::defaultBlockFrames)
        : instance(module.effect(), options), renderer(instance, blockFrames)
    {
    }

    void set(std::initializer_list<std::pair<const char*, double>> settings)
    {
        for (const auto& [name, value] : settings)
            renderer.set(name, value);
    }

    /// Each parameter's name and value, as the host sees them.
    std::vector<std::pair<std::string, double>> values() const
    {
        std::vector<std::pair<std::string, double>> all;
        for (const AAX_IParameter* parameter : instance.parameters())
            all.emplace_back(parameter->Name(), parameter->GetNormalizedValue());
        return all;
    }

    host::Instance instance;
    host::Renderer renderer;
};

/// The built library, loaded and started.
struct StartedLibrary : testing::Test {
    host::Library library;
    host::Module module{library};
};

// The pulse sits on frame 0, so the loudest frame of the output is directly the delay in frames.
inline host::Audio impulse(std::size_t channels, std::size_t frames)
{
    host::Audio audio(channels, frames);
    for (std::size_t channel = 0; channel < channels; ++channel)
        audio[channel][0] = 0.5f;
    return audio;
}

/// The same on every run, and different on each channel.
inline host::Audio noise(std::size_t channels, std::size_t frames)
{
    host::Audio audio(channels, frames);
    // Not reset between channels, which is what makes them differ. The unsigned arithmetic wraps
    // at 32 bits.
    std::uint32_t state = 1;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        for (float& sample : audio[channel]) {
            state = state * 1664525U + 1013904223U;
            // Read as signed, the state spans 2^31 on either side of zero, so samples lie between
            // -0.25 and 0.25.
            sample = static_cast<float>(static_cast<std::int32_t>(state)) * 0x1p-33f;
        }
    }
    return audio;
}

// The first of equally loud frames, and 0 for silence.
inline std::size_t loudestFrame(std::span<const float> samples)
{
    return std::ranges::max_element(samples, {}, [](float sample) { return std::abs(sample); }) - samples.begin();
}

// Needs at least one sample.
inline float peak(std::span<const float> samples)
{
    return std::abs(samples[loudestFrame(samples)]);
}
