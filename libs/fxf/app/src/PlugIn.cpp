#include <fxf/app/PlugIn.h>

#include <fxf/presets/Init_FXF.h>

#include <cstring>

namespace KV::FXF::APP {

namespace {

/// The property's bytes without the zero that ends them; nothing for a kind of the base's.
std::optional<std::string> propertyText(int kind)
{
    if (kind == PlugIn::ProductNameProperty)
        return productInfo().productName;
    return kind == PlugIn::FlagProperty ? std::optional(std::string()) : std::nullopt;
}

} // namespace

bool PlugIn::getPropertySize(int kind, std::size_t& size, bool& writable) const
{
    const std::optional<std::string> text = propertyText(kind);
    if (!text)
        return InterfaceAAX::getPropertySize(kind, size, writable);
    size = text->size() + 1;
    writable = false;
    return true;
}

bool PlugIn::getProperty(int kind, void* record) const
{
    const std::optional<std::string> text = propertyText(kind);
    if (!text)
        return InterfaceAAX::getProperty(kind, record);
    std::memcpy(record, text->c_str(), text->size() + 1);
    return true;
}

} // namespace KV::FXF::APP
