/*
 * Keeps the drop target of each window and runs a drag as a message loop of its own. While
 * Drag::run() lasts, a hidden window catches the input, and each message to it becomes a step: the
 * source says whether to go on, then the target under the pointer says which effect a drop would
 * have. Drag::finish() comes after run(), once the input is released, and either drops or takes
 * leave of the last target.
 */
#include <windows/OleDragDrop.h>

#include "Immortal.h"
#include "input/InputState.h"
#include "screen/Screen.h"

#include <windows/ComPtr.h>
#include <windows/Cursor.h>
#include <windows/Input.h>

using namespace windows;

namespace {

struct DropTargets {
    std::map<HWND, ComPtr<IDropTarget>> ofWindow;
};

/// Looked up for every call, as any call may destroy the window and its target.
IDropTarget* targetOf(HWND window)
{
    const auto& targets = immortal<DropTargets>().ofWindow;
    const auto found = targets.find(window);
    return found != targets.end() ? found->second.get() : nullptr;
}

// Climbs from the window under the pointer to the nearest ancestor with a target, so a child
// without one leaves the drop to its parent. The climb ends at a window that is not a child.
HWND dropWindowAt(POINT point)
{
    auto window = findAnyWindow(WindowFromPoint(point));
    while (window && !targetOf(window->handle))
        window = isChild(*window) ? findAnyWindow(window->parent) : nullptr;
    return window ? window->handle : nullptr;
}

/// A hidden window at the screen's origin that gets all input for as long as it lives.
class InputTrap {
public:
    InputTrap()
    {
        WNDCLASSW description{};
        description.lpfnWndProc = DefWindowProcW;
        description.lpszClassName = u"DragInput";
        RegisterClassW(&description);
        window = CreateWindowExW(0, description.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        SetCapture(window);
        grabKeyboard(window);
    }

    ~InputTrap()
    {
        grabKeyboard(nullptr);
        // Another window may have taken the capture during the drag, and then keeps it.
        if (GetCapture() == window)
            ReleaseCapture();
        DestroyWindow(window);
    }

    InputTrap(const InputTrap&) = delete;
    InputTrap& operator=(const InputTrap&) = delete;

    HWND window;
};

class Drag {
public:
    Drag(IDataObject& data, IDropSource& source, DWORD allowed) : data(data), source(source), allowed(allowed)
    {
        GetCursorPos(&position);
    }

    HRESULT run()
    {
        const InputTrap trap;
        // Asks once before any input arrives, so a target already under the pointer is entered at
        // once.
        HRESULT verdict = step(false);
        for (MSG message{}; verdict == S_OK;) {
            // WM_QUIT cancels the drag and is posted again, because the loop outside this one
            // still has to see it.
            if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return DRAGDROP_S_CANCEL;
            }
            if (message.hwnd == trap.window)
                verdict = follow(message);
            else
                DispatchMessageW(&message);
            // Any handler or callback run above may have moved the capture. The drag would then
            // miss the button's release, so it cancels.
            if (verdict == S_OK && GetCapture() != trap.window)
                return DRAGDROP_S_CANCEL;
        }
        return verdict;
    }

    DWORD finish(bool drop)
    {
        IDropTarget* target = targetOf(over);
        // Drop stands in for DragLeave: the target hears one or the other, not both. A refused
        // drop counts as leaving.
        if (!target || !drop || effect == DROPEFFECT_NONE) {
            leave();
            return DROPEFFECT_NONE;
        }
        // Goes in as the effects the source allows and comes back as the one the target carried
        // out.
        DWORD done = allowed;
        return SUCCEEDED(target->Drop(&data, keys(), position, &done)) ? done : DROPEFFECT_NONE;
    }

private:
    static DWORD keys()
    {
        const KeyState& state = inputState().keys;
        return state.mouseKeys() | (state.isDown(VK_MENU) ? MK_ALT : 0);
    }

    HRESULT follow(const MSG& input)
    {
        // The trap window sits at the screen's origin, so its client coordinates are screen
        // coordinates. The casts to SHORT keep places left of or above the origin negative: 0xFFF6
        // is -10.
        if (input.message >= WM_MOUSEMOVE && input.message <= WM_MOUSEWHEEL)
            position = {static_cast<SHORT>(LOWORD(input.lParam)), static_cast<SHORT>(HIWORD(input.lParam))};
        return step((input.message == WM_KEYDOWN || input.message == WM_SYSKEYDOWN) && input.wParam == VK_ESCAPE);
    }

    HRESULT step(bool escape)
    {
        const HRESULT verdict = source.QueryContinueDrag(escape, keys());
        // The target is asked once more on a drop, so that finish() goes by the effect at the
        // final position. A cancelled drag skips this.
        if (verdict == S_OK || verdict == DRAGDROP_S_DROP)
            askTarget();
        if (verdict == S_OK && source.GiveFeedback(effect) == DRAGDROP_S_USEDEFAULTCURSORS)
            SetCursor(LoadCursorW(nullptr, effect == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
        return verdict;
    }

    void askTarget()
    {
        HWND window = dropWindowAt(position);
        const bool entering = window != over;
        // The old target is left before the new one is entered. `over` may become null here, when
        // no window under the pointer takes drops.
        if (entering)
            leave();
        over = window;
        IDropTarget* target = targetOf(over);
        effect = allowed;
        if (!target || FAILED(entering ? target->DragEnter(&data, keys(), position, &effect)
                                       : target->DragOver(keys(), position, &effect)))
            effect = DROPEFFECT_NONE;
        // Masks out what the source does not allow: if it allows only copying (1) and the target
        // answers move (2), nothing is left and the effect is DROPEFFECT_NONE. The scroll flag may
        // pass, as it is no kind of drop.
        effect &= allowed | DROPEFFECT_SCROLL;
    }

    void leave()
    {
        // `over` is cleared before the call, so a target that calls back into the drag is not told
        // to leave twice.
        if (IDropTarget* target = targetOf(std::exchange(over, nullptr)))
            target->DragLeave();
    }

    IDataObject& data;
    IDropSource& source;
    const DWORD allowed;
    POINT position{};
    HWND over = nullptr;
    DWORD effect = DROPEFFECT_NONE;
};

} // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget* target)
{
    if (!findOwnWindow(window))
        return DRAGDROP_E_INVALIDHWND;
    if (!target)
        return E_INVALIDARG;
    // try_emplace leaves an existing entry alone, so a second registration fails and the first
    // target stays.
    return immortal<DropTargets>().ofWindow.try_emplace(window, target).second ? S_OK : DRAGDROP_E_ALREADYREGISTERED;
}

HRESULT RevokeDragDrop(HWND window)
{
    // The entry is out of the map before its target is released, so a destructor that calls back
    // here finds the map consistent.
    return immortal<DropTargets>().ofWindow.extract(window) ? S_OK : DRAGDROP_E_NOTREGISTERED;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect)
{
    if (!data || !source || !effect)
        return E_INVALIDARG;
    HCURSOR cursorBefore = GetCursor();
    Drag drag(*data, *source, allowedEffects);
    const HRESULT verdict = drag.run();
    // Restored before finish(), so the target's Drop does not run under a drag cursor.
    SetCursor(cursorBefore);
    *effect = drag.finish(verdict == DRAGDROP_S_DROP);
    return verdict;
}
