#pragma once

#include "PendingFile.h"
#include "PresetShelf.h"
#include "Setting.h"

#include <host/Module.h>
#include <host/Renderer.h>

#include <filesystem>
#include <optional>

namespace host::cli {

/// What every command can be told.
struct SessionOptions {
    std::vector<Setting> settings;
    std::optional<std::string> preset;
    std::optional<std::string> stateFile;
    std::optional<std::string> saveStateFile;
    double tempo = 120.0;
    std::size_t blockFrames = Renderer::defaultBlockFrames;
};

/// Refuses a --save-state file that is the sound file played, which saving would overwrite. Saving back to the --state
/// file is a use of its own.
void checkSavedState(const SessionOptions& options, const std::string& input);

/// The installed plug-in with one instance that has its state or preset and then its settings, settled and with the
/// transport stopped at 0. Every operation throws `Error`. Main thread only.
class Session {
public:
    Session(const SessionOptions& options, const InstanceOptions& format);

    const Effect& effect() const noexcept { return module.effect(); }
    Instance& instance() noexcept { return insert; }
    Renderer& renderer() noexcept { return player; }

    /// Writes the state file, if one was asked for.
    void saveState();

private:
    void loadState(const std::string& file);
    void takeSettings(const std::vector<Setting>& settings);

    /// A preset goes in inside a state, before the first frame, so that it sounds as the state saved from it.
    void loadPreset(const PresetShelf::Choice& preset, const InstanceOptions& format);

    /// The state of an instance of its own that chose a factory preset by its program, as a host does. So the plug-in
    /// holds the preset as its current entry, and steps on from it. None when the plug-in then holds another file.
    std::optional<State> stateWithProgram(int program, const std::filesystem::path& file,
                                          const InstanceOptions& format);

    /// A preset that no program chooses goes in as the only content of a state, which has no current entry.
    void loadPresetFile(const std::filesystem::path& file, const std::string& name);

    std::optional<PendingFile> savedState;
    Library library;
    Module module{library};
    Instance insert;
    Renderer player;
};

} // namespace host::cli
