#pragma once

namespace host {

/// Throws `Error` unless DISPLAY names an X server that answers. A plug-in's toolkit would end the process instead.
/// Main thread only.
void requireDisplay();

} // namespace host
