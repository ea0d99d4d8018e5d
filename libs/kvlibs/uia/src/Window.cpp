#include <uia/Window.h>

#include <uia/DragState.h>
#include <uia/IDragDropDelegate.h>

namespace KV::UIA {
namespace {

bool comesFromAnotherWindow(const DragEventData& event, const Window& window)
{
    const Window* source = IDragDropDelegate::instance().getSourceWindow(event);
    if (!source || source == &window)
        return false;
    // The data holds a bare address; the drag state knows whether that window still lives.
    return source != DragState::instance().sourceWindow || source->getNativeHandle() != window.getNativeHandle();
}

void chooseCurrentTarget(const DragEventData& event, DragState& state)
{
    if (event.acceptingTarget) {
        state.currentTarget = event.acceptingTarget;
        state.currentEffect = event.acceptedEffect & ~DropEffect::Scroll;
    } else if (event.acceptedEffect == DropEffect::Scroll && !event.furtherTargets.empty()) {
        state.currentTarget = event.furtherTargets.front();
    }
}

} // namespace

void Window::close()
{
    if (impl)
        impl->destroy();
}

void Window::invalidate()
{
    if (impl)
        impl->invalidate();
}

void Window::setFocus()
{
    if (impl)
        impl->setFocus();
}

void Window::setSize(const GP::Size& size, bool client)
{
    if (impl && size != impl->getSize(client))
        impl->setSize(size, client);
}

bool Window::dispatchDragOver(DragEventData& event, EventTarget* target)
{
    DragState& state = DragState::instance();
    state.retireCurrentTarget();

    bool accepted = false;
    if (!comesFromAnotherWindow(event, *this)) {
        accepted = target && target->sendEvent(Event::DragOver, &event);
        state.notifyListeners(Event::DragOver, &event);
    }
    if (accepted)
        chooseCurrentTarget(event, state);
    state.listeners = event.furtherTargets;
    state.dismissPreviousTarget();
    return accepted;
}

} // namespace KV::UIA
