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
    for (const PresetShelf::FactoryPreset& preset : presets.factory()) {
        if (preset.program)
            list += fmt::format("factory\t{}\t{}\n", *preset.program, preset.name);
    }
    for (const std::string& name : presets.user())
        list += fmt::format("user\t\t{}\n", name);
    print(list);
}

void showVersions()
{
    const Library library;
    const Module module(library);
    const Description& description = module.description();
    // The package's version holds the major number above the minor one's and the patch's bytes.
    const std::uint32_t version = description.packageVersion;
    constexpr unsigned byte = 8;
    constexpr std::uint32_t byteMask = 0xFF;
    print(fmt::format("{} by {}, package version {}.{}.{}\ntessaro-host {}\n", description.packageName,
                      description.manufacturerName, version >> (2 * byte), version >> byte & byteMask,
                      version & byteMask, TESSARO_HOST_VERSION));
}

} // namespace host::cli
