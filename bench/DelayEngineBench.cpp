// What the delay engine costs: stereo noise at 48 kHz in blocks of 128, with flush-to-zero. Every figure is the median
// of this thread's processor time, in nanoseconds a frame; 208 ns are 1 % of a core.

#include "EngineCost.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <xmmintrin.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace dsptest;
using enum Index;

constexpr int framesPerMeasurement = 16 * blockSize;
// An odd number has a true middle: of 61 sorted costs, index 30 has 30 on either side.
constexpr int measurements = 61;
// Indexed by the numeric value of the style, as the effect names below are by that of the
// modulation mode. Both must keep the order and the number of their enumerators, or figures appear
// under the wrong name.
constexpr const char* styleNames[] = {"Modern", "Analogue", "Tape Echo", "Vintage Digital", "Diffusion"};
constexpr const char* effectNames[] = {"No FX", "Phaser", "Flanger", "Chorus", "Freq", "Filter", "Pitch", "Micro"};

struct Case {
    Settings settings;
    /// The noise stops after half a second, and this many seconds pass before the measurement.
    int secondsOfTail = 0;
    float sampleRate = 48000.0f;
};

// Filled by each measurement under its full name and read by the tables once all have run.
std::map<std::string, double> results;

Audio stereoNoise(int frames)
{
    return {noise(frames, 0.5f, 1), noise(frames, 0.5f, 2)};
}

void measure(benchmark::State& state, const std::string& name, const Case& test)
{
    EngineRig rig(test.settings, test.sampleRate);
    // Noise first, so that the delay lines hold sound when the measurement begins. Without a tail
    // the silence after it has no length and the noise goes on as input; with one, the engine is
    // measured on silent input.
    rig.play(stereoNoise(rate / 2));
    rig.play(silence(test.secondsOfTail * rate));
    const Audio input = test.secondsOfTail > 0 ? silence(framesPerMeasurement) : stereoNoise(framesPerMeasurement);
    std::vector<double> costs = benchtime::engineCosts(state, rig, input);
    std::sort(costs.begin(), costs.end());
    state.counters["ns/frame"] = results[name] = costs[costs.size() / 2];
}

void add(const std::string& name, const Case& test)
{
    // This only registers; the measurement runs later, on its own copies of the name and the case.
    // The fixed count keeps the library from choosing one itself.
    benchmark::RegisterBenchmark(name.c_str(), measure, name, test)->Iterations(measurements);
}

/// Four loop units and six lines at their fastest clock, with every option on and the effect running five times.
Settings heaviest()
{
    Settings settings = delayMs(15.0f) + Settings{{ShuffleA, 0.3f}, {ShuffleB, 0.3f}, {LowCut, 0.3f}, {HighCut, 0.7f}};
    for (const Index index :
         {Dual, Feedback, ModulationRouting, PhaserInLoop, FlangerInLoop, ChorusInLoop, PitchShifterInLoop,
          MicroPitcherInLoop, PitchShifterMode, PitchShiftRight, ModernSaturation, ModernDepth, AnalogueDepth, TapeAge,
          TapeSaturation, TapeWowFlutter, TapeNoise, DigitalDepth})
        settings.emplace_back(index, 1.0f);
    return settings;
}

std::string cellName(const char* table, int styleIndex, int effectIndex)
{
    // Registration and printing both build the key here, so they cannot drift apart. Style 2 and
    // effect 3 of "single" give "single/Tape Echo/Chorus".
    return std::string(table) + "/" + styleNames[styleIndex] + "/" + effectNames[effectIndex];
}

void addTable(const char* table, const Settings& common)
{
    for (int row = 0; row < KV::DSP::delayStyleCount; ++row) {
        for (int column = 0; column < KV::DSP::modulationModeCount; ++column)
            add(cellName(table, row, column),
                {common + style(static_cast<DelayStyle>(row)) + effect(static_cast<KV::DSP::ModulationMode>(column))});
    }
}

void printTable(const char* table, const char* caption)
{
    std::printf("\n%s\n%-16s", caption, "");
    for (const char* name : effectNames)
        std::printf("%9s", name);
    for (int row = 0; row < KV::DSP::delayStyleCount; ++row) {
        std::printf("\n%-16s", styleNames[row]);
        for (int column = 0; column < KV::DSP::modulationModeCount; ++column) {
            // A filter on the command line can leave a cell unmeasured; looking it up without
            // inserting lets it print as a dash.
            const auto found = results.find(cellName(table, row, column));
            found == results.end() ? std::printf("%9s", "-") : std::printf("%9.0f", found->second);
        }
    }
    std::printf("\n");
}

/// The first engine of the process, so that the shared noise table counts. The other tables are static: 0.4 MiB.
double firstEngineMebibytes()
{
    // Large blocks are mapped outside the heap arena and counted separately, so both figures are
    // needed.
    const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const double before = heapBytes();
    const EngineRig rig;
    return (heapBytes() - before) / (1 << 20) + 0.4;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr unsigned flushToZeroAndDenormalsAreZero = 0x8040;
    // Bit 15 flushes tiny results to zero and bit 6 reads tiny inputs as zero; the other control
    // bits stay as they are. The register belongs to the thread, so this has to happen on the one
    // that runs the engine.
    _mm_setcsr(_mm_getcsr() | flushToZeroAndDenormalsAreZero);
    // Taken before any benchmark builds an engine, or the shared table would already be there and
    // go uncounted.
    const double mebibytes = firstEngineMebibytes();

    const Settings halfFeedback{{Feedback, 0.5f}};
    add("defaults", {halfFeedback});
    add("defaults at 96 kHz", {halfFeedback, 0, 96000.0f});
    for (const DelayStyle choice : {DelayStyle::Modern, DelayStyle::TapeEcho, DelayStyle::Diffusion}) {
        const Settings decaying = halfFeedback + style(choice) + delayMs(50.0f) + Settings{{LowCut, 0.3f}};
        const std::string name = std::string("tail/") + styleNames[static_cast<int>(choice)];
        add(name + "/with signal", {decaying});
        // Eight seconds hold 160 repeats of 50 ms, so the feedback has decayed far by then. Beside
        // the case with signal, this shows whether a dying tail costs more.
        add(name + "/in silence", {decaying, 8});
    }
    addTable("single", halfFeedback);
    addTable("heaviest", heaviest());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The tables come last because the results exist only after the benchmarks have run.
    printTable("single", "Single mode at 500 ms (budgets: 60 ns for Modern and 250 ns for any style, with No FX)");
    printTable("heaviest", "The heaviest settings (budget: 1000 ns)");
    std::printf("\nOne engine with the shared tables: %.1f MiB (budget: 32 MiB)\n", mebibytes);
}
