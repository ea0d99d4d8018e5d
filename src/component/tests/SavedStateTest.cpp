/*
 * Saves the state of one DelayInstance, loads it into another or back into itself, and compares
 * values, texts and sound. State travels either as a byte chunk or as a StateValue tree, and is
 * loaded as a preset or as a project. Random automation from fixed seeds gives the instances a
 * varied but repeatable past. The last tests run an audio or editor thread beside the main one and
 * check that neither undoes the other's changes.
 */
#include <dsp/primitives/Seed.h>
#include <fxf/component/MutedHostReport.h>
#include <gp/StateValue.h>
#include <support/DelayInstance.h>
#include <support/StateBytes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace {

using namespace support;
using KV::FXF::ChunkType;
using KV::FXF::StateValue;

bool isRate(const std::string& id)
{
    return id == "R45" || id == "R51" || id == "R57" || id == "R90";
}

/// A synced rate may move within its note, so rates are compared by their texts as well as roughly.
void expectSameValues(const DelayInstance& actual, const DelayInstance& expected)
{
    for (const auto& [id, value] : expected.values()) {
        // All other parameters must come back exactly; only the four rates get a tolerance, of
        // about 0.045.
        EXPECT_NEAR(actual.get(id), value, isRate(id) ? 1.0f / 22 : 0.0f) << id;
        EXPECT_EQ(actual[id].valueText(actual.get(id)), expected[id].valueText(value)) << id;
    }
}

void automateAtRandom(const DelayInstance& delay, std::mt19937& random, int changes)
{
    // Values are hundredths from 0.00 to 1.00 with both ends included. The slot is looked up anew
    // for each change, because the previous one may have switched a mode and given the slot
    // another occupant.
    for (int i = 0; i < changes; ++i)
        delay.audio().getParameterByHostIndex(random() % 56)->setNormalizedFromHost((random() % 101) / 100.0f);
}

bool copyState(DelayInstance& from, DelayInstance& to, bool asValueTree)
{
    if (!asValueTree)
        return loadChunk(to.component, chunkOf(from.component));
    StateValue state;
    return from.component.getState(state, ChunkType::Project) && to.component.setState(&state, ChunkType::Project);
}

void pollAsAnEditorDoes(const DelayInstance& delay)
{
    for (const auto& parameter : delay.audio().getParameters()) {
        // The mute covers one parameter and ends with each pass of the loop, so the poll itself is
        // not reported to the host.
        const KV::FXF::COMP::MutedHostReport muted(*parameter);
        parameter->refreshValue();
    }
}

TEST(SavedState, HoldsWhatTheEngineMadeOfAutomationWithNoEditorOpen)
{
    DelayInstance source;
    // The order matters: D12 is set while the time still counts in milliseconds, where 0.24 is 480
    // ms. Switching T15 afterwards turns it into the note 1/4, which lasts 500 ms at 120 BPM. The
    // saved state must hold this converted value, not the 0.24 that was sent.
    source.set({{"D12", 0.24f}, {"T15", 0.0f}, {"S31", 0.3f}, {"F29", 0.8f}, {"S103", 1.0f}, {"S102", 0.75f}});
    source.set({{"M42", 0.4f}, {"S46", 1.0f}, {"R45", 0.3f}, {"D44", 0.9f}, {"R51", 0.7f}, {"D49", 0.1f}});
    ASSERT_EQ(source["D12"].valueText(source.get("D12")), "1/4");

    for (const bool asValueTree : {false, true}) {
        DelayInstance fresh;
        // The second target starts with an open pattern link and other modes, so that leftovers
        // from its own past would show up in the comparison.
        DelayInstance used({{"T15", 0.6f}, {"D12", 0.9f}, {"A61", 0.0f}, {"S28", 1.0f}, {"M42", 0.3f}, {"S52", 1.0f}});
        for (DelayInstance* target : {&fresh, &used}) {
            ASSERT_TRUE(copyState(source, *target, asValueTree));
            expectSameValues(*target, source);
            // A new sample rate must not disturb the values just loaded.
            target->setSampleRate(96000.0f);
            expectSameValues(*target, source);
        }
    }
}

