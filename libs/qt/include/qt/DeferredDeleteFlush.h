#pragma once

namespace kv::qt {

/// Makes `deleteLater` work under a host's message loop, which Qt does not count as one of its own: the objects go
/// whenever that loop is about to wait. Call on the GUI thread, once for each `QApplication`.
void installDeferredDeleteFlush();

} // namespace kv::qt
