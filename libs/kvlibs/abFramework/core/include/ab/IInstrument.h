#pragma once

#include <ab/AudioBlockList.h>
#include <ab/ParameterInfo.h>
#include <ab/PinProperties.h>

#include <optional>

namespace KV::GP {
class MemoryStream;
}

namespace KV::AB {

class InterfaceBase;

/// The core of a plug-in as the host layer sees it: it renders blocks, and owns the parameters, programs and state.
///
/// `process` and `setParameterFromHost` run on the audio thread, and `setSampleRate` on any, all under the instance's
/// processing mutex. Names, values, texts, programs and state are asked from the host's other threads without it.
class IInstrument {
public:
    IInstrument(InterfaceBase& hostInterface, std::uint32_t hostParameterCount);
    virtual ~IInstrument();
    IInstrument(const IInstrument&) = delete;
    IInstrument& operator=(const IInstrument&) = delete;

    /// How many instruments the module has.
    static int instanceCount() noexcept;

    /// Null after `detachHost`.
    InterfaceBase* getHost() const noexcept { return host; }
    std::uint32_t getParameterCount() const noexcept { return parameterCount; }

    /// The instance fills these lists, and points them at each block's audio before it calls `process`.
    AudioBlockList& inputBlocks() noexcept { return inputs; }
    AudioBlockList& outputBlocks() noexcept { return outputs; }

    virtual bool initialize() { return true; }
    virtual void detachHost() { host = nullptr; }
    virtual void process() = 0;
    virtual void onActivated() = 0;
    virtual void setSampleRate(std::uint32_t rate) = 0;
    virtual void suspend() = 0;
    virtual void startProcessing() {}
    virtual void stopProcessing() {}
    virtual void setOffline(bool /*offline*/) {}
    virtual bool acceptsSampleRate(std::uint32_t /*rate*/) const { return true; }

    /// In frames at the instrument's own rate.
    virtual std::uint32_t getLatency() const { return 0; }

    /// By default every pin is stereo, or mono where the instance has a single channel on that side.
    virtual bool getInputPinProperties(std::uint32_t index, PinProperties& pin) const;
    virtual bool getOutputPinProperties(std::uint32_t index, PinProperties& pin) const;

    virtual int getCurrentProgram() const { return 0; }
    virtual void setCurrentProgram(int /*index*/) {}
    virtual void getProgramName(int /*index*/, std::string& name) const { name = "<empty>"; }

    virtual void getParameterName(std::uint32_t slot, std::size_t maxLength, std::string& name) const;
    virtual void getParameterInfo(std::uint32_t slot, ParameterInfo& info) const;
    virtual float getParameterValue(std::uint32_t /*slot*/) const { return 0.0f; }
    virtual void setParameterFromHost(std::uint32_t /*slot*/, float /*normalized*/) {}
    virtual bool parameterValueToText(std::uint32_t slot, float normalized, std::string& text) const;
    virtual bool parseParameterValue(std::uint32_t slot, const std::string& text, float& normalized) const;
    virtual float plainFromNormalized(std::uint32_t slot, float normalized) const;
    virtual float normalizedFromPlain(std::uint32_t slot, float plain) const;

    virtual bool getChunk(GP::MemoryStream& /*stream*/) { return false; }
    virtual bool setChunk(GP::MemoryStream& /*stream*/) { return false; }

    /// Something that is much quicker to make than the chunk, and differs whenever the chunk would. An instrument that
    /// has none is asked for its chunk every time.
    virtual std::optional<std::string> getStateFingerprint() { return std::nullopt; }

private:
    ParameterInfo rangeOf(std::uint32_t slot) const;

    InterfaceBase* host;
    std::uint32_t parameterCount;
    AudioBlockList inputs;
    AudioBlockList outputs;
};

} // namespace KV::AB
