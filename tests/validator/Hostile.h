#pragma once

// What a plug-in validator throws at an instance: random block sizes, rates, values, transport and input, all from one
// seed, and the checks that every block must pass whatever it was given.

#include "../product/Track.h"

#include <support/RealtimeGuard.h>

#include <host/AudioThread.h>

#include <random>
#include <thread>

namespace hostile {

/// The largest block that a host may ask for.
constexpr std::size_t mostFrames = 8192;

constexpr float sampleRates[] = {8000,  11025, 16000,  22050,  32000,  44100, 48000,
                                 88200, 96000, 176400, 192000, 352800, 384000};

/// The three plug-in types, by their stems.
constexpr host::InstanceOptions plugInTypes[] = {
    {AAX_StemFormat::Mono, AAX_StemFormat::Mono},
    {AAX_StemFormat::Mono, AAX_StemFormat::Stereo},
    {AAX_StemFormat::Stereo, AAX_StemFormat::Stereo},
};

enum class Signal { Noise, Silence, Denormal, FullScale, NonFinite };

/// The seed comes from the command line's --gtest_random_seed, and is fixed otherwise.
std::uint32_t seed();

/// A source of hostile choices. Not shared between threads.
class Chaos {
public:
    explicit Chaos(std::uint32_t seed) : random(seed) {}

    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }
    std::size_t below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); }
    double between(double low, double high) { return std::uniform_real_distribution(low, high)(random); }

    template <typename Item, std::size_t count>
    const Item& pick(const Item (&items)[count])
    {
        return items[below(count)];
    }

    /// Any size from 0 to the largest, the bounds included, mostly the small ones that hosts use.
    std::size_t blockFrames(std::size_t largest = mostFrames);

    /// A normalized value; the bounds come often.
    double value();

    /// Tempo, meter, position, loop and whether it plays.
    void shuffle(host::Transport& transport);

    /// Fills every channel with the signal, all but the first frames when the block is shorter.
    void fill(host::Audio& audio, std::size_t frames, Signal signal);

private:
    std::mt19937 random;
};

/// Sets every slot to a random value, and the bypass now and then, as automation would.
void automateEverySlot(host::Instance& instance, Chaos& chaos);

/// What one block did.
struct BlockRecord {
    std::size_t heapCalls = 0;
    std::size_t lockCalls = 0;
    bool finite = true;
};

/// One instance with buffers for the largest block, and what it has been fed. Blocks run on the caller's thread.
class Stage {
public:
    Stage(const host::Effect& effect, const host::InstanceOptions& options);

    /// Renders the first frames of the input into the output, counting what the audio thread must not do.
    BlockRecord play(std::size_t frames);

    /// Fills the input for the next block, and remembers when it was not finite.
    void feed(Chaos& chaos, std::size_t frames, Signal signal);

    /// Whether every input so far was finite, so that every output must be.
    bool hadOnlyFiniteInput() const noexcept { return onlyFinite; }

    host::Instance instance;

private:
    host::Audio input;
    host::Audio output;
    std::vector<float*> inputs = input.pointers();
    std::vector<float*> outputs = output.pointers();
    bool onlyFinite = true;
};

/// Plays blocks through a stage on an audio thread of its own, and checks each: no heap and no lock outside a change of
/// rate, and finite output after finite input.
class Player {
public:
    explicit Player(Stage& stage) : stage(stage) {}

    void play(std::size_t frames, bool rateChanges);

    int blocksPlayed() const noexcept { return blocks; }

private:
    Stage& stage;
    host::AudioThread thread;
    int blocks = 0;
};

/// Plays noise in random blocks through a stage on an audio thread of its own, and automates every slot from another
/// thread, both with a pause between their turns, until `finish`. Made and finished on the main thread.
class LivePlay {
public:
    LivePlay(Stage& stage, std::uint32_t seed, std::chrono::microseconds pause);
    ~LivePlay() { finish(); }
    LivePlay(const LivePlay&) = delete;
    LivePlay& operator=(const LivePlay&) = delete;

    /// Stops both threads and answers what each block did.
    const std::vector<BlockRecord>& finish();

private:
    Stage& stage;
    Chaos audioChaos;
    std::vector<BlockRecord> records;
    host::AudioThread audio;
    std::jthread automation;
};

/// Checks one block's record, and names the block in what it reports.
void expectRealtimeSafe(const BlockRecord& record, const std::string& block);

/// Checks that there are records, each of a block that was safe and finite.
void expectSafeAndFinite(const std::vector<BlockRecord>& records);

/// The host's value of every slot that holds a parameter, for comparison. Left out are the bypass, which the host keeps
/// apart from the plug-in's state and restores itself, and the unused slots ("-"), whose values mean nothing.
std::vector<std::pair<std::string, double>> valuesOf(const host::Instance& instance);

/// The text that the host shows for each of those values: what a user sees, where a host's value of a stepped slot may
/// lie anywhere within its step.
std::vector<std::pair<std::string, std::string>> textsOf(const host::Instance& instance);

} // namespace hostile
