#pragma once

#include <kv-sound/BinaryChunk.h>
#include <kv-sound/ControllerAssignmentData.h>
#include <kv-sound/ItemHandle.h>
#include <kv-sound/SoundInfoData.h>

#include <gp/VersionNumber.h>

#include <boost/filesystem/path.hpp>

#include <memory>
#include <string>

namespace KV::SOUND {

/// A sound container in memory: a root item with its tree, and the operations on the presets in it. Whatever a file
/// holds, reading it ends in a status. One thread at a time.
///
/// The accessors answer false, 0 or null if the handle is empty or of another class, the item's body is not loaded, or
/// the child that they need is missing or of another class.
class Repository : public ItemAccessor {
public:
    using Path = boost::filesystem::path;

    /// Has the installed item factory make the root. If that makes none, every read and write fails.
    Repository();

    Status write(GP::Stream& stream);
    Status write(GP::Stream& stream, WriteContext& context);

    /// Replaces the file only once all of the new one is written; on failure the old one stays.
    Status write(const Path& file);
    Status write(const Path& file, WriteContext& context);

    /// Items of container files cannot be written: these answer Status::notSupported.
    Status write(const Path& containerFile, const std::string& itemPath);
    Status write(const Path& containerFile, const std::string& itemPath, WriteContext& context);

    /// Replaces the root's identifier, fields and children. A failed read may leave them partly replaced.
    Status read(GP::Stream& stream);
    Status read(GP::Stream& stream, ReadContext& context);
    Status read(const Path& file);
    Status read(const Path& file, ReadContext& context);

    /// Reads one item of a container file; with an empty item path, the file itself.
    Status read(const Path& containerFile, const std::string& itemPath, ReadContext& context);

    /// Reads the bodies that a filtered read of the same data skipped: the item's, and those `depth` levels below it.
    /// A context's filter applies again; a table alone loads everything.
    bool loadItem(HItem item, GP::Stream& stream, ReadContext& context, std::uint32_t depth);
    bool loadItem(HItem item, GP::Stream& stream, const SkippedBodies& table, std::uint32_t depth);
    bool loadItem(HItem item, const Path& file, ReadContext& context, std::uint32_t depth);
    bool loadItem(HItem item, const Path& file, const SkippedBodies& table, std::uint32_t depth);

    HItem getRoot() const;
    HPreset createPreset(HItem parent);

    /// The body need not be loaded.
    const Uuid* getUuid(ItemHandle item) const;

    std::uint32_t getAuthoringApp(ItemHandle preset) const;
    bool setAuthoringApp(ItemHandle preset, std::uint32_t applicationId, const GP::VersionNumber& version);
    std::uint8_t getFactoryFlag(ItemHandle preset) const;

    /// The preset's own record, which may be changed in place.
    SoundInfoData* getSoundInfo(ItemHandle preset) const;
    void setSoundInfo(ItemHandle preset, const SoundInfoData& data);
    bool setName(ItemHandle preset, const std::string& name);

    ControllerAssignmentData* getControllerAssignments(ItemHandle preset) const;

    /// Whether the preset's state chunk is stored compressed.
    bool setSubtreeEncrypted(ItemHandle preset, bool encrypted);

    /// See BinaryChunk::setWriter.
    bool writePresetChunk(ItemHandle preset, ChunkWriter writer, bool deferred);

    /// Answers what the reader answers; its stream starts and ends with the chunk. With `decodeSubtree`, a subtree that
    /// is still compressed is decoded first.
    bool readPresetChunk(ItemHandle preset, const ChunkReader& reader, bool decodeSubtree);

private:
    Status readFile(GP::Stream& file, ReadContext& context);

    std::unique_ptr<Item> root;
};

} // namespace KV::SOUND
