/*
 * Tests saving and restoring through the cache, the chunk methods and the simulated host. The
 * cases cover reuse by age and content, a restore with automation still queued, buffer limits and
 * the result of each failure.
 */
#include "TestPlugIn.h"

#include <ab/aax/ProductIdentity.h>
#include <ab/aax/StateCache.h>

namespace KV::AAX {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using enum host::Report::Kind;
using host::Report;

struct Chunk : PlugInTest {
    Chunk() { insert(); }
};

TEST_F(Chunk, ASerialisationIsReusedOnlyWhileUnchangedAndYoung)
{
    StateCache cache;
    const auto serialisationsAt = [&](std::chrono::nanoseconds now) {
        cache.refresh(*instrument, now);
        return instrument->serialisations;
    };
    EXPECT_EQ(serialisationsAt(0s), 1);
    EXPECT_EQ(serialisationsAt(3s), 1);
    // An age of exactly five seconds still counts as young; one nanosecond more forces a new
    // serialisation.
    EXPECT_EQ(serialisationsAt(5s), 1);
    EXPECT_EQ(serialisationsAt(5s + 1ns), 2);
    // The copy is just one second old at the next call, so the changed value alone has to cause
    // the third serialisation.
    instrument->values[2] = 1.0f;
    EXPECT_EQ(serialisationsAt(6s), 3);
}

TEST_F(Chunk, RestoringDropsQueuedAutomationAndReportsNamesAndValues)
{
    const host::State initial = instance->saveState();
    renderer->set("Mode", 1.0);
    EXPECT_NE(instance->saveState(), initial);

    // This change stays queued while the state is loaded. Had the restore not dropped it, deliver
    // would apply it below and the last comparison would fail.
    instance->setParameter("Link", 1.0);
    // Empties the journal, so that the reports checked below stem from the restore.
    instance->journal().take();
    EXPECT_EQ(instance->loadState(initial), AAX_Result::Success);
    EXPECT_THAT(instance->journal().take(),
                IsSupersetOf({Report{NameChanged, "0001"}, Report{SetValue, "0000", 0.0},
                              Report{SetValue, "0001", 0.25}, Report{SetValue, "0004", 0.0}}));
    renderer->deliver();
    EXPECT_EQ(instance->saveState(), initial);
}

TEST_F(Chunk, TheHeaderIsFilledAndTheHostsBufferIsNeverOverrun)
{
    AAX_IEffectParameters& plugIn = instance->plugIn();
    std::int32_t size = 0;
    ASSERT_EQ(plugIn.GetChunkSize(productId, size), AAX_Result::Success);
    host::State room(size);
    AAX_Chunk chunk{.data = room};
    EXPECT_EQ(plugIn.GetChunk(productId, chunk), AAX_Result::Success);
    EXPECT_EQ(std::tuple(chunk.version, chunk.size), std::tuple(1, sizeof instrument->values));
    EXPECT_STREQ(chunk.name.data(), "plug settings");

    // One byte short, while chunk.size still holds the full size: SetChunk must refuse to read
    // past the end and GetChunk to write there.
    chunk.data = chunk.data.first(size - 1);
    EXPECT_EQ(plugIn.SetChunk(productId, chunk), AAX_Result::IncorrectChunkSize);
    EXPECT_EQ(plugIn.GetChunk(productId, chunk), AAX_Result::IncorrectChunkSize);
    EXPECT_EQ(chunk.size, 0);
}

TEST_F(Chunk, EveryFailureHasAResult)
{
    AAX_IEffectParameters& plugIn = instance->plugIn();
    AAX_TypeId id = 1;
    std::int32_t size = 1;
    host::State room(100);
    AAX_Chunk chunk{.data = room};
    // The failed call also sets id to 0, which serves as the unknown id in the next two checks.
    EXPECT_EQ(plugIn.GetChunkIDFromIndex(1, id), AAX_Result::InvalidChunkIndex);
    EXPECT_EQ(plugIn.GetChunkSize(id, size), AAX_Result::InvalidChunkId);
    EXPECT_EQ(plugIn.GetChunk(id, chunk), AAX_Result::InvalidChunkId);
    // An empty state is turned down by its size alone; the three bytes on the next line are
    // refused by the instrument.
    EXPECT_EQ(instance->loadState({}), AAX_Result::IncorrectChunkSize);
    EXPECT_EQ(instance->loadState(host::State(3)), AAX_Result::IncorrectChunkSize);

    // Fills the cache with a valid copy. After the value changes and writing fails, GetChunk must
    // not fall back on that copy, and both sizes must end as 0.
    instance->saveState();
    instrument->values[2] = 1.0f;
    instrument->writesState = false;
    EXPECT_NE(plugIn.GetChunkSize(productId, size), AAX_Result::Success);
    EXPECT_NE(plugIn.GetChunk(productId, chunk), AAX_Result::Success);
    EXPECT_EQ(std::pair(size, chunk.size), std::pair(0, 0));
}

} // namespace
} // namespace KV::AAX
