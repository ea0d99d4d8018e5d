// What the preset folders cost at the module's start, and what a preset costs to load and a project to save.
//
// Budgets: the first scan with 290 factory presets 50 ms, growing linearly with the user's presets; a load 1 ms.

#include <product/FactoryPresetNames.h>
#include <support/PresetWorld.h>
#include <support/TemporaryHome.h>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace support;
using KV::FXFDELAYZR::factoryPresetNames;

/// Saves settings that have nothing in common with the last ones, which is the dearest change to load.
void saveRandomPreset(PresetInstance& author, const PresetWorld::Path& file)
{
    static std::mt19937 random(1);
    std::uniform_real_distribution<float> value;
    for (const auto& parameter : author.audio().getParameters())
        parameter->setNormalizedFromHost(value(random));
    author.save(file);
}

/// The files are made once, and the user's folder only grows from one case to the next.
struct Installation : TemporaryHome, PresetWorld {
    Installation()
    {
        for (const std::string& name : factoryPresetNames())
            saveRandomPreset(author, factoryFile(name));
        startDatabase(factoryPresetNames());
    }

    void growUserFolder(std::int64_t count)
    {
        for (; userCount < count; ++userCount)
            saveRandomPreset(author,
                             userFile("Bank " + std::to_string(userCount % 20) + "/" + std::to_string(userCount)));
    }

    PresetInstance author;
    std::int64_t userCount = 0;
};

void loadPreset(benchmark::State& state, Installation* installation)
{
    PresetInstance delay;
    const std::size_t count = installation->database.getFactoryPresets().size();
    std::size_t index = 0;
    for ([[maybe_unused]] const auto iteration : state)
        if (!delay.manager.loadPresetByIndex(static_cast<int>(index++ % count)))
            state.SkipWithError("A preset did not load");
}

void saveProject(benchmark::State& state)
{
    PresetInstance delay;
    delay.manager.copySlot();
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(delay.writeState());
}

void scan(benchmark::State& state, Installation* installation)
{
    installation->growUserFolder(state.range(0));
    for ([[maybe_unused]] const auto iteration : state)
        installation->startDatabase(factoryPresetNames());
    const auto& database = installation->database;
    state.counters["presets"] = database.getFactoryPresets().size() + database.getUserPresets().size();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Installation installation;
    benchmark::RegisterBenchmark("LoadPreset", loadPreset, &installation)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SaveProject", saveProject)->Unit(benchmark::kMicrosecond);
    for (const int userPresets : {0, 1000, 5000})
        benchmark::RegisterBenchmark("Scan", scan, &installation)
            ->ArgName("user")
            ->Arg(userPresets)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
