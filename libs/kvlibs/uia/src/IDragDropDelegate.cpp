#include <uia/IDragDropDelegate.h>

#include "NOPDragDropDelegate.h"

#include <uia/PlugInFormatInfo.h>

namespace KV::UIA {
namespace {

IDragDropDelegate::Factory windowingFactory = nullptr;

} // namespace

IDragDropDelegate& IDragDropDelegate::instance()
{
    return *PlugInFormatInfo::instance().dragDropDelegate;
}

void IDragDropDelegate::setInstance(std::unique_ptr<IDragDropDelegate> delegate)
{
    if (!delegate)
        delegate = std::make_unique<NOPDragDropDelegate>();
    PlugInFormatInfo::instance().dragDropDelegate = std::move(delegate);
}

void IDragDropDelegate::setWindowingFactory(Factory factory)
{
    windowingFactory = factory;
}

void IDragDropDelegate::installWindowingDelegate()
{
    setInstance(windowingFactory ? windowingFactory() : nullptr);
}

} // namespace KV::UIA
