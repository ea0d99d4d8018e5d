// What the finished library costs as a host drives it: stereo noise at 48 kHz in blocks of 128, through the process
// procedure. Processing figures are medians of the thread's processor time in nanoseconds a frame, set against the
// engine alone; the others are medians of wall time.

#include "EngineCost.h"

#include <host/AudioThread.h>
#include <host/Module.h>
#include <host/Renderer.h>
#include <support/TemporaryHome.h>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int blockFrames = dsptest::blockSize;
constexpr int blocksPerMeasurement = 16;
constexpr int framesPerMeasurement = blocksPerMeasurement * blockFrames;
constexpr int measurements = 61;
/// The time that a block of 128 frames at 48 kHz has.
constexpr double blockBudgetMs = 1000.0 * blockFrames / dsptest::rate;

std::map<std::string, double> results;

struct Costs {
    double engine;
    double host;
    /// Of the host's cost to the engine's, round by round.
    double ratio;
};

/// By the number of instances.
std::map<std::size_t, Costs> costs;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void report(benchmark::State& state, const std::string& name, const char* unit, std::vector<double> values)
{
    state.counters[unit] = results[name] = median(std::move(values));
}

/// The library, started once for the figures that do not measure the start.
struct Product {
    host::Library library;
    host::Module module{library};
};

/// Started at its first use, and stopped before the data folder goes.
std::optional<Product> started;

Product& product()
{
    if (!started)
        started.emplace();
    return *started;
}

/// An instance with its buffers, played block by block on the calling thread.
struct Insert {
    explicit Insert(const host::Module& module) : instance(module.effect())
    {
        // The engine's figures are taken with the same noise.
        std::ranges::copy(dsptest::noise(blockFrames, 0.5f, 1), input[0].begin());
        std::ranges::copy(dsptest::noise(blockFrames, 0.5f, 2), input[1].begin());
        // The first blocks meet the rate and the defaults.
        playBlocks(blocksPerMeasurement);
    }

    void playBlocks(int count)
    {
        for (int block = 0; block < count; ++block)
            instance.process(inputs.data(), outputs.data(), blockFrames);
    }

    host::Instance instance;
    host::Audio input{2, blockFrames};
    host::Audio output{2, blockFrames};
    std::vector<float*> inputs = input.pointers();
    std::vector<float*> outputs = output.pointers();
};

/// Each round plays the same blocks through the engine alone and then through every instance, so that both figures
/// meet the same load of the machine. The figures are per frame, and per instance.
void throughTheHost(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Insert>> inserts;
    for (std::size_t index = 0; index < count; ++index)
        inserts.push_back(std::make_unique<Insert>(product().module));
    dsptest::EngineRig rig;
    const dsptest::Audio input{dsptest::noise(framesPerMeasurement, 0.5f, 1),
                               dsptest::noise(framesPerMeasurement, 0.5f, 2)};
    dsptest::Audio audio = input;
    rig.playInPlace(audio);

    std::vector<double> engineCosts;
    std::vector<double> hostCosts;
    std::vector<double> ratios;
    for ([[maybe_unused]] const auto iteration : state) {
        audio = input;
        const double engineStart = benchtime::processorNanoseconds();
        rig.playInPlace(audio);
        engineCosts.push_back((benchtime::processorNanoseconds() - engineStart) / framesPerMeasurement);

        const double hostStart = benchtime::processorNanoseconds();
        for (int block = 0; block < blocksPerMeasurement; ++block) {
            for (const std::unique_ptr<Insert>& insert : inserts)
                insert->playBlocks(1);
        }
        hostCosts.push_back((benchtime::processorNanoseconds() - hostStart) / framesPerMeasurement /
                            static_cast<double>(count));
        ratios.push_back(hostCosts.back() / engineCosts.back());
    }
    costs[count] = {median(engineCosts), median(hostCosts), median(ratios)};
    state.counters["ns/frame"] = costs[count].host;
    state.counters["engine ns/frame"] = costs[count].engine;
}

/// In a new process each time, so that nothing of the library is loaded yet: from loading it to its first instance's
/// first block.
double millisecondsToStartInANewProcess()
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        const auto start = Clock::now();
        const host::Library library;
        const host::Module module(library);
        Insert insert(module);
        insert.playBlocks(1);
        const double milliseconds = millisecondsSince(start);
        _exit(write(pipe[1], &milliseconds, sizeof milliseconds) == sizeof milliseconds ? 0 : 1);
    }
    close(pipe[1]);
    double milliseconds = 0.0;
    const bool read = ::read(pipe[0], &milliseconds, sizeof milliseconds) == sizeof milliseconds;
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the library did not start");
    return milliseconds;
}

void moduleStart(benchmark::State& state)
{
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state)
        times.push_back(millisecondsToStartInANewProcess());
    report(state, "start", "ms", std::move(times));
}

