#pragma once

#include <span>
#include <vector>

namespace host {

/// A stretch of sound, channel by channel. A plain value.
class Audio {
public:
    Audio() = default;

    /// Silence.
    Audio(std::size_t channelCount, std::size_t frameCount) : channels(channelCount, std::vector<float>(frameCount)) {}

    std::size_t channelCount() const noexcept { return channels.size(); }
    std::size_t frameCount() const noexcept { return channels.empty() ? 0 : channels.front().size(); }

    std::span<float> operator[](std::size_t channel) noexcept { return channels[channel]; }
    std::span<const float> operator[](std::size_t channel) const noexcept { return channels[channel]; }

    /// Cuts the end off, or adds silence.
    void resize(std::size_t frames)
    {
        for (std::vector<float>& channel : channels)
            channel.resize(frames);
    }

    /// The table that `Instance::process` takes.
    std::vector<float*> pointers()
    {
        std::vector<float*> table;
        table.reserve(channels.size());
        for (std::vector<float>& channel : channels)
            table.push_back(channel.data());
        return table;
    }

    bool operator==(const Audio&) const = default;

private:
    std::vector<std::vector<float>> channels;
};

} // namespace host