TEST(SavedState, ComesBackWhateverBothInstancesWentThrough)
{
    std::mt19937 random(4);
    DelayInstance source;
    DelayInstance target;
    // The instances are not rebuilt between rounds, so their histories grow. Chunks and value
    // trees take turns, and the loop ends after the first failing round.
    for (int round = 0; round < 200 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        automateAtRandom(source, random, 150);
        automateAtRandom(target, random, 150);
        ASSERT_TRUE(copyState(source, target, round % 2 != 0));
        expectSameValues(target, source);
    }
}

TEST(SavedState, KeepsNotesThatOnlyItsOwnTempoAllows)
{
    DelayInstance source({{"E69", 0.0f}, {"I70", 1.0f}, {"T15", 0.0f}, {"D12", 1.0f}, {"S58", 1.0f}, {"R57", 0.0f}});
    // This instance differs in I70, and under its own tempo the long notes would be shortened.
    // They survive only if the loaded tempo is in force when the notes are applied.
    DelayInstance slow({{"E69", 0.0f}, {"I70", 0.0f}});
    ASSERT_TRUE(copyState(source, slow, false));
    EXPECT_EQ(slow["D12"].valueText(slow.get("D12")), "2/1");
    EXPECT_EQ(slow["R57"].valueText(slow.get("R57")), "4/1");
}

TEST(SavedState, CutAtAnyLengthIsRefusedAndAppliesOnlyValuesThatAreThere)
{
    DelayInstance delay;
    Bytes state = chunkOf(delay.component);
    ASSERT_EQ(state.size(), 1884u);
    const auto before = delay.values();
    while (!state.empty()) {
        // A byte is removed before each load, so lengths from 1883 down to 0 are tried and the
        // complete state is not.
        state.pop_back();
        ASSERT_FALSE(loadChunk(delay.component, state)) << state.size();
        // The state holds the instance's own values, so a load cut short may apply some of them
        // without a visible change. A different sum would mean that a value missing from the bytes
        // was made up.
        ASSERT_EQ(delay.get("E69") + delay.get("I70") + delay.get("D12"), 1.75f) << state.size();
    }
    EXPECT_EQ(delay.values(), before);
}

TEST(SavedState, TheMixLockHoldsAgainstPresetsOnly)
{
    DelayInstance source({{"M5", 0.2f}, {"F7", 0.6f}});
    const Bytes state = chunkOf(source.component);
    DelayInstance delay({{"M5", 0.9f}});
    // The flag is cleared first, so the check below concerns M6 alone: switching the lock must not
    // mark the preset as modified.
    delay.component.setPresetModified(false);
    delay.set({{"M6", 1.0f}});
    EXPECT_FALSE(delay.component.isPresetModified());

    ASSERT_TRUE(loadChunk(delay.component, state, ChunkType::Preset));
    // The preset brings F7 but leaves both the locked mix and the lock itself. The project load
    // after it replaces all of them, including the lock.
    EXPECT_EQ(std::tuple(delay.get("M5"), delay.get("M6"), delay.get("F7")), std::tuple(0.9f, 1.0f, 0.6f));
    ASSERT_TRUE(loadChunk(delay.component, state, ChunkType::Project));
    EXPECT_EQ(std::pair(delay.get("M5"), delay.get("M6")), std::pair(0.2f, 0.0f));
}

TEST(SavedState, ALoadedPresetStaysUnmodifiedUnderAnEditor)
{
    std::mt19937 random(5);
    DelayInstance source;
    DelayInstance delay({{"A61", 0.0f}, {"T15", 0.0f}});
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(loadChunk(delay.component, chunkOf(source.component), ChunkType::Preset));
        pollAsAnEditorDoes(delay);
        ASSERT_FALSE(delay.component.isPresetModified()) << round;
        // The source changes only after the checks, so the first round loads its initial values
        // into an instance that differs from them.
        automateAtRandom(source, random, 150);
    }
}

