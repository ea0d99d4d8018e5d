/*
 * Makes the random input, plays it through an instance and judges the result. Chaos draws the
 * choices, a Stage feeds and renders one block and records what it did, and Player and LivePlay
 * run a stage on an audio thread. Player checks a block at once, while LivePlay collects records
 * for expectSafeAndFinite after its threads have stopped.
 */
#include "Hostile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hostile {

namespace {

constexpr std::uint32_t fixedSeed = 20240229;

/// The smallest normal float is about 1.2e-38; these are far below it.
constexpr float denormalLevel = 1e-41f;

float sampleOf(Signal signal, std::size_t frame, float noise)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float nonFinite[] = {std::numeric_limits<float>::quiet_NaN(), infinity, -infinity};
    switch (signal) {
    case Signal::Noise:
        return noise;
    case Signal::Silence:
        return 0.0f;
    case Signal::Denormal:
        // Takes only the sign from the noise, so both signs occur.
        return std::copysign(denormalLevel, noise);
    case Signal::FullScale:
        // A square wave with a period of 64 frames: 0 to 31 are high, 32 to 63 low.
        return frame % 64 < 32 ? 1.0f : -1.0f;
    case Signal::NonFinite:
        // Every fifth frame is not finite, in turn: frame 0 is NaN, 5 infinity, 10 minus infinity,
        // 15 NaN again. The frames between carry noise.
        return frame % 5 == 0 ? nonFinite[frame / 5 % 3] : noise;
    }
    return 0.0f;
}

// Looks at the first frames only, since what follows may be left from a longer block. A block of 0
// frames passes.
bool allFinite(const host::Audio& audio, std::size_t frames)
{
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel) {
        const std::span<const float> samples = audio[channel].first(frames);
        if (!std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); }))
            return false;
    }
    return true;
}

} // namespace

std::uint32_t seed()
{
    const int given = testing::UnitTest::GetInstance()->random_seed();
    return given != 0 ? static_cast<std::uint32_t>(given) : fixedSeed;
}

// One draw picks the range: a tenth of the blocks are 0, 1 or the largest size, four tenths have
// up to 64 frames, 45 percent up to 1024, and the rest any size from 1. A draw of 0.3 with a
// largest size of 20 gives 1 to 20 frames.
std::size_t Chaos::blockFrames(std::size_t largest)
{
    const std::size_t bounds[] = {0, 1, largest};
    const double kind = between(0.0, 1.0);
    if (kind < 0.1)
        return pick(bounds);
    if (kind < 0.5)
        return 1 + below(std::min<std::size_t>(64, largest));
    if (kind < 0.95)
        return 1 + below(std::min<std::size_t>(1024, largest));
    return 1 + below(largest);
}

double Chaos::value()
{
    const double kind = between(0.0, 1.0);
    return kind < 0.15 ? 0.0 : kind < 0.3 ? 1.0 : between(0.0, 1.0);
}

void Chaos::shuffle(host::Transport& transport)
{
    constexpr double tempos[] = {20.0, 60.0, 120.0, 173.5, 300.0, 999.0};
    constexpr std::int32_t denominators[] = {1, 2, 4, 8, 16};
    transport.setPlaying(chance(0.7));
    transport.setTempo(chance(0.5) ? pick(tempos) : between(20.0, 999.0));
    transport.setMeter({static_cast<std::int32_t>(1 + below(16)), pick(denominators)});
    if (chance(0.2))
        transport.setPosition(between(-8.0, 100000.0));
    if (chance(0.1)) {
        const double start = between(0.0, 64.0);
        // The length is drawn apart from the start, so the end lies after the start.
        transport.setLoop(chance(0.8), start, start + between(0.001, 16.0));
    }
}

void Chaos::fill(host::Audio& audio, std::size_t frames, Signal signal)
{
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel) {
        // Noise is drawn for each frame whatever the signal, so the choice of signal does not
        // shift the later draws of the same seed.
        for (std::size_t frame = 0; frame < frames; ++frame)
            audio[channel][frame] = sampleOf(signal, frame, noise(random));
    }
}

void automateEverySlot(host::Instance& instance, Chaos& chaos)
{
    for (AAX_IParameter* parameter : instance.parameters()) {
        const bool isBypass = parameter->Identifier() == AAX_MasterBypassId;
        if (!isBypass)
            instance.setParameter(parameter->Identifier(), chaos.value());
        else if (chaos.chance(0.05))
            instance.setBypass(chaos.chance(0.3));
    }
}

