#pragma once

// A parameter's texts as the editor shows them once the engine has had each value. Main thread only.

#include <host/Renderer.h>

#include <string>

namespace host::cli {

/// An instance of its own with the state and tempo of the one played, so that trying values on it leaves that one as
/// it was, even within a render. A text such as Bpm's shows the tempo in effect, which follows its value only once a
/// block has run.
class Rehearsal {
public:
    /// Throws `Error` when the instance cannot be made or refuses the state.
    Rehearsal(Instance& played, std::string parameterId);

    /// What the parameter shows after it is set to `normalized` and a moment has been played.
    std::string textAfterSetting(double normalized);

private:
    Instance copy;
    Renderer player{copy};
    std::string id;
};

} // namespace host::cli
