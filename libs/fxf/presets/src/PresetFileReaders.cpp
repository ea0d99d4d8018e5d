/*
 * Turns a preset file into list entries, with one reader for each of two formats. The KVS reader
 * walks the presets in a file and takes those with the given authoring app id, so a file can yield
 * several entries or none. The KXS reader yields exactly one, named by the file's content. Both
 * append to the caller's list and leave what it already holds.
 */
#include "PresetFileReaders.h"

#include <fxf/presets/KXSPresetFile.h>
#include <gp/Diagnostics.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>
#include <kxsf/ValueMap.h>

namespace KV::FXF::DB {
namespace {

void append(PresetList& target, bool isFactory, const std::string& name, const Path& file, const SOUND::Uuid& uuid)
{
    // The size is taken before the entry is added, so the first gets index 0 and each later one
    // its own position.
    target.push_back({.isFactory = isFactory,
                      .isNone = false,
                      .index = static_cast<std::int32_t>(target.size()),
                      .name = name,
                      .path = file,
                      .uuid = uuid});
}

} // namespace

bool readKVSEntries(const Path& file, PresetList& target, bool isFactory, std::uint32_t authoringAppId)
{
    SOUND::Repository repository;
    if (!repository.read(file).isOk())
        return false;

    const std::string name = presetNameOf(file);
    bool mustRewrite = false;
    for (SOUND::ItemIterator<SOUND::HPreset> it(repository.getRoot()); it.current().isValid(); it.next()) {
        const SOUND::HPreset& preset = it.current();
        SOUND::SoundInfoData* info = repository.getSoundInfo(preset);
        // Skipped presets are no failure: a file that holds nothing else answers true and adds
        // nothing.
        if (!info || repository.getAuthoringApp(preset) != authoringAppId)
            continue;
        const bool factoryEntry = isFactory || repository.getFactoryFlag(preset) != 0;
        // Factory entries take the file's name in memory too, but do not by themselves cause the
        // file to be written.
        if (info->name != name) {
            info->name = name;
            mustRewrite = mustRewrite || !factoryEntry;
        }
        append(target, factoryEntry, name, file, *repository.getUuid(preset));
    }

    // A failed write leaves the file as it was, so its entries hold, and the next scan tries again.
    if (mustRewrite && !repository.write(file).isOk())
        GP::trace("KVS", "Could not store the new name in the preset " + name);
    return true;
}

bool readKXSEntry(const Path& file, PresetList& target, bool isFactory)
{
    kxsf::KXSFile content;
    std::string name;
    // A file without a name in its content is treated like one that cannot be read.
    if (!readKXSFile(file, content) || !content.soundInfo.getString(kxsf::keys::name, name))
        return false;
    append(target, isFactory, name, file, SOUND::Uuid());
    return true;
}

} // namespace KV::FXF::DB
