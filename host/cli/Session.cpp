#include "Session.h"

#include "Output.h"
#include "PresetShelf.h"
#include "ProgramChooser.h"
#include "Quoting.h"
#include "Rehearsal.h"
#include "Source.h"
#include "UsageError.h"

#include <host/Error.h>
#include <windows/PathText.h>

#include <fmt/core.h>

#include <cstdio>
#include <cstring>

namespace host::cli {

namespace {

State readStateFile(const std::string& name)
{
    constexpr std::size_t pieceSize = 1U << 16U;
    constexpr std::size_t largestState = 1U << 26U;

    std::error_code unknown;
    if (std::filesystem::is_directory(name, unknown))
        throw Error("cannot read " + shown(name) + ": it is a folder");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    State state;
    while (file && std::feof(file.get()) == 0 && std::ferror(file.get()) == 0) {
        const std::size_t size = state.size();
        if (size >= largestState)
            throw Error(shown(name) + " is too large to be a state file");
        state.resize(size + pieceSize);
        state.resize(size + std::fread(&state[size], 1, pieceSize, file.get()));
    }
    if (!file || std::ferror(file.get()) != 0)
        throw Error("cannot read " + shown(name) + ": " + std::strerror(errno));
    return state;
}

/// It is opened first, so that a long render does not end with a file that cannot be written.
std::optional<PendingFile> openIfNamed(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    return std::optional<PendingFile>(std::in_place, *name);
}

/// The plug-in's preset files start with their size, two words and then this.
bool isTaggedAsPreset(const State& content)
{
    constexpr std::size_t tagOffset = 12;
    constexpr std::string_view presetTag = "hsvk";
    return content.size() >= tagOffset + presetTag.size() &&
           std::memcmp(&content[tagOffset], presetTag.data(), presetTag.size()) == 0;
}

/// How the plug-in's state ends: the name of its current preset, as a count of UTF-16 units and then the units.
State nameRecord(const std::string& name)
{
    State record;
    const auto append = [&record](std::uint32_t word) {
        for (unsigned shift = 0; shift < 32; shift += 8)
            record.push_back(static_cast<std::byte>(word >> shift & 0xFFU));
    };
    const std::u16string units = windows::toWidePath(name);
    append(static_cast<std::uint32_t>(units.size()));
    for (const char16_t unit : units) {
        record.push_back(static_cast<std::byte>(unit & 0xFFU));
        record.push_back(static_cast<std::byte>(unit >> 8U));
    }
    return record;
}

/// A state saved onto the preset's own file would take the preset's place, and it would no longer load as one.
void checkSavedStateAgainstPreset(const SessionOptions& options, const std::filesystem::path& presetFile)
{
    if (options.saveStateFile && isSameFile(*options.saveStateFile, presetFile))
        throw UsageError(
            fmt::format("the --save-state file, {}, is the preset's file: the state would overwrite the preset",
                        shown(*options.saveStateFile)));
}

} // namespace

void checkSavedState(const SessionOptions& options, const std::string& input)
{
    if (options.saveStateFile && input != Source::phraseName && isSameFile(*options.saveStateFile, input))
        throw UsageError(fmt::format("the --save-state file, {}, is IN: the state would overwrite what it plays",
                                     shown(*options.saveStateFile)));
}

Session::Session(const SessionOptions& options, const InstanceOptions& format)
    : savedState(openIfNamed(options.saveStateFile)),
      insert(module.effect(), format),
      player(insert, options.blockFrames)
{
    // The state or the preset is in place before the first frame, so that a preset and the state saved from it start
    // alike, the modulation at the same phase.
    if (options.stateFile)
        loadState(*options.stateFile);
    if (options.preset) {
        const PresetShelf::Choice preset = PresetShelf(module.effect()).find(*options.preset);
        checkSavedStateAgainstPreset(options, preset.file);
        loadPreset(preset, format);
    }

    // Synced times are read against the tempo, so it is there before the settings are read.
    insert.transport().setTempo(options.tempo);
    takeSettings(options.settings);
    player.deliver();
    player.settle();
}

void Session::takeSettings(const std::vector<Setting>& settings)
{
    if (settings.empty())
        return;
    // Each is read against what the plug-in shows once those before it have arrived, on an instance of its own, and
    // then all arrive in one block, as a state's values do: so a state saved from them plays as they did.
    Rehearsal rehearsal(insert);
    for (const Setting& setting : settings) {
        const ParameterValue value = rehearsal.take(setting);
        insert.setParameter(value.id, value.normalized);
    }
}

void Session::loadState(const std::string& file)
{
    State state = readStateFile(file);
    const bool presetFile = isTaggedAsPreset(state);
    if (insert.loadState(std::move(state)) == AAX_Result::Success)
        return;
    if (presetFile)
        throw UsageError("--state " + shown(file) + " is a preset, not a state: load it with --preset");
    throw Error("the plug-in refused " + shown(file) + ": it is damaged or not one of its state files");
}

void Session::loadPreset(const PresetShelf::Choice& preset, const InstanceOptions& format)
{
    if (preset.program) {
        if (std::optional<State> chosen = stateWithProgram(*preset.program, preset.file, format)) {
            if (insert.loadState(std::move(*chosen)) != AAX_Result::Success)
                throw Error("the plug-in refused a state that it had written");
            return;
        }
    }
    loadPresetFile(preset.file, preset.name);
    if (preset.program)
        warn(fmt::format("the plug-in holds another preset than {} at program {}, so it is loaded from its file and "
                         "has no place among the factory presets",
                         inQuotes(preset.name), *preset.program));
}

std::optional<State> Session::stateWithProgram(int program, const std::filesystem::path& file,
                                               const InstanceOptions& format)
{
    State state = ProgramChooser(module.effect(), format).choose(program);
    const std::optional<ProgramChooser::Entry> entry = ProgramChooser::currentEntryOf(state);
    if (!entry || entry->file != file)
        return std::nullopt;
    return state;
}

void Session::loadPresetFile(const std::filesystem::path& file, const std::string& name)
{
    // A state as the plug-in writes it without its current entry: a chunk's magic and version, the manager's state
    // version 1, the preset's tree as the file holds it, an empty compare slot and the preset's name.
    constexpr std::uint32_t chunkMagic = 0x4B762443;
    constexpr std::uint32_t chunkVersion = 1;
    constexpr std::uint32_t stateWithoutEntry = 1;
    constexpr std::uint32_t slotSectionVersion = 3;

    State state;
    const auto append = [&state](std::uint32_t word) {
        for (unsigned shift = 0; shift < 32; shift += 8)
            state.push_back(static_cast<std::byte>(word >> shift & 0xFFU));
    };
    append(chunkMagic);
    append(chunkVersion);
    append(stateWithoutEntry);
    const State preset = readStateFile(file.string());
    if (!isTaggedAsPreset(preset))
        throw Error(file.string() + " is not one of the plug-in's preset files");
    state.insert(state.end(), preset.begin(), preset.end());
    append(slotSectionVersion);
    append(0);
    append(0);
    const State named = nameRecord(name);
    state.insert(state.end(), named.begin(), named.end());
    if (insert.loadState(std::move(state)) != AAX_Result::Success)
        throw Error("the plug-in refused the preset " + file.string() + ": it is damaged");
}

void Session::saveState()
{
    if (savedState) {
        savedState->write(insert.saveState());
        savedState->commit();
    }
}

} // namespace host::cli
