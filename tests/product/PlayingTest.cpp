/*
 * Plays impulses and noise through the effect and measures what comes out under different rates,
 * block sizes, tempos, parameters and saved states. Where an impulse is timed, the renderer first
 * settles, so that ramps do not blur the result, and the loudest frame then gives the delay. What
 * the host is told is read from the instance's journal, which must be recording before the change
 * under test. Two tests use the renderer's audio thread directly: one counts forbidden calls in a
 * block, the other plays while the main thread saves, loads and automates.
 */
#include "Track.h"

#include <support/RealtimeGuard.h>

namespace {

using namespace testing;
using enum AAX_StemFormat;
using enum host::Report::Kind;
using host::Report;

using Playing = StartedLibrary;
using PlayingThreads = StartedLibrary;

// 0.1875, the middle of the second of eight equal steps between 0 and 1.
constexpr double phaserMode = 1.5 / 8;

/// In seconds, once the ramps have ended.
double echoTime(Track& track)
{
    track.renderer.settle();
    const float rate = track.instance.sampleRate();
    // 1.1 seconds are 48510 frames at 44.1 kHz, ample room for an echo after half a second, at
    // frame 22050.
    const host::Audio output = track.renderer.render(impulse(track.instance.type().inputChannels(), 1.1 * rate));
    // The time is measured on the first channel only, so this makes sure that the last one sounds
    // as well.
    EXPECT_GT(peak(output[output.channelCount() - 1]), 0.05f);
    return loudestFrame(output[0]) / static_cast<double>(rate);
}

TEST_F(Playing, AnImpulseReturnsAfterHalfASecondAtEveryRateAndInEveryType)
{
    const host::InstanceOptions cases[] = {{Mono, Mono, 44100}, {Mono, Stereo, 48000}, {Stereo, Stereo, 96000}};
    for (const host::InstanceOptions& options : cases) {
        Track track(module, options);
        // Without the dry sound, the loudest frame is the echo and not the impulse itself.
        track.set({{"Mix", 1.0}});
        // The tolerance leaves room for the latency: 32 frames at 96 kHz are a third of a
        // millisecond.
        EXPECT_NEAR(echoTime(track), 0.5, 0.001) << options.sampleRate;
    }
}

/// Where an impulse comes out with only the dry sound, once the ramps have ended.
std::size_t dryTime(Track& track)
{
    track.set({{"Mix", 0.0}});
    track.renderer.settle();
    // 2000 frames reach far beyond the longest latency expected in these tests, 64.
    return loudestFrame(track.renderer.render(impulse(track.instance.type().inputChannels(), 2000))[0]);
}

TEST_F(Playing, TheDrySoundComesExactlyAsLateAsTheReportedLatency)
{
    // From 88.2 kHz on the engine runs at 44.1 or 48 kHz inside, and the resampling delays everything.
    const std::pair<float, std::int32_t> cases[] = {{44100, 0},  {48000, 0},   {88200, 32},
                                                    {96000, 32}, {176400, 64}, {192000, 64}};
    for (const auto& [rate, latency] : cases) {
        Track track(module, {.sampleRate = rate});
        EXPECT_EQ(track.instance.latency(), latency) << rate;
        // Compared without tolerance, since a host that compensates for the delay shifts by
        // exactly the reported number of frames.
        EXPECT_EQ(dryTime(track), static_cast<std::size_t>(latency)) << rate;
    }
}

TEST_F(Playing, TheHostIsToldTheLatencyOnceWhenTheRateChangesIt)
{
    Track track(module);
    track.instance.journal().startRecording();
    // Empties the journal and keeps the latency reports. Other kinds do not matter here, and
    // dryTime changes Mix between two calls.
    const auto latencyReports = [&] {
        std::vector<Report> reports = track.instance.journal().take();
        std::erase_if(reports, [](const Report& report) { return report.kind != Latency; });
        return reports;
    };
    // Each rate follows the one before it: 88200 keeps the 32 frames of 96000 and so must bring no
    // report, while the return to 44100 must report the 0.
    const std::pair<float, std::vector<Report>> changes[] = {
        {96000, {{Latency, "", 32}}}, {88200, {}}, {192000, {{Latency, "", 64}}}, {44100, {{Latency, "", 0}}}};
    for (const auto& [rate, reports] : changes) {
        track.instance.setSampleRate(rate);
        // Has to come before the journal is read, so that a report passed on here counts for this
        // rate and not for the next.
        track.renderer.deliver();
        EXPECT_EQ(latencyReports(), reports) << rate;
        EXPECT_EQ(dryTime(track), static_cast<std::size_t>(track.instance.latency())) << rate;
    }
}

TEST_F(Playing, ASyncedEchoFollowsTheTempoAndSurvivesAChangeOfRate)
{
    Track track(module);
    track.set({{"Mix", 1.0}, {"Time Mode", 0.0}, {"Delay Time", 0.5}});
    track.instance.transport().setPlaying(true);
    const double at120 = echoTime(track);

    // A synced echo keeps its length in beats, so its time shrinks by 120/160: 0.5 s would become
    // 0.375 s.
    track.instance.transport().setTempo(160.0);
    EXPECT_NEAR(echoTime(track), at120 * 120 / 160, 0.001);
    // echoTime asks the instance for its rate again, so the result is still in seconds and must
    // not move.
    track.instance.setSampleRate(44100.0f);
    EXPECT_NEAR(echoTime(track), at120 * 120 / 160, 0.001);
}

TEST_F(Playing, TheSizeOfTheBlocksDoesNotChangeTheSound)
{
    // A new track for each run, fed with the same noise, so that only the block size differs
    // between two outputs of one rate.
    const auto play = [this](float rate, std::size_t blockFrames) {
        Track track(module, {.sampleRate = rate}, blockFrames);
        // Delay, feedback, modulation and filter carry something over from one block to the next,
        // which is where a split could be heard.
        track.set({{"Delay Time", 0.05}, {"Feedback", 0.6}, {"Modulation Mode", phaserMode}, {"LoCut", 0.3}});
        track.instance.transport().setPlaying(true);
        return track.renderer.render(noise(2, 20000));
    };
    // The second rate brings the resampling into play.
    for (const float rate : {44100.0f, 96000.0f}) {
        const host::Audio reference = play(rate, 128);
        // Single frames, an odd size, one that is no multiple of the reference's 128, and one far
        // larger.
        for (const std::size_t blockFrames : {1, 7, 300, 8192}) {
            host::Audio output = play(rate, blockFrames);
            // Leaves the difference in the output, whose peak is then the largest deviation.
            std::ranges::transform(output[1], reference[1], output[1].begin(), std::minus());
            EXPECT_LT(peak(output[1]), 1e-5f) << blockFrames << " frames at " << rate;
        }
    }
}

TEST_F(Playing, BypassIsSampleExactAndEndsAgain)
{
    Track track(module);
    const host::Audio input = noise(2, 3000);
    track.instance.setBypass(true);
    // The whole output is compared, so bypass has to hold from the first frame, without a fade.
    EXPECT_EQ(track.renderer.render(input), input);
    track.instance.setBypass(false);
    EXPECT_NE(track.renderer.render(input), input);
}

TEST_F(Playing, ThePhaserTakesItsSlotAndTheHostHearsItsNameAndValue)
{
    Track track(module);
    track.instance.journal().startRecording();
    track.set({{"Modulation Mode", phaserMode}});

    EXPECT_EQ(track.instance.parameter("0017").Name(), "Ph Depth");
    EXPECT_EQ(track.instance.parameter("0017").ShortenedName(4), "Ph D");
    const std::vector<Report> reports = track.instance.journal().take();
    EXPECT_THAT(reports, IsSupersetOf({Report{NameChanged, "0017"}, Report{CurrentValue, "0017", 0.5}}));
    // The line above allows further reports. This one limits them to names and values, so that
    // choosing the phaser reports no latency, for instance.
    EXPECT_THAT(reports, Each(Field(&Report::kind, AnyOf(NameChanged, CurrentValue))));
}

TEST_F(Playing, ABlockNeitherAllocatesNorWaitsEvenWithEverySlotAutomated)
{
    Track track(module);
    track.instance.transport().setPlaying(true);
    host::Audio audio = noise(2, 300);
    const std::vector<float*> channels = audio.pointers();
    const std::vector<AAX_IParameter*> parameters = track.instance.parameters();
    for (int block = 0; block < 40; ++block) {
        // Odd blocks follow a change of every parameter but the first, even ones play undisturbed.
        // The values are sixteenths from 0 to 1: block 1 gives position 1 (7 + 3) % 17 / 16 =
        // 0.625.
        for (std::size_t position = 1; block % 2 == 1 && position < parameters.size(); ++position)
            track.instance.setParameter(parameters[position]->Identifier(), (block * 7 + position * 3) % 17 / 16.0);
        track.renderer.audioThread().run([&] {
            // The guard counts for the thread that makes it, so it is made inside the job. What
            // setParameter does on the main thread stays out of the count.
            const support::RealtimeGuard guard;
            // Input and output are the same buffers, so each block also works in place, on what
            // the last one left.
            track.instance.process(channels.data(), channels.data(), 300);
            // A failure leaves only this lambda, and the loop goes on with the next block.
            ASSERT_EQ(guard.heapCalls(), 0) << block;
            ASSERT_EQ(guard.lockCalls(), 0) << block;
        });
    }
}

TEST_F(Playing, ASavedStateGivesANewInstanceItsValuesAndSound)
{
    Track saved(module);
    // With an earlier save already made, a state remembered from then would show up in the
    // comparisons below.
    saved.instance.saveState();
    // The order counts: "Ph Depth" can be found by name only after the phaser has taken its slot.
    saved.set({{"Modulation Mode", phaserMode}, {"Ph Depth", 0.9}, {"Delay Time", 0.125}, {"Mix", 1.0}});
    const host::State state = saved.instance.saveState();
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(state.data()), 4), "C$vK");

    Track restored(module);
    ASSERT_EQ(restored.instance.loadState(state), AAX_Result::Success);
    // Names are compared as well as values, so the slot must also have been renamed in the new
    // instance.
    EXPECT_EQ(restored.values(), saved.values());
    EXPECT_NEAR(echoTime(restored), echoTime(saved), 0.002);
}

