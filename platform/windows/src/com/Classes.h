#pragma once

// The classes that COM can create. Each function hands out one interface of an object. Any thread.

#include <windows/Com.h>

namespace windows {

HRESULT createGlobalInterfaceTable(REFIID id, void** object);
HRESULT createWbemLocator(REFIID id, void** object);
HRESULT createRegistryWriter(REFIID id, void** object);

} // namespace windows
