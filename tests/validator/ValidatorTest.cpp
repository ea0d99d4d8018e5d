#include "Hostile.h"

#include <host/Error.h>
#include <host/MessageLoop.h>

#include <support/Sanitizers.h>
#include <support/ScopedVariable.h>
#include <support/TemporaryHome.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <thread>

namespace {

using namespace testing;
using namespace hostile;

using Validator = StartedLibrary;
using ValidatorThreads = StartedLibrary;

constexpr int blocksPerType = 400;

/// Hostile but finite input first, and then input that is not finite at all.
Signal signalFor(Chaos& chaos, int block)
{
    constexpr Signal finite[] = {Signal::Noise, Signal::Noise, Signal::Silence, Signal::Denormal, Signal::FullScale};
    return block > blocksPerType * 3 / 4 && chaos.chance(0.3) ? Signal::NonFinite : chaos.pick(finite);
}

/// Lets the plug-in's timers and posted calls run, as a host's idle loop does.
void idle(host::Instance& instance)
{
    instance.idle();
    host::dispatchPendingMessages();
}

/// Renders noise through a fresh block and answers whether it came out finite and not silent.
bool playsOn(Track& track)
{
    const host::Audio output = track.renderer.render(noise(track.instance.type().inputChannels(), 4800));
    const auto finite = [](float sample) { return std::isfinite(sample); };
    return std::ranges::all_of(output[0], finite) && peak(output[0]) > 0.0f;
}

TEST_F(Validator, EveryTypeSurvivesRandomRatesBlocksValuesTransportAndInput)
{
    SCOPED_TRACE("seed " + std::to_string(seed()));
    Chaos chaos(seed());
    for (const host::InstanceOptions& type : plugInTypes) {
        Stage stage(module.effect(), {type.input, type.output, chaos.pick(sampleRates)});
        Player player(stage);
        for (int block = 0; block < blocksPerType; ++block) {
            const bool rateChanges = block == 0 || chaos.chance(0.03);
            if (rateChanges)
                stage.instance.setSampleRate(chaos.pick(sampleRates));
            automateEverySlot(stage.instance, chaos);
            chaos.shuffle(stage.instance.transport());
            const std::size_t frames = chaos.blockFrames();
            stage.feed(chaos, frames, signalFor(chaos, block));
            player.play(frames, rateChanges);
            idle(stage.instance);
        }
        EXPECT_FALSE(stage.hadOnlyFiniteInput()) << "the last blocks were meant to be fed what is not finite";
    }
}

/// Plays and idles until the host's values stop changing. The plug-in tells the host what its blocks changed, such as
/// the values of slots that the last settings left unused, when it is idle, and that can take a few rounds: a slot
/// whose new value is still on its way is looked at again at the next idle call.
void settleValues(Track& track)
{
    constexpr int mostRounds = 50;
    constexpr int quietRounds = 3;
    auto before = valuesOf(track.instance);
    for (int round = 0, quiet = 0; round < mostRounds; ++round) {
        track.renderer.deliver();
        idle(track.instance);
        auto after = valuesOf(track.instance);
        quiet = after == before ? quiet + 1 : 0;
        if (quiet == quietRounds)
            return;
        before = std::move(after);
    }
    ADD_FAILURE() << "the values never settle";
}

TEST_F(Validator, AStateLoadedIntoANewInstanceSavesAgainAsItWas)
{
    Chaos chaos(seed());
    for (int round = 0; round < 12; ++round) {
        const host::InstanceOptions& type = plugInTypes[round % std::size(plugInTypes)];
        Track saved(module, type);
        automateEverySlot(saved.instance, chaos);
        settleValues(saved);
        const host::State state = saved.instance.saveState();

        Track restored(module, type);
        ASSERT_EQ(restored.instance.loadState(state), AAX_Result::Success) << round;
        settleValues(restored);
        EXPECT_EQ(textsOf(restored.instance), textsOf(saved.instance)) << round;
        EXPECT_EQ(restored.instance.saveState(), state) << round;
    }
}

TEST_F(Validator, EmptyCutAndRandomChunksAreRefusedAndTheInstancePlaysOn)
{
    Chaos chaos(seed());
    Track track(module);
    track.set({{"Mix", 0.5}, {"Feedback", 0.4}});
    const host::State good = track.instance.saveState();
    const auto values = valuesOf(track.instance);

    std::vector<std::pair<std::string, host::State>> bad{{"empty", {}}};
    for (std::size_t length = 1; length < good.size(); length += 1 + length / 16)
        bad.emplace_back("cut to " + std::to_string(length), host::State(good.begin(), good.begin() + length));
    for (int count = 0; count < 40; ++count) {
        host::State noise(1 + chaos.below(2 * good.size()));
        std::ranges::generate(noise, [&] { return std::byte(chaos.below(256)); });
        // Half of them get past the header, to reach what lies behind it.
        if (count % 2 == 1 && noise.size() > 8)
            std::copy_n(good.begin(), 8, noise.begin());
        bad.emplace_back("random, " + std::to_string(noise.size()) + " bytes", std::move(noise));
    }

    for (const auto& [name, state] : bad) {
        EXPECT_NE(track.instance.loadState(state), AAX_Result::Success) << name;
        EXPECT_TRUE(playsOn(track)) << name;
    }
    ASSERT_EQ(track.instance.loadState(good), AAX_Result::Success);
    track.renderer.deliver();
    EXPECT_EQ(valuesOf(track.instance), values);
}

/// What the heap holds now; nothing under a sanitizer, which keeps books of its own and looks for leaks itself.
std::optional<std::size_t> heapInUse()
{
#if SUPPORT_ADDRESS_SANITIZER || SUPPORT_THREAD_SANITIZER
    return std::nullopt;
#else
    return mallinfo2().uordblks;
#endif
}

TEST(ValidatorModule, TheModuleStartsAndStopsTwentyTimesWithAnInstancePlaying)
{
    // What a start keeps for good, such as the toolkit's tables, is kept in the first rounds.
    constexpr int warmRounds = 3;
    constexpr std::size_t mostGrowth = 1 << 20;
    const host::Library library;
    std::optional<std::size_t> heapWhenWarm;
    for (int round = 0; round < 20; ++round) {
        {
            const host::Module module(library);
            Track track(module, plugInTypes[round % std::size(plugInTypes)]);
            track.set({{"Mix", 1.0}});
            ASSERT_TRUE(playsOn(track)) << round;
        }
        if (round + 1 == warmRounds)
            heapWhenWarm = heapInUse();
    }
    if (heapWhenWarm) {
        EXPECT_LT(*heapInUse(), *heapWhenWarm + mostGrowth);
    }
}

TEST(ValidatorModule, PlaysAndKeepsItsStateWithAMissingOrUnwritableDataFolder)
{
    namespace fs = std::filesystem;
    const fs::path missing = support::home() / "gone" / "deeper";
    const fs::path readOnly = support::home() / "read-only";
    fs::create_directories(readOnly / "Documents");
    fs::permissions(readOnly / "Documents", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Even for the superuser, nothing can be made below a file.
    const fs::path file = support::home() / "a file";
    std::ofstream(file) << "not a folder";

    const host::Library library;
    for (const fs::path& folder : {missing, readOnly, file}) {
        const support::ScopedVariable home("TESSARO_HOME", folder.c_str());
        const host::Module module(library);
        Track saved(module);
        saved.set({{"Mix", 0.8}, {"Delay Time", 0.3}});
        EXPECT_TRUE(playsOn(saved)) << folder;

        Track restored(module);
        EXPECT_EQ(restored.instance.loadState(saved.instance.saveState()), AAX_Result::Success) << folder;
        EXPECT_EQ(valuesOf(restored.instance), valuesOf(saved.instance)) << folder;
    }
    fs::permissions(readOnly, fs::perms::owner_all);
}

/// Several audio threads play their share of the stages round after round, while the main thread automates them all.
TEST_F(ValidatorThreads, ThirtyTwoInstancesPlayAtOnce)
{
    constexpr std::size_t instanceCount = 32;
    constexpr std::size_t threadCount = 4;
    constexpr int rounds = 40;
    Chaos chaos(seed());
    std::vector<std::unique_ptr<Stage>> stages;
    for (std::size_t index = 0; index < instanceCount; ++index) {
        const host::InstanceOptions& type = plugInTypes[index % std::size(plugInTypes)];
        stages.push_back(std::make_unique<Stage>(module.effect(), type));
        // The first block meets the rate.
        host::AudioThread().run([&] { stages.back()->play(1); });
    }

    std::vector<std::vector<BlockRecord>> records(threadCount);
    std::atomic<std::size_t> running = threadCount;
    {
        std::vector<std::jthread> audioThreads;
        for (std::size_t thread = 0; thread < threadCount; ++thread) {
            audioThreads.emplace_back([&, thread, threadSeed = seed() + thread + 1] {
                Chaos own(threadSeed);
                records[thread].reserve(rounds * instanceCount);
                for (int round = 0; round < rounds; ++round) {
                    for (std::size_t index = thread; index < instanceCount; index += threadCount) {
                        const std::size_t frames = own.blockFrames(2048);
                        stages[index]->feed(own, frames, Signal::Noise);
                        records[thread].push_back(stages[index]->play(frames));
                    }
                }
                --running;
            });
        }
        while (running > 0) {
            Stage& stage = *stages[chaos.below(instanceCount)];
            automateEverySlot(stage.instance, chaos);
            chaos.shuffle(stage.instance.transport());
            idle(stage.instance);
        }
    }

    for (const std::vector<BlockRecord>& played : records) {
        EXPECT_EQ(played.size(), rounds * instanceCount / threadCount);
        expectSafeAndFinite(played);
    }
}

/// The audio thread plays while another thread automates every slot and the main thread saves and
/// loads states, good and bad.
TEST_F(ValidatorThreads, StatesSaveAndLoadWhileAudioAndAutomationRun)
{
    Chaos chaos(seed());
    Stage stage(module.effect(), {});
    LivePlay live(stage, seed() + 1, std::chrono::microseconds(200));

    host::State previous = stage.instance.saveState();
    for (int round = 0; round < 100; ++round) {
        const host::State state = stage.instance.saveState();
        EXPECT_EQ(stage.instance.loadState(previous), AAX_Result::Success) << round;
        host::State cut(state.begin(), state.begin() + chaos.below(state.size()));
        EXPECT_NE(stage.instance.loadState(std::move(cut)), AAX_Result::Success) << round;
        previous = state;
        idle(stage.instance);
    }
    expectSafeAndFinite(live.finish());
}

} // namespace
