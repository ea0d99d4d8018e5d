#pragma once

#include "PendingFile.h"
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

    /// A preset goes in inside a state: that needs no block, where a program change does, and no program number, which
    /// the plug-in gives only to the factory presets that it can read.
    void loadPresetFile(const std::filesystem::path& file, const std::string& name);

    std::optional<PendingFile> savedState;
    Library library;
    Module module{library};
    Instance insert;
    Renderer player;
};

} // namespace host::cli
