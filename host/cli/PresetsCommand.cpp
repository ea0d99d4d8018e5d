/*
 * Prints what the installed plug-in offers: its presets as lines of tab-separated fields, or its
 * name, maker and version beside the host's own. Both commands load the library and its module
 * first, and gather everything before they print, so that a failure on the way leaves no partial
 * output.
 */
#include "Commands.h"
#include "Output.h"
#include "PresetShelf.h"
#include "Quoting.h"

#include <host/Error.h>
#include <host/Module.h>
#include <windows/PathText.h>
#include <windows/VersionResource.h>

#include <fmt/core.h>

namespace host::cli {

namespace {

/// As a host or the plug-in's own About screen reads it: from the version resource of its library.
std::string fileVersionOf(const std::filesystem::path& file)
{
    const std::u16string name = windows::toWidePath(file.native());
    std::vector<BYTE> block(GetFileVersionInfoSizeW(name.c_str(), nullptr));
    void* value = nullptr;
    UINT length = 0;
    // The size is 0 when the file has no version resource. `length` counts the closing null, so 1
    // means an empty text.
    if (block.empty() || !GetFileVersionInfoW(name.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) ||
        !VerQueryValueW(block.data(), u"\\StringFileInfo\\000004b0\\FileVersion", &value, &length) || length <= 1)
        throw Error(fmt::format("{} holds no version", shown(file)));
    // `value` points into `block`, so the text is copied out before that is freed.
    return std::filesystem::path(std::u16string(static_cast<const char16_t*>(value), length - 1)).string();
}

} // namespace

void listPresets()
{
    const Library library;
    const Module module(library);
    const PresetShelf presets(module.effect());
    std::string list;
    for (const PresetShelf::FactoryPreset& preset : presets.factory()) {
        if (preset.program)
            list += fmt::format("factory\t{}\t{}\n", *preset.program, preset.name);
    }
    // The program field stays empty, which keeps the name in the third column.
    for (const std::string& name : presets.user())
        list += fmt::format("user\t\t{}\n", name);
    print(list);
}

void showVersions()
{
    const std::filesystem::path file = Library::findInstalled();
    const Library library(file);
    const Module module(library);
    const Description& description = module.description();
    print(fmt::format("{} by {}, version {}\ntessaro-host {}\n", description.packageName, description.manufacturerName,
                      fileVersionOf(file), TESSARO_HOST_VERSION));
}

} // namespace host::cli
