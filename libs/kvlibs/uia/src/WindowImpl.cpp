#include <uia/WindowImpl.h>

#include <uia/Application.h>
#include <uia/Window.h>

namespace KV::UIA::DETAIL {

void WindowImpl::Disposer::operator()(WindowImpl* impl) const
{
    const Busy lastHold(*impl);
    impl->detach();
    impl->owner = nullptr;
}

WindowImpl::Busy::~Busy()
{
    if (--impl.busy == 0 && !impl.owner)
        delete &impl;
}

bool WindowImpl::sendEvent(int type, void* data, bool toApplication)
{
    if (!owner)
        return false;
    if (owner->sendEvent(type, data))
        return true;
    Application* application = toApplication ? Application::getInstance() : nullptr;
    return application && application->sendEvent(type, data);
}

void WindowImpl::zoom()
{
    const Busy hold(*this);
    GP::Size wanted;
    if (isNormal() && sendEvent(Event::QueryZoomSize, &wanted, false))
        setSize(wanted, true);
}

bool WindowImpl::isZoomed()
{
    const Busy hold(*this);
    GP::Size wanted;
    return isNormal() && (!sendEvent(Event::QueryZoomSize, &wanted, false) || getSize(true) == wanted);
}

void WindowImpl::invalidateRegion(const Region& region)
{
    for (const GP::Rect& rect : region.rects)
        invalidateRect(rect);
    if (region.rects.empty() && !region.bounds.isEmpty())
        invalidateRect(region.bounds);
}

GP::Point WindowImpl::positionIn(RectMode mode) const
{
    return getRect(mode).topLeft();
}

GP::Size WindowImpl::sizeIn(RectMode mode) const
{
    return getRect(mode).size();
}

void WindowImpl::moveIn(RectMode mode, const GP::Point& position)
{
    setRect(GP::Rect::at(position, sizeIn(mode)), mode);
}

void WindowImpl::resizeIn(RectMode mode, const GP::Size& size)
{
    setRect(GP::Rect::at(positionIn(mode), size), mode);
}

} // namespace KV::UIA::DETAIL
