// A libFuzzer target that loads its input into the product's instance as a saved state, as the plug-in's state chunk
// holds it after its identifier and version, and checks that the instance then plays finite sound, whether it took the
// state or refused it. The tests replay it over cases/, where seeds and findings are kept; scripts/fuzz runs it.

#include <support/PresetWorld.h>
#include <support/TemporaryHome.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

using namespace support;

namespace {

/// Enough for short echoes to come back through the feedback.
constexpr std::size_t playedBlocks = 16;

/// An instance takes long to make, so libFuzzer makes one, with the framework around it, and lets each input find it
/// with the settings that it began with, as a host keeps its plug-in from one project to the next.
struct Fuzzing {
    TemporaryHome home;
    PresetWorld world;
    PresetInstance delay;
    const Bytes initial = delay.writeState();
};

std::optional<Fuzzing> fuzzing;

std::vector<float> loudNoise()
{
    std::minstd_rand random(1);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::vector<float> noise(playedBlocks * DelayInstance::blockSize);
    for (float& value : noise)
        value = sample(random);
    return noise;
}

void loadAndPlay(PresetInstance& delay, const Bytes& state)
{
    delay.readState(state);
    std::vector<float> left = loudNoise();
    std::vector<float> right = left;
    for (std::size_t at = 0; at < left.size(); at += DelayInstance::blockSize)
        delay.processBlock(&left[at], &right[at]);
    for (const std::vector<float>* channel : {&left, &right})
        if (!std::ranges::all_of(*channel, [](float sample) { return std::isfinite(sample); }))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    fuzzing.emplace();
    return 0;
}

/// The tests, which start the framework themselves, give each case an instance of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes state(data, data + size);
    if (fuzzing) {
        fuzzing->delay.readState(fuzzing->initial);
        loadAndPlay(fuzzing->delay, state);
    } else {
        PresetInstance delay;
        loadAndPlay(delay, state);
    }
    return 0;
}
