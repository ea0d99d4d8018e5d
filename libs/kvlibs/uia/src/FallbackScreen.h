#pragma once

#include <uia/Screen.h>

namespace KV::UIA::DETAIL {

/// The one screen that is assumed when the system lists no monitor.
Screen fallbackScreen();

/// The desktop less the task bar's window, which reaches past the desktop's edges.
GP::Rect withoutTrayWindow(GP::Rect desktop, const GP::Rect& tray);

/// The desktop less the task bar as the shell reports it.
GP::Rect withoutAppBar(GP::Rect desktop, const GP::Rect& bar);

} // namespace KV::UIA::DETAIL
