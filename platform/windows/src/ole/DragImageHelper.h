#pragma once

#include <windows/Com.h>

namespace windows {

/// Makes the side of CLSID_DragDropHelper that `id` asks for. GUI thread only.
HRESULT createDragImageHelper(REFIID id, void** object);

} // namespace windows
