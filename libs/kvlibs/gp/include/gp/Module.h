#pragma once

// The library that this code is linked into, as opposed to the host's program. Any thread.

#include <windows/Types.h>

namespace KV::GP {

/// The first call takes a reference that keeps the library loaded.
HMODULE getModuleHandle();
HMODULE& getModuleHandleInto(HMODULE& out);

} // namespace KV::GP
