/*
 * Forwards the processing and state calls of a component to its audio part, which `initialize`
 * creates, and keeps what lies outside the sound: the view size, the open editors and the mark
 * that a preset was modified. Until that part exists, the processing calls do nothing and the
 * state calls answer false. State travels either as a value tree or as a binary chunk; presets use
 * the chunk, with extras in the sound info. The chunk also carries whether processing was stopped,
 * which the tree does not.
 */
#include <fxf/component/Component.h>

#include <fxf/component/Registry.h>
#include <fxf/component/StateKeys.h>
#include <fxf/component/StreamBounds.h>
#include <gp/StateValue.h>
#include <kv-sound/Repository.h>

#include <utility>

namespace KV::FXF::COMP {
namespace {

constexpr std::uint32_t chunkVersion = 1;

} // namespace

Component::~Component()
{
    if (services && hasViewSize())
        services->recordInstanceViewSize(viewSize);
    Component::uninitialize();
}

bool Component::initialize(const HostLink& hostLink)
{
    if (!initialized) {
        audio = createAudio(hostLink);
        // After a failure `initialized` stays false, so the next call builds a new audio part;
        // after a success, further calls ignore `hostLink`.
        initialized = audio && audio->initialize();
    }
    return initialized;
}

void Component::uninitialize()
{
    // The editors must let go of the parameters before the audio part deletes them. Emptying the
    // list first means that a second call, such as the destructor's, tells no editor twice.
    for (const auto& observer : std::exchange(observingUIs, {}))
        if (const auto openUI = observer.lock())
            openUI->stopParameterUpdates();
    initialized = false;
    if (audio && audio->isInitialized())
        audio->uninitialize();
}

void Component::loadSettings()
{
    setMouseCursorHiding(!readTouchScreenMode());
}

void Component::setMouseCursorHiding(bool hide)
{
    if (services)
        services->setPointerFreezingEnabled(hide);
}

void Component::setSampleRate(float sampleRate, int maxBlockSize)
{
    if (audio)
        audio->prepare(sampleRate, maxBlockSize);
}

void Component::startProcessing(bool fade)
{
    if (audio)
        audio->startProcessing(fade);
}

void Component::stopProcessing(bool fade)
{
    if (audio)
        audio->stopProcessing(fade);
}

bool Component::isProcessingStopped() const
{
    return audio && audio->isProcessingStopped();
}

unsigned Component::getLatency() const
{
    return audio ? audio->getLatency() : 0;
}

void Component::onParameterChanged(ParameterBase& parameter)
{
    audio->onParameterChanged(parameter);
    // Both flags are needed: a parameter that is not saved, or that presets leave alone, does not
    // mark the preset as modified.
    if (parameter.hasFlag(ParameterBase::Persistent) && parameter.hasFlag(ParameterBase::PresetRestorable))
        presetModified = true;
}

void Component::createUI(APP::EditorQt&) {}

void Component::setComponentUI(IComponentUI* newUI)
{
    ui = newUI ? newUI->weakPointer() : std::weak_ptr<IComponentUI>();
    // Set before the notification below, which does nothing on a thread other than this one.
    uiThread = std::this_thread::get_id();
    // Earlier editors that are still open stay listed, so that `uninitialize` reaches them as
    // well. The empty entry that a null `newUI` adds goes at the next call.
    std::erase_if(observingUIs, [](const auto& observer) { return observer.expired(); });
    observingUIs.push_back(ui);
    notifyViewScaleFactorChanged();
}

void Component::setViewSize(unsigned percent)
{
    if (!viewSizes.contains(percent))
        return;
    viewSize = percent;
    notifyViewScaleFactorChanged();
}

/// The UI object may be closing while another thread restores a project, so it is left to notice that change itself.
void Component::notifyViewScaleFactorChanged()
{
    if (std::this_thread::get_id() != uiThread)
        return;
    if (const auto openUI = ui.lock())
        openUI->notifyViewScaleFactorChanged();
}

bool Component::getState(StateValue& state, ChunkType type)
{
    if (!audio)
        return false;
    StateMap map;
    if (type == ChunkType::Project)
        map.set(StateKeys::viewSize, getViewSize());
    audio->getState(map, type);
    state = std::move(map);
    return true;
}

bool Component::setState(const StateValue* state, ChunkType type)
{
    const StateMap* map = state ? state->getIf<StateMap>() : nullptr;
    if (!audio || !map)
        return false;
    std::int64_t size = 0;
    // The range check comes before the cast, which would otherwise wrap: with a 32-bit unsigned,
    // 4294967396 would pass as 100 percent.
    if (type == ChunkType::Project && map->getInt(StateKeys::viewSize, size) && std::in_range<unsigned>(size))
        setViewSize(static_cast<unsigned>(size));
    if (!audio->setState(*map, type))
        return false;
    // Cleared only after the load, since parameters that change during it can set the mark through
    // `onParameterChanged`.
    if (type == ChunkType::Preset)
        presetModified = false;
    return true;
}

bool Component::getChunk(GP::Stream& stream, ChunkType type)
{
    if (!audio)
        return false;
    stream.writeUInt32(chunkVersion);
    // Written for every chunk type, so the layout stays the same; `setChunk` reads it always but
    // applies it only for a project.
    stream.writeUInt32(viewSize);
    stream.writeUInt8(isProcessingStopped() ? 1 : 0);
    audio->getChunk(stream, type);
    return isIntact(stream);
}

bool Component::setChunk(GP::Stream& stream, ChunkType type)
{
    if (!audio || stream.readUInt32() != chunkVersion)
        return false;
    const std::uint32_t size = stream.readUInt32();
    const bool stopped = stream.readUInt8() != 0;
    // Zeros read past the end would pass for a size and a running state, so nothing is applied
    // before this check. An empty stream already fails above, as version 0 is not 1.
    if (!isIntact(stream))
        return false;
    if (type == ChunkType::Project)
        setViewSize(size);
    if (!audio->setChunk(stream, type))
        return false;
    restoreProcessingState(stopped);
    if (type == ChunkType::Preset)
        presetModified = false;
    return true;
}

bool Component::loadPreset(SOUND::Repository& repository, const SOUND::HPreset& preset, ChunkType type)
{
    const auto reader = [this, type](GP::Stream& stream) { return setChunk(stream, type); };
    if (!repository.readPresetChunk(preset, reader, true))
        return false;
    const SOUND::SoundInfoData* info = repository.getSoundInfo(preset);
    // A false from here comes after the chunk has been applied; the loaded values stay.
    return info && readPresetExtras(*info);
}

bool Component::savePreset(SOUND::Repository& repository, const SOUND::HPreset& preset, ChunkType type)
{
    const auto writer = [this, type](GP::Stream& stream) { return getChunk(stream, type); };
    SOUND::SoundInfoData info;
    if (!repository.writePresetChunk(preset, writer, false) || !writePresetExtras(info))
        return false;
    repository.setSoundInfo(preset, info);
    return true;
}

/// A block that finds the processing mutex taken is silent, so it is taken only when there is something to do.
void Component::restoreProcessingState(bool stopped)
{
    if (stopped == isProcessingStopped())
        return;
    IHost* host = audio->getHost().host;
    // Held until the function returns, so the switch cannot overlap an audio block. Without a host
    // the lock is empty and owns no mutex.
    const auto betweenBlocks =
        host ? std::unique_lock(host->getProcessingMutex()) : std::unique_lock<std::recursive_mutex>();
    if (stopped)
        stopProcessing(false);
    else
        startProcessing(false);
}

} // namespace KV::FXF::COMP
