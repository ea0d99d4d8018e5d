#include <uret/ApplicationProperties.h>

#include <uret/Vocabulary.h>

#include <uia/Application.h>
#include <uia/ApplicationHeadless.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Screen.h>

namespace kv::uret {

namespace UIA = KV::UIA;

PropertyMap getApplicationProperties(const UIA::IApplication& application)
{
    if (const auto* windowed = dynamic_cast<const UIA::Application*>(&application))
        return getGuiApplicationProperties(*windowed);
    if (dynamic_cast<const UIA::ApplicationHeadless*>(&application))
        return {{property::plugInType, UIA::PlugInFormatInfo::instance().getFormatName()}};
    return {};
}

PropertyMap getGuiApplicationProperties(const UIA::Application& /*application*/)
{
    if (UIA::DETAIL::screenList().empty())
        UIA::DETAIL::refreshScreenList();

    PropertyList resolutions;
    for (const UIA::Screen& screen : UIA::DETAIL::screenList())
        resolutions.emplace_back(PropertyList{static_cast<std::uint64_t>(screen.monitor.width()),
                                              static_cast<std::uint64_t>(screen.monitor.height())});
    return {{property::screenCount, std::uint64_t{resolutions.size()}},
            {property::screenResolutions, resolutions},
            {property::plugInType, UIA::PlugInFormatInfo::instance().getFormatName()}};
}

} // namespace kv::uret