TEST_F(Playing, AForeignStateIsRefusedAndChangesNothing)
{
    Track track(module);
    // Saved before Mix changes, so a load that took effect in spite of the damage would bring back
    // the old value.
    const host::State good = track.instance.saveState();
    track.set({{"Mix", 0.75}});
    // Each copy has one wrong byte: the first of the opening "C$vK", or the one right after these
    // four.
    for (const std::size_t damagedByte : {0, 4}) {
        host::State state = good;
        state[damagedByte] = std::byte{2};
        EXPECT_EQ(track.instance.loadState(state), AAX_Result::IncorrectChunkSize);
        EXPECT_EQ(track.instance.parameter("Mix").GetNormalizedValue(), 0.75);
    }
}

TEST_F(PlayingThreads, SavesLoadsAndAutomationNeverMuteTheRunningAudio)
{
    Track track(module);
    // The dry sound of steady noise is never silent for a whole block, so a peak of exactly 0
    // means that the audio was muted.
    track.set({{"Mix", 0.0}});
    track.renderer.settle();
    host::Audio input = noise(2, 64);
    host::Audio output(2, 64);
    std::atomic<int> blocks = 0;
    std::atomic<int> silentBlocks = 0;
    // The thread repeats this until stop(). The lists of pointers are moved into the lambda and
    // live as long as it does, while the samples stay in the buffers outside.
    track.renderer.audioThread().start([&, inputs = input.pointers(), outputs = output.pointers()] {
        track.instance.process(inputs.data(), outputs.data(), 64);
        silentBlocks += peak(output[0]) == 0.0f ? 1 : 0;
        ++blocks;
    });

    for (int round = 0; round < 30; ++round) {
        const host::State state = track.instance.saveState();
        // Goes round 0, 1/3, 2/3 and 1.
        track.instance.setParameter("Time Mode", round % 4 / 3.0);
        // Waits for two more blocks to end. The first may have begun before the change, but the
        // second surely began after it.
        for (const int seen = blocks; blocks < seen + 2;)
            track.instance.idle();
        EXPECT_EQ(track.instance.loadState(state), AAX_Result::Success);
    }
    // The buffers are destroyed before the track, so the thread must have stopped using them by
    // then.
    track.renderer.audioThread().stop();
    EXPECT_EQ(silentBlocks, 0);
}

} // namespace
