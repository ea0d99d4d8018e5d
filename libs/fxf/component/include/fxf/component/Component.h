#pragma once

#include <fxf/component/ChunkType.h>
#include <fxf/component/IComponentAudio.h>
#include <fxf/component/IComponentServices.h>
#include <fxf/component/IComponentUI.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace KV::FXF {
class StateValue;
}
namespace KV::SOUND {
class HPreset;
class Repository;
struct SoundInfoData;
} // namespace KV::SOUND
namespace KV::FXF::APP {
class EditorQt;
}

namespace KV::FXF::COMP {

/// One plug-in instance's effect, as the host layer, the preset manager and the editor see it. A product derives from
/// it and supplies the name, the audio part and the UI.
///
/// For the GUI thread and the thread of the host's state calls; `onParameterChanged` also runs on the audio thread.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Creates and initialises the audio part. The link is used until `uninitialize`.
    virtual bool initialize(const HostLink& hostLink);
    virtual void uninitialize();
    /// Null before `initialize`.
    IComponentAudio* getAudio() const noexcept { return audio.get(); }
    virtual const std::string& getName() const = 0;

    /// The services must outlive the component. A component without an editor can do without them.
    void setServices(IComponentServices* newServices) noexcept { services = newServices; }
    /// Reads the touch-screen mode from the registry and acts on it.
    virtual void loadSettings();
    void setMouseCursorHiding(bool hide);

    /// These three must not overlap an audio block.
    virtual void setSampleRate(float sampleRate, int maxBlockSize);
    virtual void startProcessing(bool fade);
    virtual void stopProcessing(bool fade);
    virtual bool isProcessingStopped() const;
    virtual bool hasSidechain() const { return sidechain; }
    virtual void setSidechain(bool present) { sidechain = present; }
    virtual unsigned getLatency() const;

    virtual void onParameterChanged(ParameterBase& parameter);
    /// Whether a value that presets hold has changed since the current preset was loaded.
    bool isPresetModified() const noexcept { return presetModified; }
    void setPresetModified(bool isModified) noexcept { presetModified = isModified; }

    virtual void createUI(APP::EditorQt& editor);
    void setComponentUI(IComponentUI* newUI);
    /// In percent; 0 until one is chosen.
    unsigned getViewSize() const noexcept { return viewSize; }
    bool hasViewSize() const noexcept { return viewSize != 0; }
    const std::set<unsigned>& getViewSizes() const noexcept { return viewSizes; }
    /// Ignores a size that is not among `getViewSizes`.
    void setViewSize(unsigned percent);

    /// The state as a value tree, and as bytes. A load that fails keeps what it had applied until then.
    virtual bool getState(StateValue& state, ChunkType type);
    virtual bool setState(const StateValue* state, ChunkType type);
    virtual bool getChunk(GP::Stream& stream, ChunkType type);
    virtual bool setChunk(GP::Stream& stream, ChunkType type);
    /// The bytes as the chunk of a sound container's preset. Saving also replaces the preset's sound information.
    virtual bool loadPreset(SOUND::Repository& repository, const SOUND::HPreset& preset, ChunkType type);
    virtual bool savePreset(SOUND::Repository& repository, const SOUND::HPreset& preset, ChunkType type);

protected:
    virtual std::unique_ptr<IComponentAudio> createAudio(const HostLink& hostLink) = 0;

    /// Where a product may keep data of its own in a preset's sound information.
    virtual bool readPresetExtras(const SOUND::SoundInfoData&) { return true; }
    virtual bool writePresetExtras(SOUND::SoundInfoData&) { return true; }

private:
    void restoreProcessingState(bool stopped);
    void notifyViewScaleFactorChanged();

    std::unique_ptr<IComponentAudio> audio;
    IComponentServices* services = nullptr;
    bool initialized = false;
    bool sidechain = false;
    std::atomic<bool> presetModified = false;
    std::weak_ptr<IComponentUI> ui;
    /// `ui` and those that it has replaced, which may still hold on to the parameters.
    std::vector<std::weak_ptr<IComponentUI>> observingUIs;
    std::atomic<std::thread::id> uiThread;
    const std::set<unsigned> viewSizes{100, 125, 150, 175, 200};
    std::atomic<unsigned> viewSize = 0;
};

} // namespace KV::FXF::COMP
