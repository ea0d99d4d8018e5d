#pragma once

// The entries of the header's preset menu. GUI thread only.

class QMenu;

namespace KV::FXF::COMP {

class QPluginHeader;

/// Replaces the menu's entries with the header's factory and user presets, followed by the neighbours of the current
/// one. May be called while one of the old entries is being triggered.
void fillPresetMenu(QMenu& menu, QPluginHeader& header, bool currentIsFactory);

} // namespace KV::FXF::COMP
