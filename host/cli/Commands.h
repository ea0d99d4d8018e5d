#pragma once

// What the program can do. Each command throws `Error` when it fails, `UsageError` for a mistake in the command line,
// and then leaves every file as it was. Main thread only.

#include "Session.h"
#include "Source.h"

namespace host::cli {

struct RenderOptions {
    std::string input;
    std::string output;
    std::vector<AutomationPoint> automation;
    double tailSeconds = 2.0;
    bool mono = false;
    bool bypass = false;
};

/// Plays a sound file through the plug-in into another.
void render(const SessionOptions& sessionOptions, const RenderOptions& options);

struct OpenOptions {
    std::string input = Source::phraseName;
    /// Without it, until the window is closed.
    std::optional<double> seconds;
};

/// Shows the editor, and loops a sound through the plug-in to the default audio output. An interruption is one of its
/// normal ends.
void open(const SessionOptions& sessionOptions, const OpenOptions& options);

/// Prints the id, name, value and text of every parameter.
void listParameters(const SessionOptions& sessionOptions);

/// Prints the factory presets with the program numbers that the plug-in gives them, and then the user's presets. A
/// factory preset that the plug-in cannot read has no number, and is left out.
void listPresets();

/// Prints the plug-in's version and the host's.
void showVersions();

} // namespace host::cli