/// Several of the engine's switches fade the output or drop its tail whenever they are set, even to what they were.
TEST(SavedState, LoadingTheValuesThatAreInPlaceCannotBeHeard)
{
    // Renders the same noise twice and returns the second pass, with an optional load in between.
    // The seed counter, the automation and the noise are the same for equal seeds, so two renders
    // differ only by the load.
    const auto render = [](unsigned seed, std::optional<ChunkType> load) {
        KV::DSP::setSeedCounter(1);
        std::mt19937 random(seed);
        DelayInstance delay;
        automateAtRandom(delay, random, 150);
        // A synced rate beyond its limits sounds as chosen, unlike its control, until the next tempo comes.
        delay.audio().getEffect().setTempo(121.0);
        std::vector<float> noise(60 * DelayInstance::blockSize);
        std::ranges::generate(noise, [&] { return std::uniform_real_distribution(-0.2f, 0.2f)(random); });
        // This pass fills the engine with echoes, so that the load happens while there is a tail
        // to lose.
        delay.play(noise);
        EXPECT_TRUE(!load || loadChunk(delay.component, chunkOf(delay.component), *load));
        // Loading values already in place must not ask for the processing mutex.
        EXPECT_EQ(delay.host.mutexRequests, 0);
        return delay.play(noise);
    };
    for (unsigned seed = 0; seed < 30; ++seed) {
        const auto undisturbed = render(seed, std::nullopt);
        // Even seeds load as a preset and odd seeds as a project, so both paths are covered.
        const auto loaded = render(seed, seed % 2 == 0 ? ChunkType::Preset : ChunkType::Project);
        const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
        EXPECT_TRUE(std::ranges::equal(loaded, undisturbed, near)) << seed;
    }
}

TEST(SavedState, ADelayTimeThatIsNotANumberLeavesTheOneInPlace)
{
    DelayInstance delay({{"D12", 0.75f}});
    // Builds a chunk by hand: the number of entries, then an id and its value.
    const Bytes state = bytesWritten([](KV::GP::Stream& stream) {
        stream.writeUInt32(1);
        stream.writeUTF16String("D12");
        stream.writeFloat(std::nanf(""));
    });
    // The load still succeeds; just the one entry is passed over.
    EXPECT_TRUE(readFrom(state, [&](auto& stream) { return delay.audio().setChunk(stream, ChunkType::Project); }));
    EXPECT_EQ(delay.get("D12"), 0.75f);
}

/// Runs blocks as the plug-in does, each after a call of `automate`, until it is destroyed. A host's blocks come at
/// intervals; one that took the processing mutex again the moment it let go could keep a thread that waits for it
/// waiting for good, so it pauses between blocks.
template <typename Automate>
std::jthread startAudioThread(DelayInstance& delay, Automate automate)
{
    // The lambda is mutable because automate may carry its own random generator, which changes
    // with each call. Destroying the returned jthread asks the loop to stop and joins it.
    return std::jthread([&delay, automate](const std::stop_token& stop) mutable {
        float left[DelayInstance::blockSize] = {};
        float right[DelayInstance::blockSize] = {};
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::microseconds(100))) {
            // If another thread holds the mutex, this block is skipped rather than waited for. The
            // pause in the loop header still runs after continue, so a busy mutex does not cause a
            // tight spin.
            const std::unique_lock block(delay.host.processingMutex, std::try_to_lock);
            if (!block)
                continue;
            // Called for each block because processing may have been stopped, as the first test
            // below does before starting the thread.
            delay.audio().startProcessing(false);
            automate();
            delay.processBlock(left, right);
        }
    });
}

