#pragma once

#include <host/Renderer.h>

#include <filesystem>
#include <optional>
#include <string>

namespace host::cli {

/// An instance of its own that chooses factory presets as a host does, through its MIDI input: bank select, then
/// program change. The plug-in numbers only the factory presets that it can read, so it alone knows which preset a
/// program is. Main thread only.
class ProgramChooser {
public:
    explicit ProgramChooser(const Effect& effect, const InstanceOptions& format = {});

    /// The plug-in's state once it has taken the program. A program that it does not have leaves it on the preset that
    /// it held.
    State choose(int program);

    /// The preset that a state holds as its current entry, as the plug-in wrote it there.
    struct Entry {
        bool isFactory = false;
        std::string name;
        std::filesystem::path file;
    };

    /// None for a state that is not laid out as the plug-in writes its states, or that holds no entry.
    static std::optional<Entry> currentEntryOf(const State& state);

private:
    Instance chooser;
    Renderer renderer{chooser};
};

} // namespace host::cli
