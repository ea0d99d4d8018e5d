#include <uia/WindowBase.h>

#include <uia/DragState.h>

namespace KV::UIA {

WindowBase::~WindowBase()
{
    DragState::instance().forget(this);
}

void WindowBase::setCursor(const QCursor* cursor)
{
    if (impl)
        impl->setCursor(cursor);
}

void WindowBase::unsetCursor()
{
    if (impl)
        impl->unsetCursor();
}

} // namespace KV::UIA