/// Each save follows a change, so that it is written anew and not taken from the cache.
void stateSave(benchmark::State& state)
{
    Insert insert(product().module);
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state) {
        insert.instance.setParameter("Feedback", static_cast<double>(times.size() % 50) / 50.0);
        insert.playBlocks(1);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(insert.instance.saveState());
        times.push_back(millisecondsSince(start));
    }
    report(state, "save", "ms", std::move(times));
}

void stateRestore(benchmark::State& state)
{
    Insert insert(product().module);
    std::vector<host::State> states;
    for (const double feedback : {0.2, 0.7}) {
        insert.instance.setParameter("Feedback", feedback);
        insert.playBlocks(1);
        states.push_back(insert.instance.saveState());
    }
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state) {
        const auto start = Clock::now();
        insert.instance.loadState(states[times.size() % 2]);
        times.push_back(millisecondsSince(start));
        insert.playBlocks(1);
    }
    report(state, "restore", "ms", std::move(times));
}

/// The audio thread plays blocks back to back while the main thread makes the change; the figure is the slowest block
/// of the trial, in wall time.
double slowestBlockDuring(Insert& insert, const std::function<void()>& change)
{
    constexpr int blocksPerTrial = 400;
    std::vector<double> blockTimes;
    blockTimes.reserve(blocksPerTrial);
    std::atomic<bool> halfway = false;
    {
        const std::jthread audio([&] {
            for (int block = 0; block < blocksPerTrial; ++block) {
                const auto start = Clock::now();
                insert.playBlocks(1);
                blockTimes.push_back(millisecondsSince(start));
                halfway = halfway || block == blocksPerTrial / 4;
            }
        });
        while (!halfway)
            std::this_thread::yield();
        change();
    }
    insert.instance.idle();
    return std::ranges::max(blockTimes);
}

void styleChange(benchmark::State& state)
{
    constexpr int styleCount = 5;
    Insert insert(product().module);
    insert.instance.setParameter("Feedback", 0.6);
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state) {
        const double style = static_cast<double>(times.size() % styleCount) / (styleCount - 1);
        times.push_back(slowestBlockDuring(insert, [&] { insert.instance.setParameter("Delay Mode", style); }));
    }
    report(state, "style change", "ms", std::move(times));
}

void presetChange(benchmark::State& state)
{
    Insert insert(product().module);
    std::vector<host::State> presets;
    const std::pair<double, double> settings[] = {{0.0, 0.0}, {0.5, 1.5 / 8}, {1.0, 6.5 / 8}};
    for (const auto& [style, modulation] : settings) {
        insert.instance.setParameter("Delay Mode", style);
        insert.instance.setParameter("Modulation Mode", modulation);
        insert.instance.setParameter("Feedback", 0.6);
        insert.playBlocks(blocksPerMeasurement);
        insert.instance.idle();
        presets.push_back(insert.instance.saveState());
    }
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state) {
        const host::State& next = presets[times.size() % presets.size()];
        times.push_back(slowestBlockDuring(insert, [&] { insert.instance.loadState(next); }));
    }
    report(state, "preset change", "ms", std::move(times));
}

void printSummary()
{
    std::printf("\nThrough the process procedure in blocks of 128 (budget: at most 15 %% above the engine alone)\n");
    std::printf("%-12s%18s%18s%12s\n", "instances", "engine ns/frame", "host ns/frame", "host more");
    for (const auto& [count, cost] : costs)
        std::printf("%-12zu%18.0f%18.0f%11.1f%%\n", count, cost.engine, cost.host, 100.0 * (cost.ratio - 1.0));
    std::printf("\nModule start with a first instance: %.1f ms (budget: 250 ms)\n", results["start"]);
    std::printf("State save: %.3f ms, restore: %.3f ms (budget: 1 ms each)\n", results["save"], results["restore"]);
    std::printf("Slowest block during a style change: %.3f ms, during a preset change: %.3f ms (budget: %.2f ms)\n",
                results["style change"], results["preset change"], blockBudgetMs / 2);
}

} // namespace

int main(int argc, char** argv)
{
    // As the engine's own figures are taken; the plug-in sets the same mode for its blocks.
    constexpr unsigned flushToZeroAndDenormalsAreZero = 0x8040;
    _mm_setcsr(_mm_getcsr() | flushToZeroAndDenormalsAreZero);
    const support::TemporaryHome home;
    setenv("TESSARO_USAGE_SERVER", "", 1);
    unsetenv("DISPLAY");

    // The start first, while nothing of the library is loaded into this process.
    benchmark::RegisterBenchmark("ModuleStart", moduleStart)->Iterations(9)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ThroughTheHost", throughTheHost)
        ->Arg(1)
        ->Arg(2)
        ->Arg(8)
        ->Arg(32)
        ->Iterations(measurements);
    benchmark::RegisterBenchmark("StateSave", stateSave)->Iterations(measurements);
    benchmark::RegisterBenchmark("StateRestore", stateRestore)->Iterations(measurements);
    benchmark::RegisterBenchmark("StyleChange", styleChange)->Iterations(15);
    benchmark::RegisterBenchmark("PresetChange", presetChange)->Iterations(15);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    started.reset();
}
