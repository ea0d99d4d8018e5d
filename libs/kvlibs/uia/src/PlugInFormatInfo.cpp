#include <uia/PlugInFormatInfo.h>

#include "NOPDragDropDelegate.h"

namespace KV::UIA {

PlugInFormatInfo& PlugInFormatInfo::instance()
{
    static PlugInFormatInfo info{.dragDropDelegate = std::make_unique<NOPDragDropDelegate>()};
    return info;
}

std::string PlugInFormatInfo::getFormatName() const
{
    switch (format) {
    case PlugInFormat::Standalone:
        return "Standalone";
    case PlugInFormat::Vst:
        return "VST";
    case PlugInFormat::Vst3:
        return "VST3";
    case PlugInFormat::AudioUnit:
        return "AU";
    case PlugInFormat::Aax:
        return "AAX";
    default:
        return "undefined";
    }
}

} // namespace KV::UIA
