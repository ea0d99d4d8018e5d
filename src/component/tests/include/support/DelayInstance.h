#pragma once

#include <product/FXFDelayZRAU.h>
#include <support/RecordingHost.h>

#include <map>

namespace support {

/// The product's component on the real engine, prepared and running, driven as the plug-in drives it.
class DelayInstance {
public:
    static constexpr int blockSize = 128;

    using Settings = std::initializer_list<std::pair<const char*, float>>;
    using Values = std::map<std::string, float>;

    explicit DelayInstance(Settings settings = {})
    {
        component.initialize(link);
        audio().getEffect().setTempo(120.0);
        set(settings);
        setSampleRate(48000.0f);
        host.forget();
    }

    void setSampleRate(float rate)
    {
        component.stopProcessing(false);
        component.setSampleRate(rate, blockSize);
        component.startProcessing(false);
    }

    KV::FXFDELAYZR::COMP::FXFDelayZRAU& audio() const
    {
        return static_cast<KV::FXFDELAYZR::COMP::FXFDelayZRAU&>(*component.getAudio());
    }
    KV::DSP::FXFDelay& engine() const { return audio().getEffect().getCore(); }
    KV::FXF::COMP::ParameterBase& operator[](std::string_view id) const { return *audio().findParameter(id); }
    float get(std::string_view id) const { return (*this)[id].getNormalized(); }

    /// As automation does it.
    void set(Settings settings) const
    {
        for (const auto& [id, value] : settings)
            (*this)[id].setNormalizedFromHost(value);
    }

    /// Every persistent parameter, as the engine holds it.
    Values values() const
    {
        Values all;
        for (const auto& parameter : audio().getParameters())
            if (parameter->hasFlag(KV::FXF::COMP::ParameterBase::Persistent))
                all[parameter->id] = parameter->getNormalized();
        return all;
    }

    void processBlock(float* left, float* right) const
    {
        float* const channels[] = {left, right};
        audio().process(blockSize, channels);
        audio().processControl();
    }

    /// Plays a whole number of blocks into both channels, and answers the left one.
    std::vector<float> play(std::vector<float> left) const
    {
        std::vector<float> right = left;
        for (std::size_t at = 0; at < left.size(); at += blockSize)
            processBlock(&left[at], &right[at]);
        return left;
    }

    RecordingHost host;
    KV::FXF::COMP::HostLink link{&host};
    KV::FXFDELAYZR::COMP::FXFDelayZR component;
};

} // namespace support
