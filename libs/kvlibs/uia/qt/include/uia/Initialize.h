#pragma once

/// Start and stop of the layer's process-wide state. GUI thread only.
namespace KV::UIA {

/// Sets up keyboard tables, window classes, cursors and asynchronous event targets. Comes before any application or
/// window, and needs no display. On failure nothing stays set up.
bool initialize();

/// Needs no QApplication.
void shutdown();

bool isInitialised();

} // namespace KV::UIA