// The buffers take their channel counts from the instance, which therefore has to stay declared
// before them.
Stage::Stage(const host::Effect& effect, const host::InstanceOptions& options)
    : instance(effect, options),
      input(instance.type().inputChannels(), mostFrames),
      output(instance.type().outputChannels(), mostFrames)
{
}

void Stage::feed(Chaos& chaos, std::size_t frames, Signal signal)
{
    chaos.fill(input, frames, signal);
    // Once false, this stays false: what is not finite may linger in the plug-in and come out in
    // later blocks.
    onlyFinite = onlyFinite && signal != Signal::NonFinite;
}

BlockRecord Stage::play(std::size_t frames)
{
    // The guard counts for the calling thread, so this must run on the thread under test. Both
    // counts are read right after process, before anything else can add to them.
    const support::RealtimeGuard guard;
    instance.process(inputs.data(), outputs.data(), static_cast<std::int32_t>(frames));
    const std::size_t heapCalls = guard.heapCalls();
    const std::size_t lockCalls = guard.lockCalls();
    return {heapCalls, lockCalls, allFinite(output, frames)};
}

void Player::play(std::size_t frames, bool rateChanges)
{
    BlockRecord record;
    // The record is read just below, so this relies on run returning after the block has played.
    thread.run([&] { record = stage.play(frames); });
    const std::string block = "block " + std::to_string(blocks++) + " of " + std::to_string(frames) + " frames at " +
                              std::to_string(stage.instance.sampleRate()) + " Hz";
    // A block that meets a new rate may allocate and lock, but its output is still checked.
    if (!rateChanges)
        expectRealtimeSafe(record, block);
    EXPECT_TRUE(record.finite || !stage.hadOnlyFiniteInput()) << block;
}

LivePlay::LivePlay(Stage& stage, std::uint32_t seed, std::chrono::microseconds pause) : stage(stage), audioChaos(seed)
{
    // The first block meets the rate.
    audio.run([&stage] { stage.play(1); });
    // Room for 1,048,576 records up front. The audio turn stops adding at that capacity, so the
    // vector never reallocates there.
    records.reserve(std::size_t{1} << 20);
    audio.start([this, pause] {
        const std::size_t frames = audioChaos.blockFrames(1024);
        this->stage.feed(audioChaos, frames, Signal::Noise);
        if (records.size() < records.capacity())
            records.push_back(this->stage.play(frames));
        std::this_thread::sleep_for(pause);
    });
    // This thread owns a Chaos with the next seed, because the generator must not be shared with
    // the audio thread.
    automation =
        std::jthread([&instance = stage.instance, chaos = Chaos(seed + 1), pause](const std::stop_token& stop) mutable {
            while (!stop.stop_requested()) {
                automateEverySlot(instance, chaos);
                std::this_thread::sleep_for(pause);
            }
        });
}

// The records may be read only once the audio thread has stopped. A second call, such as the
// destructor's, finds nothing to join and just answers them again.
const std::vector<BlockRecord>& LivePlay::finish()
{
    if (automation.joinable()) {
        automation.request_stop();
        automation.join();
        audio.stop();
    }
    return records;
}

void expectSafeAndFinite(const std::vector<BlockRecord>& records)
{
    // Without this, a run that played nothing would pass the loop below.
    ASSERT_FALSE(records.empty());
    for (std::size_t block = 0; block < records.size(); ++block) {
        expectRealtimeSafe(records[block], "block " + std::to_string(block));
        EXPECT_TRUE(records[block].finite) << block;
    }
}

void expectRealtimeSafe(const BlockRecord& record, const std::string& block)
{
    EXPECT_EQ(record.heapCalls, 0u) << block;
    EXPECT_EQ(record.lockCalls, 0u) << block;
}

std::vector<std::pair<std::string, double>> valuesOf(const host::Instance& instance)
{
    const std::string unusedSlotName = "-";
    std::vector<std::pair<std::string, double>> all;
    for (const AAX_IParameter* parameter : instance.parameters())
        if (parameter->Identifier() != AAX_MasterBypassId && parameter->Name() != unusedSlotName)
            all.emplace_back(parameter->Identifier(), parameter->GetNormalizedValue());
    return all;
}

// Follows the selection and order of valuesOf, so two lists can be compared directly. A value
// without a text shows as "?".
std::vector<std::pair<std::string, std::string>> textsOf(const host::Instance& instance)
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [id, value] : valuesOf(instance))
        all.emplace_back(id, instance.parameter(id).TextFromNormalized(value).value_or("?"));
    return all;
}

} // namespace hostile
