/*
 * Turns OLE's drop target calls into drag events for a window and its listeners, and passes the
 * same calls to the shell's drag image helper. Entering and moving build an event from the pointer
 * and ask the window for an effect; leaving and dropping end the drag through the shared
 * DragState. The data object from DragEnter is held until the drag leaves or drops, because OLE
 * passes none with DragOver.
 */
#include "DropTargetImplWin32.h"

#include <uia/DpiAwareness.h>
#include <uia/DragData.h>
#include <uia/DragEventData.h>
#include <uia/DragState.h>
#include <uia/Scaling.h>
#include <uia/Window.h>
#include <windows/Input.h>
#include <windows/Placement.h>

namespace KV::UIA::DETAIL {
namespace {

// The point arrives in screen pixels, becomes client pixels and only then logical units, since the
// scaling applies to offsets within the window. The event keeps a pointer to the data, which must
// outlive it.
DragEventData eventAt(HWND window, POINT point, DWORD keys, const DragData& data)
{
    ScreenToClient(window, &point);
    const GP::Point logical = physicalToLogicalPoint(window, toPoint(point));
    DragEventData event;
    event.x = logical.x;
    event.y = logical.y;
    event.data = &data;
    for (const auto& [key, bit] :
         {std::pair{MK_SHIFT, Modifier::Shift}, {MK_CONTROL, Modifier::Control}, {MK_ALT, Modifier::Alt}}) {
        if (keys & key)
            event.modifiers |= bit;
    }
    return event;
}

DWORD dragOver(Window& window, IDataObject* object, DWORD keys, POINT point, DWORD allowedEffects)
{
    const DragData data(object);
    DragEventData event = eventAt(window.getNativeHandle(), point, keys, data);
    event.allowedEffects = static_cast<std::int32_t>(allowedEffects);
    // When the window does not take the event, the effect is none, whatever the handler wrote into
    // it.
    return window.dispatchDragOver(event, &window) ? static_cast<DWORD>(event.acceptedEffect) : DROPEFFECT_NONE;
}

// The targets are dismissed before the listeners hear of it, and the listener list is emptied last
// so that they still get the event.
void leave()
{
    DragState& state = DragState::instance();
    state.retireCurrentTarget();
    state.dismissPreviousTarget();
    state.notifyListeners(Event::DragLeft, nullptr);
    state.listeners.clear();
}

DWORD drop(HWND window, IDataObject* object, DWORD keys, POINT point)
{
    DragState& state = DragState::instance();
    const DragData data(object);
    DragEventData event = eventAt(window, point, keys, data);
    // The drop offers the effect that the drag had reached. If that is none, the target gets no
    // Drop event but is still dismissed, and the listeners still hear that the drag left.
    event.acceptedEffect = state.currentEffect;

    state.retireCurrentTarget();
    if (state.previousTarget) {
        if (event.acceptedEffect != DropEffect::None) {
            state.previousTarget->sendEvent(Event::Drop, &event);
            state.notifyListeners(Event::Drop, &event);
        }
        state.dismissPreviousTarget();
        state.notifyListeners(Event::DragLeft, nullptr);
    }
    state.listeners.clear();
    // Read after the handlers have run, so a handler that changes the accepted effect changes what
    // OLE reports to the drag's source.
    return static_cast<DWORD>(event.acceptedEffect);
}

} // namespace

DropTargetImplWin32::DropTargetImplWin32(Window& window) : window(window), handle(window.getNativeHandle())
{
    CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper, imageHelper.putVoid());
    // OLE must already be initialised on this thread, or the registration fails.
    RegisterDragDrop(handle, this);
}

DropTargetImplWin32::~DropTargetImplWin32()
{
    // Held data means that a drag is still over the window. The helper is told that it left, so
    // that no drag image stays behind.
    if (currentData && imageHelper)
        imageHelper->DragLeave();
    RevokeDragDrop(handle);
}

HRESULT DropTargetImplWin32::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (imageHelper)
        imageHelper->DragEnter(handle, data, &point, *effect);
    // Stored before the window sees the event, for the DragOver calls that follow.
    currentData = windows::ComPtr(data);
    *effect = dragOver(window, data, keys, point, *effect);
    return S_OK;
}

HRESULT DropTargetImplWin32::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (imageHelper)
        imageHelper->DragOver(&point, *effect);
    *effect = dragOver(window, currentData.get(), keys, point, *effect);
    return S_OK;
}

HRESULT DropTargetImplWin32::DragLeave()
{
    if (imageHelper)
        imageHelper->DragLeave();
    // The members are finished with before the handlers run, because one of them may destroy this
    // object.
    currentData.reset();
    leave();
    return S_OK;
}

HRESULT DropTargetImplWin32::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (imageHelper)
        imageHelper->Drop(data, &point, *effect);
    // As in DragLeave, no member is touched once the handlers start: the call below gets copies of
    // the handle and the parameters.
    currentData.reset();
    *effect = drop(handle, data, keys, point);
    return S_OK;
}

void DropTargetImplWin32::showDragImage(bool show) const
{
    if (imageHelper)
        imageHelper->Show(show);
}

} // namespace KV::UIA::DETAIL
