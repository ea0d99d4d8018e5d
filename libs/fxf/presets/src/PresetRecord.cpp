#include <fxf/presets/PresetRecord.h>

#include <fxf/component/StreamBounds.h>
#include <gp/FileReference.h>
#include <gp/KnownFolders.h>
#include <gp/TextConversion.h>
#include <kv-sound/SoundInfoData.h>

namespace KV::FXF::DB {
namespace {

/// Older records hold a file reference. It begins with its version, 1 to 3, where a text begins with its length.
Path readPath(GP::Stream& stream)
{
    constexpr std::uint32_t lastReferenceVersion = 3;
    const std::uint32_t first = stream.readUInt32();
    if (!isIntact(stream))
        return {};
    stream.getStorage()->setPosition(-std::int64_t{sizeof first}, GP::SeekOrigin::Current);
    if (first >= 1 && first <= lastReferenceVersion)
        return GP::utf8ToPath(GP::wstringToUTF8(GP::readFileReference(stream).path));
    return GP::wideToPath(stream.readUTF16Units());
}

/// The record has room for a description of the sound, which nothing fills or uses.
bool skipSoundInfo(GP::Stream& stream)
{
    SOUND::ReadContext context;
    return SOUND::SoundInfoData().read(stream, context).isOk();
}

} // namespace

void writePresetRecord(const Preset& preset, GP::Stream& stream)
{
    stream.writeUInt8(preset.isFactory ? 1 : 0);
    stream.writeUTF16String(preset.name);
    // As the system names the file, so that a folder whose name is not UTF-8 is kept too.
    stream.writeUTF16Units(GP::pathToWide(preset.path));
    preset.uuid.write(stream);
    SOUND::WriteContext context;
    SOUND::SoundInfoData().write(stream, context);
    stream.writeUInt8(preset.isNone ? 1 : 0);
    stream.writeUInt32(static_cast<std::uint32_t>(preset.index));
}

bool readPresetRecord(Preset& preset, GP::Stream& stream)
{
    Preset read;
    read.isFactory = stream.readUInt8() != 0;
    read.name = stream.readUTF16String();
    read.path = readPath(stream);
    read.uuid.read(stream);
    if (!isIntact(stream) || !skipSoundInfo(stream))
        return false;
    read.isNone = stream.readUInt8() != 0;
    read.index = static_cast<std::int32_t>(stream.readUInt32());
    if (!isIntact(stream))
        return false;
    preset = std::move(read);
    return true;
}

} // namespace KV::FXF::DB
