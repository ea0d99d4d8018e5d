/*
 * Packs one instance's state as MessagePack value trees and exchanges it with KXS files and host
 * projects. The component gives and takes its values; the preset and its modified mark are added
 * and read back here under string keys. The selected slot lives in the component itself, and only
 * the other one is held as a tree. Controller maps travel beside the state: they come from files
 * or projects and go out again with saves and messages to the host. The current preset changes
 * only after the component has accepted the values.
 */
#include <fxf/presets/KXSPresetManager.h>

#include <fxf/component/Component.h>
#include <fxf/presets/Init_FXF.h>
#include <fxf/presets/KXSPresetFile.h>
#include <fxf/presets/PresetDatabase.h>
#include <gp/KnownFolders.h>
#include <gp/MemoryStream.h>
#include <gp/TextConversion.h>
#include <kxsf/ValueMap.h>

#include <sstream>

namespace KV::FXF::DB {
namespace {

constexpr int controllerMapsMessage = 34;

namespace keys {
// These names are stored in projects. Changing one makes `readState` miss that entry in projects
// saved earlier, and without the first three it fails.
constexpr const char* presetState = "preset_state";
constexpr const char* cachedPresetState = "cached_preset_state";
constexpr const char* selectedSlot = "selected_preset_cache";
constexpr const char* controllerMaps = "controller_maps";

constexpr const char* component = "component";
constexpr const char* presetInfo = "preset_info";
constexpr const char* isChanged = "is_changed";

constexpr const char* isFactory = "is_factory";
constexpr const char* name = "name";
constexpr const char* fileName = "filename";
} // namespace keys

std::vector<std::uint8_t> packed(const StateValue& value)
{
    std::ostringstream stream;
    value.pack(stream);
    const std::string_view bytes = stream.view();
    return {bytes.begin(), bytes.end()};
}

/// Nil for malformed bytes, which no reader accepts.
StateValue unpacked(std::span<const std::uint8_t> bytes)
{
    StateValue value = StateNil();
    try {
        StateValue::unpack(bytes.data(), bytes.size(), value);
    } catch (const std::exception&) {
        return StateNil();
    }
    return value;
}

StateValue unpackRest(GP::MemoryStream& stream)
{
    GP::MemoryStorage& storage = stream.getMemoryStorage();
    const auto data = storage.getData();
    // A position past the end is cut back to it: with 100 bytes and position 120 the rest is
    // empty, where `subspan(120)` would be undefined.
    return unpacked(data.subspan(std::min<std::uint64_t>(storage.getPosition(), data.size())));
}

const StateMap* mapUnder(const StateMap& map, const char* key)
{
    const StateValue* value = map.lookUp(key);
    // Null both for a missing key and for a value that is not a map; otherwise it points into
    // `map`.
    return value ? value->getIf<StateMap>() : nullptr;
}

StateMap makePresetStateMap(const PresetState& state)
{
    // The index and the identifier are not stored, so an entry read back lacks them.
    const StateMap info{{keys::isFactory, state.preset.isFactory},
                        {keys::name, state.preset.name},
                        {keys::fileName, GP::pathToUTF8(state.preset.path)}};
    return {{keys::component, state.state}, {keys::presetInfo, info}, {keys::isChanged, state.isChanged}};
}

bool readPresetInfo(const StateMap* info, Preset& preset)
{
    // A default entry counts as none and draws a random identifier; neither fits an entry that
    // comes from stored data.
    preset = {.isNone = false, .uuid = {}};
    std::string fileName;
    if (!info || !info->getBool(keys::isFactory, preset.isFactory) || !info->getString(keys::name, preset.name) ||
        !info->getString(keys::fileName, fileName))
        return false;
    // The text may be malformed UTF-8, so it is sanitised before the conversion.
    preset.path = GP::utf8ToPath(GP::sanitizeUTF8(fileName));
    return true;
}

std::optional<PresetState> readPresetState(const StateMap* map)
{
    PresetState state;
    if (map && map->get(keys::component, state.state) && map->getBool(keys::isChanged, state.isChanged) &&
        readPresetInfo(mapUnder(*map, keys::presetInfo), state.preset))
        return state;
    return std::nullopt;
}

void writeSoundInfo(kxsf::KXSFile& content, const std::string& name)
{
    const PresetDatabase& database = PresetDatabase::instance();
    StateMap& info = content.soundInfo;
    kxsf::setString(info, kxsf::keys::vendor, productInfo().vendorName);
    kxsf::setString(info, kxsf::keys::name, name);
    kxsf::setStringArray(info, kxsf::keys::bankChain, database.getBankChain());
    kxsf::setStringArrays(info, kxsf::keys::types, {{database.getSoundType(), database.getSoundSubType()}});
    kxsf::setString(info, kxsf::keys::deviceType, kxsf::deviceTypes::effect);
}

} // namespace

bool writeStateValue(const StateValue& value, GP::Stream& stream)
{
    const auto bytes = packed(value);
    return stream.writeBytes(bytes.data(), bytes.size()) == bytes.size();
}

bool KXSPresetManager::loadPresetFile(const Path& file)
{
    const auto guard = lock();
    kxsf::KXSFile content;
    if (!readKXSFile(file, content))
        failWithMissingFile();
    const StateValue state = unpacked(content.pluginState());
    if (!component.setState(&state, ChunkType::Preset))
        return false;
    // A file without assignments keeps the earlier ones, which later saves then carry.
    if (!content.controllerAssignments.empty())
        controllerMaps = std::move(content.controllerAssignments);
    presetFileLoaded(file);
    return true;
}

bool KXSPresetManager::savePresetFile(const Path& file, PresetList& saved, bool addToDatabase)
{
    const auto guard = lock();
    StateValue state;
    if (!component.getState(state, ChunkType::Preset))
        return false;
    kxsf::KXSFile content;
    content.setVstMagic(productInfo().chunkId);
    content.setPluginName(productInfo().productName);
    content.setPluginState(packed(state));
    content.controllerAssignments = controllerMaps;
    writeSoundInfo(content, presetNameOf(file));
    if (!writeKXSFile(file, content))
        return false;
    // The file must be complete by now, since the database reads it back.
    if (addToDatabase)
        PresetDatabase::instance().addPresetFile(file, saved);
    return true;
}

bool KXSPresetManager::writeState(GP::MemoryStream& stream)
{
    const auto guard = lock();
    PresetState current;
    if (!captureState(current, ChunkType::Project))
        return false;
    return writeStateValue(StateMap{{keys::presetState, makePresetStateMap(current)},
                                    {keys::cachedPresetState, makePresetStateMap(cachedState)},
                                    {keys::selectedSlot, static_cast<int>(getSlot())},
                                    {keys::controllerMaps, controllerMaps}},
                           stream);
}

bool KXSPresetManager::readState(GP::MemoryStream& stream)
{
    const auto guard = lock();
    // `map` and what is looked up through it point into this value, which must outlive them.
    const StateValue value = unpackRest(stream);
    const StateMap* map = value.getIf<StateMap>();
    const auto current = map ? readPresetState(mapUnder(*map, keys::presetState)) : std::nullopt;
    // Nothing has changed up to here. Past this check, a failure leaves in place what was
    // restored.
    if (!current)
        return false;
    // If the component refuses its values, the other slot is still worth having.
    const bool applied = applyState(*current, ChunkType::Project);

    auto cached = readPresetState(mapUnder(*map, keys::cachedPresetState));
    if (!cached)
        return false;
    cachedState = std::move(*cached);
    // `cachedState` belongs to the slot that this number does not name: with 1, B is selected and
    // the cached state is A's.
    if (std::int64_t selected = 0; !map->getInt(keys::selectedSlot, selected) || !restoreSlotSelection(selected))
        return false;
    if (const StateMap* maps = mapUnder(*map, keys::controllerMaps))
        controllerMaps = *maps;
    return applied;
}

bool KXSPresetManager::writeComponentState(GP::Stream& stream)
{
    const auto guard = lock();
    StateValue state;
    return component.getState(state, ChunkType::Preset) && writeStateValue(state, stream);
}

bool KXSPresetManager::readComponentState(GP::MemoryStream& stream)
{
    const auto guard = lock();
    const StateValue state = unpackRest(stream);
    if (!component.setState(&state, ChunkType::Preset))
        return false;
    // Done only once the component has accepted the values. It locks again, which the recursive
    // mutex allows.
    clearCurrentPreset();
    return true;
}

bool KXSPresetManager::copySlot()
{
    const auto guard = lock();
    // Emptied first, so that a failed capture does not leave the slot's old state behind as if it
    // were the copy.
    cachedState = {};
    captureState(cachedState, ChunkType::CompareSlot);
    // The current preset is not set here, so the change to the slot has to be counted explicitly.
    countRevision();
    return true;
}

bool KXSPresetManager::switchSlot()
{
    PresetState left;
    // The state being left must be taken before the other is applied. With x in the component and
    // y cached, x goes to `left`, y to the component, then x to the cache. If y is refused, the
    // newly selected slot goes on from x.
    captureState(left, ChunkType::CompareSlot);
    const bool applied = applyState(cachedState, ChunkType::CompareSlot);
    cachedState = std::move(left);
    return applied;
}

void KXSPresetManager::sendControllerAssignments()
{
    const auto guard = lock();
    if (controllerMaps.empty())
        return;
    const auto bytes = packed(controllerMaps);
    sendHostMessage(controllerMapsMessage, std::as_bytes(std::span(bytes)));
}

bool KXSPresetManager::captureState(PresetState& target, ChunkType type)
{
    StateValue state;
    if (!component.getState(state, type))
        return false;
    target = {std::move(state), getCurrentPreset(), component.isPresetModified()};
    return true;
}

bool KXSPresetManager::applyState(const PresetState& source, ChunkType type)
{
    if (!component.setState(&source.state, type))
        return false;
    // Set last, so a refusal leaves the current preset as it was.
    setCurrent(source.preset, source.preset.name, source.isChanged);
    return true;
}

} // namespace KV::FXF::DB
