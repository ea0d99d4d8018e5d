#pragma once

#include <fxf/component/EffectValueAdaptors.h>
#include <fxf/component/IComponentAudio.h>
#include <fxf/component/Parameter.h>

#include <array>
#include <atomic>
#include <span>

namespace KV::FXF::COMP {

/// What the audio parts of all products share: the effect's lifecycle, the parameter list with its saved state, and the
/// map from the host's slots to parameters. Threads: see IComponentAudio.
///
/// A slot is never empty during a remap: it shows its old occupant until it shows the new one, so automation that
/// arrives meanwhile is not lost.
template <unsigned SlotCount>
class ComponentAudioBase : public IComponentAudio {
public:
    ComponentAudioBase(std::unique_ptr<DSP::EffectBase> effect, Component& component, const HostLink& host);
    ~ComponentAudioBase() override;

    bool initialize() override;
    void uninitialize() override;
    bool isInitialized() const override { return initialized; }

    Component& getComponent() const override { return component; }
    DSP::EffectBase& getEffect() const override { return *effect; }
    const HostLink& getHost() const override { return host; }

    bool setState(const StateMap& state, ChunkType type) override;
    bool setChunk(GP::Stream& stream, ChunkType type) override;
    void getState(StateMap& state, ChunkType type) override;
    void getChunk(GP::Stream& stream, ChunkType type) override;

    void prepare(float sampleRate, int maxBlockSize) override;
    void startProcessing(bool fade) override;
    void stopProcessing(bool fade) override;
    bool isProcessingStopped() const override;
    unsigned getLatency() const override { return 0; }

    const ParameterList& getParameters() const override { return parameters; }
    ParameterBase* findParameter(std::string_view id) const override;
    void applyAllParameters() override;

    ParameterBase* getParameterByHostIndex(unsigned slot) const override;
    void getParameterInfo(unsigned slot, AB::ParameterInfo& info) const override;
    void remapHostParameters() override;
    void notifyHostParametersChanged() override;

    void onParameterChanged(ParameterBase&) override {}
    bool beginEdit(const ParameterBase& parameter) override { return hostBeginEdit(host, parameter); }
    bool performEdit(const ParameterBase& parameter) override { return hostPerformEdit(host, parameter); }
    bool endEdit(const ParameterBase& parameter) override { return hostEndEdit(host, parameter); }

    void setBypassed(bool bypassed) { bypassAdaptor.setValue(*effect, bypassed, true); }
    bool isBypassed() const { return bypassAdaptor.getValue(*effect); }

protected:
    virtual void createParameters() {}
    /// The last step of `initialize`.
    virtual void applyDefaultValues();
    /// Gives the slots, in list order, to the exposed parameters. Never runs on two threads at once.
    virtual void mapHostParameters();
    virtual void describeParameter(const ParameterBase& parameter, AB::ParameterInfo& info) const;
    /// Whether a load of this kind must leave the parameter as it is.
    virtual bool isValueLocked(std::string_view, ChunkType) const { return false; }
    /// Whether the effect limits this parameter by one that is loaded after it. Such a value is set again at the end.
    virtual bool dependsOnLaterValues(const ParameterBase&) const { return false; }

    /// Both append a persistent parameter.
    Parameter<float>& addFloatParameter(std::unique_ptr<ValueAdaptor<float>> adaptor, std::string name, std::string id,
                                        ValueFormatter formatter);
    Parameter<bool>& addBoolParameter(std::unique_ptr<ValueAdaptor<bool>> adaptor, std::string name, std::string id,
                                      ValueFormatter formatter);

private:
    class StateLoad;

    template <typename T>
    Parameter<T>& addParameter(std::unique_ptr<ValueAdaptor<T>> adaptor, std::string name, std::string id,
                               ValueFormatter formatter);
    bool readChunkEntry(GP::Stream& stream, ChunkType type, std::vector<ParameterBase*>& loaded);
    void reapplyDependentValues(std::span<ParameterBase* const> loaded);
    void sendPendingRefresh();

    std::unique_ptr<DSP::EffectBase> effect;
    const HostLink& host;
    Component& component;
    ParameterList parameters;
    std::array<std::atomic<ParameterBase*>, SlotCount> hostMap{};
    bool initialized = false;
    std::atomic<bool> hostMapValid = false;
    std::atomic<unsigned> remapRequests = 0;
    std::atomic<bool> applyingState = false;
    std::atomic<bool> refreshPending = false;
    EffectVST3BypassValueAdaptor bypassAdaptor;
};

extern template class ComponentAudioBase<56>;

} // namespace KV::FXF::COMP