TEST(ComponentThreads, AutomationAlongsideEditsReadsSavesAndLoadsLeavesTheSlotsInOrder)
{
    DelayInstance delay;
    delay.component.stopProcessing(false);
    const Bytes stoppedState = chunkOf(delay.component);
    {
        // The audio thread owns a generator of its own, since a std::mt19937 must not be used by
        // two threads at once.
        const auto audio =
            startAudioThread(delay, [&, random = std::mt19937(1)]() mutable { automateAtRandom(delay, random, 4); });
        std::mt19937 random(2);
        for (int round = 0; round < 200; ++round) {
            for (const char* id : {"D11", "M67", "M42", "P9", "D12", "T15", "S28", "M5"})
                delay[id].setValue((random() % 11) / 10.0f);
            pollAsAnEditorDoes(delay);
            for (unsigned slot = 0; slot < 56; ++slot) {
                const auto* parameter = delay.audio().getParameterByHostIndex(slot);
                ASSERT_NE(parameter, nullptr);
                ASSERT_FALSE(parameter->valueText(parameter->getNormalized()).empty());
            }
            const Bytes state = chunkOf(delay.component);
            // Every fortieth round loads the state saved while processing was stopped; the others
            // load the one just taken.
            ASSERT_TRUE(loadChunk(delay.component, round % 40 == 0 ? stoppedState : state));
        }
    }
    DelayInstance calm;
    // The inner scope has ended and joined the audio thread, so the state is steady. An instance
    // that never saw a second thread now loads it and shows which occupants the slots should have.
    ASSERT_TRUE(copyState(delay, calm, false));
    for (unsigned slot = 0; slot < 56; ++slot)
        EXPECT_EQ(delay.audio().getParameterByHostIndex(slot)->id, calm.audio().getParameterByHostIndex(slot)->id);
}

TEST(ComponentThreads, AnEditorsPollOfALinkedPartnerNeverUndoesAutomation)
{
    const DelayInstance delay;
    auto& shuffleA = delay["S28"];
    // The thread polls S31 while the main thread moves its linked partner S28; a poll that wrote
    // back an old value would pull S28 with it. Declared after the instance, the thread is joined
    // before the instance is destroyed.
    const std::jthread editor([&shuffleB = delay["S31"]](const std::stop_token& stop) {
        const KV::FXF::COMP::MutedHostReport muted(shuffleB);
        while (!stop.stop_requested())
            shuffleB.refreshValue();
    });
    int undone = 0;
    for (int step = 1; step <= 100'000; ++step) {
        // Each step asks for a value not used before, so a return to an earlier one cannot go
        // unnoticed.
        const float wanted = static_cast<float>(step) / 100'000;
        shuffleA.setNormalizedFromHost(wanted);
        undone += shuffleA.getNormalized() != wanted ? 1 : 0;
    }
    EXPECT_EQ(undone, 0);
}

TEST(ComponentThreads, AnEditorsPollNeverUndoesAutomation)
{
    const DelayInstance delay;
    auto& mix = delay["M5"];
    std::jthread editor([&mix](const std::stop_token& stop) {
        const KV::FXF::COMP::MutedHostReport muted(mix);
        while (!stop.stop_requested())
            mix.refreshValue();
    });
    int undone = 0;
    for (int step = 1; step <= 100'000; ++step) {
        const float wanted = static_cast<float>(step) / 100'000;
        mix.setNormalizedFromHost(wanted);
        float stored = 0.0f;
        mix.getValue(stored);
        undone += stored != wanted ? 1 : 0;
    }
    // Assigning an empty thread stops and joins the old one, so the last checks run with no poll
    // in progress. The final step was 1.0, which the engine must now hold.
    editor = {};
    EXPECT_EQ(undone, 0);
    EXPECT_EQ(delay.engine().getParameter(KV::DSP::Index::Mix), 1.0f);
}

} // namespace
