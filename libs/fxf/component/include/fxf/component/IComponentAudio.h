#pragma once

#include <fxf/component/ChunkType.h>
#include <fxf/component/HostLink.h>
#include <fxf/component/ParameterBase.h>

#include <memory>
#include <string_view>
#include <vector>

namespace KV::AB {
struct ParameterInfo;
}

namespace KV::FXF::COMP {

using ParameterList = std::vector<std::unique_ptr<ParameterBase>>;

/// The half of a component that sits next to the signal processing: the effect, the parameters and the host's slots.
///
/// `process` and `processControl` belong to the audio thread. Initialising, preparing, starting and stopping must not
/// overlap them. The look-ups and the host notifications may come from any thread; state passes on any other thread.
class IComponentAudio {
public:
    virtual ~IComponentAudio() = default;

    virtual bool initialize() = 0;
    virtual void uninitialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual Component& getComponent() const = 0;
    virtual DSP::EffectBase& getEffect() const = 0;
    virtual const HostLink& getHost() const = 0;

    virtual bool setState(const StateMap& state, ChunkType type) = 0;
    virtual bool setChunk(GP::Stream& stream, ChunkType type) = 0;
    virtual void getState(StateMap& state, ChunkType type) = 0;
    virtual void getChunk(GP::Stream& stream, ChunkType type) = 0;

    /// Prepares the effect and sends it every parameter's value again.
    virtual void prepare(float sampleRate, int maxBlockSize) = 0;
    /// A stopped effect is reset first.
    virtual void startProcessing(bool fade) = 0;
    virtual void stopProcessing(bool fade) = 0;
    /// False during a fade-out.
    virtual bool isProcessingStopped() const = 0;
    /// Works in place on a piece that does not cross the end of a control block. Each channel has room for `frames`
    /// rounded up to a multiple of four.
    virtual void process(unsigned frames, float* const* channels) = 0;
    /// Due after every `maxBlockSize` frames.
    virtual void processControl() = 0;
    virtual unsigned getLatency() const = 0;

    virtual const ParameterList& getParameters() const = 0;
    /// Ignores the case of ASCII letters. Null for an unknown id.
    virtual ParameterBase* findParameter(std::string_view id) const = 0;
    virtual void applyAllParameters() = 0;

    /// Null for an empty slot, for one out of range, and while the part is not initialised.
    virtual ParameterBase* getParameterByHostIndex(unsigned slot) const = 0;
    /// Cuts the name to a positive `info.maxNameLength`. Leaves `info` alone for a slot out of range.
    virtual void getParameterInfo(unsigned slot, AB::ParameterInfo& info) const = 0;
    /// Hands the slots out again and tells the host.
    virtual void remapHostParameters() = 0;
    /// Makes the host read all slots again: at once, or only once at the end of a state load that is under way.
    virtual void notifyHostParametersChanged() = 0;

    virtual void onParameterChanged(ParameterBase& parameter) = 0;
    virtual bool beginEdit(const ParameterBase& parameter) = 0;
    virtual bool performEdit(const ParameterBase& parameter) = 0;
    virtual bool endEdit(const ParameterBase& parameter) = 0;
};

} // namespace KV::FXF::COMP
