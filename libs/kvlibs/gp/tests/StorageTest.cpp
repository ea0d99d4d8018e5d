/*
 * Checks the storages that share one interface, in memory, in a file, and as a window onto another
 * storage, and also the replacement of a whole file. Tests write with put() and read with take(),
 * both at the storage's current position, so each step depends on the ones before it. After a
 * step, getState() tells whether the storage is fine, at its end, failed or closed. The content of
 * files is checked through contentOf(), independently of the storage under test.
 */
#include "Bytes.h"

#include <gp/FileStorage.h>
#include <gp/MemoryStorage.h>
#include <gp/RangeLimitingStorage.h>
#include <gp/ReplaceFile.h>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

using namespace KV::GP;
using enum StorageState;

namespace {

// Returns the number of bytes taken, which is smaller than the text if the storage cannot hold it
// all.
std::uint64_t put(IStorage& storage, const std::string& bytes)
{
    return storage.write(bytes.data(), bytes.size());
}

TEST(MemoryStorage, GrowsByItsFactorOrStepAndKeepsItsBytes)
{
    struct Case {
        std::uint64_t size;
        float factor;
        std::uint64_t step;
        std::size_t written;
        std::uint64_t capacity;
    };
    // A factor adds that share of the current size until the data fits: 100 grows by 0.5 to 150,
    // 225 and 337, rounded down, to hold 300. Where a share of a tiny size adds too little, as for
    // 0 and 0.1, the size becomes just what is needed, 9. A step adds whole multiples, so 513
    // bytes in steps of 256 take 768.
    const Case cases[] = {{512, 1.0f, 0, 512, 512}, {512, 1.0f, 0, 513, 1024}, {100, 0.5f, 0, 300, 337},
                          {0, 0.1f, 0, 9, 9},       {0, 0.0f, 256, 10, 256},   {0, 0.0f, 256, 513, 768},
                          {0, 0.0f, 256, 512, 512}};
    for (const auto& [size, factor, step, written, capacity] : cases) {
        MemoryStorage storage;
        ASSERT_TRUE(step != 0 ? storage.openWithStep(StorageMode::ReadWrite, size, step)
                              : storage.open(StorageMode::ReadWrite, size, factor));
        put(storage, "abc");
        put(storage, std::string(written - 3, 'x'));
        EXPECT_EQ(storage.getSize(), capacity);
        EXPECT_EQ(storage.getDataSize(), written);
        EXPECT_EQ(storage.getState(), written == capacity ? End : Ok);
        storage.seek(0, SeekOrigin::Begin);
        // Reading goes up to the capacity, not just to the end of the data, so the unused rest
        // must be zeros.
        EXPECT_EQ(take(storage, capacity),
                  "abc" + std::string(written - 3, 'x') + std::string(capacity - written, '\0'));
    }
}

TEST(MemoryStorage, TheDataEndsAtTheHighestWriteUntilItIsTruncated)
{
    MemoryStorage storage;
    storage.open(StorageMode::ReadWrite, 64, 1.0f);
    put(storage, "abcdef");
    storage.seek(0, SeekOrigin::Begin);
    put(storage, "XY");
    EXPECT_EQ(storage.getDataSize(), 6U);
    // Cuts at the position, which is 2 after "XY", and clears what lay behind it: the bytes read
    // next were "cd" before. Merely writing at the start had left the size at 6.
    storage.truncate();
    EXPECT_EQ(storage.getDataSize(), 2U);
    EXPECT_EQ(take(storage, 2), std::string(2, '\0'));

    // A size that cannot be had is refused before the old content is given up.
    EXPECT_FALSE(storage.open(StorageMode::ReadWrite, UINT64_MAX, 1.0f));
    EXPECT_EQ(storage.getDataSize(), 2U);
}

TEST(MemoryStorage, CallerMemoryNeverGrowsAndConstantMemoryNeverChanges)
{
    std::string memory = "........";
    MemoryStorage storage;
    storage.attach(StorageMode::ReadWrite, memory.data(), memory.size());
    // Eight of ten bytes fit. They are kept and counted, and the state reports the loss until a
    // seek to the start clears it.
    EXPECT_EQ(put(storage, "0123456789"), 8U);
    EXPECT_EQ(storage.getState(), Error);
    storage.seek(0, SeekOrigin::Begin);
    EXPECT_EQ(storage.getState(), Ok);

    // c_str() gives a pointer to const, and that alone makes the memory constant, although the
    // mode asks for writing.
    storage.attach(StorageMode::ReadWrite, memory.c_str(), memory.size());
    EXPECT_EQ(put(storage, "x"), 0U);
    EXPECT_EQ(memory, "01234567");
}

TEST(MemoryStorage, ReadsAndSeeksStopAtItsBounds)
{
    MemoryStorage storage;
    storage.attach(StorageMode::Read, "0123456789", 10);
    storage.seek(-2, SeekOrigin::End);
    EXPECT_EQ(storage.getRemaining(), 2U);
    EXPECT_EQ(take(storage, 2), "89");
    EXPECT_EQ(storage.getState(), End);
    // From the end, a relative seek works and leads back to 8. After the read beyond the end has
    // failed, the same seek does not move, and the position stays at 10.
    storage.seek(-2, SeekOrigin::Current);
    EXPECT_EQ(take(storage, 5), "89");
    EXPECT_EQ(storage.getState(), Error);
    storage.seek(-2, SeekOrigin::Current);
    EXPECT_EQ(storage.tell(), 10);

    // The targets are -1 and 11, just outside on either side, and two extremes, of which INT64_MAX
    // would overflow when added to the end at 10. A refused move leaves the position at 3.
    for (const std::int64_t offset : {std::int64_t{-11}, std::int64_t{1}, INT64_MAX, INT64_MIN}) {
        storage.seek(3, SeekOrigin::Begin);
        storage.setPosition(offset, SeekOrigin::End);
        EXPECT_EQ(storage.getState(), Error);
        EXPECT_EQ(storage.tell(), 3);
    }
    storage.close();
    EXPECT_EQ(storage.tell(), -1);
}

TEST(FileStorage, OpeningFailsWithTheStateThatTellsWhy)
{
    FileStorage file;
    EXPECT_FALSE(file.open(scratchFile(""), StorageMode::Read));
    EXPECT_FALSE(file.open(scratchFile("new"), StorageMode::None));
    // An open without a mode leaves the storage closed, whereas a file that cannot be opened
    // leaves it in the error state.
    EXPECT_EQ(file.getState(), Closed);
    EXPECT_FALSE(file.open(scratchFile("missing"), StorageMode::Read));
    EXPECT_EQ(file.getState(), Error);
}

TEST(FileStorage, AFileWhoseNameIsNotUtf8IsThatFileAndNoOther)
{
    // If the byte FF were dropped on the way to the system, the write below would hit this file.
    const auto neighbour = writeScratchFile("ab", "kept");
    FileStorage file;
    ASSERT_TRUE(file.open(scratchFile("ab\xFF"), StorageMode::Write));
    EXPECT_EQ(put(file, "new"), 3U);
    file.close();
    EXPECT_EQ(contentOf(scratchFile("ab\xFF")), "new");
    EXPECT_EQ(contentOf(neighbour), "kept");
}

TEST(FileStorage, UpdatesAFileInPlace)
{
    const auto path = writeScratchFile("file", "0123456789");
    FileStorage file;
    ASSERT_TRUE(file.open(path, StorageMode::ReadWrite));
    EXPECT_EQ(take(file, 2), "01");
    put(file, "ab");
    // Reading and writing share one position and may alternate without a seek between them.
    // Reading the last byte leaves the state Ok, unlike in a MemoryStorage; only the next read
    // fails.
    EXPECT_EQ(take(file, 6), "456789");
    EXPECT_EQ(file.getState(), Ok);
    EXPECT_EQ(take(file, 1), "");
    EXPECT_EQ(file.getState(), Error);
    // Leads to position 9, so "XYZ" overwrites the "9" and makes the file two bytes longer, 12 in
    // all.
    file.seek(-1, SeekOrigin::End);
    put(file, "XYZ");
    file.flush();
    EXPECT_EQ(file.getSize(), 12U);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(contentOf(path), "01ab45678XYZ");
}

TEST(FileStorage, ASaveToAFullDeviceFailsHoweverItEnds)
{
    FileStorage file;
    ASSERT_TRUE(file.open("/dev/full", StorageMode::Write));
    // The device refuses all data, but these few bytes only reach the buffer. The loss shows when
    // the buffer is written out, by close() or by flush().
    put(file, "buffered");
    EXPECT_FALSE(file.close());

    ASSERT_TRUE(file.open("/dev/full", StorageMode::Write));
    put(file, "buffered");
    file.flush();
    EXPECT_EQ(file.getState(), Error);

    // Going back to fill in a size clears the state, but must not hide the loss.
    file.seek(0, SeekOrigin::Begin);
    EXPECT_FALSE(file.close());
}

TEST(FileStorage, ItsSizeIsItsOwnWhateverHappensToItsPath)
{
    FileStorage file;
    ASSERT_TRUE(file.open(writeScratchFile("file", "old"), StorageMode::ReadWrite));
    // The path now leads to a different file of 12 bytes, but the open one is still "old" with 3.
    // Even after the path is removed, the open file can be written and measured.
    boost::filesystem::rename(writeScratchFile("other", "a longer one"), scratchFile("file"));
    EXPECT_EQ(file.getSize(), 3U);

    boost::filesystem::remove(scratchFile("file"));
    put(file, "newer");
    file.flush();
    EXPECT_EQ(file.getSize(), 5U);
}

TEST(ReplaceFile, KeepsLinksAndRightsAndLeavesNothingBeside)
{
    namespace fs = boost::filesystem;
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    fs::create_directory(scratchFile("folder"));
    const auto file = writeScratchFile("folder/file", "the old one");
    fs::create_symlink(file, scratchFile("link"));

    // On POSIX, renaming over a file asks only for rights to its folder, so this refusal has to
    // come from the file's own rights.
    fs::permissions(file, fs::owner_read);
    EXPECT_FALSE(replaceFile(file, bytes));
    EXPECT_FALSE(replaceFile(scratchFile("folder/missing/file"), bytes));
    EXPECT_EQ(contentOf(file), "the old one");

    fs::permissions(file, fs::owner_read | fs::owner_write);
    // The new content goes to the file that the link points to; the link is not turned into a
    // file.
    EXPECT_TRUE(replaceFile(scratchFile("link"), bytes));
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::owner_read | fs::owner_write);
    // The link lies outside this folder, so a count of one means that no temporary file is left
    // beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST(FileStorageThreads, ALockedFileIsNeitherOpenedNorEmptiedUntilItIsFree)
{
    const auto path = writeScratchFile("file", "precious");
    FileStorage holder;
    FileStorage other;
    ASSERT_TRUE(holder.open(path, StorageMode::ReadWrite, LockMode::FailAtOnce));
    // Opening for writing empties a file, so the lock has to be held before that happens. The
    // holder reading "precious" afterwards shows that neither this attempt nor the waiting one
    // touched the content.
    EXPECT_FALSE(other.open(path, StorageMode::Write, LockMode::FailAtOnce));
    EXPECT_EQ(other.getState(), Error);

    std::thread waiter([&] { EXPECT_TRUE(other.open(path, StorageMode::Write, LockMode::Wait)); });
    EXPECT_EQ(take(holder, 8), "precious");
    put(holder, " and more");
    holder.close();
    // Only after the join may "other" be relied on: the waiter has the lock by then, and its open
    // has emptied the file, including what the holder added.
    waiter.join();
    EXPECT_EQ(contentOf(path), "");
}

TEST(RangeLimitingStorage, ShowsOnlyItsWindow)
{
    std::string bytes(200, '\0');
    // Fills the bytes by counting up from zero, so that what is read shows where it came from.
    std::iota(bytes.begin(), bytes.end(), '\0');
    MemoryStorage inner;
    inner.attach(StorageMode::Read, bytes.data(), bytes.size());
    RangeLimitingStorage window;
    // The inner storage stands at 0, outside 100 to 150, and a window opens only around the inner
    // position.
    EXPECT_FALSE(window.open(100, 50, inner));
    EXPECT_EQ(window.tell(), -1);

    inner.seek(140, SeekOrigin::Begin);
    ASSERT_TRUE(window.open(100, 50, inner));
    EXPECT_EQ(window.getRemaining(), 10U);
    EXPECT_EQ(take(window, 20), bytes.substr(140, 10));
    // From the end the distance counts backwards, so 5 leads to 145; a MemoryStorage takes -5 for
    // the same move.
    window.seek(5, SeekOrigin::End);
    EXPECT_EQ(inner.tell(), 145);
    window.seek(0, SeekOrigin::End);
    EXPECT_EQ(window.getState(), End);

    // These lead to 90, 99, 151 and 99 in the inner storage, each outside the window although the
    // inner storage has bytes there.
    const std::pair<int, SeekOrigin> outside[] = {
        {60, SeekOrigin::End}, {-1, SeekOrigin::Begin}, {51, SeekOrigin::Begin}, {-1, SeekOrigin::Current}};
    for (const auto& [distance, origin] : outside) {
        window.seek(0, SeekOrigin::Begin);
        window.seek(distance, origin);
        EXPECT_EQ(window.getState(), Error) << distance;
    }

    inner.seek(100, SeekOrigin::Begin);
    // A length of 0 sets no upper limit, so the window reaches to the end of the inner storage,
    // 100 bytes on.
    ASSERT_TRUE(window.open(100, 0, inner));
    EXPECT_EQ(take(window, 500), bytes.substr(100));
}

} // namespace
