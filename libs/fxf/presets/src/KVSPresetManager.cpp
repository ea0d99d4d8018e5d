/*
 * Moves one instance's state between its component and a sound-container tree, which is read from
 * and written to preset files and host projects. Loading fills the repository first, then hands
 * its preset to the component; saving lets the component write into the same tree and then stores
 * the tree. The A/B slots bypass the tree: each is a byte record of the component's chunk followed
 * by the current entry. The private helpers take no lock and rely on the operation that calls
 * them. Each layout is read in the order in which it is written.
 */
#include <fxf/presets/KVSPresetManager.h>

#include <fxf/component/Component.h>
#include <fxf/component/StreamBounds.h>
#include <fxf/presets/PresetDatabase.h>
#include <fxf/presets/PresetRecord.h>
#include <gp/MemoryStream.h>
#include <kv-sound/Init_SOUND.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>
#include <kv-sound/RepositoryFactory.h>

namespace KV::FXF::DB {
namespace {

/// Version 2 added the current entry.
constexpr std::uint32_t stateVersion = 2;
/// The slots of versions 1 and 2 have another layout, and are skipped.
constexpr std::uint32_t slotSectionVersion = 3;
// As a stored size this stands for no record, and `readSlotSection` takes it as 0 bytes.
constexpr std::uint32_t noSlotStorage = 0xFFFFFFFF;

constexpr int controllerAssignmentsMessage = 17;

/// A stream that grows as it is written to.
struct ScratchStream : GP::MemoryStream {
    ScratchStream() { getMemoryStorage().open(GP::StorageMode::ReadWrite, 1024, 1.0f); }
    std::span<const std::uint8_t> bytes() const { return getMemoryStorage().getData(); }
};

} // namespace

KVSPresetManager::KVSPresetManager(COMP::Component& component) : PresetManager(component)
{
    SOUND::setItemFactory(SOUND::RepositoryFactory::instance());
}

KVSPresetManager::~KVSPresetManager() = default;

bool KVSPresetManager::loadPresetFile(const Path& file)
{
    const auto guard = lock();
    if (!getRepository().read(file).isOk()) {
        // The failed read may have left half a tree, which a later save would write out. The
        // component has not been touched yet.
        repository.reset();
        failWithMissingFile();
    }
    if (!applyPreset(ChunkType::Preset))
        return false;
    presetFileLoaded(file);
    return true;
}

bool KVSPresetManager::savePresetFile(const Path& file, PresetList& saved, bool addToDatabase)
{
    const auto guard = lock();
    // The order matters: `storeComponentPreset` creates the repository if need be, and the write
    // through the pointer relies on that. A failed step returns before the database hears of the
    // file.
    if (!storeComponentPreset() || !describePreset(presetNameOf(file)) || !repository->write(file).isOk())
        return false;
    if (addToDatabase)
        PresetDatabase::instance().addPresetFile(file, saved);
    return true;
}

bool KVSPresetManager::setPresetUuid(const SOUND::Uuid& uuid)
{
    const auto guard = lock();
    const SOUND::HPreset preset = findPresetItem();
    if (preset.isValid())
        preset.get()->setUuid(uuid);
    return preset.isValid();
}

bool KVSPresetManager::writeState(GP::MemoryStream& stream)
{
    const auto guard = lock();
    stream.writeUInt32(stateVersion);
    if (!storeComponentPreset() || !repository->write(stream).isOk())
        return false;

    stream.writeUInt32(slotSectionVersion);
    stream.writeUInt32(static_cast<std::uint32_t>(getSlot()));
    // Only the slot that is not selected needs a record, because the tree written above holds the
    // selected one's values.
    const SlotRecord& other = otherRecord();
    stream.writeUInt32(static_cast<std::uint32_t>(other.size()));
    if (!other.empty())
        stream.writeBytes(other.data(), other.size());

    writePresetRecord(getCurrentPreset(), stream);
    stream.writeUTF16String(getCurrentName());
    return isIntact(stream);
}

bool KVSPresetManager::readState(GP::MemoryStream& stream)
{
    const auto guard = lock();
    const std::uint32_t version = stream.readUInt32();
    if (version == 0 || !isIntact(stream))
        return false;
    if (!getRepository().read(stream).isOk()) {
        repository.reset();
        return false;
    }
    if (!applyPreset(ChunkType::Project))
        return false;
    sendControllerAssignments();
    if (!readSlotSection(stream))
        return false;

    Preset preset = getCurrentPreset();
    // Version 1 has no entry here, so the current one is kept and just the name that follows is
    // replaced.
    if (version >= stateVersion && !readPresetRecord(preset, stream))
        return false;
    std::string name = stream.readUTF16String();
    if (!isIntact(stream))
        return false;
    setCurrent(std::move(preset), std::move(name), false);
    return true;
}

bool KVSPresetManager::readSlotSection(GP::Stream& stream)
{
    const std::uint32_t version = stream.readUInt32();
    const std::uint32_t selected = stream.readUInt32();
    const std::uint32_t storedSize = stream.readUInt32();
    const std::uint32_t size = storedSize == noSlotStorage ? 0 : storedSize;
    // The size comes from the data, so it is checked against the stream before memory is reserved
    // for it.
    if (!hasBytesLeft(stream, size) || !restoreSlotSelection(selected) || version == 0)
        return false;

    // Older records are read too, though they are dropped: with version 2 and size 40, the 40
    // bytes must be passed over to reach the preset entry.
    SlotRecord record(size);
    if (size != 0)
        stream.getStorage()->read(record.data(), size);
    // `otherRecord` depends on the selection, which has been restored by now; any earlier, the
    // record could land in the wrong slot.
    otherRecord() = version >= slotSectionVersion ? std::move(record) : SlotRecord();
    return true;
}

bool KVSPresetManager::copySlot()
{
    const auto guard = lock();
    selectedRecord() = captureSlot();
    otherRecord() = selectedRecord();
    restoreSlot(otherRecord());
    return true;
}

bool KVSPresetManager::switchSlot()
{
    // The selection has changed already. Going from A to B, `otherRecord` is index 0, which
    // receives the state being left, and `selectedRecord` is index 1. If that one is empty, the
    // component keeps its values.
    otherRecord() = captureSlot();
    return !selectedRecord().empty() && restoreSlot(selectedRecord());
}

KVSPresetManager::SlotRecord KVSPresetManager::captureSlot()
{
    ScratchStream stream;
    // `restoreSlot` reads these four parts back in the same order, so the two must change
    // together.
    component.getChunk(stream, ChunkType::CompareSlot);
    writePresetRecord(getCurrentPreset(), stream);
    stream.writeUTF16String(getCurrentName());
    stream.writeUInt8(component.isPresetModified() ? 1 : 0);
    return {stream.bytes().begin(), stream.bytes().end()};
}

bool KVSPresetManager::restoreSlot(const SlotRecord& record)
{
    GP::MemoryStream stream;
    stream.getMemoryStorage().attach(GP::StorageMode::Read, record.data(), record.size());
    Preset preset;
    if (!component.setChunk(stream, ChunkType::CompareSlot) || !readPresetRecord(preset, stream))
        return false;
    std::string name = stream.readUTF16String();
    const bool modified = stream.readUInt8() != 0;
    // The current preset is set only once the whole record has been read; the component has its
    // values by then.
    if (!isIntact(stream))
        return false;
    setCurrent(std::move(preset), std::move(name), modified);
    return true;
}

void KVSPresetManager::sendControllerAssignments()
{
    const auto guard = lock();
    // Finding the preset also makes the repository, which the next line dereferences.
    const SOUND::HPreset preset = findPresetItem();
    const SOUND::ControllerAssignmentData* assignments = repository->getControllerAssignments(preset);
    ScratchStream stream;
    if (assignments && assignments->write(stream))
        sendHostMessage(controllerAssignmentsMessage, std::as_bytes(stream.bytes()));
}

SOUND::Repository& KVSPresetManager::getRepository()
{
    if (!repository)
        repository = std::make_unique<SOUND::Repository>();
    return *repository;
}

/// The tree's first preset, which is created if there is none.
SOUND::HPreset KVSPresetManager::findPresetItem()
{
    const SOUND::HItem root = getRepository().getRoot();
    const SOUND::ItemIterator<SOUND::HPreset> presets(root);
    return presets.current().isValid() ? presets.current() : repository->createPreset(root);
}

bool KVSPresetManager::applyPreset(ChunkType type)
{
    const SOUND::HPreset preset = findPresetItem();
    repository->setSubtreeEncrypted(preset, true);
    if (component.loadPreset(*repository, preset, type))
        return true;
    // A tree that lacks one of a preset's children could never be saved again.
    repository.reset();
    return false;
}

/// Preset files are written as a project's state is. It is the load that treats them as presets.
bool KVSPresetManager::storeComponentPreset()
{
    const SOUND::HPreset preset = findPresetItem();
    const SOUND::ApplicationInfo& application = SOUND::ApplicationInfo::instance();
    repository->setSubtreeEncrypted(preset, true);
    repository->setAuthoringApp(preset, application.applicationId, application.applicationVersion);
    return component.savePreset(*repository, preset, ChunkType::Project);
}

bool KVSPresetManager::describePreset(const std::string& name)
{
    const SOUND::HPreset preset = findPresetItem();
    SOUND::SoundInfoData* info = repository->getSoundInfo(preset);
    // Without this data the save stops before the file is written.
    if (!info)
        return false;
    const PresetDatabase& database = PresetDatabase::instance();
    info->name = name;
    info->setBankChain(database.getBankChain());
    // The type is entered alone as well as paired with its sub-type.
    info->addType(database.getSoundType());
    info->addType(database.getSoundType(), database.getSoundSubType());
    info->setFlags(SOUND::SoundInfoData::effectFlag);
    return true;
}

} // namespace KV::FXF::DB
