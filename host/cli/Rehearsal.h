#pragma once

// An instance to try changes on before they are made to the one played. Main thread only.

#include <host/Renderer.h>

#include <string>

namespace host::cli {

struct Setting;

/// A value as the plug-in takes it: by the parameter's id, which stays when a mode renames the slot.
struct ParameterValue {
    std::string id;
    double normalized = 0.0;
};

/// An instance of its own with the state, tempo and transport of the one played, so that trying values on it leaves
/// that one as it was, even within a render. What it shows after a change is what the editor would show once the
/// engine has the value: a text such as Bpm's shows the tempo in effect, which follows its value only once a block has
/// run, and a mode brings the names and texts of other parameters.
class Rehearsal {
public:
    /// Throws `Error` when the instance cannot be made or refuses the state.
    explicit Rehearsal(Instance& played);

    Instance& instance() noexcept { return copy; }

    /// Sets the parameter as the played instance would be set, and plays a moment so that the change arrives.
    void set(const std::string& parameterId, double normalized) { player.set(parameterId, normalized); }

    /// Reads the setting against what the instance shows now, as the played one would show it once the settings
    /// before have arrived, and sets it. Throws `UsageError` as `Setting::normalizedIn` does.
    ParameterValue take(const Setting& setting);

    /// What the parameter shows after it is set to `normalized`.
    std::string textAfterSetting(const std::string& parameterId, double normalized);

private:
    Instance copy;
    Renderer player{copy};
};

} // namespace host::cli
