// A libFuzzer target that reads its input as a preset file, in every way that the library offers. The tests replay it
// over cases/, where seeds and findings are kept. The clang preset builds it; to fuzz it and the other targets until
// stopped, or for a minute as CI does:
//
//     scripts/fuzz
//     scripts/fuzz 60

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>
#include <kv-sound/RepositoryFactory.h>

#include <gp/MemoryStream.h>

#include <cstdlib>
#include <span>

using namespace KV;
using namespace KV::SOUND;

namespace {

using Bytes = std::span<const std::uint8_t>;

struct Input : GP::MemoryStream {
    explicit Input(Bytes bytes) { getMemoryStorage().attach(GP::StorageMode::Read, bytes.data(), bytes.size()); }
};

/// Whatever is written must read again, unless it now compresses better than a read allows.
void writeAndReadBack(Repository& repository)
{
    GP::MemoryStream output;
    output.getMemoryStorage().open(GP::StorageMode::ReadWrite, 4096, 1.0f);
    if (!repository.write(output).isOk())
        return;
    Input input(output.getMemoryStorage().getData());
    const Status status = Repository().read(input);
    if (!status.isOk() && status != Status::notSupported)
        std::abort();
}

void useEveryItem(Repository& repository)
{
    repository.getRoot().get()->clone();
    for (ItemIterator<HItem> it(repository.getRoot()); it.current().isValid(); it.next()) {
        PropertyList properties;
        it.current().get()->getProperties(properties);
    }

    const HPreset preset = ItemIterator<HPreset>(repository.getRoot()).current();
    const auto touch = [](GP::Stream& stream) { return stream.readUInt32() != 0; };
    repository.setSubtreeEncrypted(preset, true);
    repository.readPresetChunk(preset, touch, true);
    repository.getControllerAssignments(preset);
    repository.setName(preset, "name");
    repository.setAuthoringApp(preset, 1, {});
    repository.writePresetChunk(preset, touch, true);
    repository.writePresetChunk(
        preset, [](GP::Stream& stream) { return stream.writeUInt32(1) > 0; }, false);
}

void readWhole(Bytes bytes)
{
    Repository repository;
    Input input(bytes);
    const bool read = repository.read(input).isOk();
    useEveryItem(repository);
    if (read)
        writeAndReadBack(repository);
}

void readInPieces(Bytes bytes, ReadContext context)
{
    Repository repository;
    Input input(bytes);
    if (repository.read(input, context).isOk() &&
        repository.loadItem(repository.getRoot(), input, *context.skippedBodies, ReadContext::noDepthLimit))
        writeAndReadBack(repository);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setItemFactory(RepositoryFactory::instance());
    readWhole({data, size});

    ReadContext context;
    context.filterMode = size % 2 == 0 ? ReadContext::FilterMode::readOnlyListed : ReadContext::FilterMode::skipListed;
    context.filterTypes = {{ItemType::soundInfoItem, soundDomain}, {ItemType::subtreeItem, soundDomain}};
    context.depthLimit = size % 3 == 0 ? 2 : ReadContext::noDepthLimit;
    readInPieces({data, size}, context);
    return 0;
}
