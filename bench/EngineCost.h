#pragma once

// How the benchmarks time the delay engine. Main thread only.

#include "EngineRig.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace benchtime {

/// This thread's processor time.
inline double processorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

/// Plays the input through the rig once for each iteration, and answers what each cost in nanoseconds a frame.
inline std::vector<double> engineCosts(benchmark::State& state, dsptest::EngineRig& rig, const dsptest::Audio& input)
{
    const double frames = static_cast<double>(input.left.size());
    dsptest::Audio audio = input;
    std::vector<double> costs;
    for ([[maybe_unused]] const auto iteration : state) {
        audio = input;
        const double start = processorNanoseconds();
        rig.playInPlace(audio);
        costs.push_back((processorNanoseconds() - start) / frames);
    }
    return costs;
}

} // namespace benchtime
