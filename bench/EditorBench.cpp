// What the editor costs in the host's window, on a display without a graphics card. Its first frame is due within a
// second of opening, and without audio and input it must draw nothing.

#include "OpenEditor.h"

#include <host/Module.h>
#include <host/Renderer.h>
#include <support/TemporaryHome.h>
#include <support/VirtualDisplay.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr POINT awayFromPointer{0, 0};

void idleFor(std::chrono::milliseconds time)
{
    host::runMessagesUntil([] { return false; }, time);
}

double secondsToFirstFrame(const host::Effect& effect, host::Instance& instance)
{
    // Lets what is left of the editor before be deleted.
    idleFor(100ms);
    const auto start = Clock::now();
    const OpenEditor editor(effect, instance, awayFromPointer);
    if (!editor.waitForFirstFrame())
        throw std::runtime_error("the editor draws nothing");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The first opening of a process also loads Qt Quick and the renderer, so it has a figure of its own.
void firstFrame(benchmark::State& state, const host::Effect* effect, host::Instance* instance)
{
    state.counters["first_s"] = secondsToFirstFrame(*effect, *instance);
    std::vector<double> times;
    for ([[maybe_unused]] const auto iteration : state) {
        times.push_back(secondsToFirstFrame(*effect, *instance));
        state.SetIterationTime(times.back());
    }
    std::ranges::sort(times);
    state.counters["median_s"] = times[times.size() / 2];
}

void idleSecond(benchmark::State& state, const host::Effect* effect, host::Instance* instance)
{
    const OpenEditor editor(*effect, *instance, awayFromPointer);
    editor.waitForFirstFrame();

    // The sharper pictures follow the first frame.
    idleFor(3s);
    const int framesBefore = editor.framesDrawn();
    const std::clock_t timeBefore = std::clock();
    for ([[maybe_unused]] const auto iteration : state)
        idleFor(1s);
    const double processorSeconds = static_cast<double>(std::clock() - timeBefore) / CLOCKS_PER_SEC;
    state.counters["frames"] = editor.framesDrawn() - framesBefore;
    state.counters["%core"] = 100 * processorSeconds / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const support::TemporaryHome home;
    const support::VirtualDisplay display;
    const host::Library library;
    const host::Module module(library);
    host::Instance instance(module.effect());
    host::Renderer(instance).settle();

    benchmark::RegisterBenchmark("FirstFrame", firstFrame, &module.effect(), &instance)
        ->Iterations(9)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleSecond", idleSecond, &module.effect(), &instance)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
}
