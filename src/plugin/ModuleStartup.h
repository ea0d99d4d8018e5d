#pragma once

/// Counts the host's starts: the first brings the toolkit and the framework up, and the last stop takes them down.
/// Main thread only.
class ModuleStartup {
public:
    /// A start that fails, or throws, is not counted and leaves nothing running.
    static bool startup();

    /// Does nothing unless a start is outstanding.
    static void shutdown();
};
