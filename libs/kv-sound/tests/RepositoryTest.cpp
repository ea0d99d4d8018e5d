/*
 * Exercises whole repositories against files and streams: writing and replacing files, filtered
 * and depth-limited reads with later loading, and preset chunks. The recurring check compares
 * bytes, since a repository that was read completely must write exactly what it was read from. A
 * filtered read leaves records of the skipped bodies in its context; loadItem uses these to fetch
 * the bodies later, and writing is refused until none is missing. Other tests make a step fail and
 * check what is left behind.
 */
#include "Fixture.h"

#include "Streams.h"

#include <kv-sound/items/Preset.h>

#include <support/TemporaryHome.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace KV::SOUND {
namespace {

namespace fs = std::filesystem;

// Members are initialised in the order of their declaration: the temporary home has to come first,
// because the folder's path is derived from it, and the file's path from the folder. The
// constructor body then creates the folder.
class Repositories : public SoundTest {
protected:
    Repositories() { fs::create_directory(folder); }

    // A missing file gives an empty result, not an error.
    Bytes fileBytes() const
    {
        std::ifstream in(file.string(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Counts all entries, so a temporary file left over from a write would show up.
    std::ptrdiff_t filesInFolder() const { return std::distance(fs::directory_iterator(folder), {}); }

    Status statusOfWriting()
    {
        BufferWriter stream;
        return repository->write(stream);
    }

    support::TemporaryHome home;
    fs::path folder = support::home() / "presets";
    Repository::Path file = (folder / "K\xC3\xA4se.kvfx").string();
};

// Types are listed together with the sound domain, since an id alone does not identify a class.
ReadContext filter(ReadContext::FilterMode mode, std::initializer_list<ItemType::Id> types)
{
    ReadContext context;
    context.filterMode = mode;
    for (const ItemType::Id type : types)
        context.filterTypes.emplace(type, soundDomain);
    return context;
}

TEST_F(Repositories, AFileHoldsWhatAStreamGetsAndReadsBack)
{
    Repository copy;
    EXPECT_EQ(copy.read(file), Status::cannotOpen);
    EXPECT_EQ(copy.read(Repository::Path(folder.string())), Status::cannotOpen);
    // The parent path runs through a regular name that is no folder, so nothing can be created
    // there.
    EXPECT_EQ(repository->write(file / "missing" / "a.kvfx"), Status::cannotOpen);
    EXPECT_EQ(repository->write(file, "<item"), Status::notSupported);

    ASSERT_EQ(repository->write(file), Status::ok);
    addEveryClass(*repository);
    // This second write replaces a file with different content, and the folder must still hold a
    // single entry afterwards.
    ASSERT_EQ(repository->write(file), Status::ok);
    EXPECT_EQ(fileBytes(), written(*repository));
    EXPECT_EQ(filesInFolder(), 1);
    ASSERT_EQ(copy.read(file), Status::ok);
    EXPECT_EQ(written(copy), fileBytes());
}

TEST_F(Repositories, AFileTooLargeToBufferIsReadInPlace)
{
    addEveryClass(*repository);
    ASSERT_EQ(repository->write(file), Status::ok);
    // One byte more than 256 MiB. The file grows by zero bytes after the root item, which the
    // reader must leave alone.
    fs::resize_file(file.string(), 0x10000001);
    Repository copy;
    ASSERT_EQ(copy.read(file), Status::ok);
    EXPECT_EQ(written(copy), written(*repository));
}

TEST_F(Repositories, AWriteThatFailsPartWayLeavesTheOldFile)
{
    ASSERT_EQ(repository->write(file), Status::ok);
    const Bytes old = fileBytes();
    addEveryClass(*repository);

    // The limit stands in for a disk that fills up.
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit small{1000, normal.rlim_max};
    // Exceeding the limit raises SIGXFSZ, which by default kills the process. While it is ignored,
    // the write call fails with an error instead, as it would on a full disk.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone is lowered; keeping the hard one allows the old value to be restored
    // without privileges.
    setrlimit(RLIMIT_FSIZE, &small);
    const Status onFullDisk = repository->write(file);
    // The limit holds for the whole process, including test output that goes to a file, so it is
    // lifted before the status is checked.
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(onFullDisk, Status::cannotOpen);

    // The writer is deferred, so its failure comes up during the following write, when part of the
    // data may already be out.
    repository->writePresetChunk(
        firstPreset(*repository), [](GP::Stream&) { return false; }, true);
    EXPECT_EQ(repository->write(file), Status::notSupported);
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(filesInFolder(), 1);
}

TEST_F(Repositories, AWriteFollowsLinksAndSparesWhatIsNoWritableFile)
{
    ASSERT_EQ(repository->write(file), Status::ok);
    fs::create_symlink(file.string(), folder / "link");
    addEveryClass(*repository);
    // Writing through the link must change the file it points to, which is the one that fileBytes
    // reads.
    ASSERT_EQ(repository->write((folder / "link").string()), Status::ok);
    EXPECT_EQ(fileBytes(), written(*repository));

    mkfifo((folder / "pipe").c_str(), 0600);
    // Opening a pipe for writing normally blocks until there is a reader, so a write that tried it
    // could hang here.
    EXPECT_EQ(repository->write((folder / "pipe").string()), Status::cannotOpen);
    // The folder stays writable, so replacing the file by a rename would still work; the refusal
    // has to come from the file's own permissions.
    fs::permissions(file.string(), fs::perms::owner_read);
    EXPECT_EQ(repository->write(file), Status::cannotOpen);
}

TEST_F(Repositories, AStreamThatRunsOutOfRoomFailsTheWrite)
{
    repository->createPreset(repository->getRoot());
    const std::size_t size = written(*repository).size();
    // Each room short of the full size must fail, including one that lacks just the last byte.
    for (std::size_t room = 0; room <= size; ++room) {
        Bytes memory(room);
        GP::MemoryStream stream;
        stream.getMemoryStorage().attach(GP::StorageMode::Write, memory.data(), room);
        EXPECT_EQ(repository->write(stream).isOk(), room == size) << room;
    }
}

TEST_F(Repositories, AFilteredReadCannotBeWrittenUntilItsBodiesAreLoaded)
{
    using enum ReadContext::FilterMode;
    for (const bool compressed : {false, true}) {
        Repository saved;
        addEveryClass(saved, compressed);
        ASSERT_EQ(saved.write(file), Status::ok);
        // All three filters skip the root's body. The last does so because the root's class
        // derives from Authorization, which it lists; presets are skipped for the same reason.
        for (ReadContext context :
             {filter(readOnlyListed, {ItemType::soundInfoItem}), filter(readOnlyListed, {ItemType::subtreeItem}),
              filter(skipListed, {ItemType::authorization, ItemType::presetChunkItem})}) {
            ASSERT_EQ(repository->read(file, context), Status::ok);
            EXPECT_EQ(root().uuid(), *saved.getUuid(saved.getRoot()));
            EXPECT_EQ(statusOfWriting(), Status::itemBodyNotLoaded);
            EXPECT_EQ(repository->getAuthoringApp(firstPreset(*repository)), 0u);
            EXPECT_FALSE(repository->createPreset(repository->getRoot()).isValid());

            // Without a record for the item there is nothing to load from, so the call fails.
            EXPECT_FALSE(repository->loadItem(repository->getRoot(), file, SkippedBodies(), 99));
            EXPECT_TRUE(repository->loadItem(repository->getRoot(), file, context, 99));
            EXPECT_TRUE(root().bodyNotLoaded()) << "the context's filter applies again";
            // Records alone carry no filter, so the body is now loaded. Depth 0 stops at the root
            // and leaves the items below incomplete, hence the refused write that follows; depth
            // 99 reaches them all.
            EXPECT_TRUE(repository->loadItem(repository->getRoot(), file, *context.skippedBodies, 0));
            EXPECT_FALSE(root().bodyNotLoaded());
            EXPECT_EQ(statusOfWriting(), Status::itemBodyNotLoaded);
            EXPECT_TRUE(repository->loadItem(repository->getRoot(), file, *context.skippedBodies, 99));
            EXPECT_EQ(written(*repository), fileBytes());
        }
    }
}

TEST_F(Repositories, ALoadFromChangedDataFailsAndTheItemStaysUnloaded)
{
    ReadContext context = filter(ReadContext::FilterMode::skipListed, {ItemType::preset});
    ASSERT_EQ(read(*repository, fileWith(item(presetFrame())), context), Status::ok);
    // The first has a version text three characters longer in the preset's place. The second ends
    // where the preset's entry would begin, so the recorded place lies past its end.
    for (const Bytes& other : {fileWith(item(presetFrame("9999999999"))), item(rootFrame())}) {
        SpanReader stream(other);
        EXPECT_FALSE(repository->loadItem(repository->getRoot(), stream, *context.skippedBodies, 1));
        EXPECT_EQ(statusOfWriting(), Status::itemBodyNotLoaded);
    }
}

TEST_F(Repositories, RecordsOfSkippedBodiesGoWithTheirItems)
{
    const ReadContext context = filter(ReadContext::FilterMode::skipListed, {ItemType::preset});
    const Bytes preset = item(presetFrame());
    ASSERT_EQ(read(*repository, item(rootFrame(), {entry(0, preset), entry(0, preset)}), context), Status::ok);
    // Both entries have key 0, so one child remains, and with it one record.
    ASSERT_EQ(context.skippedBodies->size(), 1u);
    // The preset frame has 99 bytes and its header 20, which leaves 79 to skip.
    EXPECT_EQ(context.skippedBodies->at(root().child(0)).bodySkip, std::ssize(presetFrame()) - 20);
    // Nobody keeps the returned item, so it is destroyed here and has to take its record along.
    root().child(0)->detach();
    EXPECT_TRUE(context.skippedBodies->empty());

    // A preset inside a packed subtree leaves no record, although the filter lists its class.
    ASSERT_EQ(read(*repository, fileWith(item(blobFrame(item(itemFrame(), {entry(0, preset)})))), context), Status::ok);
    EXPECT_TRUE(context.skippedBodies->empty());
}

TEST_F(Repositories, TheDepthLimitSkipsChildListsAndLeavesTheStreamAfterTheTree)
{
    const Bytes branch = item(itemFrame(), {entry(0, item(itemFrame(), {entry(0, item(itemFrame()))}))});
    const Bytes bytes = item(rootFrame(), {entry(0, branch), entry(1, branch)}) + words({77});
    // The root counts as level 1. Limit 1 drops its children and says so in the status. Limit 3
    // reaches one level below the branches; the list skipped there does not change the status. In
    // both cases the word 77 must come next in the stream.
    for (const std::uint32_t limit : {1, 3}) {
        SpanReader stream(bytes);
        ReadContext context;
        context.depthLimit = limit;
        EXPECT_EQ(repository->read(stream, context), limit == 1 ? Status::okChildrenNotRead : Status::ok);
        EXPECT_EQ(root().childCount(), limit == 1 ? 0u : 2u);
        EXPECT_EQ(stream.readUInt32(), 77u);
    }
    EXPECT_EQ(root().child(1)->child(0)->childCount(), 0u);
}

TEST_F(Repositories, AChunkHoldsWhatItsLatestSuccessfulWriterWrote)
{
    const HPreset preset = repository->createPreset(repository->getRoot());
    // Saves and reads into a second repository, so the result is what was stored and not what is
    // in memory.
    const auto savedChunk = [&] {
        Repository copy;
        EXPECT_EQ(read(copy, written(*repository)), Status::ok);
        return chunkOf(copy, firstPreset(copy));
    };
    EXPECT_FALSE(chunkOf(*repository, preset));

    // The last argument defers this writer to the next save. The direct write after it takes its
    // place, so its bytes must not turn up.
    EXPECT_TRUE(repository->writePresetChunk(preset, writerOf({1, 2, 3}), true));
    EXPECT_TRUE(repository->writePresetChunk(preset, writerOf(Bytes(3000, 4)), false));
    // This writer puts out one byte and then reports failure; the byte must be dropped and the
    // earlier 3000 kept.
    EXPECT_FALSE(repository->writePresetChunk(
        preset, [](GP::Stream& stream) { return stream.writeUInt8(1) == 0; }, false));
    EXPECT_EQ(chunkOf(*repository, preset), Bytes(3000, 4));
    EXPECT_EQ(savedChunk(), Bytes(3000, 4));

    EXPECT_TRUE(repository->writePresetChunk(preset, writerOf({5, 6}), true));
    EXPECT_EQ(savedChunk(), (Bytes{5, 6}));
    // The save above has used up the deferred writer, so a further save stores no chunk.
    EXPECT_FALSE(savedChunk()) << "a deferred writer runs once";
}

TEST_F(Repositories, AChildOfAnotherClassCountsAsMissing)
{
    // Takes the places where a preset looks for its own parts. In the second round key 1 holds a
    // subtree item with such a stranger as its child, so a search one level further down must fail
    // in the same way.
    const Bytes stranger = item(frame(102, itemFrame(), words({1, 5})), {entry(0, item(itemFrame()))});
    const Bytes subtreeOfStrangers = item(blobFrame(item(itemFrame())), {entry(0, stranger)});
    for (const Bytes& second : {stranger, subtreeOfStrangers}) {
        ASSERT_EQ(read(*repository,
                       fileWith(item(presetFrame(), {entry(0, stranger), entry(1, second), entry(2, stranger)}))),
                  Status::ok);
        // An invalid handle must behave just like a preset whose parts are missing.
        for (const HPreset preset : {firstPreset(*repository), HPreset()}) {
            repository->setSoundInfo(preset, {});
            EXPECT_EQ(repository->getSoundInfo(preset), nullptr);
            EXPECT_EQ(repository->getControllerAssignments(preset), nullptr);
            EXPECT_FALSE(repository->setName(preset, "name"));
            EXPECT_FALSE(repository->writePresetChunk(preset, writerOf({1}), false));
            EXPECT_FALSE(chunkOf(*repository, preset));
        }
    }
    EXPECT_FALSE(repository->setAuthoringApp(repository->getRoot(), 1, {}));
}

} // namespace
} // namespace KV::SOUND
