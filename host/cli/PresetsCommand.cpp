#include "Commands.h"
#include "Output.h"
#include "PresetShelf.h"

#include <host/Module.h>

#include <fmt/core.h>

namespace host::cli {

void listPresets()
{
    const PresetShelf presets;
    std::string list;
    for (const PresetShelf::FactoryPreset& preset : presets.factory())
        list += fmt::format("factory\t{}\t{}\n", preset.program, preset.name);
    for (const std::string& name : presets.user())
        list += fmt::format("user\t\t{}\n", name);
    print(list);
}

void showVersions()
{
    const Library library;
    const Module module(library);
    const Description& description = module.description();
    print(fmt::format("{} by {}, package version {:#x}\ntessaro-host {}\n", description.packageName,
                      description.manufacturerName, description.packageVersion, TESSARO_HOST_VERSION));
}

} // namespace host::cli
