#pragma once

#include <uia/DragEventData.h>

#include <functional>

namespace KV::UIA {

class ClipBoardFormat;

/// Drags the format's data until it is dropped or the drag is cancelled: through Qt when the user's input last went to
/// a Qt view, else through OLE. Only an OLE drag reports `Event::DragEnded` to `source`; `onDragEnd` follows either.
/// `source`, `image` and `onDragEnd` may be null. GUI thread only.
void startDrag(EventTarget* source, const ClipBoardFormat& format, int allowedEffects, const DragImage* image,
               std::function<void()> onDragEnd);

} // namespace KV::UIA
