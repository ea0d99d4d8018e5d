/*
 * Wraps a written repository in a hand-built container and reads it back by giving an item path
 * next to the file path. The container holds one item cut short and one whole, and is divided over
 * two files so that the whole one crosses the join. Both its name and its number must lead to the
 * same preset chunk.
 */
#include "Fixture.h"

#include <support/ContainerBuilder.h>
#include <support/TemporaryHome.h>

#include <fstream>

namespace KV::SOUND {
namespace {

using ContainerItems = SoundTest;

TEST_F(ContainerItems, APresetReadsFromAnItemThatSpansTwoPartFiles)
{
    const Bytes state(3000, 4);
    ASSERT_TRUE(repository->writePresetChunk(repository->createPreset(repository->getRoot()), writerOf(state), false));
    const Bytes stored = written(*repository);
    const std::string preset(stored.begin(), stored.end());
    const std::string container =
        support::containerMetadata(2, 2) +
        support::containerTable({{u"cut", 1, 0, preset.substr(0, preset.size() - 50)}, {u"Slap", 2, 0, preset}});

    // The test counts on Slap's data coming last: half a preset before the end then falls inside
    // it.
    const std::size_t boundary = container.size() - preset.size() / 2;
    const std::string file = support::home() / "bank.dat";
    std::ofstream(file, std::ios::binary) << container.substr(0, boundary);
    std::ofstream(support::home() / "bank.part1", std::ios::binary) << container.substr(boundary);

    ReadContext context;
    for (const char* itemPath : {"<Slap", "<<2>"}) {
        Repository copy;
        ASSERT_EQ(copy.read(file, itemPath, context), Status::ok);
        EXPECT_EQ(chunkOf(copy, firstPreset(copy)), state);
    }
    EXPECT_EQ(Repository().read(file, "<absent", context), Status::cannotOpen);
    EXPECT_EQ(Repository().read(file + "\xFF", "<Slap", context), Status::cannotOpen);
    EXPECT_FALSE(Repository().read(file, "<cut", context).isOk());
}

} // namespace
} // namespace KV::SOUND
